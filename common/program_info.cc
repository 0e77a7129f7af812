/*
 * Sorts a command line by its first argument, then builds the text for requests that need no run.
 * ReadCommandLine's result feeds AnswerBeforeRun, whose nullopt leaves the request to the caller.
 */
#include "common/program_info.h"

namespace common {

CommandLine ReadCommandLine(const std::vector<std::string>& arguments,
                            std::span<const KnownOption> options) {
  // front() below needs at least one argument; the default CommandLine is a run with none.
  if (arguments.empty()) return {};
  const std::string& first = arguments.front();
  if (first == "--") return {Request::kRun, {arguments.begin() + 1, arguments.end()}};
  // "-" alone is refused too: it would otherwise be a file named "-", which
  // a user rarely means.
  if (first.empty() || first.front() != '-') return {Request::kRun, arguments};
  for (const KnownOption& option : options) {
    // Names must match exactly, case included, so "--HELP" misses "--help" and ends as unknown.
    if (first == option.name) return {option.request, {arguments.begin() + 1, arguments.end()}};
  }
  // The refused option is kept because AnswerBeforeRun quotes it through arguments.front();
  // whatever followed it is dropped.
  return {Request::kUnknownOption, {first}};
}

std::optional<Answer> AnswerBeforeRun(const CommandLine& command, std::string_view program,
                                      std::string_view help) {
  const std::string name(program);
  switch (command.request) {
    case Request::kHelp:
      return Answer{std::string(help)};
    case Request::kVersion:
      return Answer{name + " " + std::string(ProgramVersion()) + "\n"};
    case Request::kUnknownOption:
      return Answer{name + ": unknown option '" + command.arguments.front() + "'; see '" + name +
                        " --help'\n",
                    true};
    case Request::kRun:
    case Request::kShowBulletins:
    case Request::kHtmlPage:
      break;
  }
  return std::nullopt;
}

std::string_view ProgramVersion() { return PROGRAM_VERSION; }

}  // namespace common
