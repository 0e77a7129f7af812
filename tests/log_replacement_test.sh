#!/bin/bash
# Replacing a log beside a live mail program, as a sysop runs it: a real
# writer process appends numbered lines while a rollover or a fold runs on
# a log of some MB, and every line is counted afterwards; a log that is the
# temporary file by a link, and a log the user may not write, stay whole.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/log_writer_lib.sh"

ROUNDS=3

# run_with_writer MODE SECONDS COMMAND...: runs COMMAND (with the clock at
# WHEN) while a writer appends to FENPOST.LOG; sets rc and written.
run_with_writer() {
  local mode=$1 seconds=$2 writer
  shift 2
  "$LOG_WRITER_BIN" "$mode" FENPOST.LOG 12-21-95 "$seconds" >writer.out &
  writer=$!
  at "$WHEN" "$@"
  if [ "$mode" = reopen ]; then kill -TERM "$writer" 2>/dev/null; fi
  wait "$writer" || fail "writer failed"
  written=$(cat writer.out)
}

# How long the writer goes on: an open-append-close writer until the run
# has ended (60 s at most); a writer holding the log open for HELD seconds,
# which the run waits for before it renames.
seconds_for() { if [ "$1" = reopen ]; then echo 60; else echo "$2"; fi; }

total_rounds=0 total_written=0 total_lost=0 total_doubled=0
tally() {
  total_rounds=$((total_rounds + 1))
  total_written=$((total_written + written))
  total_lost=$((total_lost + lost))
  total_doubled=$((total_doubled + doubled))
  echo "$current_case: $written lines appended, $lost lost, $doubled doubled"
}

for round in $(seq "$ROUNDS"); do
  for mode in reopen held; do
    new_case "rollover-$mode-$round"
    talmark_install FENPOST.LOG
    month_change_log FENPOST.LOG 6 2
    cp FENPOST.LOG before.log
    run_with_writer "$mode" "$(seconds_for "$mode" 2)" home/talmark ./talmark.cfg
    expect_rc 0
    count_writer_lines FENPOST.LOG "$written"
    # The new log starts with the new month as it stood; last month is
    # whole in the archive.
    cmp -s -n "$(stat -c %s dec.tmp)" FENPOST.LOG dec.tmp || fail "new log does not start with the new month"
    unzip -p TM122195.ZIP FENPOST.LOG | cmp -s -n "$(stat -c %s before.log)" - before.log ||
      fail "archive lacks last month"
    expect_absent MAIL.\$\$\$
    tally

    new_case "fold-$mode-$round"
    "$GENERATE_LOG_BIN" 30 3 12-21-95 FENPOST.LOG
    run_with_writer "$mode" "$(seconds_for "$mode" 1)" "$PRUNELOG_BIN" FENPOST.LOG
    expect_rc 0
    count_writer_lines FENPOST.LOG "$written"
    expect_absent LOG.\$\$\$
    tally
  done
done
echo "writer rounds: $total_rounds, lines appended: $total_written, lost: $total_lost, doubled: $total_doubled"

# A log that is the directory's temporary file, through a symbolic link or
# as a second name, is left whole with the entry of that case.
for link in symbolic hard; do
  new_case "talmark-log-is-MAIL.\$\$\$-$link"
  talmark_install FENPOST.LOG
  month_change_log 'MAIL.$$$' 1 1
  cp 'MAIL.$$$' before.log
  if [ "$link" = symbolic ]; then ln -s 'MAIL.$$$' FENPOST.LOG; else ln 'MAIL.$$$' FENPOST.LOG; fi
  at "$WHEN" home/talmark ./talmark.cfg
  expect_rc 0
  expect_file 'MAIL.$$$' before.log
  expect_file FENPOST.LOG before.log
  expect_absent TM122195.ZIP
  grep -q "^Unable to perform archive procedure on FENPOST.LOG"$'\r'"\$" home/TALMARK.ERR ||
    fail "no archive failure entry"

  new_case "prunelog-log-is-LOG.\$\$\$-$link"
  "$GENERATE_LOG_BIN" 1 3 12-21-95 'LOG.$$$'
  cp 'LOG.$$$' before.log
  if [ "$link" = symbolic ]; then ln -s 'LOG.$$$' FENPOST.LOG; else ln 'LOG.$$$' FENPOST.LOG; fi
  at "$WHEN" "$PRUNELOG_BIN" FENPOST.LOG
  expect_rc 1
  expect_file 'LOG.$$$' before.log
  expect_file FENPOST.LOG before.log
  grep -q "^Could not open temporary log file: 12-21-95 - 10:15p"$'\r'"\$" PRUNELOG.ERR ||
    fail "no entry for the temporary file"
done

# A log without write permission (mode 0444; root too) ends the run as a
# failed open for writing (access denied, 5) before anything is written.
new_case talmark-read-only-log
talmark_install FENPOST.LOG
month_change_log FENPOST.LOG 1 1
cp FENPOST.LOG before.log
chmod 0444 FENPOST.LOG
at "$WHEN" home/talmark ./talmark.cfg
expect_rc 5
expect_file FENPOST.LOG before.log
[ "$(stat -c %a FENPOST.LOG)" = 444 ] || fail "mode changed"
expect_absent 'MAIL.$$$'
expect_absent TM122195.ZIP
grep -q "^Program Error: 5"$'\r'"\$" home/TALMARK.ERR || fail "no error 5 entry"

new_case prunelog-read-only-log
"$GENERATE_LOG_BIN" 1 3 12-21-95 FENPOST.LOG
cp FENPOST.LOG before.log
chmod 0444 FENPOST.LOG
at "$WHEN" "$PRUNELOG_BIN" FENPOST.LOG
expect_rc 5
expect_file FENPOST.LOG before.log
expect_absent 'LOG.$$$'
grep -q "^Program Error: 5"$'\r'"\$" PRUNELOG.ERR || fail "no error 5 entry"

finish
