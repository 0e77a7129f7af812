#!/bin/bash
# Prunelog's whole run on a generated log (the log runs 12-01-95 to 12-21-95),
# each case beside its floor from the same rounds, as a ratio:
#   - fold: dated 12-22-95, nothing is today's, every day is folded into the
#     summary blocks; floor: two 64 KB read loops over the log that find every
#     line end, then a file of the new log's size copied, fsynced and renamed
#     over the log, and the directory fsynced (goal: at most 1.5x);
#   - keep: dated 12-02-95, all but the first day stays; floor: cp of the
#     log, fsync of the copy, the rename over the log and the directory's
#     fsync (goal: at most 1.5x);
#   - peak memory of the keep run on 20 MB and SIZE_MB logs (goal: at most
#     1.10x).
# Every run starts from a fresh copy of the log, written to disk before the
# clock starts. Runs go to /dev/null, so the progress pauses are skipped.
#
# Usage: bench/prunelog_bench.sh [SIZE_MB] [ROUNDS] [WORK_DIR]
# Builds the release preset first. Each time is the least of ROUNDS
# (default 5); WORK_DIR (default: a fresh temporary directory) keeps the
# generated logs for the next run.
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
size=${1:-200}
rounds_wanted=${2:-5}
build=$top/build-release
fold_when="1995-12-22 08:00:00"
keep_when="1995-12-02 23:00:00"

for tool in faketime /usr/bin/time sync; do
  command -v "$tool" >/dev/null || { echo "prunelog_bench: $tool is missing" >&2; exit 2; }
done

cmake --preset release -S "$top" >/dev/null
cmake --build "$build" -j8 --target prunelog generate_log reader_bench >/dev/null
prunelog=$build/prunelog/prunelog
# shellcheck source=bench/bench_lib.sh
source "$top/bench/bench_lib.sh"

if [ -n "${3:-}" ]; then
  work=$3
  mkdir -p "$work"
  trap 'rm -f "$BENCH_TIMES_FILE"' EXIT
else
  work=$(mktemp -d "${TMPDIR:-/tmp}/prunelog-bench.XXXXXX")
  trap 'rm -rf "$work" "$BENCH_TIMES_FILE"' EXIT
fi
cd "$work"

for mb in 20 "$size"; do
  [ -f "log$mb.log" ] || "$build/bench/generate_log" "$mb" 1 12-21-95 "log$mb.log"
done

fresh_log() {
  cp "log$size.log" FEN.LOG
  sync FEN.LOG
  cat FEN.LOG >/dev/null  # in the page cache, for every contender
}
# The log replaced by FILE as the programs replace it.
replace_log_with() {
  cp "$1" LOG.TMP
  sync LOG.TMP
  mv LOG.TMP FEN.LOG
  sync .
}

setup_fold() { fresh_log; }
run_fold() { faketime -f "@$fold_when" "$prunelog" FEN.LOG; }
setup_fold_floor() { fresh_log; }
run_fold_floor() {
  "$build/bench/reader_bench" --line-ends FEN.LOG FEN.LOG
  replace_log_with folded.log
}
setup_keep() { fresh_log; }
run_keep() { faketime -f "@$keep_when" "$prunelog" FEN.LOG; }
setup_keep_floor() { fresh_log; }
run_keep_floor() { replace_log_with FEN.LOG; }

# What each case leaves, for the sizes and the fold floor's file.
fresh_log
run_fold >/dev/null 2>&1 || { echo "prunelog_bench: the fold run failed" >&2; exit 1; }
cp FEN.LOG folded.log
fresh_log
run_keep >/dev/null 2>&1 || { echo "prunelog_bench: the keep run failed" >&2; exit 1; }
kept_size=$(stat -c %s FEN.LOG)

rounds "$rounds_wanted" fold fold_floor keep keep_floor

declare -A memory
for mb in 20 "$size"; do
  cp "log$mb.log" FEN.LOG
  memory[$mb]=$(peak_kb faketime -f "@$keep_when" "$prunelog" FEN.LOG)
done
rm -f FEN.LOG LOG.TMP

fold=${WALL_US[fold]}
keep=${WALL_US[keep]}
fold_ratio=$(ratio "$fold" "${WALL_US[fold_floor]}")
keep_ratio=$(ratio "$keep" "${WALL_US[keep_floor]}")
memory_ratio=$(ratio "${memory[$size]}" "${memory[20]}")
echo "log: $(stat -c %s "log$size.log") bytes; folded to $(stat -c %s folded.log)," \
  "kept $kept_size; best of $rounds_wanted rounds"
printf 'fold:  %8s ms wall, %s ms processor\n' "$(ms "$fold")" "$(ms "${CPU_US[fold]}")"
printf '  two reads + replacing the log:  %8s ms   prunelog %sx (goal <= 1.5x: %s)\n' \
  "$(ms "${WALL_US[fold_floor]}")" "$fold_ratio" "$(at_most "$fold_ratio" 1.5)"
printf 'keep:  %8s ms wall, %s ms processor\n' "$(ms "$keep")" "$(ms "${CPU_US[keep]}")"
printf '  cp + fsync + replacing the log: %8s ms   prunelog %sx (goal <= 1.5x: %s)\n' \
  "$(ms "${WALL_US[keep_floor]}")" "$keep_ratio" "$(at_most "$keep_ratio" 1.5)"
printf 'peak memory: %s KB at 20 MB, %s KB at %s MB: %sx (goal <= 1.10x: %s)\n' \
  "${memory[20]}" "${memory[$size]}" "$size" "$memory_ratio" "$(at_most "$memory_ratio" 1.10)"
