#!/bin/bash
# Whole Prunelog runs, as a sysop starts them: the new log byte for byte,
# the logs it must leave alone, its stops with their PRUNELOG.ERR entries,
# the log's permissions and symbolic links, a run killed during the rewrite,
# and Talmark's counts of a log and of its trimmed copy.
source "$(dirname "$0")/lib.sh"

SEPARATOR="***************************************************************"
TODAY="1995-12-21 22:15:00"

# This test's logs space the export rows' unread High, Low and Active
# columns so.
EXPORT_RANGES="        100        40      60  "

# Today's export run, the part of the small log Prunelog keeps as it is.
todays_export() { export_run -t 09:15 12-21-95 General 1; }

# A small log: two older days and today, export and import tables.
small_log() {
  export_run 12-19-95 General 4 SYSOPS 2
  import_run -t 21:05 12-19-95 General 38 "Ham Radio" 7
  import_run -t 21:07 12-20-95 general 5
  todays_export
}

small_log_trimmed() {
  dos_lines \
    "  12-19-95  21:05  Fen-Post export to Intelec hub" "" \
    " Num   Conference         High       Low     Active  MsgsOut  TagsOut   Hub" \
    "-----  ----------      ---------  ---------  ------  -------  -------  ------" \
    "0      General                 0          0       0        4        0      0" \
    "0      SYSOPS                  0          0       0        2        0      0" "" \
    " Number of Messages Exported : 6" "Number of Messages with Tags : 0" "" "" "" \
    "  12-20-95  21:07  Fen-Post import from Intelec hub" "" \
    " Num   Conference      Msgs   Tagged   HubsNum" \
    "-----  -------------  ------  -------  -------" \
    "0      general             5        0       0" \
    "0      General            38        0       0" \
    "0      Ham Radio           7        0       0" \
    "0      SYSOPS              0        0       0" "" \
    "Total Msgs Processed:     50" "" \
    "****** End Of New Prunelog Data *************" ""
  todays_export
}

new_case trim
small_log >FEN.LOG
at "$TODAY" "$PRUNELOG_BIN" fen.log
expect_rc 0
small_log_trimmed | expect_bytes FEN.LOG
expect_absent LOG.\$\$\$
expect_absent PRUNELOG.ERR
expect_output_has "  All finished working on FEN.LOG"
expect_output_has "  Start Size: $(small_log | wc -c)"
expect_output_has "    End Size: $(small_log_trimmed | wc -c)"
expect_output_has "$(($(small_log_trimmed | wc -c) - $(small_log | wc -c))) bytes larger"
expect_output_has "  Start Size:   $(small_log | wc -l)"
expect_output_has "    End Size:   $(small_log_trimmed | wc -l)"
no_escape_bytes out.txt

new_case only_today
small_log >FEN.LOG
cp FEN.LOG before.log
at "1995-12-19 23:00:00" "$PRUNELOG_BIN" FEN.LOG
expect_rc 0
expect_file FEN.LOG before.log
expect_absent LOG.\$\$\$
expect_output_has "Only Today's data in log"

new_case rollover_required
{ small_log; transfer_line export 01-01-96 00:10; } >FEN.LOG
cp FEN.LOG before.log
at "1996-01-01 08:00:00" "$PRUNELOG_BIN" FEN.LOG
expect_rc 0
expect_file FEN.LOG before.log
expect_absent LOG.\$\$\$
expect_output_has "  Log Rollover required: FEN.LOG"

new_case no_argument
at "$TODAY" "$PRUNELOG_BIN"
expect_rc 1
dos_lines "$SEPARATOR" "Command line error: 12-21-95 - 10:15p" "No command line option entered" \
  "Example: PRUNELOG [path]logfile.ext" "$SEPARATOR" | expect_bytes PRUNELOG.ERR
expect_output_has "Syntax: PRUNELOG [path]FEN-POST.LOG"

new_case missing_log
at "$TODAY" "$PRUNELOG_BIN" nowhere/fen.log
expect_rc 1
dos_lines "$SEPARATOR" "Command line error: 12-21-95 - 10:15p" \
  "Command Line: PRUNELOG NOWHERE/FEN.LOG" "File not found: NOWHERE/FEN.LOG" \
  "Is this a valid [path]log file?" "$SEPARATOR" | expect_bytes PRUNELOG.ERR
expect_output_has "File not found or invalid: NOWHERE/FEN.LOG"

new_case no_starting_date
dos_lines "no dates in this log" "at all" >FEN.LOG
cp FEN.LOG before.log
at "$TODAY" "$PRUNELOG_BIN" FEN.LOG
expect_rc 1
expect_file FEN.LOG before.log
expect_absent LOG.\$\$\$
dos_lines "$SEPARATOR" "Error in FEN.LOG, starting date not found: 12-21-95 - 10:15p" \
  "Command Line: PRUNELOG FEN.LOG" "FEN.LOG was not altered in any way" "$SEPARATOR" |
  expect_bytes PRUNELOG.ERR
expect_output_has "   Program Terminated!"

# The new log keeps the old one's permissions, and a log reached through a
# symbolic link is replaced at the link's target.
new_case permissions_and_link
mkdir real
small_log >real/fen.log
chmod 640 real/fen.log
ln -s real/fen.log link.log
at "$TODAY" "$PRUNELOG_BIN" link.log
expect_rc 0
[ -L link.log ] || fail "link.log is no longer a symbolic link"
small_log_trimmed | expect_bytes real/fen.log
[ "$(stat -c %a real/fen.log)" = 640 ] || fail "permissions $(stat -c %a real/fen.log), expected 640"
expect_absent LOG.\$\$\$

