#!/bin/bash
# Builds the fuzz preset and runs each fuzz target for a bounded time on a
# copy of its seed corpus (the repository's corpus stays as it is).
#
# Usage: fuzz/run_fuzzers.sh [SECONDS_PER_TARGET]   (default 60)
#
# A crash, a leak or a broken invariant stops that target with a non-zero
# status and leaves the input as build-fuzz/findings/TARGET/crash-*; the
# script then fails. Keep such an input as a regression case: copy it into
# fuzz/corpus/TARGET/, where the normal build's ctest replays it.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
targets=(dos_text_reader talmark prunelog)

cmake --preset fuzz >/dev/null
cmake --build build-fuzz -j"$(nproc)" >/dev/null

status=0
for target in "${targets[@]}"; do
  work=build-fuzz/findings/$target
  rm -rf "$work"
  mkdir -p "$work/corpus"
  cp fuzz/corpus/"$target"/* "$work/corpus/"
  echo "== $target: ${seconds}s"
  if ASAN_OPTIONS=detect_leaks=1 build-fuzz/fuzz/"$target"_fuzzer \
      -max_total_time="$seconds" -max_len=8192 -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$work/" "$work/corpus" \
      >"$work/output.txt" 2>&1; then
    grep -E '^stat::number_of_executed_units|^stat::peak_rss_mb' "$work/output.txt" || true
  else
    status=1
    echo "$target FAILED; input kept in $work/" >&2
    grep -E 'invariant broken|ERROR: |SUMMARY: |^artifact_prefix|Test unit written' \
      "$work/output.txt" >&2 || tail -20 "$work/output.txt" >&2
  fi
done
exit "$status"
