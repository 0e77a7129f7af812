/*
 * Defines the help text that main hands to the option check, which answers before a run starts.
 * The text describes behaviour coded elsewhere, such as the options in kOptions, the exit codes of
 * RunPrunelog and the cases that leave the log as it is, so a change there needs a change here.
 */
#include "prunelog/help.h"

namespace prunelog {

// The header's extern declaration gives this constant external linkage; without that include, a
// const at namespace scope would be local to this source and main would not link. In the raw
// literal each blank and line break counts as written: the text starts right behind the
// parenthesis, so no empty line comes first, and it ends with a line end.
const std::string_view kHelp =
    R"(Usage: prunelog [--] LOGFILE
  or:  prunelog --help | -h | --version
Cut the network mail program's log LOGFILE down to today's data: every
export and import message table older than today is folded into one export
summary table and one import summary table, and the log is rewritten as
those two tables followed by today's lines, unchanged. talmark counts the
trimmed log as it counted the original.

The new log is written to LOG.$$$ beside the log (the log's file system
needs as much free space as the log takes), flushed to disk, and then takes
the log's place in one step, keeping its permissions. A log that holds only
today's data, or that spans a month change (talmark's rollover is due), is
left as it is. At the end the screen shows how much the log shrank.

LOGFILE may be a DOS path: \ and / both separate directories, a drive X:
stands for the directory in DOS_DRIVE_X, and names match existing files in
any letter case. The screen and PRUNELOG.ERR show the path in upper case;
standard error names the host file as written.

  --help, -h   print this help and exit
  --version    print the version and exit
  --           end of the options: LOGFILE may then begin with -
Any other first argument that begins with - is refused (exit status 1).

Environment:
  DOS_DRIVE_X  the host directory of drive X:
  NO_COLOR     when set and not empty, no colour on the screen

Every failure is recorded in PRUNELOG.ERR in the current directory, and
goes to standard error. Started from a system directory (/, or under /usr,
/bin, /sbin, /lib or /etc), prunelog writes no PRUNELOG.ERR: standard error
alone takes the entries.

Exit status: 0 complete run, also when only today's data was found or a
rollover is required; 1 orderly stop (see PRUNELOG.ERR); 255 user break;
any other value is the code of the error that ended the run (2 file not
found, 5 access denied, 101 disk write error...).
)";

}  // namespace prunelog
