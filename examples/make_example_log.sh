#!/bin/bash
# Writes the example mail log fenpost.log (run from examples/): dated lines
# with export and import message tables, the last two entries dated 12-22-26.
exp_row() { printf '%-7s%-15s%31s%7s%16s\r\n' "$1" "$2" "$(printf '%10s%11s%8s  ' 100 40 60)" "$3" "        0      0"; }
imp_row() { printf '%-7s%-15s%6s%17s\r\n' "$1" "$2" "$3" "        0       0"; }
dated() { printf '  %s  %s  Fen-Post %s\r\n' "$1" "$2" "$3"; }
exp_head() { printf '\r\n Num   Conference         High       Low     Active  MsgsOut  TagsOut   Hub\r\n-----  ----------      ---------  ---------  ------  -------  -------  ------\r\n'; }
imp_head() { printf '\r\n Num   Conference      Msgs   Tagged   HubsNum\r\n-----  -------------  ------  -------  -------\r\n'; }
day() { # date time exports... / imports
  local d=$1 t=$2; shift 2
  dated "$d" "$t" "export to Intelec hub"
  exp_head
  local n=1 total=0
  while [ "$1" != "/" ]; do exp_row "$n" "$1" "$2"; total=$((total+$2)); n=$((n+1)); shift 2; done
  shift
  printf '\r\n Number of Messages Exported : %s\r\nNumber of Messages with Tags : 0\r\n\r\n' "$total"
  dated "$d" "$t" "import from Intelec hub"
  imp_head
  n=1; total=0
  while [ $# -gt 0 ]; do imp_row "$n" "$1" "$2"; total=$((total+$2)); n=$((n+1)); shift 2; done
  printf '\r\nTotal Msgs Processed: %6s\r\n\r\n' "$total"
}
{
day 12-19-26 21:05 General 4 SYSOPS 2 Hardware 1 / General 38 SYSOPS 11 Hardware 26 "Ham Radio" 7 Programming 40
day 12-20-26 21:07 General 6 Windows 3 / General 41 Windows 112 OS2 12 Genealogy 9
day 12-21-26 21:04 SYSOPS 1 Programming 5 / General 35 SYSOPS 14 Programming 52 Windows 98
day 12-22-26 09:15 General 2 "Ham Radio" 1 / General 17 "Ham Radio" 3 Windows 40
day 12-22-26 21:10 General 5 Programming 2 Windows 1 / General 44 SYSOPS 9 Programming 31 Windows 121 Genealogy 4
} > fenpost.log
