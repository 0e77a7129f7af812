# Helpers of the tests that run talmark or prunelog beside a live mail
# program (tests/log_writer.cc). Sourced after lib.sh.

: "${LOG_WRITER_BIN:?set by ctest}"

WHEN="1995-12-21 22:15:00"

# A configuration with one log for both passes, and the program in home/
# (its error file lives beside it).
talmark_install() {
  dos_lines "Test BBS" "line 2 is not used" "Intelec" "$1" "BLT1.TXT" "$1" "BLT2.TXT" \
    "BLT3.TXT" "ASCII" "BRIGHT" >talmark.cfg
  mkdir -p home
  cp "$TALMARK_BIN" home/talmark
}

# month_change_log FILE NOVEMBER_MB DECEMBER_MB: November, then December up to today.
month_change_log() {
  "$GENERATE_LOG_BIN" "$2" 1 11-30-95 nov.tmp
  "$GENERATE_LOG_BIN" "$3" 2 12-21-95 dec.tmp
  cat nov.tmp dec.tmp >"$1"
  rm -f nov.tmp
}

# count_writer_lines LOG WRITTEN: every line the writer wrote is in LOG
# exactly once; prints "lost N, doubled N".
count_writer_lines() {
  local log=$1 written=$2 present distinct
  present=$(LC_ALL=C grep -ac 'Fen-Post writer line ' "$log")
  distinct=$(LC_ALL=C grep -a 'Fen-Post writer line ' "$log" | sed 's/.*writer line //' |
    sort -u | awk -v n="$written" '$1 + 0 >= 1 && $1 + 0 <= n' | wc -l)
  lost=$((written - distinct))
  doubled=$((present - distinct))
  [ "$lost" -eq 0 ] || fail "$lost of $written writer lines lost"
  [ "$doubled" -eq 0 ] || fail "$doubled writer lines doubled"
}


# A mail session: start_session SECONDS starts a writer that holds
# FENPOST.LOG open for SECONDS (one line a millisecond) and returns once its
# first line is there; end_session stops it (if it still runs) and sets
# written.
start_session() {
  local size
  size=$(stat -c %s FENPOST.LOG)
  "$LOG_WRITER_BIN" held FENPOST.LOG 12-21-95 "$1" >writer.out &
  session=$!
  while [ "$(stat -c %s FENPOST.LOG)" -eq "$size" ]; do sleep 0.01; done
}
end_session() {
  kill -TERM "$session" 2>/dev/null
  wait "$session" || fail "writer failed"
  written=$(cat writer.out)
}

# beside_session SECONDS COMMAND...: COMMAND, timed, at $WHEN, while a
# session of SECONDS holds the log; the session is stopped after it.
beside_session() {
  start_session "$1"
  timed at "$WHEN" "${@:2}"
  end_session
}

# writer_lines FIRST LAST: the lines the writer writes, numbers FIRST to LAST.
writer_lines() {
  awk -v first="$1" -v last="$2" \
    'BEGIN { for (n = first; n <= last; ++n) printf "  12-21-95  22:14  Fen-Post writer line %08d\r\n", n }'
}

# timed COMMAND...: runs COMMAND, sets took to its time in seconds (0.1 s).
timed() {
  local start=$EPOCHREALTIME
  "$@"
  took=$(echo "$EPOCHREALTIME - $start" | bc)
  took=$(printf '%.1f' "$took")
}

# expect_between LOW HIGH: took lies between LOW and HIGH seconds.
expect_between() {
  echo "$took >= $1 && $took <= $2" | bc | grep -q 1 || fail "took $took s, expected $1 to $2 s"
}
