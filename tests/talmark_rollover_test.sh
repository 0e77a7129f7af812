#!/bin/bash
# Talmark across a month change, run as a sysop runs it: the log cut at the
# first line of the month, the month archive (real zip, listed with unzip),
# the monthly totals bulletin, and archiver failures that must leave the old
# log whole.
source "$(dirname "$0")/lib.sh"

# expect_bytes counts a failure only in this shell, so its input comes
# through a redirection, never from a pipe (a pipe runs it in a subshell).
LONG_LINE="Notice $(printf 'x%.0s' {1..290}) end of a long line"

november_export() { export_run 11-28-95 General 4 SYSOPS 2; export_run 11-30-95 General 6; }
november_import() { import_run 11-28-95 General 38 SYSOPS 11; import_run 11-30-95 General 5 "Ham Radio" 7; }
december_export() {
  export_run 12-01-95 General 3 Windows 5
  dos_lines "$LONG_LINE" ""
  export_run 12-04-95 SYSOPS 1
}
december_import() { import_run 12-01-95 General 20 Programming 4; import_run 12-05-95 SYSOPS 3; }

# new_install EXPORT_LOG IMPORT_LOG: a configuration in ASCII format and a
# copy of the program in home/ (its error file lives beside the program).
new_install() {
  dos_lines "Test BBS" "line 2 is not used" "Intelec" "$1" "BLT1.TXT" "$2" "BLT2.TXT" \
    "BLT3.TXT" "ASCII" "BRIGHT" >talmark.cfg
  mkdir -p home
  cp "$TALMARK_BIN" home/talmark
}

talmark_at() { at "$1" "${@:2}" home/talmark ./talmark.cfg; }

# expect_archive ARCHIVE NAME...: the archive holds exactly these files, in order.
expect_archive() {
  local archive=$1
  shift
  if [ ! -f "$archive" ]; then
    fail "$archive missing"
    return
  fi
  local listed
  listed=$(unzip -Z1 "$archive")
  [ "$listed" = "$(printf '%s\n' "$@")" ] || fail "$archive lists: $(echo $listed)"
  unzip -l "$archive" >/dev/null || fail "unzip -l $archive failed"
}

# expect_archived ARCHIVE NAME EXPECTED_FILE: the archived copy holds the bytes.
expect_archived() {
  unzip -p "$1" "$2" >archived.tmp
  expect_file archived.tmp "$3"
}

# period_line BULLETIN: its next-to-last line without its pad.
period_line() { tail -n 2 "$1" | head -n 1 | tr -d '\r' | sed 's/^ *//'; }

expect_period() {
  local got
  got=$(period_line "$1")
  [ "$got" = "$2" ] || fail "$1 period line: '$got', expected '$2'"
}

# entries_with TEXT: how many lines of the error file are exactly TEXT.
entries_with() { tr -d '\r' <home/TALMARK.ERR 2>/dev/null | grep -cxF -- "$1"; }

printf -v TOT_HEADER '%s\r\n' "$(printf '=%.0s' {1..34})(Test BBS)$(printf '=%.0s' {1..35})" \
  "                    Intelec Monthly Export and Import Totals" "$(printf -- '-%.0s' {1..79})"
printf -v TOT_NOVEMBER '%s\r\n' \
  "Export: Total Messages 11-28-95 through 11-30-95 in 2 conferences: 12" \
  "Import: Total Messages 11-28-95 through 11-30-95 in 3 conferences: 61" ""
printf -v TOT_DECEMBER '%s\r\n' \
  "Export: Total Messages 12-01-95 through 12-04-95 in 3 conferences: 9" \
  "Import: Total Messages 12-01-95 through 12-05-95 in 5 conferences: 27" ""

# Two logs in a directory given with a DOS separator, two month changes.
new_case two_logs_two_months
new_install 'MAIL\EXPORT.LOG' 'MAIL\IMPORT.LOG'
mkdir MAIL
november_export >MAIL/EXPORT.LOG
november_import >MAIL/IMPORT.LOG
talmark_at "1995-11-30 22:00:00"
expect_rc 0
{ november_export; december_export; } >MAIL/EXPORT.LOG
{ november_import; december_import; } >MAIL/IMPORT.LOG
cp MAIL/EXPORT.LOG old-export.log
cp MAIL/IMPORT.LOG old-import.log
printf 'left over by an interrupted run %0500d\r\n' 0 >'MAIL/MAIL.$$$'
talmark_at "1995-12-05 22:00:00"
expect_rc 0
expect_bytes MAIL/EXPORT.LOG < <(december_export)
expect_bytes MAIL/IMPORT.LOG < <(december_import)
expect_absent 'MAIL/MAIL.$$$'
# The import pass follows an export pass that added conferences: only its
# log is archived, and its counts are the new month's alone.
expect_archive MAIL/TM120595.ZIP EXPORT.LOG BLT1.TXT BLT2.TXT BLT3.TXT IMPORT.LOG
expect_archived MAIL/TM120595.ZIP EXPORT.LOG old-export.log
expect_archived MAIL/TM120595.ZIP IMPORT.LOG old-import.log
expect_bytes INTELEC.TOT < <(printf '%s%s' "$TOT_HEADER" "$TOT_NOVEMBER")
expect_period BLT1.TXT "Total Messages 12-01-95 through 12-04-95 in 3 conferences: 9"
expect_period BLT2.TXT "Total Messages 12-01-95 through 12-05-95 in 5 conferences: 27"
expect_absent home/TALMARK.ERR
{ december_export; export_run 01-02-96 General 2; } >MAIL/EXPORT.LOG
{ december_import; import_run 01-02-96 General 1; } >MAIL/IMPORT.LOG
talmark_at "1996-01-03 22:00:00"
expect_rc 0
expect_bytes MAIL/EXPORT.LOG < <(export_run 01-02-96 General 2)
expect_bytes MAIL/IMPORT.LOG < <(import_run 01-02-96 General 1)
expect_archive MAIL/TM010396.ZIP EXPORT.LOG BLT1.TXT BLT2.TXT BLT3.TXT IMPORT.LOG
expect_bytes INTELEC.TOT < <(printf '%s%s%s' "$TOT_HEADER" "$TOT_NOVEMBER" "$TOT_DECEMBER")

