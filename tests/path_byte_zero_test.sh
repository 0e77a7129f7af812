#!/bin/bash
# A configuration path holding a byte 0 names no file: the system would read
# it only up to the byte 0, and the run would read or create another file
# than the one written. Each of the five path lines in turn: the entry of a
# path that does not open, exit 1, and no file made that was not made
# before.
source "$(dirname "$0")/lib.sh"

GENERATOR=$(dirname "$PRUNELOG_BIN")/../bench/generate_log
[ -x "$GENERATOR" ] || { echo "generate_log not built next to prunelog" >&2; exit 1; }
"$GENERATOR" 1 4 12-21-95 "$SCRATCH/fen.log" >/dev/null
SEPARATOR="***************************************************************"

# config LINE_NUMBER: TALMARK.CFG with a byte 0 and "junk" after that path line.
config() {
  local paths=(MAIL/FEN.LOG BLT1.TXT MAIL/FEN.LOG BLT2.TXT BLT3.TXT) number=4 path
  dos_lines "My BBS" "not used" "Intelec"
  for path in "${paths[@]}"; do
    if [ "$number" = "$1" ]; then printf '%s\0junk\r\n' "$path"; else printf '%s\r\n' "$path"; fi
    number=$((number + 1))
  done
  dos_lines ASCII BRIGHT
}

# line, message before the byte 0, the files the run leaves beside the
# configuration and the log
cases=(
  "4|Unable to locate MAIL/FEN.LOG|BLT1.TXT BLT2.TXT"
  "5|Unable to open BLT1.TXT|"
  "6|Unable to locate MAIL/FEN.LOG|BLT1.TXT BLT2.TXT"
  "7|Unable to open BLT2.TXT|BLT1.TXT"
  "8|Error opening BLT3.TXT|BLT1.TXT BLT2.TXT"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r line message made <<<"$entry"
  new_case "talmark_line_$line"
  mkdir MAIL home
  cp "$TALMARK_BIN" home/talmark
  cp "$SCRATCH/fen.log" MAIL/FEN.LOG
  config "$line" >TALMARK.CFG
  at "1995-12-21 22:15:00" home/talmark ./TALMARK.CFG
  expect_rc 1
  expect_file MAIL/FEN.LOG "$SCRATCH/fen.log"
  {
    printf '%s\r\nError on: 12-21-95 - 10:15p\r\nIntelec\r\n' "$SEPARATOR"
    printf '%s\0JUNK\r\n' "$message"
    printf 'Command Line: TALMARK ./TALMARK.CFG\r\n'
    printf 'Vital! Check contents of ./TALMARK.CFG for valid entries!\r\n%s\r\n' "$SEPARATOR"
  } >expected.err
  expect_file home/TALMARK.ERR expected.err
  # Standard error shows the byte 0 and says that it is why.
  expect_output_has "talmark: $message^@JUNK"
  expect_output_has "the name holds a byte 0"
  expected_files=$(for file in MAIL/FEN.LOG TALMARK.CFG expected.err home/TALMARK.ERR \
    home/talmark out.txt $made; do echo "./$file"; done | sort)
  actual_files=$(find . -mindepth 1 ! -type d | sort)
  [ "$actual_files" = "$expected_files" ] || fail "files made: $(echo $actual_files)"
  [ -z "$(find . -mindepth 1 -type d ! -name MAIL ! -name home)" ] || fail "a directory was made"
done

finish
