#!/bin/bash
# The shipped crontab and systemd units: the units pass `systemd-analyze
# verify` without a finding, the timers fire when they promise, and the
# commands of both recipes, run as they stand in a copy of the BBS
# directory, do exactly what running the programs by hand does. The
# services' sandbox rates an exposure of 2.0 at most, and lets the
# programs and zip do their work: a month change and a fold, traced, make
# only system calls its filter allows and write only under the BBS
# directory.
#
# verify checks that each ExecStart program exists and is executable (it
# does not look up User= and Group=), so the units are verified with their
# installed program paths mapped to the built programs; their
# Documentation= pages are looked up in a manual tree of this build's pages.
source "$(dirname "$0")/lib.sh"

: "${EXAMPLES_DIR:?set by ctest}"
man_pages="$TESTS_DIR/../man"
units=(talmark.service talmark.timer prunelog.service prunelog.timer)
when="2026-12-22 22:30:00"

# as_built FILE: FILE with the installed paths of the programs and of the
# BBS directory mapped to the built programs and to $bbs.
as_built() {
  sed -e "s|/usr/bin/talmark|$TALMARK_BIN|g" -e "s|/usr/bin/prunelog|$PRUNELOG_BIN|g" \
    -e "s|/srv/bbs|$bbs|g" "$1"
}

new_case verify
bbs=/srv/bbs
mkdir -p units man/man1
cp "$man_pages/talmark.1" "$man_pages/prunelog.1" man/man1/
for unit in "${units[@]}"; do as_built "$EXAMPLES_DIR/$unit" >"units/$unit"; done
(cd units && MANPATH="$CASE_DIR/man" systemd-analyze verify "${units[@]/#/./}") >verify.txt 2>&1
rc=$?
expect_rc 0
[ ! -s verify.txt ] || fail "systemd-analyze verify has findings: $(cat verify.txt)"
# The check itself: a unit naming a program that does not exist, or holding
# a misspelt setting, is reported.
sed -i "s|^ExecStart=$TALMARK_BIN|ExecStart=$CASE_DIR/no-such-program|" units/talmark.service
echo "Bogus=yes" >>units/prunelog.service
(cd units && MANPATH="$CASE_DIR/man" systemd-analyze verify ./talmark.service ./prunelog.service) >broken.txt 2>&1
grep -q "no-such-program is not executable" broken.txt || fail "a missing program passes verify"
grep -q "Unknown key 'Bogus'" broken.txt || fail "an unknown setting passes verify"

# timer EXPECTED... : the timer's next five elapses after 2026-12-31 23:50 UTC.
new_case timers
for timer in talmark prunelog; do
  current_case="timers $timer"
  schedule=$(sed -n 's/^OnCalendar=//p' "$EXAMPLES_DIR/$timer.timer")
  TZ=UTC systemd-analyze calendar --base-time="2026-12-31 23:50:00 UTC" --iterations=5 "$schedule" |
    sed -n 's/^ *\(Next elapse\|Iter. #[0-9]*\): *//p' >"$timer.txt"
done
current_case=timers
expect_bytes talmark.txt <<'EOF'
Fri 2027-01-01 00:00:00 UTC
Fri 2027-01-01 00:30:00 UTC
Fri 2027-01-01 01:00:00 UTC
Fri 2027-01-01 01:30:00 UTC
Fri 2027-01-01 02:00:00 UTC
EOF
expect_bytes prunelog.txt <<'EOF'
Fri 2027-01-01 00:05:00 UTC
Sat 2027-01-02 00:05:00 UTC
Sun 2027-01-03 00:05:00 UTC
Mon 2027-01-04 00:05:00 UTC
Tue 2027-01-05 00:05:00 UTC
EOF

# The programs run by hand in the BBS directory: the bulletins of the
# example log, then the log folded.
new_case by_hand
cp "$EXAMPLES_DIR/talmark.cfg" "$EXAMPLES_DIR/fenpost.log" .
faketime -f "@$when" "$TALMARK_BIN" ./talmark.cfg >/dev/null 2>&1 || fail "talmark by hand failed"
faketime -f "@$when" "$PRUNELOG_BIN" fenpost.log >/dev/null 2>&1 || fail "prunelog by hand failed"
by_hand=$CASE_DIR

