#!/usr/bin/env bash
# The window's interactions (first and later visit of each page, the print
# preview, the save dialog) against a bare Qt window's tab switch, timed on
# an X server of its own with a window manager, input through XTest (see
# bench/window_bench.cpp). Prints the median of the per-round ratios with
# their quartiles, and the absolute medians.
#   bench/window.sh [BUILD_DIR] [ROUNDS] [DISPLAY_NUMBER]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
rounds=${2:-11}
number=${3:-77}
bench=$build/bench/window_bench
[ -x "$bench" ] || { echo "missing $bench (build with ORV_GUI and ORV_BENCH on)" >&2; exit 2; }
command -v Xvfb >/dev/null && command -v openbox >/dev/null || { echo "needs Xvfb and openbox" >&2; exit 2; }
work=$(mktemp -d)
Xvfb ":$number" -screen 0 1366x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
cleanup() {
  [ -n "${wm:-}" ] && kill "$wm" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
export DISPLAY=":$number" QT_QPA_PLATFORM=xcb XDG_CONFIG_HOME=$work/config
export ORV_PRINT_MODULE=$build/app/gui/orvcfg-print.so
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
openbox >"$work/wm.log" 2>&1 &
wm=$!
sleep 1
"$bench" "$build/app/gui" "$root/tests/fixtures/full.ini" "$rounds"
