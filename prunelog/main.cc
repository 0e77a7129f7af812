#include <string>
#include <vector>

#include "platform/information_output.h"
#include "platform/platform.h"
#include "prunelog/help.h"
#include "prunelog/prunelog.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  // Help and version are printed before the console is set up.
  if (const auto text = prunelog::HelpOrVersion(arguments)) {
    return platform::PrintInformation("prunelog", *text);
  }
  platform::HostPlatform host;
  return prunelog::RunPrunelog(host.platform(), arguments);
}
