#include "talmark/help.h"

#include <string_view>

#include "talmark/display_format.h"

namespace talmark {

namespace {

// The help around the list of format words, which the format table gives.
constexpr std::string_view kBeforeFormatWords =
    R"(Usage: talmark [--] CONFIG
  or:  talmark --show FILE... | --html FILE...
  or:  talmark --help | -h | --version
Rewrite a bulletin-board system's network mail status bulletins from the
mail program's export and import logs: the messages of every conference
today and since the log's first date, and the last mail transfer. At a
month change the old log and the bulletins are archived with zip, the
month's totals are added to the monthly totals bulletin, and the log is
cut down to the new month.

CONFIG is a text file of ten lines, taken by position (a UTF-8 byte order
mark in front is skipped). A name without a directory is looked for in the
home directory.
   1  system name, shown in the bulletins' title rules (60 characters)
   2  read and not used
   3  network name, case sensitive (18 characters), e.g. Intelec
   4  export log, e.g. /srv/bbs/fenpost.log
   5  export bulletin, e.g. /srv/bbs/BLT1.TXT
   6  import log (may be the same file as line 4)
   7  import bulletin
   8  last mail transfer bulletin (written when messages came in today)
   9  format: )";
// Begins with a line break because the word list ends the line "9  format: " that the first part
// leaves open. Both parts are raw strings: backslashes, as in C:\PCB\BLT1, and line breaks are
// printed just as they stand here, and a closing parenthesis directly followed by a double quote
// would end the text early.
constexpr std::string_view kAfterFormatWords = R"(
  10  text tone: NORMAL, anything else is bright
PCB and PCB2 write PCBoard @X colour codes, ANSI and ANSI2 ANSI colour
sequences, ASCII and ASCII2 no codes. PCB, ANSI2 and ASCII2 draw the rules
with code page 437 box characters, the others with = and -.

Paths: \ and / both separate directories; a drive X: stands for the
directory in DOS_DRIVE_X (DOS_DRIVE_C=/srv/bbs makes C:\PCB\BLT1 the file
/srv/bbs/PCB/BLT1); names match existing files in any letter case, and a
new file is created as written. The screen and TALMARK.ERR show the paths
in upper case; standard error names the host file as written.

  --show FILE...  draw the bulletins as a caller's terminal shows them
                  (@X codes and ANSI colours; plain text when not a terminal)
  --html FILE...  write one web page of the bulletins, in the VGA colours
  --help, -h      print this help and exit
  --version       print the version and exit
  --              end of the options: CONFIG may then begin with -
--show and --html only read the files: no configuration, no TALMARK, no
TALMARK.ERR. Any other first argument that begins with - is refused (exit
status 1).

Environment:
  TALMARK      the home directory (default: the directory of the program
               file); set it for an installed talmark, e.g. TALMARK=/srv/bbs
  DOS_DRIVE_X  the host directory of drive X:
  NO_COLOR     when set and not empty, no colour on the screen or --show

The archiver zip (Info-ZIP) must be on PATH for the monthly archive
TMmmddyy.ZIP, made in the log's directory. The monthly totals bulletin, the
network name's first eight letters + .TOT (INTELEC.TOT), is written in the
current directory.
Every failure is recorded in TALMARK.ERR in the home directory, and goes to
standard error. When TALMARK is not set and the program's directory is a
system one (/usr/bin), there is no TALMARK.ERR: standard error alone takes
the entries.

Exit status: 0 complete run; 1 orderly stop (usage screen, missing log; see
TALMARK.ERR); 255 user break; any other value is the code of the error that
ended the run (2 file not found, 5 access denied, 101 disk write error...).
)";

}  // namespace

// The parts are turned into strings first, since a string_view cannot be joined with +. With the
// present table the seam reads "9  format: PCB, PCB2, ANSI, ANSI2, ASCII or ASCII2", followed by
// the line for the text tone. The text is built anew on each call, and main calls this on every
// start, whether or not help was asked for.
std::string HelpText() {
  return std::string(kBeforeFormatWords) + DisplayFormatWordList() + std::string(kAfterFormatWords);
}

}  // namespace talmark
