#!/bin/bash
# A month change (one log file, then two) and a fold, each killed at every
# system call that can change a file, one kill per run, and zip killed at
# each of its writes, unlinks and renames: after every kill last month's
# lines are whole in the log or in a readable archive, the .TOT holds at
# most one entry for the month and no file is partial; one more run then
# leaves exactly what an uninterrupted run leaves.
source "$(dirname "$0")/lib.sh"

REAL_ZIP=$(command -v zip) || { echo "FAIL: zip not found" >&2; exit 1; }
command -v strace >/dev/null || { echo "FAIL: strace not found" >&2; exit 1; }
export REAL_ZIP
# LeakSanitizer cannot run under a tracer; the sanitizer build's other
# checks still do.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"

# The system calls of the programs that change a file (openat creates and
# empties files), and those of zip that change its archive.
PROGRAM_CALLS="openat write fsync rename renameat2 unlink mkdir rmdir link fchmod fchown"
ZIP_CALLS="write unlink rename"
# The runs that are killed keep the real date: libfaketime, preloaded into
# a process, makes shared memory named after its id and removes it at the
# exit a killed process never reaches, and a later faketime that happens
# to get that id fails. So the logs are dated by this month and the last:
# the earlier run, on the last month's second day, goes through faketime.
first_of_month=$(date +%Y-%m-01)
LAST_1=$(date -d "$first_of_month -1 month" +%m-%d-%y)
LAST_2=$(date -d "$first_of_month -1 month +1 day" +%m-%d-%y)
LAST_RUN="$(date -d "$first_of_month -1 month +1 day" +%Y-%m-%d) 22:00:00"
THIS_1=$(date +%m-01-%y)
TODAY=$(date +%m-%d-%y)
KILLED=137  # 128 + SIGKILL, as strace passes a tracee's death on

# A zip that, told to, runs the real one under strace with a kill at the
# chosen call, and leaves a mark when the kill came.
mkdir -p "$SCRATCH/zip-bin"
cat >"$SCRATCH/zip-bin/zip" <<'EOF'
#!/bin/sh
[ -n "${CRASH_ZIP_CALL:-}" ] || exec "$REAL_ZIP" "$@"
strace -qq -o /dev/null -e trace="$CRASH_ZIP_CALL" \
  -e inject="$CRASH_ZIP_CALL:signal=KILL:when=$CRASH_ZIP_WHEN" "$REAL_ZIP" "$@"
rc=$?
if [ "$rc" -eq 137 ]; then
  : >"$CRASH_ZIP_MARK"
  kill -KILL $$
fi
exit "$rc"
EOF
chmod +x "$SCRATCH/zip-bin/zip"
export PATH="$SCRATCH/zip-bin:$PATH"

last_month() { export_run "$LAST_1" General 4 SYSOPS 2; import_run "$LAST_2" General 38 SYSOPS 11; }
this_month() { export_run "$THIS_1" General 3 Windows 5; import_run "$TODAY" General 20 Programming 4; }

config() {
  dos_lines "Test BBS" "not used" "Intelec" "$1" "BLT1.TXT" "$2" "BLT2.TXT" "BLT3.TXT" \
    "ASCII" "BRIGHT" >talmark.cfg
}

# Each scenario leaves in the current directory the state before the run:
# the logs, the configuration and last month's bulletins.
prepare_one_log() {
  config FENPOST.LOG FENPOST.LOG
  last_month >FENPOST.LOG
  faketime -f "@$LAST_RUN" env TALMARK="$PWD" "$TALMARK_BIN" talmark.cfg >/dev/null
  this_month >>FENPOST.LOG
}
prepare_two_logs() {
  config EXPORT.LOG IMPORT.LOG
  export_run "$LAST_1" General 4 SYSOPS 2 >EXPORT.LOG
  import_run "$LAST_2" General 38 SYSOPS 11 >IMPORT.LOG
  faketime -f "@$LAST_RUN" env TALMARK="$PWD" "$TALMARK_BIN" talmark.cfg >/dev/null
  export_run "$THIS_1" General 3 Windows 5 >>EXPORT.LOG
  import_run "$TODAY" General 20 Programming 4 >>IMPORT.LOG
}
# Yesterday's tables and today's (on the 1st yesterday is last month's:
# the fold then finds a month change and leaves the log as it is, which is
# checked the same way).
prepare_fold() {
  local yesterday
  yesterday=$(date -d yesterday +%m-%d-%y)
  { export_run "$yesterday" General 3; import_run "$yesterday" General 8 Windows 2
    export_run "$TODAY" SYSOPS 1; import_run "$TODAY" General 5; } >FENPOST.LOG
}

