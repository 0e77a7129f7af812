#!/bin/bash
# What carrying over the lines appended during a replacement costs, against
# a whole prunelog run on the generated 200 MB log (release build): the
# fastest time of the replacement with the tail copy and without it (no
# writer: what every run pays), their difference as a share of the run,
# and the floor that share must stay under (1 %).
#   bench/log_tail_bench.sh [WORK_DIR]     (default: a fresh temporary directory)
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
build=$top/build-release
last_date=12-21-95
when="1995-12-21 23:00:00"

cmake --preset release -S "$top" >/dev/null
cmake --build "$build" -j"$(nproc)" --target prunelog generate_log log_tail_bench >/dev/null

work=${1:-$(mktemp -d "${TMPDIR:-/tmp}/log-tail-bench.XXXXXX")}
mkdir -p "$work"
cd "$work"

[ -f log200.log ] || "$build/bench/generate_log" 200 1 "$last_date" log200.log
cat log200.log >/dev/null  # into the page cache

best=""
for _ in 1 2 3; do
  cp log200.log FEN.LOG
  t=$(/usr/bin/time -f %e faketime -f "@$when" "$build/prunelog/prunelog" FEN.LOG 2>&1 >/dev/null | tail -1)
  if [ -z "$best" ] || awk "BEGIN { exit !($t < $best) }"; then best=$t; fi
done
rm -f FEN.LOG

read -r plain carrying extra < <("$build/bench/log_tail_bench" log200.log 51)
share=$(awk "BEGIN { printf \"%.3f\", 100 * $extra / ($best * 1000) }")
echo "prunelog, whole run on the 200 MB log:       ${best} s"
echo "replacement without the tail copy (fastest): ${plain} ms"
echo "replacement with the tail copy (fastest):    ${carrying} ms"
echo "tail copy's cost:                            ${extra} ms = ${share} % of the run (floor 1 %)"
awk "BEGIN { exit !($share < 1) }" && echo "under the floor" || { echo "OVER the floor"; exit 1; }
