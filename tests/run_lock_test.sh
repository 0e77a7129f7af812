#!/bin/bash
# One run at a time on a log, with the real binaries: a second run that
# comes while another holds the log waits (and says so), then goes on with
# the log as the first left it. Each overlap is made on purpose: a stand-in
# zip that holds the first run inside its archive step, or flock(1) on the
# log's directory, is let go only once the waiting run is seen asleep in
# its wait. Every result is compared byte for byte with the same runs made
# one after the other.
source "$(dirname "$0")/lib.sh"

REAL_ZIP=$(command -v zip) || { echo "zip not found" >&2; exit 1; }
NOVEMBER="1995-11-30 23:00:00"
TODAY="1995-12-21 22:15:00"
BOUND=200 # tries of 50 ms: no wait of the script lasts beyond 10 s

"$GENERATE_LOG_BIN" 1 5 11-30-95 "$SCRATCH/november.log" >/dev/null
"$GENERATE_LOG_BIN" 1 6 12-21-95 "$SCRATCH/december.log" >/dev/null
cat "$SCRATCH/november.log" "$SCRATCH/december.log" >"$SCRATCH/month-change.log"

# install DIR: a BBS in DIR whose two logs are MAIL/FEN.LOG, with the
# bulletins the last run of November left, and a month change in the log.
install() {
  mkdir -p "$1/MAIL" "$1/home"
  cp "$TALMARK_BIN" "$1/home/talmark"
  dos_lines "My BBS" "not used" "Intelec" MAIL/FEN.LOG BLT1.TXT MAIL/FEN.LOG BLT2.TXT BLT3.TXT \
    ASCII BRIGHT >"$1/TALMARK.CFG"
  cp "$SCRATCH/november.log" "$1/MAIL/FEN.LOG"
  (cd "$1" && faketime -f "@$NOVEMBER" home/talmark ./TALMARK.CFG >/dev/null 2>&1) ||
    fail "the November run failed"
  cp "$SCRATCH/month-change.log" "$1/MAIL/FEN.LOG"
}

# in_background OUT COMMAND...: starts COMMAND at TODAY's clock, output to
# OUT, exit code to OUT.rc; sets $started to the pid of faketime.
in_background() {
  local out=$1
  shift
  (
    faketime -f "@$TODAY" "$@" >"$out" 2>&1
    echo $? >"$out.rc"
  ) &
  started=$!
}

# until_exists PATH: waits (bounded) until PATH exists.
until_exists() {
  local tries=0
  while [ ! -e "$1" ] && [ $tries -lt $BOUND ]; do
    sleep 0.05
    tries=$((tries + 1))
  done
  [ -e "$1" ] || fail "$1 never appeared"
}

# until_asleep PID...: waits (bounded) until each program started under
# faketime by the subshell PID sleeps (in a transcript run a program
# sleeps only in the wait for the lock).
until_asleep() {
  local shell program tries=0
  for shell in "$@"; do
    program=""
    while [ $tries -lt $BOUND ]; do
      [ -z "$program" ] && program=$(pgrep -P "$(pgrep -P "$shell" faketime)" 2>/dev/null)
      [ -n "$program" ] && grep -q nanosleep "/proc/$program/wchan" 2>/dev/null && break
      sleep 0.05
      tries=$((tries + 1))
    done
  done
}

# expect_rc_file OUT CODE: the background run that wrote OUT ended with CODE.
expect_rc_file() {
  [ "$(cat "$1.rc" 2>/dev/null)" = "$2" ] || fail "$1: exit code $(cat "$1.rc" 2>/dev/null), expected $2"
}

expect_waited() {
  grep -qF "  Waiting! Another run holds $2" "$1" || {
    fail "$1 does not show the wait"
    sed 's/^/  | /' "$1" >&2
  }
}

# expect_same_bbs REFERENCE: the BBS here holds what REFERENCE holds: the
# log, the bulletins, the monthly totals, each archived file, no leftovers.
expect_same_bbs() {
  local file
  for file in MAIL/FEN.LOG BLT1.TXT BLT2.TXT BLT3.TXT INTELEC.TOT; do
    if [ -e "$1/$file" ]; then expect_file "$file" "$1/$file"; else expect_absent "$file"; fi
  done
  if [ -e "$1/MAIL/TM122195.ZIP" ]; then
    [ "$(unzip -Z1 MAIL/TM122195.ZIP)" = "$(unzip -Z1 "$1/MAIL/TM122195.ZIP")" ] ||
      fail "the archive lists $(unzip -Z1 MAIL/TM122195.ZIP | tr '\n' ' ')"
    for file in $(unzip -Z1 "$1/MAIL/TM122195.ZIP"); do
      unzip -p MAIL/TM122195.ZIP "$file" >archived.tmp
      unzip -p "$1/MAIL/TM122195.ZIP" "$file" >expected.tmp
      expect_file archived.tmp expected.tmp
    done
    rm -f archived.tmp expected.tmp
  else
    expect_absent MAIL/TM122195.ZIP
  fi
  expect_absent MAIL/MAIL.\$\$\$
  expect_absent MAIL/LOG.\$\$\$
  expect_absent home/TALMARK.ERR
  expect_absent PRUNELOG.ERR
}

