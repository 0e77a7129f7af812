#!/bin/bash
# A configuration path that names no file: one holding a byte 0 (the system
# would read it only up to the byte 0, and the run would read or create
# another file than the one written), and an empty one (it would stand for
# the current directory: the bulletin's temporary file was made there and
# the rename to "" ended the run with error 2). Each of the five path lines
# in turn: the entry of a path that does not open, exit 1, and no file made
# that was not made before.
source "$(dirname "$0")/lib.sh"

"$GENERATE_LOG_BIN" 1 4 12-21-95 "$SCRATCH/fen.log" >/dev/null
SEPARATOR="***************************************************************"

# config LINE_NUMBER KIND: TALMARK.CFG with that path line followed by a
# byte 0 and "junk" (KIND zero) or empty (KIND empty).
config() {
  local paths=(MAIL/FEN.LOG BLT1.TXT MAIL/FEN.LOG BLT2.TXT BLT3.TXT) number=4 path
  dos_lines "My BBS" "not used" "Intelec"
  for path in "${paths[@]}"; do
    if [ "$number" != "$1" ]; then
      printf '%s\r\n' "$path"
    elif [ "$2" = zero ]; then
      printf '%s\0junk\r\n' "$path"
    else
      printf '\r\n'
    fi
    number=$((number + 1))
  done
  dos_lines ASCII BRIGHT
}

# line, kind, the entry's message (before the byte 0), the stderr line (the
# name as written), the files the run leaves beside the configuration and
# the log
cases=(
  "4|zero|Unable to locate MAIL/FEN.LOG|Unable to locate MAIL/FEN.LOG^@junk (the name holds a byte 0)|BLT1.TXT BLT2.TXT"
  "5|zero|Unable to open BLT1.TXT|Unable to open BLT1.TXT^@junk: the name holds a byte 0|"
  "6|zero|Unable to locate MAIL/FEN.LOG|Unable to locate MAIL/FEN.LOG^@junk (the name holds a byte 0)|BLT1.TXT BLT2.TXT"
  "7|zero|Unable to open BLT2.TXT|Unable to open BLT2.TXT^@junk: the name holds a byte 0|BLT1.TXT"
  "8|zero|Error opening BLT3.TXT|Error opening BLT3.TXT^@junk: the name holds a byte 0|BLT1.TXT BLT2.TXT"
  "5|empty|Unable to open |Unable to open \"\": the name is empty|"
  "7|empty|Unable to open |Unable to open \"\": the name is empty|BLT1.TXT"
  "8|empty|Error opening |Error opening \"\": the name is empty|BLT1.TXT BLT2.TXT"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r line kind message diagnostic made <<<"$entry"
  new_case "talmark_line_${line}_$kind"
  mkdir MAIL home
  cp "$TALMARK_BIN" home/talmark
  cp "$SCRATCH/fen.log" MAIL/FEN.LOG
  config "$line" "$kind" >TALMARK.CFG
  at "1995-12-21 22:15:00" home/talmark ./TALMARK.CFG
  expect_rc 1
  expect_file MAIL/FEN.LOG "$SCRATCH/fen.log"
  {
    printf '%s\r\nError on: 12-21-95 - 10:15p\r\nIntelec\r\n' "$SEPARATOR"
    if [ "$kind" = zero ]; then printf '%s\0JUNK\r\n' "$message"; else printf '%s\r\n' "$message"; fi
    printf 'Command Line: TALMARK ./TALMARK.CFG\r\n'
    printf 'Vital! Check contents of ./TALMARK.CFG for valid entries!\r\n%s\r\n' "$SEPARATOR"
  } >expected.err
  expect_file home/TALMARK.ERR expected.err
  # Standard error shows the name as written and says why it names no file.
  expect_output_has "talmark: $diagnostic"
  expected_files=$(for file in MAIL/FEN.LOG TALMARK.CFG expected.err home/TALMARK.ERR \
    home/talmark out.txt $made; do echo "./$file"; done | sort)
  actual_files=$(find . -mindepth 1 ! -type d | sort)
  [ "$actual_files" = "$expected_files" ] || fail "files made: $(echo $actual_files)"
  [ -z "$(find . -mindepth 1 -type d ! -name MAIL ! -name home)" ] || fail "a directory was made"
done

finish
