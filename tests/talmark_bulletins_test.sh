#!/bin/bash
# A whole Talmark run on a small log that holds both the export and the
# import tables: the three bulletins it writes, byte for byte.
source "$(dirname "$0")/lib.sh"
FIXTURE="$TESTS_DIR/talmark_bulletins"

setup() {
  new_case "$1"
  cp "$FIXTURE/talmark.cfg" TALMARK.CFG
  cp "$FIXTURE/fen.log" FEN.LOG
}

setup all_three_bulletins
at "1995-12-21 22:15:00" "$TALMARK_BIN" ./TALMARK.CFG
expect_rc 0
expect_file BLT1.TXT "$FIXTURE/expected_export.txt"
expect_file BLT2.TXT "$FIXTURE/expected_import.txt"
expect_file BLT3.TXT "$FIXTURE/expected_last.txt"
expect_file FEN.LOG "$FIXTURE/fen.log"

# The next morning nothing came in yet: the last transfer bulletin keeps
# telling of the day mail last arrived.
setup nothing_imported_today
cp "$FIXTURE/expected_last.txt" BLT3.TXT
at "1995-12-22 08:00:00" "$TALMARK_BIN" ./TALMARK.CFG
expect_rc 0
expect_file BLT3.TXT "$FIXTURE/expected_last.txt"
expect_output_has "no BLT3 this run!"
dos_lines \
  "==================================(My BBS)==================================" \
  "        Intelec Network Mail Import Status: Friday, 12-22-95, 08:00a" \
  "============================================================================" \
  " Conference             Today  Total    Conference             Today  Total" \
  "----------------------------------------------------------------------------" \
  " Hardware............... ....    310    SYSOPS................. ....     57" \
  " OS2.................... ....     12    Windows................ ....  4,410" \
  " Programming............ ....  1,234    " \
  "============================================================================" \
  "      Total Messages 12-01-95 through 12-21-95 in 5 conferences: 6,023" \
  "=====(Talmark v2-A)=========================================================" \
  >expected_import.txt
expect_file BLT2.TXT expected_import.txt

# A log without message tables: both bulletins in their empty form and
# an orderly stop.
setup no_conferences
{ transfer_line import 12-21-95 21:00; dos_lines "nothing moved"; } >FEN.LOG
at "1995-12-21 22:15:00" "$TALMARK_BIN" ./TALMARK.CFG
expect_rc 1
for direction in Export Import; do
  dos_lines \
    "           ========================(My BBS)========================" \
    "            Intelec Network Mail $direction Status: Thursday, 12-21-95" \
    "           --------------------------------------------------------" \
    "                 ......... No $direction Entries Found! ........." \
    "           =(Talmark v2-A)=========================================" >"expected_$direction.txt"
done
expect_file BLT1.TXT expected_Export.txt
expect_file BLT2.TXT expected_Import.txt
expect_absent BLT3.TXT
expect_output_has "Conference count was zero"

finish