# A stand-in zip that runs the real one; at its first run (the log's
# archive) it marks the moment and holds the run there until the test
# creates "go". It notes any descriptor it inherited on the log's directory.
make_holding_zip() {
  mkdir -p bin
  cat >bin/zip <<EOF
#!/bin/bash
"$REAL_ZIP" "\$@"
status=\$?
for fd in /proc/\$\$/fd/*; do
  [ "\$(readlink "\$fd")" = "$CASE_DIR/MAIL" ] && echo "\$fd" >>"$CASE_DIR/inherited"
done
if mkdir "$CASE_DIR/archiving" 2>/dev/null; then
  for _ in \$(seq $BOUND); do [ -e "$CASE_DIR/go" ] && break; sleep 0.05; done
fi
exit \$status
EOF
  chmod +x bin/zip
}

# The reference: the month change run once, then the second run after it.
new_case reference_talmark_twice
install "$CASE_DIR"
at "$TODAY" home/talmark ./TALMARK.CFG
expect_rc 0
at "$TODAY" home/talmark ./TALMARK.CFG
expect_rc 0
expect_file MAIL/FEN.LOG "$SCRATCH/december.log"
unzip -p MAIL/TM122195.ZIP FEN.LOG >archived.log
expect_file archived.log "$SCRATCH/month-change.log"
rm archived.log
[ "$(grep -c '^Export: ' INTELEC.TOT)" = 1 ] || fail "INTELEC.TOT holds $(grep -c '^Export: ' INTELEC.TOT) entries"
REFERENCE_TALMARK=$CASE_DIR

new_case reference_talmark_then_prunelog
install "$CASE_DIR"
at "$TODAY" home/talmark ./TALMARK.CFG
expect_rc 0
at "$TODAY" "$PRUNELOG_BIN" MAIL/FEN.LOG
expect_rc 0
REFERENCE_THEN_PRUNELOG=$CASE_DIR

# A second talmark run started while the first archives the old log at the
# month change: it waits, then finds the log already cut; one .TOT entry,
# last month's log and bulletins in the archive, no run-time error.
new_case two_talmark_runs_at_a_month_change
install "$CASE_DIR"
make_holding_zip
in_background first.txt env PATH="$CASE_DIR/bin:$PATH" home/talmark ./TALMARK.CFG
first=$started
until_exists archiving
in_background second.txt env PATH="$CASE_DIR/bin:$PATH" home/talmark ./TALMARK.CFG
second=$started
until_asleep "$second"
touch go
wait "$first" "$second"
expect_rc_file first.txt 0
expect_rc_file second.txt 0
expect_waited second.txt MAIL/FEN.LOG
expect_same_bbs "$REFERENCE_TALMARK"
expect_absent inherited

# Prunelog started while talmark archives: it trims the new month's log.
new_case talmark_and_prunelog_together
install "$CASE_DIR"
make_holding_zip
in_background talmark.txt env PATH="$CASE_DIR/bin:$PATH" home/talmark ./TALMARK.CFG
first=$started
until_exists archiving
in_background prunelog.txt "$PRUNELOG_BIN" MAIL/FEN.LOG
second=$started
until_asleep "$second"
touch go
wait "$first" "$second"
expect_rc_file talmark.txt 0
expect_rc_file prunelog.txt 0
expect_waited prunelog.txt MAIL/FEN.LOG
expect_same_bbs "$REFERENCE_THEN_PRUNELOG"

# Two prunelog runs on one log, both come while flock(1) holds its
# directory; once it lets go they run one after the other, as two runs in a
# row would. The second is named through a link to the directory, in
# another letter case.
new_case reference_prunelog_twice
mkdir MAIL
cp "$SCRATCH/december.log" MAIL/FEN.LOG
at "$TODAY" "$PRUNELOG_BIN" MAIL/FEN.LOG
expect_rc 0
at "$TODAY" "$PRUNELOG_BIN" MAIL/FEN.LOG
expect_rc 0
REFERENCE_PRUNELOG=$CASE_DIR/MAIL/FEN.LOG

new_case two_prunelog_runs_together
mkdir MAIL
ln -s MAIL linked
cp "$SCRATCH/december.log" MAIL/FEN.LOG
flock MAIL -c "touch held; until [ -e release ]; do sleep 0.05; done" &
holder=$!
until_exists held
in_background one.txt "$PRUNELOG_BIN" MAIL/FEN.LOG
one=$started
in_background two.txt "$PRUNELOG_BIN" Linked/fen.log
two=$started
until_asleep "$one" "$two"
touch release
wait "$holder" "$one" "$two"
expect_rc_file one.txt 0
expect_rc_file two.txt 0
expect_waited one.txt MAIL/FEN.LOG
expect_waited two.txt LINKED/FEN.LOG
expect_file MAIL/FEN.LOG "$REFERENCE_PRUNELOG"
expect_absent MAIL/LOG.\$\$\$
expect_absent PRUNELOG.ERR

# flock(1) holds the directory for a moment: talmark, given the log through
# a link to the file itself, waits, shows it, and then runs as usual.
new_case lock_held_by_flock_for_a_moment
install "$CASE_DIR"
cp "$SCRATCH/december.log" MAIL/FEN.LOG
ln -s MAIL/FEN.LOG alias.log
dos_lines "My BBS" "not used" "Intelec" alias.log BLT1.TXT ALIAS.LOG BLT2.TXT BLT3.TXT \
  ASCII BRIGHT >TALMARK.CFG
flock MAIL -c "touch held; until [ -e release ]; do sleep 0.05; done" &
holder=$!
until_exists held
in_background talmark.txt home/talmark ./TALMARK.CFG
run=$started
until_asleep "$run"
touch release
wait "$holder" "$run"
expect_rc_file talmark.txt 0
expect_waited talmark.txt ALIAS.LOG
grep -qF "   All finished with BLT1, BLT2 and BLT3" talmark.txt || fail "the run did not finish"
# The waiting row stands above the banner, which is whole below it.
[ "$(grep -A1 "Waiting!" talmark.txt | tail -1 | cut -c1-23)" = "   All finished with BL" ] ||
  fail "the status row does not follow the waiting row"
expect_file MAIL/FEN.LOG "$SCRATCH/december.log"
expect_absent home/TALMARK.ERR

finish
