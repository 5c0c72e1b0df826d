#!/usr/bin/env bash
# Whole-process wall time of orvcfg-cli's sub-commands against `cat` of the
# same file, and check against normalize, on the full sample configuration
# (250 distinct key codes), its enciphered copy and its JSON form (import). Each pair runs
# alternately (A B, then B A) ROUNDS times; each ratio printed is the ratio
# of the two medians. With OTHER_CLI (an earlier build of orvcfg-cli) the same
# pairs are measured for it in the same rounds, for a before/after table.
#   bench/cli.sh [BUILD_DIR] [ROUNDS] [OTHER_CLI]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
rounds=${2:-101}
other=${3:-}
cli=$build/app/orvcfg-cli
for exe in "$cli" "$build/bench/make_cry"; do
  [ -x "$exe" ] || { echo "missing $exe (build with ORV_BENCH on)" >&2; exit 2; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$root/tests/fixtures/full.ini" "$work/full.ini"
"$build/bench/make_cry" "$work/full.ini" "$work/full.cry" benchmark
# import reads the JSON form of the full sample, each build its own form.
"$cli" export "$work/full.ini" --json > "$work/full.json"
if [ -n "$other" ]; then "$other" export "$work/full.ini" --json > "$work/full-other.json"; fi

python3 - "$rounds" "$work" "$cli" "$other" <<'PY'
import os, statistics, sys, time

rounds, work, cli, other = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4]
devnull = os.open(os.devnull, os.O_RDWR)
cat = "/bin/cat"

def run(argv):
    start = time.perf_counter()
    pid = os.posix_spawn(argv[0], argv, os.environ,
                         file_actions=[(os.POSIX_SPAWN_DUP2, devnull, 0), (os.POSIX_SPAWN_DUP2, devnull, 1),
                                       (os.POSIX_SPAWN_DUP2, devnull, 2)])
    os.waitpid(pid, 0)
    return time.perf_counter() - start

def pairs(tool):
    f, c = f"{work}/full.ini", f"{work}/full.cry"
    j = f"{work}/full.json" if tool == cli else f"{work}/full-other.json"
    return [
        ("defaults / cat", [tool, "defaults"], [cat, f]),
        ("normalize / cat", [tool, "normalize", f], [cat, f]),
        ("check / cat", [tool, "check", f], [cat, f]),
        ("decrypt / cat (.cry)", [tool, "decrypt", c, "--key", "benchmark"], [cat, c]),
        ("--help / cat", [tool, "--help"], [cat, f]),
        ("import / cat (.json)", [tool, "import", j], [cat, j]),
        ("check / normalize", [tool, "check", f], [tool, "normalize", f]),
    ]

tools = [("after", cli)] + ([("before", other)] if other else [])
table = [(label, name, a, b) for label, tool in tools for (name, a, b) in pairs(tool)]
for _, _, a, b in table:  # warm the file cache
    run(a); run(b)
times = [([], []) for _ in table]
for i in range(rounds):
    for k, (_, _, a, b) in enumerate(table):
        if i % 2 == 0:
            times[k][0].append(run(a)); times[k][1].append(run(b))
        else:
            times[k][1].append(run(b)); times[k][0].append(run(a))
print(f"{rounds} alternating pairs each; medians of wall time")
print(f"{'build':7} {'pair':22} {'A ms':>8} {'B ms':>8} {'A/B':>6}")
for (label, name, _, _), (ta, tb) in zip(table, times):
    ma, mb = statistics.median(ta), statistics.median(tb)
    print(f"{label:7} {name:22} {ma * 1e3:8.3f} {mb * 1e3:8.3f} {ma / mb:6.2f}")
PY