# expect_same_as_by_hand: $bbs holds exactly the files of the run by hand.
expect_same_as_by_hand() {
  diff -r "$by_hand" "$bbs" >/dev/null || fail "the BBS directory differs from a run by hand: $(diff -rq "$by_hand" "$bbs")"
}

# The crontab's commands, with its variables, from another directory; cron
# mails whatever reaches stdout or stderr, and a good run sends nothing.
new_case crontab
bbs=$CASE_DIR/bbs
mkdir bbs elsewhere
cp "$EXAMPLES_DIR/talmark.cfg" "$EXAMPLES_DIR/fenpost.log" bbs/
as_built "$EXAMPLES_DIR/talmark.crontab" | grep -v '^#' | grep -v '^ *$' >crontab
variables=()
while read -r line; do
  case $line in
  [A-Za-z_]*=*) variables+=("$line") ;;
  *)
    command=$(echo "$line" | awk '{ $1 = $2 = $3 = $4 = $5 = ""; sub(/^ */, ""); print }')
    (cd elsewhere && env "${variables[@]}" faketime -f "@$when" sh -c "$command") >mail.txt 2>&1 ||
      fail "crontab command failed: $command"
    [ ! -s mail.txt ] || fail "cron would mail for a good run: $(cat mail.txt)"
    ;;
  esac
done <crontab
# MAILTO says where cron's mail goes; TALMARK is the home directory.
[ "${variables[*]}" = "MAILTO=root TALMARK=$bbs" ] || fail "expected MAILTO and TALMARK, got: ${variables[*]}"
expect_same_as_by_hand

# The services' commands in their working directory with their environment,
# talmark first as on the first run of a day.
new_case services
bbs=$CASE_DIR/bbs
mkdir bbs
cp "$EXAMPLES_DIR/talmark.cfg" "$EXAMPLES_DIR/fenpost.log" bbs/
for service in talmark prunelog; do
  current_case="services $service"
  as_built "$EXAMPLES_DIR/$service.service" >"$service.service"
  directory=$(sed -n 's/^WorkingDirectory=//p' "$service.service")
  read -ra environment <<<"$(sed -n 's/^Environment=//p' "$service.service")"
  read -ra command <<<"$(sed -n 's/^ExecStart=//p' "$service.service")"
  [ "$directory" = "$bbs" ] || fail "WorkingDirectory is not the BBS directory: $directory"
  (cd "$directory" && env "${environment[@]}" faketime -f "@$when" "${command[@]}") >/dev/null 2>stderr.txt ||
    fail "ExecStart failed: ${command[*]}"
  [ ! -s stderr.txt ] || fail "a good run wrote to stderr: $(cat stderr.txt)"
done
current_case=services
expect_same_as_by_hand

# The services' exposure, as `systemd-analyze security` rates it (0.0 for
# a service that can do nothing, 10.0 for one that can do anything).
new_case exposure
for service in talmark prunelog; do
  current_case="exposure $service"
  cp "$EXAMPLES_DIR/$service.service" .
  systemd-analyze security --offline=yes "./$service.service" >security.txt 2>&1
  exposure=$(sed -n 's/.*Overall exposure level for [^:]*: \([0-9.]*\) .*/\1/p' security.txt)
  if [ -z "$exposure" ]; then
    fail "no exposure level: $(tail -3 security.txt)"
  elif ! awk -v level="$exposure" 'BEGIN { exit !(level <= 2.0) }'; then
    fail "exposure $exposure, above 2.0: $(grep '✗' security.txt | head -10)"
  fi
done

# syscalls SET...: the system calls of the named sets (systemd's @groups,
# nested ones expanded) and single names, one a line.
syscalls() {
  local entry
  for entry in "$@"; do
    case $entry in
    @*)
      # shellcheck disable=SC2046 # one word a name
      syscalls $(systemd-analyze syscall-filter "$entry" | sed -n 's/^ \{4\}\([^# ][^ ]*\)$/\1/p')
      ;;
    *) echo "$entry" ;;
    esac
  done
}

