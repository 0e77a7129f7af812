#!/bin/bash
# The log lock's cost on a run: taking and giving up the lock of the log's
# directory against one read() pass over a generated log of SIZE_MB
# megabytes (default 200), which bounds every run from below. Release build.
#
# Usage: bench/lock_bench.sh [SIZE_MB] [SEED]
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
SIZE=${1:-200}
SEED=${2:-1}

(cd "$ROOT" && cmake --preset release >/dev/null)
cmake --build "$ROOT/build-release" -j8 --target lock_bench generate_log >/dev/null

WORK=$(mktemp -d "${TMPDIR:-/tmp}/lock-bench.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
"$ROOT/build-release/bench/generate_log" "$SIZE" "$SEED" 12-21-95 "$WORK/FEN.LOG"
cat "$WORK/FEN.LOG" >/dev/null  # warm the page cache
"$ROOT/build-release/bench/lock_bench" "$WORK/FEN.LOG"