# One file for both logs: the export pass cuts it, the import pass finds no
# month change in what is left.
new_case one_file_for_both_logs
new_install FENPOST.LOG FENPOST.LOG
{ november_export; november_import; } >FENPOST.LOG
talmark_at "1995-11-30 22:00:00"
expect_rc 0
{ november_export; november_import; december_export; december_import; } >FENPOST.LOG
cp FENPOST.LOG old.log
talmark_at "1995-12-05 22:00:00"
expect_rc 0
expect_bytes FENPOST.LOG < <({ december_export; december_import; })
expect_archive TM120595.ZIP FENPOST.LOG BLT1.TXT BLT2.TXT BLT3.TXT
expect_archived TM120595.ZIP FENPOST.LOG old.log
# A new archive has the mode of any new file (zip would make it 0600).
[ "$(stat -c %a TM120595.ZIP)" = "$(printf '%o' $((0666 & ~0$(umask))))" ] ||
  fail "TM120595.ZIP has mode $(stat -c %a TM120595.ZIP)"
expect_bytes INTELEC.TOT < <(printf '%s%s' "$TOT_HEADER" "$TOT_NOVEMBER")
expect_absent 'MAIL.$$$'

# The month's first line is the export log's last line; the logs are named
# without a directory, so everything is made in the current directory.
new_case triggering_line_is_the_last_line
new_install EXPORT.LOG IMPORT.LOG
november_export >EXPORT.LOG
november_import >IMPORT.LOG
talmark_at "1995-11-30 22:00:00"
{ november_export; transfer_line export 12-01-95 21:05; } >EXPORT.LOG
talmark_at "1995-12-05 22:00:00"
expect_rc 0
expect_bytes EXPORT.LOG < <(transfer_line export 12-01-95 21:05)
expect_bytes IMPORT.LOG < <(november_import)
expect_archive TM120595.ZIP EXPORT.LOG BLT1.TXT BLT2.TXT BLT3.TXT
expect_absent 'MAIL.$$$'

# An archiver that fails, is killed or is missing: the month change waits.
# The run stops (exit 1) at the export log with one entry, both logs and the
# bulletins stay as they were, nothing is archived or entered and no
# temporary is left; the next day's run with a working zip makes the whole
# month change, with November's entry alone.
mkdir -p "$SCRATCH/failing-zip" "$SCRATCH/killed-zip" "$SCRATCH/no-zip"
printf '#!/bin/sh\nexit 12\n' >"$SCRATCH/failing-zip/zip"
printf '#!/bin/sh\nkill -KILL $$\n' >"$SCRATCH/killed-zip/zip"
chmod +x "$SCRATCH/failing-zip/zip" "$SCRATCH/killed-zip/zip"
for archiver in failing killed missing; do
  new_case "archiver_$archiver"
  case $archiver in
    failing) search_path="$SCRATCH/failing-zip:$PATH" ;;
    killed) search_path="$SCRATCH/killed-zip:$PATH" ;;
    missing) search_path="$SCRATCH/no-zip" ;;
  esac
  new_install EXPORT.LOG IMPORT.LOG
  november_export >EXPORT.LOG
  november_import >IMPORT.LOG
  talmark_at "1995-11-30 22:00:00"
  { november_export; december_export; } >EXPORT.LOG
  { november_import; december_import; } >IMPORT.LOG
  cp EXPORT.LOG old-export.log
  cp IMPORT.LOG old-import.log
  for bulletin in BLT1.TXT BLT2.TXT BLT3.TXT; do cp "$bulletin" "old-$bulletin"; done
  talmark_at "1995-12-05 22:00:00" env PATH="$search_path"
  expect_rc 1
  expect_file EXPORT.LOG old-export.log
  expect_file IMPORT.LOG old-import.log
  for bulletin in BLT1.TXT BLT2.TXT BLT3.TXT; do expect_file "$bulletin" "old-$bulletin"; done
  expect_absent TM120595.ZIP
  expect_absent INTELEC.TOT
  leftovers=$(find . -name '*$$$*')
  [ -z "$leftovers" ] || fail "temporaries left: $leftovers"
  [ "$(entries_with "Unable to perform archive procedure on EXPORT.LOG")" = 1 ] ||
    fail "no single error entry for EXPORT.LOG"
  [ "$(entries_with "Unable to perform archive procedure on IMPORT.LOG")" = 0 ] ||
    fail "an entry for IMPORT.LOG"
  grep -q 'the month change waits for the next run$' out.txt ||
    fail "stderr does not say the month change waits: $(cat out.txt)"
  talmark_at "1995-12-06 22:00:00"
  expect_rc 0
  expect_bytes EXPORT.LOG < <(december_export)
  expect_archive TM120695.ZIP EXPORT.LOG BLT1.TXT BLT2.TXT BLT3.TXT IMPORT.LOG
  expect_bytes INTELEC.TOT < <(printf '%s%s' "$TOT_HEADER" "$TOT_NOVEMBER")
done

finish
