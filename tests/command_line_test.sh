#!/bin/bash
# What a sysop meets in the first hour, one row each: options the programs
# do not know (refused with one stderr line, exit 1, no screen, no error
# file; "--" ends the options), files created in the case the
# configuration writes while existing ones match in any case, a short
# configuration, and prunelog started in a system directory, which keeps
# no error file there. Standard error names the host file as written.
source "$(dirname "$0")/lib.sh"

"$GENERATE_LOG_BIN" 1 4 12-21-95 "$SCRATCH/fen.log" >/dev/null
# The log's day, for the rows that write the last transfer bulletin.
export WHEN="1995-12-21 22:15:00"

# The inputs of the rows: a log of today, and configurations.
with_log() { cp "$SCRATCH/fen.log" fen.log; }
mixed_case() {
  with_log
  : >EXPORT.BUL
  dos_lines "My BBS" "" "Intelec" fen.log blt1.txt fen.log Export.Bul Blt3.Txt ASCII BRIGHT >talmark.cfg
}
short_config() { dos_lines "My BBS" "" "Intelec" fen.log >short.cfg; }
nine_lines() {
  with_log
  dos_lines "My BBS" "" "Intelec" fen.log b1 fen.log b2 b3 ASCII >nine.cfg
}

# name | inputs | command, run in the case directory with TALMARK naming it
# | exit code | the stderr line ($HERE the case directory; "" none) |
# "screen" when stdout may hold one | the files the run leaves besides its
# inputs
rows=(
  "talmark_unknown|:|\$TALMARK_BIN --bogus x.cfg|1|talmark: unknown option '--bogus'; see 'talmark --help'||"
  "talmark_dash|:|\$TALMARK_BIN -|1|talmark: unknown option '-'; see 'talmark --help'||"
  "prunelog_unknown|with_log|\$PRUNELOG_BIN -V fen.log|1|prunelog: unknown option '-V'; see 'prunelog --help'||"
  "prunelog_dash|:|\$PRUNELOG_BIN -|1|prunelog: unknown option '-'; see 'prunelog --help'||"
  "talmark_end_of_options|:|\$TALMARK_BIN -- -x.cfg|1|talmark: Command line/configuration option error: \$HERE/-x.cfg: No such file or directory|screen|TALMARK.ERR"
  "prunelog_end_of_options|:|\$PRUNELOG_BIN -- -X.log|1|prunelog: Command line error: \$HERE/-X.log: No such file or directory|screen|PRUNELOG.ERR"
  "names_as_written|mixed_case|faketime -f @\"\$WHEN\" \$TALMARK_BIN talmark.cfg|0||screen|Blt3.Txt blt1.txt"
  "short_configuration|short_config|\$TALMARK_BIN short.cfg|1|talmark: Command line/configuration option error: \$HERE/short.cfg: line 9 is not PCB, PCB2, ANSI, ANSI2, ASCII or ASCII2 (the file has 4 of the 10 lines)|screen|TALMARK.ERR"
  "nine_lines|nine_lines|faketime -f @\"\$WHEN\" \$TALMARK_BIN nine.cfg|0||screen|b1 b2 b3"
  "prunelog_in_root|:|cd / && \$PRUNELOG_BIN \$HERE/None.log|1|prunelog: Command line error: \$HERE/None.log: No such file or directory|screen|"
)
root_error_file_before=$([ -e /PRUNELOG.ERR ] && echo yes)
for row in "${rows[@]}"; do
  IFS='|' read -r name inputs command code diagnostic screen made <<<"$row"
  new_case "$name"
  HERE=$(pwd -P)
  export HERE
  $inputs
  before=$(ls -A)
  TALMARK=$HERE bash -c "$command" >out.txt 2>err.txt
  rc=$?
  expect_rc "$code"
  diagnostic=${diagnostic//\$HERE/$HERE}
  if [ -n "$diagnostic" ]; then echo "$diagnostic" >expected-err.txt; else : >expected-err.txt; fi
  if ! cmp -s err.txt expected-err.txt; then
    fail "standard error differs"
    diff expected-err.txt err.txt | sed 's/^/  | /' >&2
  fi
  [ -n "$screen" ] || [ ! -s out.txt ] || fail "a screen was drawn: $(head -3 out.txt)"
  left=$(comm -13 <(echo "$before" | LC_ALL=C sort) <(ls -A | grep -vx 'out.txt\|err.txt\|expected-err.txt' | LC_ALL=C sort) | xargs)
  [ "$left" = "$made" ] || fail "files left: '$left', expected '$made'"
done
# The existing EXPORT.BUL took the import bulletin: no second file beside it.
current_case=names_as_written
grep -qF "Import Status" "$SCRATCH/names_as_written/EXPORT.BUL" || fail "EXPORT.BUL not rewritten"
grep -qxF "   All finished with BLT1, EXPORT and BLT3" "$SCRATCH/names_as_written/out.txt" ||
  fail "the screen does not show the names in upper case"
current_case=prunelog_in_root
if [ -z "$root_error_file_before" ] && [ -e /PRUNELOG.ERR ]; then
  fail "/PRUNELOG.ERR written"
  rm -f /PRUNELOG.ERR
fi

finish
