#!/bin/bash
# `cmake --install` puts both programs, their gzip'd manual pages and the
# examples in place, and the installed programs run.
source "$(dirname "$0")/lib.sh"
# The home directory is the program's own here, whatever the caller set.
unset TALMARK

new_case install
prefix="$CASE_DIR/prefix"
cmake --install "${BUILD_DIR:?set by ctest}" --prefix "$prefix" >install.txt 2>&1 || fail "cmake --install failed"
for file in bin/talmark bin/prunelog share/man/man1/talmark.1.gz share/man/man1/prunelog.1.gz \
  share/doc/talmark/examples/talmark.cfg share/doc/talmark/examples/talmark.service; do
  [ -f "$prefix/$file" ] || fail "$file not installed"
done
[ -x "$prefix/bin/talmark" ] && [ -x "$prefix/bin/prunelog" ] || fail "programs not executable"
# The pages are well-formed: man renders their NAME sections.
for page in talmark prunelog; do
  MANWIDTH=80 man -l "$prefix/share/man/man1/$page.1.gz" 2>/dev/null | grep -q "^NAME" ||
    fail "$page.1 does not render"
done
# The installed talmark finds its error file beside itself.
at "1995-12-21 22:15:00" "$prefix/bin/talmark"
expect_rc 1
[ -f "$prefix/bin/TALMARK.ERR" ] || fail "TALMARK.ERR not beside the installed program"

finish
