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
# One server for all the runs below (each Wine start is then fast), ended at
# exit; a server left running on this prefix by an earlier run is ended first.
"$wineserver" -k 2>/dev/null || true
"$wineserver" -w 2>/dev/null || true
"$wineserver" -p
trap '"$wineserver" -k 2>/dev/null || true' EXIT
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
"$wineserver" -k 2>/dev/null || true
"$wineserver" -w 2>/dev/null || true
"$wineserver" -p
# Wine's services start with the first program and stay with the server; started
# here, they hold none of ctest's output pipes open (ctest would wait for them).
"$wine" cmd /c exit 0 > /dev/null 2>&1 < /dev/null || true
export ORV_TEST_REMOVABLE_DRIVE=R ORV_TEST_GONE_DRIVE=S

status=0
echo "-- core tests under Wine"
(cd build-win && ctest --output-on-failure -L windows) || status=1

echo "-- orvcfg-cli.exe against the Linux build"
bash "$root/scripts/windows-cli-compare.sh" "$linux/app/orvcfg-cli" "$root/build-win/app/orvcfg-cli.exe" \
  "$wine" "$linux/bench/make_cry" || status=1
exit $status
