#include "platform/console_face.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

bool MonochromeFromEnvironment(const char* no_color, const char* term) {
  if (no_color != nullptr && no_color[0] != '\0') return true;
  return term != nullptr && std::strcmp(term, "dumb") == 0;
}

bool WriteAllToDescriptor(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t written = ::write(fd, data.data(), data.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN) {
        // A non-blocking descriptor shared with the parent: wait until it
        // takes more.
        pollfd wait{fd, POLLOUT, 0};
        ::poll(&wait, 1, 1000);
        continue;
      }
      return false;
    }
    data.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace platform
