#!/bin/bash
# talmark --show: bulletins drawn on a real terminal (a tmux pane, its
# colours read back with capture-pane -e), as plain text through a pipe,
# and hostile files that must leave the terminal as it was.
source "$(dirname "$0")/lib.sh"
FIXTURE="$TESTS_DIR/talmark_bulletins"
ESC=$'\e'

# export_bulletin FORMAT: the export bulletin talmark writes in FORMAT for
# the fixture's log, as FORMAT.TXT in the case directory.
export_bulletin() {
  mkdir -p "make-$1"
  sed "9s/.*/$1/" "$FIXTURE/talmark.cfg" >"make-$1/TALMARK.CFG"
  cp "$FIXTURE/fen.log" "make-$1/FEN.LOG"
  (cd "make-$1" && TALMARK=$PWD faketime -f "@1995-12-21 22:15:00" "$TALMARK_BIN" ./TALMARK.CFG >/dev/null)
  cp "make-$1/BLT1.TXT" "$1.TXT"
}

# repeat TEXT COUNT
repeat() {
  local i
  for ((i = 0; i < $2; i++)); do printf '%s' "$1"; done
}

# pane_row N: row N of the pane with its colours.
pane_row() { sed -n "$1p" pane_colours.txt; }

# expect_row N TEXT: row N of the pane with its colours is TEXT.
expect_row() {
  local row
  row=$(pane_row "$1")
  [ "$row" = "$2" ] || fail "row $1 is $(printf '%q' "$row"), expected $(printf '%q' "$2")"
}

# shown_on_terminal FILE [SETTING...]: talmark --show FILE in a tmux pane
# below a first row "before" and with the pane's title set to "kept".
shown_on_terminal() {
  local file=$1
  shift
  terminal_start show "$@" -- "printf '${ESC}]2;kept${ESC}\\\\'; echo before; '$TALMARK_BIN' --show '$file'"
  terminal_finish
}

# The PCB bulletin: the @X colours as the bright SGR colours, the rules as
# box characters, the same text as through a pipe.
new_case pcb_on_a_terminal
export_bulletin PCB
shown_on_terminal PCB.TXT
expect_rc 0
d=$(repeat ═ 34)
expect_row 1 "before"
expect_row 2 "${ESC}[92m${ESC}[40m$d(${ESC}[91mMy BBS${ESC}[92m)$d"
expect_row 3 "${ESC}[97m       Intelec Network Mail Export Status: ${ESC}[96mThursday, ${ESC}[93m12-21-95${ESC}[97m, ${ESC}[96m10:15p"
expect_row 6 "${ESC}[92m$(repeat ─ 76)"
"$TALMARK_BIN" --show PCB.TXT >piped.txt
(echo before && cat piped.txt) | diff - <(sed '/^$/d' pane.txt) >/dev/null ||
  fail "the pane's text differs from the piped text"
[ "$(cat title.txt)" = kept ] || fail "title changed to $(cat title.txt)"

new_case ansi_on_a_terminal
export_bulletin ANSI
shown_on_terminal ANSI.TXT
expect_rc 0
d=$(repeat = 34)
expect_row 2 "${ESC}[92m${ESC}[40m$d(${ESC}[91mMy BBS${ESC}[92m)$d"
expect_row 3 "${ESC}[97m       Intelec Network Mail Export Status: ${ESC}[96mThursday, ${ESC}[93m12-21-95${ESC}[97m, ${ESC}[96m10:15p"
expect_row 5 "${ESC}[95m Conference             Today  Total    Conference             Today  Total"

# Plain text in the terminal's default grey, given explicitly, so a light
# theme shows the same picture.
new_case ascii_on_a_terminal
export_bulletin ASCII
shown_on_terminal ASCII.TXT
expect_rc 0
expect_row 2 "${ESC}[37m${ESC}[40m$(repeat = 34)(My BBS)$(repeat = 34)"

