#!/bin/bash
# Talmark's speed and memory on large generated logs. Prints, for a log of
# SIZE_MB (default 200) megabytes: Talmark's whole run (the export pass and
# the import pass, each reading the whole file, since one file holds both
# tables), `wc -l` on the same file, and a mawk script that sums the same
# counts per conference and direction; then Talmark's peak memory on logs
# of 20 MB and SIZE_MB.
#
# Usage: bench/talmark_bench.sh [SIZE_MB] [SEED]
# Builds the release preset first. Times are the best of three warm runs.
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
SIZE=${1:-200}
SEED=${2:-1}
RUNS=3

for tool in mawk faketime /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "talmark_bench: $tool is missing" >&2; exit 2; }
done

(cd "$ROOT" && cmake --preset release >/dev/null)
cmake --build "$ROOT/build-release" -j8 --target talmark generate_log >/dev/null
TALMARK="$ROOT/build-release/talmark/talmark"
GENERATE="$ROOT/build-release/bench/generate_log"

WORK=$(mktemp -d "${TMPDIR:-/tmp}/talmark-bench.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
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

# best_of COMMAND...: the shortest wall time of $RUNS runs, in seconds.
best_of() {
  local best="" start end t
  for ((i = 0; i < RUNS; i++)); do
    start=$(date +%s.%N)
    "$@" >/dev/null 2>&1 || true
    end=$(date +%s.%N)
    t=$(echo "$end - $start" | bc -l)
    if [ -z "$best" ] || [ "$(echo "$t < $best" | bc -l)" = 1 ]; then best=$t; fi
  done
  printf '%.3f' "$best"
}

run_talmark() { faketime -f "@$WHEN" "$TALMARK" ./TALMARK.CFG; }

# talmark_cpu: the least processor time (user + system) of $RUNS runs: the
# whole run less its fixed pauses for the operator (500 ms after each pass
# and before the last transfer bulletin).
talmark_cpu() {
  local best="" t
  for ((i = 0; i < RUNS; i++)); do
    /usr/bin/time -f '%U %S' -o cpu.txt faketime -f "@$WHEN" "$TALMARK" ./TALMARK.CFG \
      >/dev/null 2>&1 || true
    t=$(tail -1 cpu.txt | awk '{ print $1 + $2 }')
    if [ -z "$best" ] || [ "$(echo "$t < $best" | bc -l)" = 1 ]; then best=$t; fi
  done
  printf '%.3f' "$best"
}

# peak_kb: Talmark's maximum resident set size in kilobytes.
peak_kb() {
  /usr/bin/time -f '%M' -o peak.txt faketime -f "@$WHEN" "$TALMARK" ./TALMARK.CFG >/dev/null 2>&1 ||
    true
  tail -1 peak.txt
}

make_log() {
  "$GENERATE" "$1" "$SEED" 12-21-95 FEN.LOG
  cat FEN.LOG >/dev/null  # warm the page cache
}

make_log "$SIZE"
bytes=$(stat -c %s FEN.LOG)
lines=$(wc -l <FEN.LOG)
run_talmark >/dev/null 2>&1 || { echo "talmark_bench: Talmark failed on the log" >&2; exit 1; }
t_talmark=$(best_of run_talmark)
c_talmark=$(talmark_cpu)
t_wc=$(best_of wc -l FEN.LOG)
t_mawk=$(best_of mawk -f sum.awk FEN.LOG)
peak_large=$(peak_kb)

make_log 20
peak_small=$(peak_kb)

printf 'log: %s MB (%s bytes, %s lines), seed %s\n' "$SIZE" "$bytes" "$lines" "$SEED"
printf 'talmark whole run: %8s s  (%.2fx wc -l; mawk is %.1fx slower)\n' "$t_talmark" \
  "$(echo "$t_talmark / $t_wc" | bc -l)" "$(echo "$t_mawk / $t_talmark" | bc -l)"
printf 'talmark processor: %8s s  (%.2fx wc -l; mawk is %.1fx slower)\n' "$c_talmark" \
  "$(echo "$c_talmark / $t_wc" | bc -l)" "$(echo "$t_mawk / $c_talmark" | bc -l)"
printf 'wc -l:             %8s s\n' "$t_wc"
printf 'mawk sums:         %8s s\n' "$t_mawk"
printf 'talmark peak memory: %s KB at 20 MB, %s KB at %s MB\n' "$peak_small" "$peak_large" "$SIZE"
