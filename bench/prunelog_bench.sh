#!/bin/bash
# Prunelog's whole-run time on a generated 200 MB log against cp of the same
# file, and its peak memory on 20 MB and 200 MB logs (release build, GNU
# time). The clock is set to the log's last day, so every day but the last
# is folded into the summary blocks.
#   bench/prunelog_bench.sh [WORK_DIR]     (default: a fresh temporary directory)
# The runs' output goes to /dev/null, so the progress pauses are skipped.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
build=$top/build-release
last_date=12-21-95
when="1995-12-21 23:00:00"

cmake --preset release -S "$top" >/dev/null
cmake --build "$build" -j"$(nproc)" --target prunelog generate_log >/dev/null

work=${1:-$(mktemp -d "${TMPDIR:-/tmp}/prunelog-bench.XXXXXX")}
mkdir -p "$work"
cd "$work"

seconds() { /usr/bin/time -f %e "$@" 2>&1 >/dev/null | tail -1; }
peak_kb() { /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -1; }
best_of_3() {  # the fastest of three runs of COMMAND, after SETUP
  local setup=$1 best="" t
  shift
  for _ in 1 2 3; do
    eval "$setup"
    t=$(seconds "$@")
    if [ -z "$best" ] || awk "BEGIN { exit !($t < $best) }"; then best=$t; fi
  done
  echo "$best"
}

for size in 20 200; do
  [ -f "log$size.log" ] || "$build/bench/generate_log" "$size" 1 "$last_date" "log$size.log"
done
cat log200.log >/dev/null  # into the page cache, for both contenders

cp_time=$(best_of_3 "rm -f copy.log" cp log200.log copy.log)
cat_time=$(best_of_3 "rm -f copy.log" sh -c 'cat log200.log >copy.log')
rm -f copy.log
run_time=$(best_of_3 "cp log200.log FEN.LOG" \
  faketime -f "@$when" "$build/prunelog/prunelog" FEN.LOG)
trimmed_size=$(stat -c %s FEN.LOG)

declare -A memory
for size in 20 200; do
  cp "log$size.log" FEN.LOG
  memory[$size]=$(peak_kb faketime -f "@$when" "$build/prunelog/prunelog" FEN.LOG)
done

echo "log: $(stat -c %s log200.log) bytes, trimmed to $trimmed_size bytes"
echo "cp of the log:                     ${cp_time} s"
echo "cat of the log into a new file:    ${cat_time} s"
echo "prunelog, whole run:               ${run_time} s" \
  "($(awk "BEGIN { printf \"%.1f\", $run_time / $cp_time }") x cp)"
echo "peak memory, 20 MB log:            ${memory[20]} KB"
echo "peak memory, 200 MB log:           ${memory[200]} KB"