# allowed_syscalls SERVICE: the system calls the service's filter allows:
# the first SystemCallFilter= line lists what is allowed, each later one
# takes away (~) or adds again.
allowed_syscalls() {
  local line name sets
  declare -A allowed=()
  while read -r line; do
    read -ra sets <<<"${line#\~}"
    if [ "${line#\~}" != "$line" ]; then
      for name in $(syscalls "${sets[@]}"); do unset "allowed[$name]"; done
    else
      for name in $(syscalls "${sets[@]}"); do allowed[$name]=1; done
    fi
  done < <(sed -n 's/^SystemCallFilter=//p' "$1")
  printf '%s\n' "${!allowed[@]}" | LC_ALL=C sort
}

# The services' ExecStart= commands under strace, in the BBS directory: a
# month change (zip runs once for each file of the archive) and the fold
# of the new month's log the next day. The clock stand-in (faketime) keeps
# its own shared memory in /dev/shm; nothing else may be written outside
# the BBS directory.
new_case sandbox
bbs=$CASE_DIR/bbs
mkdir bbs
cp "$EXAMPLES_DIR/talmark.cfg" "$EXAMPLES_DIR/fenpost.log" bbs/
(cd bbs && TALMARK=$bbs faketime -f "@$when" "$TALMARK_BIN" talmark.cfg) >/dev/null 2>&1 ||
  fail "the bulletins of December failed"
# The last export and import of the example log again, on New Year's Day.
sed -n '/12-22-26  21:10/,$p' bbs/fenpost.log | sed 's/12-22-26  21:10/01-01-27  00:10/' >new-year.txt
cat new-year.txt >>bbs/fenpost.log
for run in "talmark 2027-01-01 00:30:00" "prunelog 2027-01-02 00:05:00"; do
  read -r service day time <<<"$run"
  current_case="sandbox $service"
  as_built "$EXAMPLES_DIR/$service.service" >"$service.service"
  read -ra environment <<<"$(sed -n 's/^Environment=//p' "$service.service")"
  read -ra command <<<"$(sed -n 's/^ExecStart=//p' "$service.service")"
  # (A sanitizer build's leak check cannot run under a tracer.)
  (cd bbs && env "${environment[@]}" ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" \
    strace -f -qq -o "$CASE_DIR/$service.trace" \
    faketime -f "@$day $time" "${command[@]}") >/dev/null 2>stderr.txt
  rc=$?
  expect_rc 0
  [ ! -s stderr.txt ] || fail "a good run wrote to stderr: $(cat stderr.txt)"
  allowed_syscalls "$service.service" >allowed.txt
  sed -n 's/^[0-9]* *\([a-z0-9_]*\)(.*/\1/p' "$service.trace" | LC_ALL=C sort -u >made.txt
  outside_filter=$(LC_ALL=C comm -23 made.txt allowed.txt | tr '\n' ' ')
  [ -z "$outside_filter" ] || fail "system calls the filter refuses: $outside_filter"
  # Each path of a call that writes (an open for writing, a rename, ...)
  # lies under one of ReadWritePaths=; a relative one is in the working
  # directory.
  grep -E '^[0-9]+ +(open|openat|creat|rename|renameat2?|link|linkat|symlink|symlinkat|unlink|unlinkat|mkdir|mkdirat|rmdir|chmod|fchmodat|truncate|utimensat)\(' "$service.trace" |
    grep -vE '^[0-9]+ +(open|openat)\([^"]*"([^"\\]|\\.)*", O_RDONLY[,|)]' |
    grep -oE '"([^"\\]|\\.)*"' | tr -d '"' | LC_ALL=C sort -u >written.txt
  [ -s written.txt ] || fail "no writes seen in the trace"
  directory=$(sed -n 's/^WorkingDirectory=//p' "$service.service")
  read -ra writable <<<"$(sed -n 's/^ReadWritePaths=//p' "$service.service")"
  while read -r path; do
    case $path in
    /dev/null | /dev/shm/faketime_* | /dev/shm/sem.*) continue ;;
    */../* | ../* | ..) fail "a write leaves its directory: $path"; continue ;;
    /*) ;;
    *) path=$directory/$path ;;
    esac
    inside=no
    for root in "${writable[@]}"; do
      case $path in "$root" | "$root"/*) inside=yes ;; esac
    done
    [ "$inside" = yes ] || fail "a write outside ReadWritePaths=${writable[*]}: $path"
  done <written.txt
done
current_case=sandbox
grep -q 'execve("[^"]*/zip"' talmark.trace || fail "zip did not run"
[ -f bbs/TM010127.ZIP ] || fail "no month archive"

finish
