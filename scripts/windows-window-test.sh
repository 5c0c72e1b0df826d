#!/usr/bin/env bash
# The real window under Wine on the X server named by DISPLAY, beside the
# Linux build's on the same screen:
#   1. gui_window_on_screen_test, the Windows build's with Qt's Windows
#      platform and the Linux build's with xcb: both pass (the named file in
#      the title, inside the screen, every tab drawn with Cyrillic letters, a
#      save through the window); every tab shows the same controls on both;
#      the file the Windows window saved is byte for byte what
#      orvcfg-cli.exe normalize gives for the same configuration.
#   2. orvcfg.exe itself, started with a config.ini: its window appears,
#      titled with the file's name, inside the screen.
#   scripts/windows-window-test.sh LINUX_BUILD WINDOWS_BUILD WINE
# Wine's settings (WINEPREFIX, a running server) come from the caller.
# ORV_WINDOW_TEST_KEEP=DIR keeps the pictures and reports in DIR.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
linux=$1 windows=$2 wine=$3
work=${ORV_WINDOW_TEST_KEEP:-$(mktemp -d)}
mkdir -p "$work"
[ -n "${ORV_WINDOW_TEST_KEEP:-}" ] || trap 'rm -rf "$work"' EXIT

fail=0
ok() { echo "  ok: $*"; }
bad() { echo "  FAILED: $*"; fail=1; }

# 1. The test program on both systems.
rm -rf "$work/linux" "$work/windows"
if ORV_WINDOW_REPORT_DIR="$work/linux" QT_QPA_PLATFORM=xcb ORV_MODAL_MUST_BE_ANSWERED=1 \
   "$linux/tests/gui/gui_window_on_screen_test" > "$work/linux.log" 2>&1; then
  ok "the Linux window on the screen"
else
  cat "$work/linux.log"; bad "the Linux window on the screen"
fi
# Wine passes no QT_* variable to Windows programs: the one the report needs
# is set by the command interpreter.
if (cd "$windows/tests" && ORV_WINDOW_REPORT_DIR="Z:$work/windows" ORV_MODAL_MUST_BE_ANSWERED=1 \
    timeout 300 "$wine" cmd /c "set QT_FORCE_STDERR_LOGGING=1&&gui_window_on_screen_test.exe" \
    > "$work/windows.log" 2>&1 < /dev/null); then
  ok "the Windows window on the screen under Wine (font: $(cat "$work/windows/fonts.txt" 2>/dev/null))"
else
  tr -d '\r' < "$work/windows.log"; bad "the Windows window on the screen under Wine"
fi
if [ -s "$work/linux/structure.txt" ] && cmp -s "$work/linux/structure.txt" "$work/windows/structure.txt"; then
  ok "every tab shows the same controls on Windows as on Linux ($(wc -l < "$work/linux/structure.txt") tabs)"
else
  diff "$work/linux/structure.txt" "$work/windows/structure.txt" | head -20 || true
  bad "the tabs' controls differ between Windows and Linux"
fi
cp "$root/tests/fixtures/full.ini" "$work/full.ini"
"$wine" "$windows/app/orvcfg-cli.exe" normalize "Z:$work/full.ini" > "$work/normalized.ini" 2> /dev/null < /dev/null || true
if [ -s "$work/normalized.ini" ] && cmp -s "$work/windows/saved.ini" "$work/normalized.ini"; then
  ok "the window's save is orvcfg-cli.exe normalize's bytes ($(stat -c %s "$work/normalized.ini") bytes)"
else
  bad "the window's save differs from orvcfg-cli.exe normalize"
fi

# 2. orvcfg.exe itself.
mkdir -p "$work/site"
cp "$root/tests/fixtures/full.ini" "$work/site/config.ini"
(cd "$work/site" && exec "$wine" "$windows/app/gui/orvcfg.exe" "Z:$work/site/config.ini" > "$work/orvcfg.log" 2>&1 < /dev/null) &
program=$!
window=$(timeout 60 xdotool search --sync --onlyvisible --name 'config\.ini' 2> /dev/null | head -n 1 || true)
if [ -n "$window" ]; then
  ok "orvcfg.exe shows its window titled with the file: $(xdotool getwindowname "$window")"
  eval "$(xdotool getwindowgeometry --shell "$window")"
  read -r screen_w screen_h < <(xdotool getdisplaygeometry)
  if [ "$X" -ge 0 ] && [ "$Y" -ge 0 ] && [ $((X + WIDTH)) -le "$screen_w" ] && [ $((Y + HEIGHT)) -le "$screen_h" ]; then
    ok "it lies inside the ${screen_w}x${screen_h} screen (${WIDTH}x${HEIGHT} at $X,$Y)"
  else
    bad "it lies outside the ${screen_w}x${screen_h} screen (${WIDTH}x${HEIGHT} at $X,$Y)"
  fi
  [ -z "${ORV_WINDOW_TEST_KEEP:-}" ] || xwd -root -silent > "$work/orvcfg.xwd" 2> /dev/null || true
else
  tr -d '\r' < "$work/orvcfg.log" | tail -20
  bad "orvcfg.exe showed no window titled with config.ini within 60 s"
fi
kill "$program" 2> /dev/null || true
wait "$program" 2> /dev/null || true

exit $fail
