#!/bin/sh
# ./run builds only what it starts: it asks for the target orvcfg-programs,
# which needs the programs' sources and none of the tests' or benchmarks'.
#   run_targets_test.sh SOURCE_DIR BUILD_DIR
set -eu
src=$1
build=$2
grep -q 'ORV_BUILD_TARGETS=orvcfg-programs' "$src/run" || { echo "./run does not build orvcfg-programs alone"; exit 1; }
grep -q 'ORV_BUILD_TARGETS' "$src/scripts/build.sh" || { echo "scripts/build.sh ignores ORV_BUILD_TARGETS"; exit 1; }
inputs=$(ninja -C "$build" -t inputs orvcfg-programs)
for needed in app/gui/main.cpp src/editor/TFormMain.cpp app/onewire/main.cpp src/report/qt/print/PrintDialogs.cpp; do
  echo "$inputs" | grep -q "$needed" || { echo "orvcfg-programs does not build $needed"; exit 1; }
done
extra=$(echo "$inputs" | grep -E '(^|/)(tests|bench|fuzz)/' || true)
[ -z "$extra" ] || { echo "orvcfg-programs builds tests or benchmarks:"; echo "$extra" | head; exit 1; }
echo "orvcfg-programs: $(echo "$inputs" | wc -l) inputs, none of the tests or benchmarks"
