// What both programs make of their first argument before anything else of
// a run (no console, no error file): an option of the program's own table,
// the start of a run, or an option it does not know, which is refused.
// Only the first argument is looked at; "--" there ends the options, so
// that a file whose name begins with "-" can be named.
#ifndef COMMON_PROGRAM_INFO_H_
#define COMMON_PROGRAM_INFO_H_

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace common {

enum class Request {
  kRun,            // a run on the arguments
  kHelp,           // print the help
  kVersion,        // print the version
  kShowBulletins,  // draw bulletins on the terminal (talmark --show)
  kHtmlPage,       // write bulletins as one HTML page (talmark --html)
  kUnknownOption,  // a first argument that begins with "-" and is in no table
};

// One entry of a program's table of options.
struct KnownOption {
  std::string_view name;  // "--help"
  Request request;
};

struct CommandLine {
  Request request = Request::kRun;
  // kRun: the run's arguments (a leading "--" taken off); a known option:
  // the arguments after it; kUnknownOption: the option alone.
  std::vector<std::string> arguments;
};

// What `arguments` (those after the program name) ask for, by `options`.
CommandLine ReadCommandLine(const std::vector<std::string>& arguments,
                            std::span<const KnownOption> options);

// What a request is answered with before any run: `text` for stdout and
// exit code 0, or a refusal, one line for stderr and exit code 1.
struct Answer {
  std::string text;
  bool refusal = false;
};

// Help (`help`), the version ("talmark 2.0.0") and the refusal of an
// unknown option ("talmark: unknown option '-V'; see 'talmark --help'"),
// each with its line end; nullopt for a run and for the requests the
// program carries out itself.
std::optional<Answer> AnswerBeforeRun(const CommandLine& command, std::string_view program,
                                      std::string_view help);

// The version of both programs ("2.0.0"), the build's project version.
std::string_view ProgramVersion();

}  // namespace common

#endif  // COMMON_PROGRAM_INFO_H_
