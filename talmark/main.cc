#include <string>
#include <vector>

#include "common/program_info.h"
#include "platform/information_output.h"
#include "platform/platform.h"
#include "talmark/help.h"
#include "talmark/talmark.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const common::CommandLine command = common::ReadCommandLine(arguments, talmark::kOptions);
  // Options are answered before the console is set up.
  if (const auto answer = common::AnswerBeforeRun(command, "talmark", talmark::kHelp)) {
    return platform::PrintAnswer("talmark", answer->text, answer->refusal);
  }
  if (command.request != common::Request::kRun) {
    // The bulletin viewer answers --show and --html; this build has none.
    return platform::PrintAnswer(
        "talmark", "talmark: " + arguments.front() + " is not part of this build\n", true);
  }
  platform::HostPlatform host;
  return talmark::RunTalmark(host.platform(), command.arguments);
}
