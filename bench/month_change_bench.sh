#!/bin/bash
# What making the month change one transaction costs: a month change of a
# generated log of SIZE_MB (default 50) megabytes, one file holding both
# tables, beside its floor from the same rounds:
#   - the same run on the same log a day before the month change (the scan
#     and the bulletins, no rollover);
#   - zip adding the log to a new archive, as a bare archive run does;
#   - the check alone: unzip giving the log's member back, compared with
#     the log byte for byte (cmp).
# The month change's extra time is its run less the run without the month
# change and the bare zip run: the copy of the new month, the archive built
# beside its name, read back and compared, the fsyncs and renames.
#
# Usage: bench/month_change_bench.sh [SIZE_MB] [SEED] [ROUNDS]
# Builds the release preset first. Each time is the least of ROUNDS (default
# 3) rounds that run every contender once in turn, on a warm page cache.
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
SIZE=${1:-50}
SEED=${2:-1}
ROUNDS=${3:-3}

for tool in zip unzip faketime; do
  command -v "$tool" >/dev/null || { echo "month_change_bench: $tool is missing" >&2; exit 2; }
done

(cd "$ROOT" && cmake --preset release >/dev/null)
cmake --build "$ROOT/build-release" -j8 --target talmark generate_log >/dev/null
TALMARK="$ROOT/build-release/talmark/talmark"
GENERATE="$ROOT/build-release/bench/generate_log"
# shellcheck source=bench/bench_lib.sh
source "$ROOT/bench/bench_lib.sh"
# shellcheck source=tests/log_lines.sh
source "$ROOT/tests/log_lines.sh"

WORK=$(mktemp -d "${TMPDIR:-/tmp}/talmark-bench.XXXXXX")
trap 'rm -rf "$WORK" "$BENCH_TIMES_FILE"' EXIT
cd "$WORK"

printf '%s\r\n' "Bench BBS" "" "Intelec" FEN.LOG BLT1.TXT FEN.LOG BLT2.TXT BLT3.TXT ASCII BRIGHT \
  >TALMARK.CFG
# November's log, then the first run of December.
"$GENERATE" "$SIZE" "$SEED" 11-30-95 NOVEMBER.LOG
{
  export_run -t 00:05 12-01-95 General 3
  import_run -t 00:10 12-01-95 General 7
} >>NOVEMBER.LOG
faketime -f "@1995-11-30 22:15:00" "$TALMARK" ./TALMARK.CFG >/dev/null 2>&1 || true
cp BLT1.TXT BLT1.KEEP
cp BLT2.TXT BLT2.KEEP

fresh_state() {
  rm -f TM*.ZIP INTELEC.TOT
  cp NOVEMBER.LOG FEN.LOG
  cp BLT1.KEEP BLT1.TXT
  cp BLT2.KEEP BLT2.TXT
  cat FEN.LOG >/dev/null  # warm the page cache
}
setup_month_change() { fresh_state; }
run_month_change() { faketime -f "@1995-12-05 22:15:00" "$TALMARK" ./TALMARK.CFG; }
setup_no_month_change() { fresh_state; }
run_no_month_change() { faketime -f "@1995-11-30 22:15:00" "$TALMARK" ./TALMARK.CFG; }
setup_zip() { fresh_state; }
run_zip() { zip -q -9 -j TM120595.ZIP FEN.LOG; }
setup_check() { fresh_state; zip -q -9 -j TM120595.ZIP FEN.LOG; }
run_check() { unzip -p TM120595.ZIP FEN.LOG | cmp -s - FEN.LOG; }

fresh_state
run_month_change >/dev/null 2>&1 || { echo "month_change_bench: the month change failed" >&2; exit 1; }
[ -f TM120595.ZIP ] || { echo "month_change_bench: no archive made" >&2; exit 1; }
rounds "$ROUNDS" month_change no_month_change zip check

bytes=$(stat -c %s NOVEMBER.LOG)
month_change=${WALL_US[month_change]}
scan=${WALL_US[no_month_change]}
zip_us=${WALL_US[zip]}
check=${WALL_US[check]}
floor=$((scan + zip_us))
printf 'log: %s MB (%s bytes), seed %s, best of %s rounds\n' "$SIZE" "$bytes" "$SEED" "$ROUNDS"
printf 'month change:             %8s ms\n' "$(ms "$month_change")"
printf 'run without the change:   %8s ms\n' "$(ms "$scan")"
printf 'zip of the log alone:     %8s ms\n' "$(ms "$zip_us")"
printf 'unzip -p | cmp (check):   %8s ms\n' "$(ms "$check")"
printf 'month change / (run without + zip): %sx; %s ms more (%s%% of the month change)\n' \
  "$(ratio "$month_change" "$floor")" "$(ms $((month_change - floor)))" \
  "$(awk -v a=$((month_change - floor)) -v b="$month_change" 'BEGIN { printf "%.0f", 100 * a / b }')"
