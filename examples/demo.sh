#!/bin/bash
# Runs both programs on the example configuration and log, in a scratch
# copy (scratch/demo) so the repository stays clean, with the clock set to
# the evening of the log's last day:
#   examples/demo.sh [BUILD_DIR]      (default: build)
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$top/build}" && pwd)
demo=$top/scratch/demo
when="2026-12-22 22:30:00"

rm -rf "$demo"
mkdir -p "$demo"
cp "$top/examples/talmark.cfg" "$top/examples/fenpost.log" "$demo/"
cd "$demo"
# The home directory, as for an installed talmark (TALMARK=/srv/bbs): the
# configuration named without a directory is read there, and TALMARK.ERR
# goes there, not beside the built program.
export TALMARK=$demo

show() {  # a bulletin as a caller's terminal shows it, in its colours on a terminal
  echo "---- $1"
  "$build/talmark/talmark" --show "$1"
}

echo "== TALMARK=$demo talmark talmark.cfg (clock: $when)"
faketime "$when" "$build/talmark/talmark" talmark.cfg || echo "(exit code $?)"
echo
show BLT1.TXT
show BLT2.TXT
show BLT3.TXT

echo
echo "== prunelog fenpost.log"
faketime "$when" "$build/prunelog/prunelog" fenpost.log || echo "(exit code $?)"
echo
echo "== talmark again on the trimmed log: the same counts"
faketime "$when" "$build/talmark/talmark" talmark.cfg >/dev/null || echo "(exit code $?)"
show BLT2.TXT
echo
echo "Files are in $demo"
