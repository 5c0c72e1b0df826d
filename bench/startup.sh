#!/usr/bin/env bash
# Start-up of orvcfg with the full sample configuration, until its window is
# shown and the event loop is idle (ORVCFG_QUIT_WHEN_SHOWN=1), against the
# minimal Qt Widgets baseline, offscreen: a bare window with orvcfg's own tab
# bar (the target's baseline), and the earlier bare window of fifteen "Tab N"
# tabs ("latin"), so that figures taken against it stay comparable. The
# programs run in alternating order; the medians of wall time, CPU time and
# peak resident memory are reported with their ratios. With OTHER_ORVCFG (an
# earlier build of orvcfg) it is measured in the same rounds, for a
# before/after table. Ratios are taken within each round (see below).
#   bench/startup.sh [BUILD_DIR] [ROUNDS] [OTHER_ORVCFG]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
rounds=${2:-15}
other=${3:+$(cd "$(dirname "$3")" && pwd)/$(basename "$3")}
orvcfg=$build/app/gui/orvcfg
baseline=$build/bench/startup_baseline
sample=$root/tests/fixtures/full.ini
for exe in "$orvcfg" "$baseline" ${other:+"$other"}; do
  [ -x "$exe" ] || { echo "missing $exe (build with ORV_GUI and ORV_BENCH on)" >&2; exit 2; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen ORVCFG_QUIT_WHEN_SHOWN=1
# The settings go to a scratch folder, never to the user's.
export XDG_CONFIG_HOME=$work/config

python3 - "$rounds" "$work" "$orvcfg" "$sample" "$baseline" "$other" <<'PY'
import os, statistics, subprocess, sys, time

rounds, work = int(sys.argv[1]), sys.argv[2]
programs = {"orvcfg": [sys.argv[3], sys.argv[4]], "baseline": [sys.argv[5]], "latin": [sys.argv[5], "--latin"]}
if sys.argv[6]:
    programs["before"] = [sys.argv[6], sys.argv[4]]

def run(cmd):
    start = time.perf_counter()
    p = subprocess.Popen(cmd, cwd=work, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(p.pid, 0)
    elapsed = time.perf_counter() - start
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"{cmd[0]} failed with status {status}")
    return elapsed, usage.ru_utime + usage.ru_stime, usage.ru_maxrss  # seconds, CPU seconds, KiB

for cmd in programs.values():  # warm the file cache
    run(cmd)
times = {k: [] for k in programs}
cpu = {k: [] for k in programs}
memory = {k: [] for k in programs}
for i in range(rounds):
    order = list(programs) if i % 2 == 0 else list(reversed(programs))
    for name in order:
        t, c, m = run(programs[name])
        times[name].append(t)
        cpu[name].append(c)
        memory[name].append(m)

med_t = {k: statistics.median(v) for k, v in times.items()}
med_c = {k: statistics.median(v) for k, v in cpu.items()}
med_m = {k: statistics.median(v) for k, v in memory.items()}
for k in programs:
    print(f"{k:9s} median wall {med_t[k] * 1000:6.1f} ms   CPU {med_c[k] * 1000:6.1f} ms   "
          f"peak RSS {med_m[k] / 1024:5.1f} MiB   ({rounds} runs)")
# Each round's ratio is taken within the round (the two runs lie next to each
# other in time), so a machine that slows down or speeds up during the
# measurement moves both sides of a ratio alike; the median of those ratios is
# printed with its quartiles. The ratio of the medians is printed beside it.
def quartiles(values):
    q = statistics.quantiles(values, n=4)
    return q[0], statistics.median(values), q[2]

def report(k, base, target):
    lo, rt, hi = quartiles([a / b for a, b in zip(times[k], times[base])])
    _, rc, _ = quartiles([a / b for a, b in zip(cpu[k], cpu[base])])
    _, rm, _ = quartiles([a / b for a, b in zip(memory[k], memory[base])])
    print(f"{k:9s} / {base:8s}, per round: wall {rt:.2f}x (quartiles {lo:.2f}-{hi:.2f})   CPU {rc:.2f}x   "
          f"memory {rm:.2f}x{target}")
    print(f"{'':20s}ratio of the medians: wall {med_t[k] / med_t[base]:.2f}x   "
          f"CPU {med_c[k] / med_c[base]:.2f}x   memory {med_m[k] / med_m[base]:.2f}x")

for k in programs:
    if k in ("baseline", "latin"):
        continue
    report(k, "baseline", "   (target: at most 1.2x)")
    report(k, "latin", "   (the earlier baseline)")
PY
