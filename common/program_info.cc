#include "common/program_info.h"

namespace common {

std::string_view ProgramVersion() { return PROGRAM_VERSION; }

std::optional<std::string> InformationRequested(const std::vector<std::string>& arguments,
                                                std::string_view program, std::string_view help) {
  if (arguments.empty()) return std::nullopt;
  const std::string& first = arguments.front();
  if (first == "--help" || first == "-h") return std::string(help);
  if (first == "--version") {
    return std::string(program) + " " + std::string(ProgramVersion()) + "\n";
  }
  return std::nullopt;
}

}  // namespace common
