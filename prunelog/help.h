// Prunelog's command line before any run: its table of options and the
// help text (the command line and what the program does to the log, in
// the host's terms: LOG.$$$, PRUNELOG.ERR). main answers --help, -h and
// --version on stdout with exit code 0, and refuses any other option, with
// exit code 1, before any part of a run starts.
#ifndef PRUNELOG_HELP_H_
#define PRUNELOG_HELP_H_

#include <string_view>

#include "common/program_info.h"

namespace prunelog {

// The options prunelog knows as its first argument.
inline constexpr common::KnownOption kOptions[] = {
    {"--help", common::Request::kHelp},
    {"-h", common::Request::kHelp},
    {"--version", common::Request::kVersion},
};

extern const std::string_view kHelp;

}  // namespace prunelog

#endif  // PRUNELOG_HELP_H_