# A path longer than 79 characters names the right file; the screen and the
# error file show its first 79 characters.
new_case long_path
long_dir=$(printf 'd%.0s' {1..90})
mkdir "$long_dir"
small_log >"$long_dir/fen.log"
at "$TODAY" "$PRUNELOG_BIN" "$long_dir/fen.log"
expect_rc 0
small_log_trimmed | expect_bytes "$long_dir/fen.log"
shown=$(printf 'D%.0s' {1..79})
# The row wraps at column 80, as the console does.
tr -d '\n' <out.txt | grep -qF "All finished working on ${shown}│" ||
  fail "the screen does not show the path's first 79 characters"
: >"$long_dir/fen.log"
at "$TODAY" "$PRUNELOG_BIN" "$long_dir/fen.log"
expect_rc 1
dos_lines "$SEPARATOR" "Could Not get log file size: 12-21-95 - 10:15p" \
  "Command Line: PRUNELOG $shown" "$shown was not altered in any way" "$SEPARATOR" |
  expect_bytes PRUNELOG.ERR

# Talmark counts a log and its trimmed copy alike: the period lines of both
# bulletins and every conference entry (in name order) are the same.
talmark_counts() {  # BULLETIN: the period lines, then the entries sorted
  grep -a "Total Messages" "$1"
  tr -d '\r' <"$1" |
    awk '/\.\.\./ { print substr($0, 2, 39); print substr($0, 41) }' |
    sed 's/ *$//' | grep -v '^$' | LC_ALL=C sort
}
for seed_case in "1 11 12-21-95" "2 12 12-14-95" "1 13 12-09-95"; do
  set -- $seed_case
  new_case "talmark_counts_seed_$2"
  "$GENERATE_LOG_BIN" "$1" "$2" "$3" FEN.LOG
  dos_lines "My BBS" "unused" "Intelec" FEN.LOG BLT1.TXT FEN.LOG BLT2.TXT BLT3.TXT ASCII BRIGHT \
    >TALMARK.CFG
  when="19${3:6:2}-${3:0:2}-${3:3:2} 23:00:00"
  at "$when" "$TALMARK_BIN" ./TALMARK.CFG
  expect_rc 0
  talmark_counts BLT1.TXT >export.before
  talmark_counts BLT2.TXT >import.before
  cp FEN.LOG original.log
  at "$when" "$PRUNELOG_BIN" FEN.LOG
  expect_rc 0
  cmp -s FEN.LOG original.log && fail "the log was not trimmed"
  at "$when" "$TALMARK_BIN" ./TALMARK.CFG
  expect_rc 0
  talmark_counts BLT1.TXT >export.after
  talmark_counts BLT2.TXT >import.after
  expect_file export.after export.before
  expect_file import.after import.before
  [ -s export.before ] || fail "no export counts read"
done

# SIGKILL at moments spread over a run on a large log, most of them while
# LOG.$$$ is written or put in the log's place: the log is always either
# the old one or the new one, whole.
new_case killed_during_rewrite
"$GENERATE_LOG_BIN" 60 21 12-21-95 original.log
mkdir whole
cp original.log whole/FEN.LOG
(cd whole && at "1995-12-11 23:00:00" "$PRUNELOG_BIN" FEN.LOG)
cp whole/FEN.LOG trimmed.log
cmp -s trimmed.log original.log && fail "the uninterrupted run did not trim the log"

# run_and_kill HOW: starts a run on a fresh copy and kills it when HOW says.
run_and_kill() {
  cp original.log FEN.LOG
  rm -f LOG.\$\$\$
  faketime -f "@1995-12-11 23:00:00" "$PRUNELOG_BIN" FEN.LOG >/dev/null 2>&1 &
  local wrapper=$! child="" seen_temp=0 tries=0
  while [ -z "$child" ] && [ $tries -lt 1000 ]; do
    child=$(pgrep -P "$wrapper")
    tries=$((tries + 1))
  done
  case $1 in
    sleep:*) sleep "${1#sleep:}" ;;
    temp_over:*)  # LOG.$$$ holds more than so many bytes: the kept lines are being written
      while kill -0 "$child" 2>/dev/null; do
        [ "$(stat -c %s LOG.\$\$\$ 2>/dev/null || echo 0)" -gt "${1#temp_over:}" ] && break
      done ;;
    temp_gone)  # LOG.$$$ was there and is gone: it has just taken the log's place
      while kill -0 "$child" 2>/dev/null; do
        if [ -e LOG.\$\$\$ ]; then seen_temp=1; elif [ $seen_temp = 1 ]; then break; fi
      done ;;
  esac
  [ -n "$child" ] && kill -KILL "$child" 2>/dev/null
  wait "$wrapper" 2>/dev/null
  if cmp -s FEN.LOG original.log; then
    echo old
  elif cmp -s FEN.LOG trimmed.log; then
    echo new
  else
    echo broken
  fi
}

declare -A outcomes=()
for how in temp_over:1000000 temp_over:10000000 temp_gone sleep:0.05 sleep:0.2 sleep:0.4 \
  sleep:0.6 sleep:0.8 sleep:1.0 sleep:1.2; do
  outcome=$(run_and_kill "$how")
  outcomes[$outcome]=1
  [ "$outcome" = broken ] && fail "killed at $how: the log is neither the old nor the new one"
  case $how in
    temp_over:*) [ "$outcome" = old ] || fail "killed at $how: expected the old log, got $outcome" ;;
    temp_gone) [ "$outcome" = new ] || fail "killed at $how: expected the new log, got $outcome" ;;
  esac
done
[ -n "${outcomes[old]:-}" ] && [ -n "${outcomes[new]:-}" ] ||
  fail "the kills did not meet both sides of the replacement"

finish
