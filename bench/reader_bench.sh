#!/bin/bash
# The log reader's throughput on a generated log of SIZE_MB megabytes
# (default 200): plain 64 KB reads, a read loop that finds every line end
# (the floor every other figure is given as a ratio to), ReadLine alone
# (into a string and as a view), and the view with the row parsing and
# conference lookups of a scan. Release build.
#
# Usage: bench/reader_bench.sh [SIZE_MB] [SEED]
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
SIZE=${1:-200}
SEED=${2:-1}

(cd "$ROOT" && cmake --preset release >/dev/null)
cmake --build "$ROOT/build-release" -j8 --target reader_bench generate_log >/dev/null

WORK=$(mktemp -d "${TMPDIR:-/tmp}/reader-bench.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
"$ROOT/build-release/bench/generate_log" "$SIZE" "$SEED" 12-21-95 "$WORK/FEN.LOG"
cat "$WORK/FEN.LOG" >/dev/null  # warm the page cache
"$ROOT/build-release/bench/reader_bench" "$WORK/FEN.LOG"
