#!/bin/bash
# Talmark's speed and memory on large generated logs, each figure beside its
# floor from the same rounds, as a ratio. For a log of SIZE_MB (default 200)
# megabytes, one file holding both tables, which both passes share (Talmark
# reads it once for both; the floors below read it once per pass, as two
# passes each reading it whole would):
#   - Talmark's whole run, wall and processor time (a run to /dev/null has
#     no pauses for the operator);
#   - `wc -l` over the file once per pass (goal: Talmark at most 2.0x);
#   - two 64 KB read loops that find every line end (reader_bench --line-ends);
#   - a mawk script that sums the same counts per conference and direction
#     (goal: at least 20x slower than Talmark);
#   - Talmark's peak memory on logs of 20 MB and SIZE_MB (goal: at most 1.10x).
#
# Usage: bench/talmark_bench.sh [SIZE_MB] [SEED] [ROUNDS]
# Builds the release preset first. Each time is the least of ROUNDS (default
# 5) rounds that run every contender once in turn, on a warm page cache.
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
SIZE=${1:-200}
SEED=${2:-1}
ROUNDS=${3:-5}

for tool in mawk faketime /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "talmark_bench: $tool is missing" >&2; exit 2; }
done

(cd "$ROOT" && cmake --preset release >/dev/null)
cmake --build "$ROOT/build-release" -j8 --target talmark generate_log reader_bench >/dev/null
TALMARK="$ROOT/build-release/talmark/talmark"
GENERATE="$ROOT/build-release/bench/generate_log"
READER_BENCH="$ROOT/build-release/bench/reader_bench"
# shellcheck source=bench/bench_lib.sh
source "$ROOT/bench/bench_lib.sh"

WORK=$(mktemp -d "${TMPDIR:-/tmp}/talmark-bench.XXXXXX")
trap 'rm -rf "$WORK" "$BENCH_TIMES_FILE"' EXIT
cd "$WORK"

printf '%s\r\n' "Bench BBS" "" "Intelec" FEN.LOG BLT1.TXT FEN.LOG BLT2.TXT BLT3.TXT ASCII BRIGHT \
  >TALMARK.CFG
# The generated log ends on 12-21-95; the run is dated that evening.
WHEN="1995-12-21 22:15:00"

# Sums every table row per direction and conference, the period and today,
# the way the scan reads the generated logs (dates at column 3).
cat >sum.awk <<'AWK'
BEGIN { today = "12-21-95" }
{ sub(/\r$/, "") }
table {
  if (skip) { skip = 0; if ($0 ~ /^( Number|Number|Total)/) table = 0; next }
  if ($0 == "") { table = 0; next }
  if (substr($0, 1, 2) != "  ") {
    name = substr($0, 8, 15); sub(/ +$/, "", name)
    n = dir == "x" ? substr($0, 54, 7) + 0 : substr($0, 23, 6) + 0
    total[dir, name] += n
    if (date == today) now[dir, name] += n
    if ($0 ~ /^( Number|Number|Total)/) table = 0
    next
  }
  table = 0
}
substr($0, 1, 4) == "----" { next }
substr($0, 5, 1) == "-" && substr($0, 8, 1) == "-" { date = substr($0, 3, 8) }
substr($0, 54, 7) == "MsgsOut" { table = 1; skip = 1; dir = "x"; next }
substr($0, 24, 4) == "Msgs" { table = 1; skip = 1; dir = "i"; next }
END { for (k in total) { split(k, p, SUBSEP); print p[1], p[2], total[k], now[k] + 0 } }
AWK

run_talmark() { faketime -f "@$WHEN" "$TALMARK" ./TALMARK.CFG; }
run_wc() { wc -l FEN.LOG FEN.LOG; }
run_read_loops() { "$READER_BENCH" --line-ends FEN.LOG FEN.LOG; }
run_mawk() { mawk -f sum.awk FEN.LOG; }

make_log() {
  "$GENERATE" "$1" "$SEED" 12-21-95 FEN.LOG
  cat FEN.LOG >/dev/null  # warm the page cache
}

make_log "$SIZE"
bytes=$(stat -c %s FEN.LOG)
lines=$(wc -l <FEN.LOG)
run_talmark >/dev/null 2>&1 || { echo "talmark_bench: Talmark failed on the log" >&2; exit 1; }
rounds "$ROUNDS" talmark wc read_loops mawk
peak_large=$(peak_kb faketime -f "@$WHEN" "$TALMARK" ./TALMARK.CFG)

make_log 20
peak_small=$(peak_kb faketime -f "@$WHEN" "$TALMARK" ./TALMARK.CFG)

talmark=${WALL_US[talmark]}
talmark_cpu=${CPU_US[talmark]}
wc=${WALL_US[wc]}
reads=${WALL_US[read_loops]}
awk_us=${WALL_US[mawk]}
ns_per_line=$(awk -v us="$talmark" -v n="$lines" 'BEGIN { printf "%.1f", us * 1000 / n }')
memory=$(ratio "$peak_large" "$peak_small")
printf 'log: %s MB (%s bytes, %s lines), seed %s, best of %s rounds\n' "$SIZE" "$bytes" "$lines" \
  "$SEED" "$ROUNDS"
printf 'talmark whole run:    %8s ms wall, %s ms processor (%s ns per line)\n' \
  "$(ms "$talmark")" "$(ms "$talmark_cpu")" "$ns_per_line"
printf 'wc -l once per pass:  %8s ms   talmark %sx   (goal <= 2.0x: %s)\n' "$(ms "$wc")" \
  "$(ratio "$talmark" "$wc")" "$(at_most "$(ratio "$talmark" "$wc")" 2.0)"
printf 'two line-end loops:   %8s ms   talmark %sx\n' "$(ms "$reads")" "$(ratio "$talmark" "$reads")"
printf 'mawk sums:            %8s ms   %sx talmark (goal >= 20x: %s)\n' "$(ms "$awk_us")" \
  "$(ratio "$awk_us" "$talmark")" "$(at_least "$(ratio "$awk_us" "$talmark")" 20)"
printf 'peak memory:          %s KB at 20 MB, %s KB at %s MB: %sx (goal <= 1.10x: %s)\n' \
  "$peak_small" "$peak_large" "$SIZE" "$memory" "$(at_most "$memory" 1.10)"
