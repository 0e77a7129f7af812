#!/bin/bash
# Talmark's run from start to every end, with the real binary: the usage
# screen, a missing log, a user break, a failed write, a complete run on a
# real terminal and in a transcript. Each case runs a copy of the binary in
# its own directory, which is then Talmark's home directory (TALMARK.ERR).
source "$(dirname "$0")/lib.sh"
# Expected bytes are piped into expect_bytes; it must run in this shell so
# its failures count.
shopt -s lastpipe

WHEN="1995-12-21 22:15:00"  # a Thursday, 10:15p
SEP='***************************************************************'
# This test's logs space the export rows' unread High, Low and Active
# columns so.
EXPORT_RANGES="       100        40      60   "

# setup_case NAME: a fresh case directory holding a copy of the binary.
setup_case() {
  new_case "$1"
  cp "$TALMARK_BIN" ./talmark
}

# write_config FORMAT [EXPORT_LOG [EXPORT_BULLETIN]]: talmark.cfg with
# relative paths (the logs one file).
write_config() {
  local log=${2:-fenpost.log}
  dos_lines "My BBS" "not used" "Intelec" "$log" "${3:-blt1.txt}" "$log" "blt2.txt" \
    "blt3.txt" "$1" "BRIGHT" >talmark.cfg
}

# A log of one export and one import table dated 12-19-95.
write_log() {
  { export_run 12-19-95 General 4; import_run -t 21:05 12-19-95 General 38; } >fenpost.log
}

# usage_entry LINE4 [LINE5]: the error file after one usage screen.
usage_entry() {
  local network=$1
  shift
  dos_lines "$SEP" "Error on: 12-21-95 - 10:15p" "$network" \
    "Command line/configuration option error" "$@" "$SEP"
}

expect_usage_screen() {
  expect_rc 1
  expect_output_has "Syntax: TALMARK TALMARK.CFG (any file name). Format as follows:"
  expect_output_has "    Any errors are written to TALMARK.ERR in the home directory (TALMARK)!"
  no_escape_bytes out.txt
}

# ---- the usage screen ends
setup_case no_argument
at "$WHEN" ./talmark
expect_usage_screen
usage_entry "Network Name Unknown!" \
  "No configuration file used, example: TALMARK TALMARK.CFG" | expect_bytes TALMARK.ERR

setup_case missing_configuration
at "$WHEN" ./talmark none.cfg
expect_usage_screen
usage_entry "Network Name Unknown!" "Command Line: TALMARK NONE.CFG" \
  "File not found: NONE.CFG! Is this a valid configuration file?" | expect_bytes TALMARK.ERR

# A directory in the configuration's place does not open for reading.
setup_case unreadable_configuration
mkdir talmark.cfg
at "$WHEN" ./talmark talmark.cfg
expect_usage_screen
usage_entry "Network Name Unknown!" "Command Line: TALMARK TALMARK.CFG" \
  "File not found: TALMARK.CFG! Is this a valid configuration file?" | expect_bytes TALMARK.ERR

# The error file only grows: a second failure appends its entry.
setup_case bad_format_word
write_log
write_config "ANSI2 "
at "$WHEN" ./talmark talmark.cfg
at "$WHEN" ./talmark talmark.cfg
expect_usage_screen
{
  usage_entry "Intelec" "Command Line: TALMARK TALMARK.CFG" \
    "Vital! Check contents of TALMARK.CFG for valid entries!"
  dos_lines "Error on: 12-21-95 - 10:15p" "Intelec" "Command line/configuration option error" \
    "Command Line: TALMARK TALMARK.CFG" "Vital! Check contents of TALMARK.CFG for valid entries!" \
    "$SEP"
} | expect_bytes TALMARK.ERR
expect_absent blt1.txt

# ---- a log that does not open: both bulletins in their empty form
setup_case missing_log
write_config ASCII
at "$WHEN" ./talmark talmark.cfg
expect_rc 1
expect_output_has "   Unable to locate FENPOST.LOG"
expect_output_has "   Program Terminated!"
for direction in Export Import; do
  file=blt1.txt
  [ "$direction" = Import ] && file=blt2.txt
  dos_lines \
    "           ========================(My BBS)========================" \
    "            Intelec Network Mail $direction Status: Thursday, 12-21-95" \
    "           --------------------------------------------------------" \
    "                 ......... No $direction Entries Found! ........." \
    "           =(Talmark v2-A)=========================================" | expect_bytes "$file"
