// What both programs answer to --help, -h and --version as the first
// argument: a plain text for stdout, made before anything else of a run
// (no console, no error file). Every other first argument is a file name.
#ifndef COMMON_PROGRAM_INFO_H_
#define COMMON_PROGRAM_INFO_H_

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace common {

// The version of both programs ("2.0.0"), the build's project version.
std::string_view ProgramVersion();

// `help` for "--help" or "-h", `program` + " " + the version + a line end
// for "--version"; nullopt for any other first argument and for none.
std::optional<std::string> InformationRequested(const std::vector<std::string>& arguments,
                                                std::string_view program, std::string_view help);

}  // namespace common

#endif  // COMMON_PROGRAM_INFO_H_
