#!/usr/bin/env bash
# Start-up of the Windows window program orvcfg.exe under Wine with the full
# sample configuration, until its window is shown and the event loop is idle
# (ORVCFG_QUIT_WHEN_SHOWN=1), against startup_baseline.exe: a bare window with
# orvcfg's own tab bar, built the same way (static Qt for Windows, mingw-w64).
# Both draw with Qt's Windows platform on an X server (an Xvfb of its own,
# 1366x768), one Wine server kept running for all runs, so that Wine's own
# start-up counts alike on both sides. The programs run in alternating order;
# the median of the per-round ratios is printed with its quartiles, beside
# the ratio of the medians and the absolute medians.
#   bench/startup-windows.sh [WINDOWS_BUILD_DIR] [ROUNDS]   (default: build-win, 15)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build-win}" && pwd)
rounds=${2:-15}
orvcfg=$build/app/gui/orvcfg.exe
baseline=$build/bench/startup_baseline.exe
for exe in "$orvcfg" "$baseline"; do
  [ -f "$exe" ] || { echo "missing $exe (scripts/windows-build.sh build-win first)" >&2; exit 2; }
done
wine=$(dpkg -L wine64 | grep -m1 '/wine64$')
wineserver=$(dpkg -L wine64 | grep -m1 '/wineserver64$' || true)
[ -n "$wineserver" ] || wineserver=$(dirname "$wine")/wineserver

work=$(mktemp -d)
fd_file=$work/display
Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp 3>"$fd_file" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 1 100); do [ -s "$fd_file" ] && break; sleep 0.1; done
export DISPLAY=:$(head -n 1 "$fd_file")
export WINEPREFIX=$work/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" ORVCFG_QUIT_WHEN_SHOWN=1
unset QT_QPA_PLATFORM
mkdir -p "$WINEPREFIX"
"$wineserver" -p
trap '"$wineserver" -k 2>/dev/null || true; kill "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT
"$wine" cmd /c exit 0 > /dev/null 2>&1 < /dev/null || true  # makes the prefix
# Wine's own dialog font, found only in the prefix's font folder (see scripts/windows-test.sh).
cp /usr/share/wine/fonts/tahoma.ttf /usr/share/wine/fonts/tahomabd.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
"$wineserver" -k; "$wineserver" -w; "$wineserver" -p
cp "$root/tests/fixtures/full.ini" "$work/full.ini"

python3 - "$rounds" "$work" "$wine" "$orvcfg" "Z:$work/full.ini" "$baseline" <<'PY'
import statistics, subprocess, sys, time

rounds, work, wine = int(sys.argv[1]), sys.argv[2], sys.argv[3]
programs = {"orvcfg": [wine, sys.argv[4], sys.argv[5]], "baseline": [wine, sys.argv[6]]}

def run(cmd):
    start = time.perf_counter()
    status = subprocess.call(cmd, cwd=work, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL)
    if status != 0:
        sys.exit(f"{cmd[1]} failed with status {status}")
    return time.perf_counter() - start

for cmd in programs.values():  # warm the file cache and Wine's
    run(cmd)
times = {k: [] for k in programs}
for i in range(rounds):
    for name in (programs if i % 2 == 0 else reversed(list(programs))):
        times[name].append(run(programs[name]))

med = {k: statistics.median(v) for k, v in times.items()}
for k in programs:
    print(f"{k:9s} median wall {med[k] * 1000:7.1f} ms   ({rounds} runs under Wine)")
ratios = [a / b for a, b in zip(times["orvcfg"], times["baseline"])]
q = statistics.quantiles(ratios, n=4)
print(f"orvcfg / baseline, per round: {statistics.median(ratios):.2f}x (quartiles {q[0]:.2f}-{q[2]:.2f})   "
      f"ratio of the medians: {med['orvcfg'] / med['baseline']:.2f}x   (target: at most 1.3x)")
PY
