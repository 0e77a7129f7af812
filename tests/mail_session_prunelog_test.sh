#!/bin/bash
# A fold beside a mail program that keeps the log open for its session (a
# DOS program under an emulator): prunelog waits until the session closes
# the log before it replaces it, and a session that never lets go ends the
# run as an orderly stop with the log whole. Every line the session wrote
# is counted afterwards. The second case waits the whole bound (about a
# minute), so it runs once.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/log_writer_lib.sh"

report() { echo "$current_case: $written lines appended, $lost lost, $doubled doubled, $took s"; }

# The fold of the log without a session: the session's lines are today's,
# which the fold keeps as they are, behind it.
folded_log() {
  mkdir fold-alone
  cp before.log fold-alone/FENPOST.LOG
  (cd fold-alone && faketime -f "@$WHEN" "$PRUNELOG_BIN" FENPOST.LOG >/dev/null 2>&1) ||
    fail "the fold without a session failed"
  cp fold-alone/FENPOST.LOG folded.log
}

new_case prunelog-session-of-8-s
"$GENERATE_LOG_BIN" 2 3 12-21-95 FENPOST.LOG
cp FENPOST.LOG before.log
folded_log
beside_session 8 "$PRUNELOG_BIN" FENPOST.LOG
expect_rc 0
expect_between 7 30
count_writer_lines FENPOST.LOG "$written"
{ cat folded.log; writer_lines 1 "$written"; } >expected.log
expect_file FENPOST.LOG expected.log
expect_absent 'LOG.$$$'
grep -qx "prunelog: waiting up to 60 s for another program to close .*FENPOST.LOG, which it holds open for writing" out.txt ||
  fail "no waiting line on standard error"
report

new_case prunelog-session-that-never-ends
"$GENERATE_LOG_BIN" 2 3 12-21-95 FENPOST.LOG
cp FENPOST.LOG before.log
folded_log
beside_session 600 "$PRUNELOG_BIN" FENPOST.LOG
expect_rc 1
expect_between 60 90
count_writer_lines FENPOST.LOG "$written"
{ cat before.log; writer_lines 1 "$written"; } >expected.log
expect_file FENPOST.LOG expected.log
expect_absent 'LOG.$$$'
grep -q "^Another program still holds the log FENPOST.LOG: 12-21-95 - 10:15p"$'\r'"\$" PRUNELOG.ERR ||
  fail "no entry for the held log"
grep -q "^FENPOST.LOG was not altered in any way"$'\r'"\$" PRUNELOG.ERR || fail "entry says the log changed"
grep -qx "prunelog: Another program still holds the log .*FENPOST.LOG open for writing after 60 s; it is left as it was, the next run tries again" out.txt ||
  fail "no stop line on standard error"
report
# The session over, the next run folds the log.
timed at "$WHEN" "$PRUNELOG_BIN" FENPOST.LOG
expect_rc 0
{ cat folded.log; writer_lines 1 "$written"; } >expected.log
expect_file FENPOST.LOG expected.log
echo "$current_case: the next run: exit $rc, $took s"

finish
