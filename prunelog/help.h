// Prunelog's answer to --help, -h and --version as the first argument:
// the command line and what the program does to the log, in the host's
// terms (LOG.$$$, PRUNELOG.ERR), or "prunelog" and the version. main
// prints it on stdout and ends with exit code 0 before any part of a run
// starts.
#ifndef PRUNELOG_HELP_H_
#define PRUNELOG_HELP_H_

#include <optional>
#include <string>
#include <vector>

namespace prunelog {

// The text to print; nullopt when the first argument is a file name (or
// there is none), and the run goes ahead.
std::optional<std::string> HelpOrVersion(const std::vector<std::string>& arguments);

}  // namespace prunelog

#endif  // PRUNELOG_HELP_H_
