/*
 * Answers questions about the process and its host from the environment, /proc and signal 0, and
 * waits with nanosleep. ProgramDirectory falls back from the running executable's link to a search
 * by file name, whose hits pass through AbsoluteDirectory. Pause and Sleep resume interrupted
 * waits alike, but only Pause consults the console, watched_ and the break flag.
 */
#include "platform/host_environment.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>

#include "platform/host_path.h"
#include "platform/host_sleep_time.h"

namespace platform {
namespace {

bool IsRegularFile(const std::string& path) {
  struct stat status;
  return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

// `directory` made absolute, with a trailing "/"; "" when it is relative
// and the current directory has no name.
std::string AbsoluteDirectory(std::string directory) {
  if (directory == ".") directory.clear();
  if (directory.empty() || directory[0] != '/') {
    const std::string current = CurrentHostDirectory();
    if (current.empty()) return "";
    // The join adds no separator, so current has to end in one: "/srv/" and "bin" give "/srv/bin".
    directory = current + directory;
  }
  if (directory.back() != '/') directory += '/';
  return directory;
}

}  // namespace

std::optional<std::string> HostEnvironment::Variable(std::string_view name) {
  const char* value = std::getenv(std::string(name).c_str());
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

std::string HostEnvironment::CurrentDirectory() { return CurrentHostDirectory(); }

std::string HostEnvironment::ProgramDirectory(std::string_view program_file) {
  char buffer[PATH_MAX];
  // readlink writes no terminating zero, so the string is built from the returned length.
  const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (length > 0) {
    const std::string executable(buffer, static_cast<std::size_t>(length));
    const std::size_t slash = executable.find_last_of('/');
    if (slash != std::string::npos) return executable.substr(0, slash + 1);
  }

  const std::string file(program_file);
  if (IsRegularFile(file)) return AbsoluteDirectory(".");
  const char* path = std::getenv("PATH");
  std::string_view entries = path != nullptr ? path : "";
  while (path != nullptr) {
    const std::size_t colon = entries.find(':');
    // Without a colon, substr takes the whole rest, so the last entry is still tried before the
    // loop ends.
    const std::string directory(entries.substr(0, colon));
    const std::string candidate = (directory.empty() ? "." : directory) + "/" + file;
    if (IsRegularFile(candidate)) return AbsoluteDirectory(directory);
    if (colon == std::string_view::npos) break;
    entries.remove_prefix(colon + 1);
  }
  return "";
}

void HostEnvironment::Pause(int milliseconds) {
  if (console_ != nullptr) console_->Flush();
  if (!watched_ || milliseconds <= 0) return;
  timespec left = SleepTime(milliseconds);
  // An interrupted nanosleep stores the unslept time in left, so the next round waits only for the
  // remainder.
  while (::nanosleep(&left, &left) != 0 && errno == EINTR) {
    if (user_break_ != nullptr && user_break_->Requested()) return;
  }
}

void HostEnvironment::Sleep(int milliseconds) {
  timespec left = SleepTime(milliseconds);
  while (::nanosleep(&left, &left) != 0 && errno == EINTR) {
  }
}

bool HostEnvironment::ProcessRunning(int process_id) {
  // Ids of 0 and below are refused first, because kill would address process groups with them.
  return process_id > 0 && (::kill(process_id, 0) == 0 || errno == EPERM);
}

}  // namespace platform