done
dos_lines "$SEP" "Error on: 12-21-95 - 10:15p" "Intelec" "Unable to locate FENPOST.LOG" \
  "Command Line: TALMARK TALMARK.CFG" "Vital! Check contents of TALMARK.CFG for valid entries!" \
  "$SEP" | expect_bytes TALMARK.ERR

# ---- a user break: the log is a FIFO, so the run waits in its open until
# a writer comes; the break arrives meanwhile.
setup_case user_break
mkfifo fenpost.log
write_config ASCII
faketime -f "@$WHEN" ./talmark talmark.cfg >out.txt 2>&1 &
wrapper=$!
# Wait until faketime's child is Talmark itself, asleep in the open.
program=""
for _ in $(seq 100); do
  sleep 0.1
  program=$(pgrep -P "$wrapper")
  [ -n "$program" ] || continue
  [ "$(readlink "/proc/$program/exe")" = "$CASE_DIR/talmark" ] || continue
  [ "$(cut -d' ' -f3 "/proc/$program/stat")" = S ] && break
done
if [ -z "$program" ]; then
  fail "talmark is not running"
else
  kill -INT "$program"
  # Let the opens through; the break is acted upon at the next step.
  sleep 3 >fenpost.log &
  writer=$!
  for _ in $(seq 100); do kill -0 "$wrapper" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$wrapper" 2>/dev/null; then
    fail "talmark did not end after the break"
    kill -KILL "$program"
  fi
  wait "$wrapper"
  rc=$?
  kill "$writer" 2>/dev/null
  wait "$writer" 2>/dev/null
  expect_rc 255
  expect_output_has "Abnormal Exit"
  expect_output_has "User Termination"
  expect_output_has "│  Network Mail Status  │  Fen-Post Version 2-A  │"
  dos_lines "$SEP" "Termination Error: 12-21-95 - 10:15p" "User Termination" "$SEP" |
    expect_bytes TALMARK.ERR
fi

# ---- a bulletin on a full disk: a run-time error with its own code
setup_case full_disk
write_log
write_config ASCII fenpost.log /dev/full
at "$WHEN" ./talmark talmark.cfg
expect_rc 101
expect_output_has "Abnormal Exit"
expect_output_has "Error: 101"
expect_output_has "Please make note of this error and report it!"
dos_lines "$SEP" "Termination Error: 12-21-95 - 10:15p" "Program Error: 101" \
  "This information should be reported to author" "with as much detail as is possible..." \
  "$SEP" | expect_bytes TALMARK.ERR

# ---- a complete run, stdout to a file: the transcript, no escape byte
setup_case transcript
write_log
write_config ASCII
at "$WHEN" ./talmark talmark.cfg
expect_rc 0
no_escape_bytes out.txt
printf '%s\n' "" \
  "   All finished with BLT1, BLT2 and no BLT3 this run!" \
  "┌───────────────────────┬────────────────────────┐" \
  "│  Network Mail Status  │  Fen-Post Version 2-A  │" \
  "├───────────────────────┴────────────────────────┤" \
  "│  Talmark v2-A - bulletins from your mail logs  │" \
  "└────────────────────────────────────────────────┘" | expect_bytes out.txt
expect_absent TALMARK.ERR
expect_absent blt3.txt

# ---- a complete run on a real terminal (tmux), its raw output kept by script
setup_case terminal
write_log
write_config ASCII
terminal_start run -- "script -q -e -c \"faketime -f '@$WHEN' ./talmark talmark.cfg\" raw.txt"
if terminal_finish; then
  expect_rc 0
  grep -qxF "   All finished with BLT1, BLT2 and no BLT3 this run!" pane.txt ||
    fail "pane lacks the summary line"
  grep -qxF "│  Network Mail Status  │  Fen-Post Version 2-A  │" pane.txt ||
    fail "pane lacks the banner"
  [ "$(sed -n 7p pane.txt)" = "└────────────────────────────────────────────────┘" ] ||
    fail "banner's last row is not row 7"
  [ "$(cat cursor.txt)" = 1 ] || fail "cursor invisible after the run"
  # What the run wrote (script's own closing line cut off) ends by showing
  # the cursor again.
  run_output=$(LC_ALL=C sed '/^Script done on /,$d' raw.txt)
  [[ "$run_output" == *$'\x1b[?25h' ]] || fail "raw output does not end with ESC[?25h"
  LC_ALL=C grep -q $'\x1b\\[?25l' raw.txt || fail "cursor was never hidden"
fi

finish
