/*
 * Lines go to one descriptor at once, or gather in held_ until Release writes them together and
 * ends the holding.
 */
#include "platform/host_diagnostic_stream.h"

#include <sys/stat.h>
#include <unistd.h>

#include "platform/console_face.h"

namespace platform {

void HostDiagnosticStream::WriteLine(std::string_view line) {
  std::string text(line);
  text += '\n';
  if (holding_) {
    held_ += text;
    return;
  }
  WriteAllToDescriptor(fd_, text);
}

void HostDiagnosticStream::Release() {
  holding_ = false;
  if (held_.empty()) return;
  WriteAllToDescriptor(fd_, held_);
  held_.clear();
}

bool IsSameTerminal(int a, int b) {
  if (!::isatty(a) || !::isatty(b)) return false;
  struct stat first, second;
  // st_rdev is the terminal's own device number, so descriptors opened separately still match.
  return ::fstat(a, &first) == 0 && ::fstat(b, &second) == 0 && first.st_rdev == second.st_rdev;
}

}  // namespace platform
