#!/bin/bash
# Every test makes its scratch files under TMPDIR, and a TMPDIR that cannot
# take a scratch directory fails the test clearly: a message naming the
# directory, exit code 1, nothing written anywhere. Checked for the shell
# helpers (lib.sh) and for the unit tests' scratch directory.
source "$(dirname "$0")/lib.sh"

unit_tests="${BUILD_DIR:?set by ctest}/platform/platform_tests"
host_tests='HostFileSystem.*'

# probe_lib TMPDIR: sources lib.sh in a fresh empty directory with that
# TMPDIR; the probe prints its scratch directory, then writes a marker.
probe_lib() {
  mkdir -p "$CASE_DIR/cwd"
  (cd "$CASE_DIR/cwd" && TESTS_DIR=$TESTS_DIR TMPDIR=$1 bash -c 'source "$TESTS_DIR/lib.sh"; echo "$SCRATCH"; : >marker' \
    >"$CASE_DIR/probe.out" 2>"$CASE_DIR/probe.err")
  rc=$?
}

# Directories no scratch directory can be made in, by any user.
new_case unusable
: >"$CASE_DIR/plain-file"
for parent in "$CASE_DIR/missing" "$CASE_DIR/plain-file" /proc; do
  current_case="unusable $parent"
  probe_lib "$parent"
  expect_rc 1
  grep -qF "FAIL: cannot make a scratch directory in $parent (TMPDIR)" "$CASE_DIR/probe.err" ||
    fail "lib.sh gave no clear message: $(cat "$CASE_DIR/probe.err")"
  [ -z "$(ls -A "$CASE_DIR/cwd")" ] || fail "lib.sh wrote in the current directory: $(ls -A "$CASE_DIR/cwd")"
  [ ! -s "$CASE_DIR/probe.out" ] || fail "lib.sh went on: $(cat "$CASE_DIR/probe.out")"

  TMPDIR=$parent "$unit_tests" --gtest_filter="$host_tests" >"$CASE_DIR/unit.out" 2>&1
  rc=$?
  expect_rc 1
  grep -qF "cannot make a scratch directory in $parent (TMPDIR)" "$CASE_DIR/unit.out" ||
    fail "unit tests gave no clear message: $(tail -5 "$CASE_DIR/unit.out")"
done

# A directory without write permission stops an ordinary user; root may
# still write there, and then the scratch directory must land inside it.
new_case read_only
mkdir "$CASE_DIR/read-only"
chmod 555 "$CASE_DIR/read-only"
probe_lib "$CASE_DIR/read-only"
if [ -w "$CASE_DIR/read-only" ]; then
  expect_rc 0
  case $(head -1 "$CASE_DIR/probe.out") in
  "$CASE_DIR/read-only/talmark-test."*) ;;
  *) fail "scratch directory outside TMPDIR: $(cat "$CASE_DIR/probe.out")" ;;
  esac
else
  expect_rc 1
  grep -qF "cannot make a scratch directory in $CASE_DIR/read-only (TMPDIR)" "$CASE_DIR/probe.err" ||
    fail "lib.sh gave no clear message: $(cat "$CASE_DIR/probe.err")"
  TMPDIR=$CASE_DIR/read-only "$unit_tests" --gtest_filter="$host_tests" >"$CASE_DIR/unit.out" 2>&1
  rc=$?
  expect_rc 1
fi
chmod 755 "$CASE_DIR/read-only"

# A usable TMPDIR, also given relative to the current directory: the
# scratch directories are made there, as absolute paths, and removed at the
# end.
new_case usable
mkdir -p cwd/tmp
probe_lib tmp
expect_rc 0
case $(head -1 "$CASE_DIR/probe.out") in
"$CASE_DIR/cwd/tmp/talmark-test."*) ;;
*) fail "scratch directory not under the relative TMPDIR: $(cat "$CASE_DIR/probe.out")" ;;
esac
[ -z "$(ls -A cwd/tmp)" ] || fail "lib.sh left its scratch directory: $(ls -A cwd/tmp)"
(cd cwd && TMPDIR=tmp "$unit_tests" --gtest_filter="$host_tests" >"$CASE_DIR/unit.out" 2>&1)
rc=$?
expect_rc 0
[ -z "$(ls -A cwd/tmp)" ] || fail "unit tests left scratch directories: $(ls -A cwd/tmp)"

finish
