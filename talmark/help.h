// Talmark's command line before any run: its table of options and the
// help text (the command line, the ten configuration lines and the host's
// terms: zip on PATH, the TALMARK variable, the error file). main answers
// --help, -h and --version on stdout with exit code 0, and refuses any
// other option, with exit code 1, before any part of a run starts.
#ifndef TALMARK_HELP_H_
#define TALMARK_HELP_H_

#include <string>

#include "common/program_info.h"

namespace talmark {

// The options talmark knows as its first argument. --show and --html are
// the bulletin viewer's.
inline constexpr common::KnownOption kOptions[] = {
    {"--help", common::Request::kHelp},       {"-h", common::Request::kHelp},
    {"--version", common::Request::kVersion}, {"--show", common::Request::kShowBulletins},
    {"--html", common::Request::kHtmlPage},
};

// The text --help prints.
std::string HelpText();

}  // namespace talmark

#endif  // TALMARK_HELP_H_
