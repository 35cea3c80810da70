#!/bin/sh
# The real window on a virtual X display: starts kanromo-gui under Xvfb,
# waits for its window and keeps a picture of the screen.
# Usage: gui_smoke.sh KANROMO_GUI SCREEN_GRAB OUT.png   (77: no Xvfb here)
set -u
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "xvfb-run is not installed (scripts/install-deps gui-test)"
  exit 77
fi
gui=$1 grab=$2 out=$3
unset QT_QPA_PLATFORM
exec xvfb-run -a -s "-screen 0 1280x800x24" sh -c '
  "$1" &
  gui_pid=$!
  "$2" "$3" 20
  status=$?
  kill "$gui_pid" 2>/dev/null
  wait "$gui_pid" 2>/dev/null
  exit $status
' smoke "$gui" "$grab" "$out"
