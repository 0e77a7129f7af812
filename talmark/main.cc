#include <string>
#include <vector>

#include "platform/platform.h"
#include "talmark/talmark.h"

int main(int argc, char** argv) {
  platform::HostPlatform host;
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  return talmark::RunTalmark(host.platform(), arguments);
}
