#!/bin/bash
# Both programs at home on Linux: text files with LF line ends, --help and
# --version, the TALMARK variable, box characters under a locale that is not
# UTF-8 (transcript and terminal), and "Configuring!" on a real terminal
# while the configuration comes slowly through a named pipe.
source "$(dirname "$0")/lib.sh"
shopt -s lastpipe

WHEN="1995-12-21 22:15:00"  # a Thursday, 10:15p
# This test's logs space the export rows' unread High, Low and Active
# columns so.
EXPORT_RANGES="       100        40      60   "

# A log of one export and one import table dated today and one of an
# older day, CR LF after every line.
write_log() {
  local date
  for date in 12-19-95 12-21-95; do
    export_run "$date" General 4
    import_run -t 21:05 "$date" General 38 "Ham Radio" 7
  done >fenpost.log
}

write_config() {
  dos_lines "My BBS" "not used" "Intelec" fenpost.log blt1.txt fenpost.log blt2.txt blt3.txt \
    "${1:-ANSI2}" BRIGHT >talmark.cfg
}

# ---- LF line ends: the configuration and the log read as with CR LF
new_case crlf_reference
cp "$TALMARK_BIN" ./talmark
write_config
write_log
at "$WHEN" ./talmark talmark.cfg
expect_rc 0
at "$WHEN" "$PRUNELOG_BIN" fenpost.log
expect_rc 0
reference=$CASE_DIR

new_case lf_only
cp "$TALMARK_BIN" ./talmark
write_config
write_log
sed -i 's/\r$//' talmark.cfg fenpost.log
LC_ALL=C grep -q $'\r' talmark.cfg fenpost.log && fail "a CR left in the LF files"
at "$WHEN" ./talmark talmark.cfg
expect_rc 0
expect_absent TALMARK.ERR
for bulletin in blt1.txt blt2.txt blt3.txt; do
  expect_file "$bulletin" "$reference/$bulletin"
done
LC_ALL=C grep -q "General" blt2.txt || fail "blt2.txt names no conference"
# Prunelog folds the LF log into the same new log (written with CR LF).
at "$WHEN" "$PRUNELOG_BIN" fenpost.log
expect_rc 0
expect_file fenpost.log "$reference/fenpost.log"
expect_absent PRUNELOG.ERR

# ---- --help, -h and --version: stdout only, exit 0, no error file, no
# escape byte even on a terminal
for program in talmark prunelog; do
  for option in --help -h --version; do
    new_case "info_${program}_${option#--}"
    if [ "$program" = talmark ]; then cp "$TALMARK_BIN" ./prog; else cp "$PRUNELOG_BIN" ./prog; fi
    ./prog "$option" >stdout.txt 2>stderr.txt
    rc=$?
    expect_rc 0
    [ -s stderr.txt ] && fail "$option wrote to stderr: $(cat stderr.txt)"
    if [ "$option" = --version ]; then
      printf '%s 2.0.0\n' "$program" | expect_bytes stdout.txt
    else
      [ "$(head -1 stdout.txt)" = "Usage: $program [--] $([ "$program" = talmark ] && echo CONFIG || echo LOGFILE)" ] ||
        fail "$option: first line $(head -1 stdout.txt)"
      grep -qF -- "--version" stdout.txt || fail "$option: help lacks --version"
      awk 'length > 79 { exit 1 }' stdout.txt || fail "$option: a help line beyond 79 columns"
      if [ "$program" = talmark ]; then
        for word in "  10  text tone" "TALMARK=/srv/bbs" "zip" "TALMARK.ERR in the home directory"; do
          grep -qF -- "$word" stdout.txt || fail "$option: help lacks $word"
        done
      else
        for word in "LOG.\$\$\$" "PRUNELOG.ERR in the current directory"; do
          grep -qF -- "$word" stdout.txt || fail "$option: help lacks $word"
        done
      fi
    fi
    no_escape_bytes stdout.txt
    # On a terminal: not even the cursor query is sent.
    TERM=xterm script -q -e -c "./prog $option" raw.txt >/dev/null </dev/null
    rc=$?
    expect_rc 0
    no_escape_bytes raw.txt
    expect_absent TALMARK.ERR
    expect_absent PRUNELOG.ERR
  done
done

# ---- the TALMARK variable names the home directory, ahead of the
# program's own: the configuration is read there and its entry lands there
new_case talmark_variable
mkdir bin home
cp "$TALMARK_BIN" bin/talmark
dos_lines "BBS" "" "Intelec" missing-in-bin.log b1 missing-in-bin.log b2 b3 ASCII BRIGHT >bin/talmark.cfg
dos_lines "BBS" "" "Intelec" missing-in-home.log b1 missing-in-home.log b2 b3 ASCII BRIGHT \
  >home/talmark.cfg
