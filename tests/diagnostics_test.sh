#!/bin/bash
# What the real binaries write to standard error: one line for every
# problem, beginning with the program's name, with host paths and the
# system's reasons (absolute, in the case written); standard output (the transcript) never holds them. On a
# terminal shared by the screen and standard error the lines come out below
# the banner once the run has ended.
source "$(dirname "$0")/lib.sh"

WHEN="1995-12-21 22:15:00"
# This test's logs space the export rows' unread High, Low and Active
# columns so.
EXPORT_RANGES="       100        40      60   "

# run_split COMMAND...: runs COMMAND at $WHEN, stdout to out.txt, stderr to
# err.txt, sets $rc.
run_split() {
  faketime -f "@$WHEN" "$@" >out.txt 2>err.txt
  rc=$?
}

# expect_stderr LINE...: err.txt holds exactly these lines, and out.txt
# none of them.
expect_stderr() {
  local expected line
  expected=$(mktemp "$SCRATCH/stderr.XXXXXX")
  printf '%s\n' "$@" >"$expected"
  if ! cmp -s err.txt "$expected"; then
    fail "standard error differs"
    diff "$expected" err.txt | sed 's/^/  | /' >&2
  fi
  for line in "$@"; do
    if grep -qF -- "$line" out.txt; then fail "standard output holds: $line"; fi
  done
  if grep -qE '^(talmark|prunelog): ' out.txt; then fail "standard output holds a diagnostic"; fi
}

# setup_case NAME: a case directory holding a copy of talmark (its home
# directory, TALMARK.ERR) and a log of one day; HERE is its real path.
setup_case() {
  new_case "$1"
  cp "$TALMARK_BIN" ./talmark
  HERE=$(pwd -P)
  { export_run 12-19-95 General 4; import_run -t 21:05 12-19-95 General 38; } >fenpost.log
}

# write_config LOG [EXPORT_BULLETIN]: talmark.cfg naming LOG for both passes.
write_config() {
  dos_lines "My BBS" "not used" "Intelec" "$1" "${2:-blt1.txt}" "$1" "blt2.txt" "blt3.txt" \
    "ASCII" "BRIGHT" >talmark.cfg
}

# ---- the configuration: none named, one that is not there, a bad format
setup_case configuration
run_split ./talmark
expect_rc 1
expect_stderr "talmark: Command line/configuration option error: no configuration file named"
run_split ./talmark nothere.cfg
expect_rc 1
expect_stderr \
  "talmark: Command line/configuration option error: $HERE/nothere.cfg: No such file or directory"
dos_lines "My BBS" "" "Intelec" fenpost.log blt1.txt fenpost.log blt2.txt blt3.txt VT100 "" \
  >bad.cfg
run_split ./talmark bad.cfg
expect_rc 1
expect_stderr "talmark: Command line/configuration option error: $HERE/bad.cfg: line 9 is not\
 PCB, PCB2, ANSI, ANSI2, ASCII or ASCII2"
[ "$(grep -c '^Error on: ' TALMARK.ERR)" -eq 3 ] || fail "TALMARK.ERR lacks its three entries"

# ---- a missing log, by host path and on a mapped drive
setup_case missing_log
write_config "$HERE/missing.log"
run_split ./talmark talmark.cfg
expect_rc 1
expect_stderr "talmark: Unable to locate $HERE/missing.log"
write_config 'C:\LOGS\FEN.LOG'
mkdir logs
run_split env DOS_DRIVE_C="$HERE" ./talmark talmark.cfg
expect_rc 1
expect_stderr "talmark: Unable to locate $HERE/logs/FEN.LOG"
run_split "$PRUNELOG_BIN" missing.log
expect_rc 1
expect_stderr "prunelog: Command line error: $HERE/missing.log: No such file or directory"
run_split "$PRUNELOG_BIN"
expect_rc 1
expect_stderr "prunelog: Command line error: no log file named"

# ---- a drive that is not mapped says which variable is missing
setup_case unmapped_drive
write_config 'Q:\FPOST\FEN.LOG'
run_split env -u DOS_DRIVE_Q ./talmark talmark.cfg
expect_rc 1
expect_stderr 'talmark: Unable to locate Q:\FPOST\FEN.LOG (DOS_DRIVE_Q is not set)'
run_split env -u DOS_DRIVE_Q "$PRUNELOG_BIN" 'q:\fen.log'
expect_rc 1
expect_stderr 'prunelog: Command line error: q:\fen.log: DOS_DRIVE_Q is not set'

# ---- a bulletin on a full disk ends the run with the system's reason
setup_case full_disk
write_config fenpost.log /dev/full
run_split ./talmark talmark.cfg
expect_rc 101
expect_stderr "talmark: /dev/full: No space left on device (error 101)"
grep -qx $'Program Error: 101\r' TALMARK.ERR || fail "TALMARK.ERR lacks the program error"

# ---- a failed archive run stops the month change, and says how the archiver ended
setup_case failed_archive
{
  export_run 11-28-95 General 4
  cat fenpost.log
} >month.log
write_config "$HERE/month.log"
mkdir failing-zip
printf '#!/bin/sh\nexit 12\n' >failing-zip/zip
chmod +x failing-zip/zip
cp month.log month-before.log
run_split env PATH="$HERE/failing-zip:$PATH" ./talmark talmark.cfg
expect_rc 1
expect_stderr \
  "talmark: Unable to perform archive procedure on $HERE/month.log: zip exited with status 12; the month change waits for the next run"
expect_file month.log month-before.log

# ---- the lines wait for the end of a run drawn on the same terminal
setup_case terminal
write_config missing.log
socket="talmark-diagnostics-$$"
command="cd '$CASE_DIR' && faketime -f '@$WHEN' ./talmark talmark.cfg; echo \$? >rc.txt; sleep 60"
env -u NO_COLOR TERM=xterm tmux -L "$socket" -f /dev/null new-session -d -x 80 -y 25 "$command"
for _ in $(seq 200); do [ -s rc.txt ] && break; sleep 0.1; done
sleep 0.3
# Wrapped lines joined: a long scratch path wraps the stderr line.
tmux -L "$socket" capture-pane -p -J | sed 's/ *$//' >pane.txt
tmux -L "$socket" kill-server
if [ ! -s rc.txt ]; then
  fail "the terminal run did not end"
else
  rc=$(cat rc.txt)
  expect_rc 1
  banner_end=$(grep -n '└─*┘' pane.txt | tail -1 | cut -d: -f1)
  line=$(grep -nx "talmark: Unable to locate $HERE/missing.log" pane.txt | cut -d: -f1)
  if [ -z "$banner_end" ] || [ -z "$line" ]; then
    fail "pane lacks the banner or the line"
    sed 's/^/  | /' pane.txt >&2
  elif [ "$line" -le "$banner_end" ]; then
    fail "the line (row $line) is not below the banner (row $banner_end)"
  fi
  grep -qF "   Unable to locate MISSING.LOG" pane.txt || fail "pane lacks the stop's own row"
fi

finish
