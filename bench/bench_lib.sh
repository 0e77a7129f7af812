# Timing helpers that the benchmark scripts source. A contender is a shell
# function run_NAME (with an optional setup_NAME, run untimed before it);
# rounds run every contender once in turn, so a program and its floor meet
# the same machine load, and each keeps its least wall and processor time.
# Times are kept in microseconds; ratios are printed with two decimals.

declare -A WALL_US CPU_US
# Scratch for `times` and GNU time; the sourcing script removes it at exit.
BENCH_TIMES_FILE=$(mktemp "${TMPDIR:-/tmp}/bench-times.XXXXXX")

# Sets CHILDREN_CPU_US to the user + system time of every child this shell
# has waited for. `times` must run in this shell (a subshell starts at 0).
children_cpu() {
  times >"$BENCH_TIMES_FILE"
  local own children user system
  { read -r own; read -r children; } <"$BENCH_TIMES_FILE"
  read -r user system <<<"$children"
  CHILDREN_CPU_US=$(($(minutes_to_us "$user") + $(minutes_to_us "$system")))
}

# "1m2.345s" -> 62345000.
minutes_to_us() {
  local text=${1%s} minutes seconds
  minutes=${text%%m*}
  seconds=${text#*m}
  awk -v m="$minutes" -v s="$seconds" 'BEGIN { printf "%d", (m * 60 + s) * 1e6 }'
}

# measure NAME: runs setup_NAME (if any), then times run_NAME once.
measure() {
  local name=$1 start end cpu_start
  if declare -F "setup_$name" >/dev/null; then "setup_$name" >/dev/null 2>&1; fi
  children_cpu
  cpu_start=$CHILDREN_CPU_US
  start=${EPOCHREALTIME/[.,]/}
  "run_$name" >/dev/null 2>&1 || true
  end=${EPOCHREALTIME/[.,]/}
  children_cpu
  local wall=$((end - start)) cpu=$((CHILDREN_CPU_US - cpu_start))
  if [ -z "${WALL_US[$name]:-}" ] || ((wall < WALL_US[$name])); then WALL_US[$name]=$wall; fi
  if [ -z "${CPU_US[$name]:-}" ] || ((cpu < CPU_US[$name])); then CPU_US[$name]=$cpu; fi
}

# rounds COUNT NAME...: COUNT rounds, each measuring every NAME once.
rounds() {
  local count=$1 round name
  shift
  for ((round = 0; round < count; round++)); do
    for name in "$@"; do measure "$name"; done
  done
}

# Milliseconds with one decimal, for microseconds.
ms() { awk -v us="$1" 'BEGIN { printf "%.1f", us / 1000 }'; }
# A / B with two decimals.
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }'; }
# "ok" or "MISSED" as VALUE <= LIMIT holds.
at_most() { awk -v v="$1" -v l="$2" 'BEGIN { print (v <= l ? "ok" : "MISSED") }'; }
at_least() { awk -v v="$1" -v l="$2" 'BEGIN { print (v >= l ? "ok" : "MISSED") }'; }

# peak_kb COMMAND...: the command's maximum resident set size in kilobytes.
peak_kb() {
  /usr/bin/time -f '%M' -o "$BENCH_TIMES_FILE" "$@" >/dev/null 2>&1 || true
  tail -1 "$BENCH_TIMES_FILE"
}
