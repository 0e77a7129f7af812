#!/bin/bash
# An installed copy run by an ordinary user, who cannot write the program's
# directory: with TALMARK naming a writable directory the entry lands
# there; without it, standard error names the problem and the error file
# that could not be written, and the exit code is that of the problem. As
# root the copy goes into a root-owned prefix and runs as nobody; as an
# ordinary user the prefix is made read-only.
source "$(dirname "$0")/lib.sh"

WHEN="1995-12-21 22:15:00"
SEP='***************************************************************'

new_case installed
prefix="$CASE_DIR/prefix"
cmake --install "${BUILD_DIR:?set by ctest}" --prefix "$prefix" >install.txt 2>&1 ||
  fail "cmake --install failed"
work="$CASE_DIR/work"
mkdir "$work"
if [ "$(id -u)" -eq 0 ]; then
  chmod a+rx "$SCRATCH"
  chown -R nobody:nogroup "$work"
  as_user() { setpriv --reuid=nobody --regid=nogroup --clear-groups "$@"; }
else
  chmod -R a-w "$prefix"
  # The scratch directory must still go at the end.
  trap 'chmod -R u+w "$prefix"; rm -rf "$SCRATCH"' EXIT
  as_user() { "$@"; }
fi
as_user test -x "$prefix/bin/talmark" ||
  fail "the user cannot reach $prefix/bin (is TMPDIR open to others?)"
as_user test -w "$prefix/bin" && fail "the user can write $prefix/bin"
bin_dir=$(cd "$prefix/bin" && pwd -P)
work=$(cd "$work" && pwd -P)

# run_as_user COMMAND...: runs COMMAND in $work as the user at $WHEN,
# stdout to out.txt, stderr to err.txt (both in the case directory).
run_as_user() {
  (cd "$work" && as_user faketime -f "@$WHEN" "$@") >out.txt 2>err.txt
  rc=$?
}

# expect_stderr LINE...: err.txt holds exactly these lines.
expect_stderr() {
  printf '%s\n' "$@" >expected-stderr.txt
  if ! cmp -s err.txt expected-stderr.txt; then
    fail "standard error differs"
    diff expected-stderr.txt err.txt | sed 's/^/  | /' >&2
  fi
}

dos_lines "My BBS" "not used" "Intelec" "$work/missing.log" "$work/blt1.txt" "$work/missing.log" \
  "$work/blt2.txt" "$work/blt3.txt" "ASCII" "BRIGHT" >"$work/talmark.cfg"
chmod a+r "$work/talmark.cfg"
# Standard error names the host file as written.
shown_log="$work/missing.log"
# The entry keeps the configured text, upper-cased and cut to its 79 characters.
entry_log="$work/missing.log"
entry_log=${entry_log^^}

# With TALMARK: the configuration is found there by its bare name, and the
# entry lands beside it.
current_case=with_talmark
run_as_user env TALMARK="$work" "$prefix/bin/talmark" talmark.cfg
expect_rc 1
expect_stderr "talmark: Unable to locate $shown_log"
printf '%s\r\n' "$SEP" "Error on: 12-21-95 - 10:15p" "Intelec" "Unable to locate ${entry_log:0:62}" \
  "Command Line: TALMARK TALMARK.CFG" "Vital! Check contents of TALMARK.CFG for valid entries!" \
  "$SEP" | expect_bytes "$work/TALMARK.ERR"
expect_absent "$prefix/bin/TALMARK.ERR"

# Without it: the program's own directory, which the user cannot write.
current_case=without_talmark
rm -f "$work/TALMARK.ERR"
run_as_user env -u TALMARK "$prefix/bin/talmark" "$work/talmark.cfg"
expect_rc 1
expect_stderr "talmark: Unable to locate $shown_log" \
  "talmark: cannot write the error file $bin_dir/TALMARK.ERR: Permission denied"
expect_absent "$prefix/bin/TALMARK.ERR"
expect_absent "$work/TALMARK.ERR"
grep -qF "Unable to locate" out.txt || fail "the transcript lacks the stop"
if grep -qE '^talmark: ' out.txt; then fail "standard output holds a diagnostic"; fi

# A run-time error keeps its own exit code when the error file cannot be
# written either.
current_case=run_time_error_without_talmark
import_run -t 21:05 12-19-95 General 38 >"$work/fenpost.log"
dos_lines "My BBS" "not used" "Intelec" "$work/fenpost.log" "/dev/full" "$work/fenpost.log" \
  "$work/blt2.txt" "$work/blt3.txt" "ASCII" "BRIGHT" >"$work/full.cfg"
chmod a+r "$work/fenpost.log" "$work/full.cfg"
run_as_user env -u TALMARK "$prefix/bin/talmark" "$work/full.cfg"
expect_rc 101
expect_stderr "talmark: /dev/full: No space left on device (error 101)" \
  "talmark: cannot write the error file $bin_dir/TALMARK.ERR: Permission denied"
expect_absent "$prefix/bin/TALMARK.ERR"

# Prunelog writes its error file in the current directory: one the user
# cannot write gives the same extra line and the same exit code.
current_case=prunelog_unwritable_directory
(cd "$prefix/bin" && as_user "$prefix/bin/prunelog" missing.log) >out.txt 2>err.txt
rc=$?
expect_rc 1
expect_stderr "prunelog: Command line error: $bin_dir/missing.log: No such file or directory" \
  "prunelog: cannot write the error file $bin_dir/PRUNELOG.ERR: Permission denied"

finish