TALMARK=$CASE_DIR/home at "$WHEN" bin/talmark talmark.cfg
expect_rc 1
expect_output_has "Unable to locate MISSING-IN-HOME.LOG"
grep -qF "Unable to locate MISSING-IN-HOME.LOG" home/TALMARK.ERR 2>/dev/null ||
  fail "the entry is not in the TALMARK directory"
expect_absent bin/TALMARK.ERR
# Without the variable (or with it empty) the program's directory holds both.
for value in unset ""; do
  rm -f bin/TALMARK.ERR
  if [ "$value" = unset ]; then
    env -u TALMARK faketime -f "@$WHEN" bin/talmark talmark.cfg >out.txt 2>&1
  else
    TALMARK="" faketime -f "@$WHEN" bin/talmark talmark.cfg >out.txt 2>&1
  fi
  rc=$?
  expect_rc 1
  grep -qF "Unable to locate MISSING-IN-BIN.LOG" bin/TALMARK.ERR 2>/dev/null ||
    fail "TALMARK $value: the entry is not in the program's directory"
done

# ---- box characters under LANG=C: ASCII in the transcript, code page
# 437 bytes in the bulletins
new_case ascii_transcript
cp "$TALMARK_BIN" ./talmark
write_config ANSI2
write_log
env -u LC_ALL -u LC_CTYPE LANG=C faketime -f "@$WHEN" ./talmark talmark.cfg >out.txt 2>&1
rc=$?
expect_rc 0
printf '%s\n' "" \
  "   All finished with BLT1, BLT2 and BLT3" \
  "+-----------------------+------------------------+" \
  "|  Network Mail Status  |  Fen-Post Version 2-A  |" \
  "+-----------------------+------------------------+" \
  "|  Talmark v2-A - bulletins from your mail logs  |" \
  "+------------------------------------------------+" | expect_bytes out.txt
expect_file blt1.txt "$reference/blt1.txt"
LC_ALL=C grep -q $'\xcd' blt1.txt || fail "blt1.txt lost its code page 437 double rule"

new_case ascii_prunelog_transcript
write_log
env -u LC_ALL -u LC_CTYPE LANG=C faketime -f "@$WHEN" "$PRUNELOG_BIN" fenpost.log >out.txt 2>&1
rc=$?
expect_rc 0
LC_ALL=C grep -q $'[\x80-\xff]' out.txt && fail "a byte beyond ASCII in the transcript"
expect_output_has "+-----------------------------+----------------------+"
expect_output_has "| Network Mail Status CleanUp | Fen-Post Version 1-A |"

# ---- box characters under LANG=C on a real terminal
new_case ascii_terminal
cp "$TALMARK_BIN" ./talmark
write_config ASCII
write_log
terminal_start ascii -u LC_ALL -u LC_CTYPE LANG=C -- \
  "script -q -e -c \"faketime -f '@$WHEN' ./talmark talmark.cfg\" raw.txt"
if terminal_finish; then
  expect_rc 0
  grep -qxF "|  Network Mail Status  |  Fen-Post Version 2-A  |" pane.txt ||
    { fail "pane lacks the ASCII banner"; cat pane.txt >&2; }
  [ "$(sed -n 7p pane.txt)" = "+------------------------------------------------+" ] ||
    fail "banner's last row is not the ASCII frame"
  LC_ALL=C sed '/^Script done on /,$d' raw.txt | LC_ALL=C grep -q $'[\x80-\xff]' &&
    fail "the run sent a byte beyond ASCII"
fi

# ---- "Configuring!" stands on the terminal while the configuration is
# read: here it comes through a named pipe that is written a while later
new_case configuring
cp "$TALMARK_BIN" ./talmark
write_log
mkfifo slow.cfg
terminal_start configuring -- "faketime -f '@$WHEN' ./talmark slow.cfg"
seen=""
for _ in $(seq 100); do
  sleep 0.1
  tmux -L "$terminal_socket" capture-pane -p -e >pane.txt
  if grep -qF "Configuring!" pane.txt; then seen=yes; break; fi
done
[ -n "$seen" ] || fail "\"Configuring!\" never reached the terminal"
# Blinking yellow: SGR 5 and bright yellow (93) in force before the word.
grep -qE $'\x1b\\[[0-9;]*(5;[0-9;]*93|93;[0-9;]*5)[0-9;]*mConfiguring!|\x1b\\[5m\x1b\\[93mConfiguring!|\x1b\\[93m\x1b\\[5mConfiguring!' pane.txt ||
  { fail "\"Configuring!\" is not blinking yellow"; LC_ALL=C od -c pane.txt | head -20 >&2; }
# The configuration goes in at last; bounded, in case nobody reads the pipe.
write_config ASCII
timeout 10 sh -c 'cat talmark.cfg >slow.cfg' || fail "nobody read the named pipe"
if terminal_finish; then
  expect_rc 0
  grep -qxF "   All finished with BLT1, BLT2 and BLT3" pane.txt ||
    { fail "the run after the slow configuration did not finish"; cat pane.txt >&2; }
fi

finish
