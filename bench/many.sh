#!/usr/bin/env bash
# Many files in one run: orvcfg-cli check over FILES copies of the full sample
# configuration (a few broken: two keys with one code, a cut-off file),
# whole-process wall time divided by FILES, against what bench_check measures
# in one process for reading and checking one file. The two run alternately
# ROUNDS times; the ratio printed is the ratio of the medians. With OTHER_CLI
# (an earlier build that checks one file per run) its per-file cost as one
# process per file is measured too, over the first 200 files.
#   bench/many.sh [BUILD_DIR] [FILES] [ROUNDS] [OTHER_CLI]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
files=${2:-10000}
rounds=${3:-7}
other=${4:-}
cli=$build/app/orvcfg-cli
for exe in "$cli" "$build/bench/bench_check"; do
  [ -x "$exe" ] || { echo "missing $exe (build with ORV_BENCH on)" >&2; exit 2; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 - "$rounds" "$work" "$cli" "$other" "$files" "$root/tests/fixtures/full.ini" "$build/bench/bench_check" <<'PY'
import os, re, statistics, subprocess, sys, time

rounds, work, cli, other, count, sample, bench = sys.argv[1:8]
rounds, count = int(rounds), int(count)
text = open(sample, "rb").read()
lines = text.split(b"\r\n")
keys = [i for i, l in enumerate(lines) if l.startswith(b"ua")]
dup = list(lines)
code = dup[keys[16]].split(b".")[1][:12]
at = dup[keys[249]].index(b".") + 1
dup[keys[249]] = dup[keys[249]][:at] + code + dup[keys[249]][at + 12:]
broken = {"dup": b"\r\n".join(dup), "cut": text[: len(text) // 3]}
names = []
os.makedirs(f"{work}/files")
# A few broken copies spread over the run: two keys sharing a code, a cut-off file.
kinds = {count // 4: "dup", count // 2: "dup", 3 * count // 4: "dup", count // 3: "cut"}
for i in range(count):
    name = f"{work}/files/c{i:05d}.ini"
    kind = kinds.get(i)
    with open(name, "wb") as f:
        f.write(broken[kind] if kind else text)
    names.append(name)

def whole_run():
    start = time.perf_counter()
    r = subprocess.run([cli, "check", *names], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    elapsed = time.perf_counter() - start
    if r.returncode != 1:
        sys.exit(f"check of the files gave {r.returncode}, not 1")
    return elapsed / count

def in_process():
    out = subprocess.run([bench, "--benchmark_filter=BM_ReadAndCheckFile", "--benchmark_repetitions=5"],
                         capture_output=True, text=True, env=dict(os.environ, ORV_BENCH_FILE=names[0])).stdout
    return float(re.search(r"median read\+check us per file: ([0-9.]+)", out).group(1)) * 1e-6

whole_run(); in_process()  # warm the file cache
a, b = [], []
for i in range(rounds):
    if i % 2 == 0:
        a.append(whole_run()); b.append(in_process())
    else:
        b.append(in_process()); a.append(whole_run())
ma, mb = statistics.median(a), statistics.median(b)
print(f"{count} files ({len(kinds)} broken), {rounds} alternating rounds; medians")
print(f"one run of check over all files, per file: {ma * 1e6:8.1f} us")
print(f"in-process read+check of one file:         {mb * 1e6:8.1f} us")
print(f"ratio (target at most 1.5):                {ma / mb:8.2f}")
if other:
    some = names[:200]
    times = []
    for _ in range(3):
        start = time.perf_counter()
        for n in some:
            subprocess.run([other, "check", n], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        times.append((time.perf_counter() - start) / len(some))
    mo = statistics.median(times)
    print(f"OTHER_CLI, one process per file, per file:  {mo * 1e6:8.1f} us ({mo / mb:.2f} x in-process)")
PY