# The files a scenario's logs are, and the command of its run.
logs_of() { case $1 in one_log | fold) echo FENPOST.LOG ;; two_logs) echo EXPORT.LOG IMPORT.LOG ;; esac; }
program_of() {
  case $1 in
    fold) echo "$PRUNELOG_BIN FENPOST.LOG" ;;
    *) echo "$TALMARK_BIN talmark.cfg" ;;
  esac
}

# run_plain SCENARIO: one run without any kill.
run_plain() {
  env TALMARK="$PWD" $(program_of "$1") >/dev/null 2>&1
}

# run_killing SCENARIO CALL N: the run, killed at its Nth CALL; sets $rc.
# (In a subshell of its own, whose report of the kill goes nowhere.)
run_killing() {
  (strace -qq -o /dev/null -E TALMARK="$PWD" \
    -e trace="$2" -e inject="$2:signal=KILL:when=$3" $(program_of "$1") >/dev/null 2>&1; exit $?) 2>/dev/null
  rc=$?
}

# same_archive A B: the same members, in the same order, with the same bytes.
same_archive() {
  [ "$(unzip -Z1 "$1" 2>&1)" = "$(unzip -Z1 "$2" 2>&1)" ] || return 1
  local member
  while IFS= read -r member; do
    cmp -s <(unzip -p "$1" "$member") <(unzip -p "$2" "$member") || return 1
  done < <(unzip -Z1 "$1")
}

# files_here: the names in the current directory, error files left out.
files_here() { ls -A | grep -v -x -e 'TALMARK.ERR' -e 'PRUNELOG.ERR'; }

# one_of FILE BEFORE AFTER: FILE holds BEFORE's bytes or AFTER's (a missing
# file stands for an absent one).
one_of() {
  if [ -e "$1" ]; then
    { [ -e "$2" ] && cmp -s "$1" "$2"; } || { [ -e "$3" ] && cmp -s "$1" "$3"; }
  else
    [ ! -e "$2" ] || [ ! -e "$3" ]
  fi
}

# check_crashed SCENARIO WHAT: the state a kill left, against $BASE (before)
# and $REFERENCE (after an uninterrupted run).
check_crashed() {
  local log archive
  archive=$(ls TM*.ZIP 2>/dev/null | head -n 1)
  if [ -n "$archive" ] && ! unzip -tqq "$archive" >/dev/null 2>&1; then
    fail "$2: $archive does not read whole"
  fi
  for log in $(logs_of "$1"); do
    if ! cmp -s "$log" "$BASE/$log"; then
      # Cut (or folded): last month's lines must be in the archive.
      cmp -s "$log" "$REFERENCE/$log" || fail "$2: $log is neither the old log nor the new one"
      if [ "$1" != fold ]; then
        [ -n "$archive" ] && cmp -s <(unzip -p "$archive" "$log") "$BASE/$log" ||
          fail "$2: $log was cut without its old lines in a readable archive"
      fi
    fi
  done
  if [ -e INTELEC.TOT ]; then
    [ "$(grep -c '^Export: ' INTELEC.TOT)" -le 1 ] || fail "$2: more than one entry in INTELEC.TOT"
  fi
  one_of INTELEC.TOT "$BASE/INTELEC.TOT" "$REFERENCE/INTELEC.TOT" || fail "$2: INTELEC.TOT is partial"
  # A bulletin tells the time of its run: a new one must be whole, down to
  # its closing rule.
  for file in BLT1.TXT BLT2.TXT BLT3.TXT; do
    [ -e "$file" ] || continue
    cmp -s "$file" "$BASE/$file" || tail -n 1 "$file" | grep -q $'(Talmark v2-A)=*\r$' ||
      fail "$2: $file is partial"
  done
}

