#!/bin/bash
# The real binaries under faults a sysop's machine can have: a file size
# limit reached while a log is being rewritten (RLIMIT_FSIZE makes the
# write fail with EFBIG, as a full disk fails it with ENOSPC), and breaks
# (SIGINT, SIGKILL) at random moments of a large Prunelog run. Each time
# the log is either the old log or the complete new log.
source "$(dirname "$0")/lib.sh"


# at_limited KBYTES DATE_TIME COMMAND...: as `at`, with files limited to
# KBYTES kilobytes; SIGXFSZ is ignored, so a write beyond the limit fails
# with EFBIG instead of killing the program.
at_limited() {
  local kbytes=$1 when=$2
  shift 2
  (
    trap '' XFSZ
    ulimit -f "$kbytes"
    exec faketime -f "@$when" "$@"
  ) >out.txt 2>&1
  rc=$?
}

# A month change in a log of 3 MB whose new month alone is 2 MB: the copy
# of the new month into MAIL.$$$ passes a 1 MB limit, so the rollover ends
# as a disk write error (101) with the log untouched and nothing archived.
# Without the limit the next run cuts the log at the month's first line.
new_case talmark_rollover_beyond_file_size_limit
cp "$TALMARK_BIN" ./talmark
"$GENERATE_LOG_BIN" 1 5 11-30-95 november.log
"$GENERATE_LOG_BIN" 2 6 12-20-95 december.log
cat november.log december.log >FEN.LOG
cp FEN.LOG old.log
dos_lines "My BBS" "not used" "Intelec" FEN.LOG BLT1.TXT FEN.LOG BLT2.TXT BLT3.TXT ASCII BRIGHT \
  >TALMARK.CFG
at_limited 1024 "1995-12-21 22:15:00" ./talmark TALMARK.CFG
expect_rc 101
expect_file FEN.LOG old.log
expect_output_has "Error: 101"
grep -q $'^Program Error: 101\r$' TALMARK.ERR || fail "no error-file entry for the write error"
ls TM*.ZIP >/dev/null 2>&1 && fail "an archive was made although the copy failed"
at "1995-12-21 22:20:00" ./talmark TALMARK.CFG
expect_rc 0
expect_file FEN.LOG december.log
unzip -p TM122195.ZIP FEN.LOG >archived.log || fail "the old log is not in the archive"
expect_file archived.log old.log

# Prunelog's LOG.$$$ passes a 64 kB limit: a disk write error, the log
# untouched; without the limit the run trims it.
new_case prunelog_rewrite_beyond_file_size_limit
"$GENERATE_LOG_BIN" 3 7 12-21-95 FEN.LOG
cp FEN.LOG old.log
at_limited 64 "1995-12-21 23:00:00" "$PRUNELOG_BIN" FEN.LOG
expect_rc 101
expect_file FEN.LOG old.log
expect_output_has "Error: 101"
at "1995-12-21 23:00:00" "$PRUNELOG_BIN" FEN.LOG
expect_rc 0
cmp -s FEN.LOG old.log && fail "the run without a limit did not trim the log"

# Breaks at random moments (a fixed seed, so a failure can be repeated) of
# a Prunelog run on a 30 MB log, SIGINT and SIGKILL in turn: the log is
# always the old or the new one, whole; a SIGINT ends the run as a user
# break (255) unless the run was over first.
new_case breaks_during_a_large_run
"$GENERATE_LOG_BIN" 30 21 12-21-95 original.log
cp original.log FEN.LOG
start=$(date +%s%N)
at "1995-12-21 23:00:00" "$PRUNELOG_BIN" FEN.LOG
run_ms=$((($(date +%s%N) - start) / 1000000))
expect_rc 0
cp FEN.LOG trimmed.log
cmp -s trimmed.log original.log && fail "the uninterrupted run did not trim the log"

RANDOM=6
breaks=0 in_run=0
declare -A outcomes=()
for signal in INT KILL INT KILL INT KILL INT KILL INT KILL INT KILL INT KILL INT KILL INT KILL; do
  cp original.log FEN.LOG
  rm -f 'LOG.$$$'
  delay_ms=$((RANDOM % (run_ms + run_ms / 2 + 1)))
  faketime -f "@1995-12-21 23:00:00" "$PRUNELOG_BIN" FEN.LOG >/dev/null 2>&1 &
  wrapper=$!
  sleep "$((delay_ms / 1000)).$(printf '%03d' $((delay_ms % 1000)))"
  child=$(pgrep -P "$wrapper" || echo "$wrapper")
  if kill -0 "$child" 2>/dev/null; then in_run=$((in_run + 1)); fi
  kill -"$signal" "$child" 2>/dev/null
  wait "$wrapper"
  rc=$?
  breaks=$((breaks + 1))
  if cmp -s FEN.LOG original.log; then
    outcome=old
  elif cmp -s FEN.LOG trimmed.log; then
    outcome=new
  else
    outcome=broken
    fail "SIG$signal after ${delay_ms} ms: the log is neither the old nor the new one"
  fi
  outcomes[$outcome]=1
  if [ "$signal" = INT ] && [ "$rc" -ne 255 ] && [ "$rc" -ne 0 ]; then
    fail "SIGINT after ${delay_ms} ms: exit code $rc"
  fi
done
echo "breaks tried: $breaks ($in_run during the run; outcomes: ${!outcomes[*]}), run time ${run_ms} ms"
[ "$in_run" -gt 0 ] || fail "no break came during a run"
[ -n "${outcomes[old]:-}" ] || fail "no break left the old log"

finish
