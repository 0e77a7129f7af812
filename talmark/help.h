// Talmark's answer to --help, -h and --version as the first argument: the
// command line, the ten configuration lines and the host's terms (zip on
// PATH, the TALMARK variable, the error file), or "talmark" and the
// version. main prints it on stdout and ends with exit code 0 before any
// part of a run starts.
#ifndef TALMARK_HELP_H_
#define TALMARK_HELP_H_

#include <optional>
#include <string>
#include <vector>

namespace talmark {

// The text to print; nullopt when the first argument is a file name (or
// there is none), and the run goes ahead.
std::optional<std::string> HelpOrVersion(const std::vector<std::string>& arguments);

}  // namespace talmark

#endif  // TALMARK_HELP_H_