# check_retried SCENARIO WHAT: after one more run, the same files as the
# uninterrupted run: the logs, the .TOT and the archive's members byte for
# byte, no temporary left. (A bulletin may differ: after a kill between an
# import log's cut and its bulletin, the next run counts the cut log only,
# without the names that the old month's rows left at zero.)
check_retried() {
  [ "$rc" -eq 0 ] || fail "$2: the run after the kill ended with $rc"
  [ "$(files_here)" = "$(cd "$REFERENCE" && files_here)" ] ||
    fail "$2: files differ after the next run: $(echo $(files_here))"
  local name
  for name in $(logs_of "$1") INTELEC.TOT; do
    one_of "$name" "$REFERENCE/$name" "$REFERENCE/$name" ||
      fail "$2: $name differs after the next run"
  done
  for name in $(cd "$REFERENCE" && ls TM*.ZIP 2>/dev/null); do
    same_archive "$name" "$REFERENCE/$name" || fail "$2: $name differs after the next run"
  done
}

program_kills=0
zip_kills=0
runs=0
started=$SECONDS
for scenario in one_log two_logs fold; do
  BASE="$SCRATCH/$scenario-before"
  REFERENCE="$SCRATCH/$scenario-reference"
  mkdir -p "$BASE"
  (cd "$BASE" && "prepare_$scenario")
  cp -a "$BASE" "$REFERENCE"
  (cd "$REFERENCE" && run_plain "$scenario") || fail "$scenario: the uninterrupted run failed"

  for call in $PROGRAM_CALLS; do
    for ((n = 1; ; n++)); do
      new_case "$scenario-$call-$n"
      cp -a "$BASE/." .
      run_killing "$scenario" "$call" "$n"
      runs=$((runs + 1))
      [ "$rc" -eq "$KILLED" ] || break
      program_kills=$((program_kills + 1))
      check_crashed "$scenario" "killed at $call $n"
      run_plain "$scenario"
      rc=$?
      runs=$((runs + 1))
      check_retried "$scenario" "killed at $call $n"
    done
  done

  [ "$scenario" = fold ] && continue
  for call in $ZIP_CALLS; do
    for ((n = 1; ; n++)); do
      new_case "$scenario-zip-$call-$n"
      cp -a "$BASE/." .
      CRASH_ZIP_CALL=$call CRASH_ZIP_WHEN=$n CRASH_ZIP_MARK="$PWD/../zip-killed-$scenario-$call-$n" \
        run_plain "$scenario"
      rc=$?
      runs=$((runs + 1))
      [ -e "../zip-killed-$scenario-$call-$n" ] || break
      zip_kills=$((zip_kills + 1))
      [ "$rc" -eq 1 ] || fail "zip killed at $call $n: exit $rc, expected the orderly stop"
      check_crashed "$scenario" "zip killed at $call $n"
      [ "$(tr -d '\r' <TALMARK.ERR | grep -c '^Unable to perform archive procedure on ')" = 1 ] ||
        fail "zip killed at $call $n: not one error-file entry"
      rm -f TALMARK.ERR
      run_plain "$scenario"
      rc=$?
      runs=$((runs + 1))
      check_retried "$scenario" "zip killed at $call $n"
    done
  done
done
echo "crash points: $program_kills kills of the programs, $zip_kills of zip; $runs runs in $((SECONDS - started)) s"
[ "$program_kills" -gt 100 ] && [ "$zip_kills" -ge 10 ] ||
  fail "too few crash points reached: $program_kills, $zip_kills"

finish
