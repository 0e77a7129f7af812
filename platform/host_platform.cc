#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/console_face.h"
#include "platform/host_archiver.h"
#include "platform/host_break_signal.h"
#include "platform/host_clock.h"
#include "platform/host_diagnostic_stream.h"
#include "platform/host_environment.h"
#include "platform/host_file_system.h"
#include "platform/host_log_lock.h"
#include "platform/platform.h"
#include "platform/terminal_console.h"
#include "platform/transcript_console.h"

namespace platform {
namespace {

constexpr int kUnknownRows = 25;
constexpr int kCursorQueryTimeout = 300;  // milliseconds

// A descriptor of the terminal on stdout that the cursor query can be read
// back from: stdout itself when it was opened for reading too, else the
// controlling terminal when it is the same device. -1 when there is none;
// `opened` tells whether the caller must close it.
int QueryDescriptor(bool& opened) {
  opened = false;
  const int flags = ::fcntl(STDOUT_FILENO, F_GETFL);
  if (flags >= 0 && (flags & O_ACCMODE) == O_RDWR) return STDOUT_FILENO;
  const int fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat tty, out;
  if (::fstat(fd, &tty) == 0 && ::fstat(STDOUT_FILENO, &out) == 0 && tty.st_rdev == out.st_rdev) {
    opened = true;
    return fd;
  }
  ::close(fd);
  return -1;
}

std::unique_ptr<ConsoleFace> MakeConsole() {
  const bool monochrome = MonochromeFromEnvironment(std::getenv("NO_COLOR"), std::getenv("TERM"));
  const GlyphSet glyphs = GlyphSetOfHostLocale();
  // A dumb terminal takes no escape sequences at all, not even the query.
  const char* term = std::getenv("TERM");
  const bool dumb = term != nullptr && std::string_view(term) == "dumb";
  if (!dumb && ::isatty(STDOUT_FILENO)) {
    bool opened = false;
    const int query_fd = QueryDescriptor(opened);
    if (query_fd >= 0) {
      const std::optional<int> start_row = QueryCursorRow(query_fd, kCursorQueryTimeout);
      if (opened) ::close(query_fd);
      if (start_row) {
        const TerminalSize size = QueryTerminalSize(STDOUT_FILENO);
        return std::make_unique<TerminalConsole>(
            STDOUT_FILENO, size.rows > 0 ? size.rows : kUnknownRows, *start_row, monochrome,
            size.columns > 0 ? size.columns : kScreenColumns, TerminalConsole::MillisecondClock(),
            glyphs);
      }
    }
  }
  // Not a terminal, or one that does not answer: plain rows at the end.
  return std::make_unique<TranscriptConsole>(STDOUT_FILENO, kUnknownRows, monochrome, glyphs);
}

// True when the screen is painted on the terminal that standard error
// also writes to.
bool DrawsOnTheTerminalOfStandardError(const ConsoleFace& console) {
  return dynamic_cast<const TerminalConsole*>(&console) != nullptr &&
         IsSameTerminal(STDERR_FILENO, STDOUT_FILENO);
}

}  // namespace

struct HostPlatform::Services {
  HostBreakSignal user_break;
  std::unique_ptr<ConsoleFace> console = MakeConsole();
  HostFileSystem files;
  HostClock clock;
  HostEnvironment environment{console.get(), &user_break,
                              dynamic_cast<TerminalConsole*>(console.get()) != nullptr};
  HostArchiver archiver;
  // Lines written to the terminal the screen is drawn on wait for the end.
  HostDiagnosticStream diagnostics{STDERR_FILENO, DrawsOnTheTerminalOfStandardError(*console)};
  HostLogLocks log_locks;
};

HostPlatform::HostPlatform()
    : services_(std::make_unique<Services>()),
      platform_(std::make_unique<Platform>(
          Platform{*services_->console, services_->files, services_->clock, services_->environment,
                   services_->archiver, services_->user_break, services_->diagnostics,
                   services_->log_locks})) {}

HostPlatform::~HostPlatform() {
  services_->console->Finish();
  services_->diagnostics.Release();
}

}  // namespace platform
