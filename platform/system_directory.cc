/*
 * Judges an absolute path by the first of the components that FoldedComponents makes of it.
 */
#include "platform/system_directory.h"

#include <string>
#include <vector>

#include "platform/dos_path.h"

namespace platform {

bool IsSystemDirectory(std::string_view host_directory) {
  if (host_directory.empty() || host_directory.front() != '/') return false;
  const std::vector<std::string> components = FoldedComponents(host_directory);
  // An absolute path with no components left is the root.
  if (components.empty()) return true;
  for (const std::string_view system : {"usr", "bin", "sbin", "lib", "etc"}) {
    if (components.front() == system) return true;
  }
  return false;
}

}  // namespace platform
