#include <string>
#include <vector>

#include "platform/information_output.h"
#include "platform/platform.h"
#include "talmark/help.h"
#include "talmark/talmark.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  // Help and version are printed before the console is set up.
  if (const auto text = talmark::HelpOrVersion(arguments)) {
    return platform::PrintInformation("talmark", *text);
  }
  platform::HostPlatform host;
  return talmark::RunTalmark(host.platform(), arguments);
}
