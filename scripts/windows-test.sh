#!/usr/bin/env bash
# Cross-builds for 64-bit Windows with mingw-w64 and the static Qt for Windows
# (scripts/windows-qt.sh builds it once and caches it) and runs the results
# under Wine: the core tests; the window's tests with the offscreen platform;
# the real window on an X server, its tabs compared with the Linux build's
# and its save compared with orvcfg-cli's; orvcfg.exe itself started with a
# config.ini; and orvcfg-cli.exe's output against the Linux build's.
#   scripts/windows-test.sh [LINUX_BUILD_DIR]   (default: build)
# LINUX_BUILD_DIR must hold a built orvcfg-cli, bench/make_cry and
# gui_window_on_screen_test. The X server is ORV_XVFB_1366x768 when set
# (./test starts one), else an Xvfb of its own.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
linux=$(cd "${1:-$root/build}" && pwd)
cd "$root"
bash scripts/deps.sh windows

echo "-- cross-building for Windows"
bash scripts/windows-build.sh build-win -DCMAKE_BUILD_TYPE=Release

display=${ORV_XVFB_1366x768:-}
xvfb_pid=""
if [ -z "$display" ]; then
  fd_file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp 3>"$fd_file" >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 1 100); do [ -s "$fd_file" ] && break; sleep 0.1; done
  display=:$(head -n 1 "$fd_file")
  rm -f "$fd_file"
fi
# Wine's desktop takes the display of the first program of its server.
export DISPLAY=$display

# Debian's wine64 puts no command on the PATH: its loader is in the package's files.
wine=$(dpkg -L wine64 | grep -m1 '/wine64$')
wineserver=$(dpkg -L wine64 | grep -m1 '/wineserver64$' || true)
[ -n "$wineserver" ] || wineserver=$(dirname "$wine")/wineserver
export WINEPREFIX="$root/build-win/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LC_ALL=C.UTF-8
mkdir -p "$WINEPREFIX"
# One server for all the runs below (each Wine start is then fast), ended at
# exit; a server left running on this prefix by an earlier run is ended first.
"$wineserver" -k 2>/dev/null || true
"$wineserver" -w 2>/dev/null || true
"$wineserver" -p
trap '"$wineserver" -k 2>/dev/null || true; [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true' EXIT
"$wine" cmd /c exit 0 > /dev/null 2>&1 || true  # a new prefix is made here (about 10 s)

# Two drive letters of the removable kind for the drives test: R: over a real
# folder, S: over one that is gone. Wine reads the drive types when its
# server starts, so the server is started again after setting them.
drives=$root/build-win/drives
rm -rf "$drives" && mkdir -p "$drives/stick"
ln -sfn "$drives/stick" "$WINEPREFIX/dosdevices/r:"
ln -sfn "$drives/gone" "$WINEPREFIX/dosdevices/s:"
for letter in r s; do
  "$wine" reg add 'HKLM\Software\Wine\Drives' /v "$letter:" /d floppy /f > /dev/null 2>&1 </dev/null
done
# Wine's own Tahoma, the font of its dialogs, in the prefix's font folder:
# Wine finds it there, and Qt's window font, Tahoma under Wine, is not then
# taken from another font of the machine (a math font whose lines are
# taller than a field, so that fields showed no text).
cp /usr/share/wine/fonts/tahoma.ttf /usr/share/wine/fonts/tahomabd.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
"$wineserver" -k 2>/dev/null || true
"$wineserver" -w 2>/dev/null || true
"$wineserver" -p
# Wine's services start with the first program and stay with the server; started
# here, they hold none of ctest's output pipes open (ctest would wait for them).
"$wine" cmd /c exit 0 > /dev/null 2>&1 < /dev/null || true
export ORV_TEST_REMOVABLE_DRIVE=R ORV_TEST_GONE_DRIVE=S

status=0
echo "-- core tests and the window's tests under Wine"
(cd build-win && ctest --output-on-failure -L windows) || status=1

echo "-- the window on the X server, under Wine and on Linux"
bash scripts/windows-window-test.sh "$linux" "$root/build-win" "$wine" || status=1

echo "-- orvcfg-cli.exe against the Linux build"
bash "$root/scripts/windows-cli-compare.sh" "$linux/app/orvcfg-cli" "$root/build-win/app/orvcfg-cli.exe" \
  "$wine" "$linux/bench/make_cry" || status=1
exit $status
