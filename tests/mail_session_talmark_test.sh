#!/bin/bash
# A month change beside a mail program that keeps the log open for its
# session (a DOS program under an emulator): talmark waits until the
# session closes the log before it replaces it, and a session that never
# lets go ends the run as an orderly stop with the log whole. Every line the
# session wrote is counted afterwards. The second case waits the whole
# bound (about a minute), so it runs once.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/log_writer_lib.sh"

report() { echo "$current_case: $written lines appended, $lost lost, $doubled doubled, $took s"; }

new_case talmark-session-of-8-s
talmark_install FENPOST.LOG
month_change_log FENPOST.LOG 1 1
cp FENPOST.LOG before.log
beside_session 8 home/talmark ./talmark.cfg
expect_rc 0
expect_between 7 30
count_writer_lines FENPOST.LOG "$written"
# The session's lines follow the new month as it stood, in their order.
{ cat dec.tmp; writer_lines 1 "$written"; } >expected.log
expect_file FENPOST.LOG expected.log
unzip -p TM122195.ZIP FENPOST.LOG | cmp -s -n "$(stat -c %s before.log)" - before.log ||
  fail "archive lacks last month"
expect_absent 'MAIL.$$$'
grep -qx "talmark: waiting up to 60 s for another program to close .*FENPOST.LOG, which it holds open for writing" out.txt ||
  fail "no waiting line on standard error"
report

new_case talmark-session-that-never-ends
talmark_install FENPOST.LOG
month_change_log FENPOST.LOG 1 1
cp FENPOST.LOG before.log
beside_session 600 home/talmark ./talmark.cfg
expect_rc 1
expect_between 60 90
count_writer_lines FENPOST.LOG "$written"
{ cat before.log; writer_lines 1 "$written"; } >expected.log
expect_file FENPOST.LOG expected.log
expect_absent 'MAIL.$$$'
grep -q "^Another program still holds the log FENPOST.LOG"$'\r'"\$" home/TALMARK.ERR ||
  fail "no entry for the held log"
grep -qx "talmark: Another program still holds the log .*FENPOST.LOG open for writing after 60 s; it is left as it was, the next run tries again" out.txt ||
  fail "no stop line on standard error"
report
# The session over, the next run makes the month change.
timed at "$WHEN" home/talmark ./talmark.cfg
expect_rc 0
{ cat dec.tmp; writer_lines 1 "$written"; } >expected.log
expect_file FENPOST.LOG expected.log
echo "$current_case: the next run: exit $rc, $took s"

finish
