#!/usr/bin/env bash
# Whole-process time of orvcfg-cli's diff and export on the full sample
# against normalize of the same sample. Each round runs the three commands
# once, in an order that rotates from round to round, with output to
# /dev/null; reported are the median times and the medians of the per-round
# ratios to normalize.
#   bench/cli_speed.sh [BUILD_DIR] [ROUNDS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
rounds=${2:-300}
cli=$build/app/orvcfg-cli
sample=$root/tests/fixtures/full.ini
[ -x "$cli" ] || { echo "missing $cli" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The second file of diff: the sample with a few settings changed.
cp "$sample" "$work/changed.ini"
printf 'xo-120\r\ngs1-195,016,045,011.10001\r\nua07-Guard     .0123456789AB\r\n' >> "$work/changed.ini"

python3 - "$rounds" "$cli" "$sample" "$work/changed.ini" <<'PY'
import statistics, subprocess, sys, time

rounds, cli, sample, changed = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4]
commands = {
    "normalize": [cli, "normalize", sample],
    "diff": [cli, "diff", sample, changed],
    "export": [cli, "export", sample, "--json"],
}
expected = {"normalize": 0, "diff": 1, "export": 0}
names = list(commands)

def run(name):
    start = time.perf_counter()
    status = subprocess.run(commands[name], stdout=subprocess.DEVNULL).returncode
    elapsed = time.perf_counter() - start
    if status != expected[name]:
        sys.exit(f"{name} exited with {status}")
    return elapsed

for name in names:  # warm the page cache
    run(name)
times = {n: [] for n in names}
ratios = {n: [] for n in names if n != "normalize"}
for r in range(rounds):
    order = names[r % 3:] + names[:r % 3]
    got = {n: run(n) for n in order}
    for n in names:
        times[n].append(got[n])
    for n in ratios:
        ratios[n].append(got[n] / got["normalize"])
print(f"{rounds} rounds, whole-process wall time, medians")
for n in names:
    line = f"  {n:9s} {statistics.median(times[n]) * 1000:7.3f} ms"
    if n in ratios:
        line += f"   x{statistics.median(ratios[n]):.3f} of normalize (median of per-round ratios)"
    print(line)
PY
