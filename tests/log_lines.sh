# The one builder of the mail program's log lines, for every script that
# makes a log of its own: the whole-program tests (through lib.sh), the
# benchmarks and tools/compare_builds.sh. It needs nothing but bash.

# dos_lines LINE...: prints each argument followed by CR LF.
dos_lines() {
  local line
  for line in "$@"; do printf '%s\r\n' "$line"; done
}

# The mail program's log tables.
EXPORT_HEADER=" Num   Conference         High       Low     Active  MsgsOut  TagsOut   Hub"
EXPORT_RULE="-----  ----------      ---------  ---------  ------  -------  -------  ------"
IMPORT_HEADER=" Num   Conference      Msgs   Tagged   HubsNum"
IMPORT_RULE="-----  -------------  ------  -------  -------"
# An export row's High, Low and Active columns (columns 23 to 53), which
# neither program reads. A test may set its own spacing of them, 31
# characters.
EXPORT_RANGES="          100        40      60"

# transfer_line export|import DATE TIME: the dated line that opens a
# transfer in the log.
transfer_line() {
  case $1 in
  export) dos_lines "  $2  $3  Fen-Post export to Intelec hub" ;;
  import) dos_lines "  $2  $3  Fen-Post import from Intelec hub" ;;
  esac
}

# table_row export|import NUMBER NAME COUNT: one row of a message table.
table_row() {
  case $1 in
  export) printf '%-7s%-15s%s%7s        0      0\r\n' "$2" "$3" "$EXPORT_RANGES" "$4" ;;
  import) printf '%-7s%-15s%6s        0       0\r\n' "$2" "$3" "$4" ;;
  esac
}

# transfer_run export|import USUAL_TIME [-t TIME] DATE [NAME COUNT]...:
# one transfer run as the mail program logs it, at TIME (USUAL_TIME when
# not given): its dated line, its table with a row for each NAME (numbered
# from 1), a blank line.
transfer_run() {
  local direction=$1 time_of_day=$2 number=1
  shift 2
  if [ "$1" = -t ]; then time_of_day=$2 && shift 2; fi
  transfer_line "$direction" "$1" "$time_of_day"
  shift
  if [ "$direction" = export ]; then
    dos_lines "" "$EXPORT_HEADER" "$EXPORT_RULE"
  else
    dos_lines "" "$IMPORT_HEADER" "$IMPORT_RULE"
  fi
  while [ $# -gt 0 ]; do
    table_row "$direction" "$number" "$1" "$2"
    number=$((number + 1))
    shift 2
  done
  dos_lines ""
}

# export_run [-t TIME] DATE [NAME COUNT]...: an export run, at 21:05 unless
# TIME is given; import_run the same for an import run, at 21:10.
export_run() { transfer_run export 21:05 "$@"; }
import_run() { transfer_run import 21:10 "$@"; }
