#!/bin/sh
# Sets up the printing system for the printer tests: starts cupsd when it is
# not running (this needs root), and adds two queues on the cups-pdf backend,
# kanromo-test-pdf that accepts jobs and kanromo-test-reject that rejects
# them (cupsreject). Prints the folder where cups-pdf leaves this user's PDF
# files. Exit 77 when CUPS or cups-pdf is missing or cupsd cannot be started
# (scripts/install-deps print-test installs them).
set -u
ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
for tool in cupsd lpadmin cupsaccept cupsreject lpstat; do
  command -v "$tool" >/dev/null 2>&1 || PATH="$PATH:/usr/sbin"
  command -v "$tool" >/dev/null 2>&1 || { echo "$tool is not installed" >&2; exit 77; }
done
[ -f "$ppd" ] || { echo "cups-pdf is not installed" >&2; exit 77; }

if ! lpstat -r 2>/dev/null | grep -q "is running"; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "cupsd is not running and only root can start it" >&2
    exit 77
  fi
  cupsd || { echo "cupsd does not start" >&2; exit 77; }
  tries=0
  until lpstat -r 2>/dev/null | grep -q "is running"; do
    tries=$((tries + 1))
    [ "$tries" -gt 50 ] && { echo "cupsd does not answer" >&2; exit 77; }
    sleep 0.1
  done
fi

add_queue() {
  lpstat -p "$1" >/dev/null 2>&1 ||
    lpadmin -p "$1" -E -v cups-pdf:/ -P "$ppd" 2>/dev/null ||
    { echo "cannot add the queue $1" >&2; exit 77; }
}
add_queue kanromo-test-pdf
add_queue kanromo-test-reject
cupsenable kanromo-test-pdf kanromo-test-reject 2>/dev/null
cupsaccept kanromo-test-pdf
cupsreject -r "kanromo test: rejecting" kanromo-test-reject

# cups-pdf writes into ${HOME}/PDF of the job's user (its Out setting).
home=$(getent passwd "$(id -un)" | cut -d: -f6)
echo "$home/PDF"
