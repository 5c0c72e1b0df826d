#!/usr/bin/env bash
# Cross-builds the core, its tests and orvcfg-cli.exe for 64-bit Windows with
# mingw-w64 and runs them under Wine: the core tests, then the command-line
# tool on the samples, whose output must be byte for byte the Linux build's.
#   scripts/windows-test.sh [LINUX_BUILD_DIR]   (default: build)
# LINUX_BUILD_DIR must hold a built orvcfg-cli and bench/make_cry.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
linux=$(cd "${1:-$root/build}" && pwd)
cd "$root"
bash scripts/deps.sh windows

echo "-- cross-building for Windows"
bash scripts/build.sh build-win -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DORV_GUI=OFF -DORV_BENCH=OFF

# Debian's wine64 puts no command on the PATH: its loader is in the package's files.
wine=$(dpkg -L wine64 | grep -m1 '/wine64$')
wineserver=$(dpkg -L wine64 | grep -m1 '/wineserver64$' || true)
[ -n "$wineserver" ] || wineserver=$(dirname "$wine")/wineserver
export WINEPREFIX="$root/build-win/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LC_ALL=C.UTF-8
mkdir -p "$WINEPREFIX"
# One server for all the runs below (each Wine start is then fast), ended at exit.
"$wineserver" -p
trap '"$wineserver" -k 2>/dev/null || true' EXIT
"$wine" cmd /c exit 0 > /dev/null 2>&1 || true  # a new prefix is made here (about 10 s)

status=0
echo "-- core tests under Wine"
(cd build-win && ctest --output-on-failure -L windows) || status=1

echo "-- orvcfg-cli.exe against the Linux build"
bash "$root/scripts/windows-cli-compare.sh" "$linux/app/orvcfg-cli" "$root/build-win/app/orvcfg-cli.exe" \
  "$wine" "$linux/bench/make_cry" || status=1
exit $status
