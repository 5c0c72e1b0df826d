#!/bin/sh
# Runs a test program on a real X server: the 1366x768 screen of the Xvfb that
# ./test starts, or else an Xvfb of its own for this one run.
export QT_QPA_PLATFORM=xcb
if [ -n "${ORV_XVFB_1366x768:-}" ]; then
  DISPLAY=$ORV_XVFB_1366x768 exec "$@"
fi
fd_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp 3>"$fd_file" >/dev/null 2>&1 &
xvfb=$!
i=0
while [ ! -s "$fd_file" ] && [ $i -lt 100 ]; do sleep 0.1; i=$((i + 1)); done
DISPLAY=:$(head -n 1 "$fd_file") "$@"
status=$?
kill "$xvfb" 2>/dev/null
rm -f "$fd_file"
exit $status
