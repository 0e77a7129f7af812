#include <string>
#include <vector>

#include "platform/platform.h"
#include "prunelog/prunelog.h"

int main(int argc, char** argv) {
  platform::HostPlatform host;
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  return prunelog::RunPrunelog(host.platform(), arguments);
}
