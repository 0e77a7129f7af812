/*
 * Answers or refuses options first, and otherwise runs the program on the real host and returns
 * its exit code.
 */
#include <string>
#include <vector>

#include "common/program_info.h"
#include "platform/information_output.h"
#include "platform/platform.h"
#include "prunelog/help.h"
#include "prunelog/prunelog.h"

int main(int argc, char** argv) {
  // With argc 0 there is no program name to skip, and the range stays empty.
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const common::CommandLine command = common::ReadCommandLine(arguments, prunelog::kOptions);
  // Options are answered before the console is set up.
  if (const auto answer = common::AnswerBeforeRun(command, "prunelog", prunelog::kHelp)) {
    return platform::PrintAnswer("prunelog", answer->text, answer->refusal);
  }
  platform::HostPlatform host;
  return prunelog::RunPrunelog(host.platform(), command.arguments);
}