new_case no_color_on_a_terminal
export_bulletin PCB
shown_on_terminal PCB.TXT NO_COLOR=1
expect_rc 0
no_escape_bytes pane_colours.txt
expect_row 2 "$(repeat ═ 34)(My BBS)$(repeat ═ 34)"

# Sequences that would set the title, clear the screen, move the cursor,
# query the terminal (its answer would be typed into the pane), switch the
# character set or the screen, reset the terminal or ring the bell.
new_case hostile_file_on_a_terminal
{
  printf 'A\e]2;Owned\aB\e]0;Owned\e\\C\e[2JD\e[HE\e[5;5HF\e[6nG\e[cH\r\n'
  printf 'I\e(0qJ\e[?1049hK\e[?25lL\ecM\aN\e[3AO\eP+q544e\e\\P\r\n'
  printf '\e[31mred\e[1K\e[99X\e]8;;http://x/\alink\e]8;;\a\r\n'
} >HOSTILE.TXT
shown_on_terminal HOSTILE.TXT
expect_rc 0
[ "$(cat title.txt)" = kept ] || fail "title changed to $(cat title.txt)"
[ "$(cat cursor.txt)" = 1 ] || fail "the cursor was hidden"
expect_row 1 "before"
expect_row 2 "${ESC}[37m${ESC}[40mABCDEFGH"
# (tmux gives a colour again only where it changes.)
expect_row 3 "IqJKLMNOP"
expect_row 4 "${ESC}[31mredlink"
[ "$(sed -n '5,$p' pane.txt | tr -d '\n')" = "" ] || fail "the terminal answered or wrote below"

# Through a pipe: plain text, trailing blanks trimmed, the box characters
# in UTF-8 or, in a locale that is not UTF-8, ASCII.
new_case piped_plain_text
export_bulletin PCB
"$TALMARK_BIN" --show PCB.TXT >out.txt 2>err.txt
rc=$?
expect_rc 0
sed 's/@X[0-9A-F][0-9A-F]//g; s/ *\r$//' PCB.TXT | iconv -f CP437 -t UTF-8 >expected.txt
expect_file out.txt expected.txt
expect_bytes err.txt </dev/null
LC_ALL=C "$TALMARK_BIN" --show PCB.TXT >ascii.txt
sed 's/═/=/g; s/─/-/g' expected.txt >expected_ascii.txt
expect_file ascii.txt expected_ascii.txt

# No configuration, no TALMARK, no error file, no banner. An unreadable
# file is named on stderr; the others are still shown; exit 1.
new_case unreadable_files_and_no_file
mkdir home
printf 'one\r\n' >ONE.TXT
printf 'two\r\n' >TWO.TXT
TALMARK=$CASE_DIR/home "$TALMARK_BIN" --show ONE.TXT MISSING.TXT home TWO.TXT >out.txt 2>err.txt
rc=$?
expect_rc 1
printf 'one\ntwo\n' | expect_bytes out.txt
# Standard error names the host path it looked at, as written.
printf '%s\n' "talmark: $CASE_DIR/MISSING.TXT: No such file or directory" \
  "talmark: $CASE_DIR/home: Is a directory" | expect_bytes err.txt
# Without TALMARK the home directory is the program's: a copy of its own.
mkdir bin
cp "$TALMARK_BIN" bin/talmark
for view in --show --html; do
  env -u TALMARK bin/talmark $view >out.txt 2>err.txt
  rc=$?
  expect_rc 1
  expect_bytes out.txt </dev/null
  echo "Usage: talmark $view FILE..." | expect_bytes err.txt
  env -u TALMARK bin/talmark $view MISSING.TXT >/dev/null 2>&1
done
[ "$(ls -A home bin)" = "$(printf 'bin:\ntalmark\n\nhome:')" ] || fail "files written: $(ls -A home bin)"
expect_absent TALMARK.ERR

finish
