#include "platform/system_directory.h"

#include <vector>

namespace platform {

bool IsSystemDirectory(std::string_view host_directory) {
  if (host_directory.empty() || host_directory.front() != '/') return false;
  std::vector<std::string_view> components;
  std::size_t start = 0;
  while (start < host_directory.size()) {
    std::size_t end = host_directory.find('/', start);
    if (end == std::string_view::npos) end = host_directory.size();
    const std::string_view component = host_directory.substr(start, end - start);
    if (component == "..") {
      if (!components.empty()) components.pop_back();
    } else if (!component.empty() && component != ".") {
      components.push_back(component);
    }
    start = end + 1;
  }
  if (components.empty()) return true;
  for (const std::string_view system : {"usr", "bin", "sbin", "lib", "etc"}) {
    if (components.front() == system) return true;
  }
  return false;
}

}  // namespace platform
