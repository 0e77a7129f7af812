#include "platform/host_log_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

#include "platform/error_code.h"
#include "platform/host_path.h"
#include "platform/host_sleep_time.h"

namespace platform {
namespace {

class HostDirectoryLock : public DirectoryLock {
 public:
  HostDirectoryLock(int fd, DirectoryIdentity identity) : fd_(fd), identity_(identity) {}
  // Closing the only descriptor of the open directory gives up the lock.
  ~HostDirectoryLock() override { ::close(fd_); }
  HostDirectoryLock(const HostDirectoryLock&) = delete;
  HostDirectoryLock& operator=(const HostDirectoryLock&) = delete;

  DirectoryIdentity identity() const override { return identity_; }

  LockTry TryLock() override {
    for (;;) {
      if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return LockTry::kTaken;
      if (errno == EWOULDBLOCK) return LockTry::kHeldElsewhere;
      if (errno != EINTR) return LockTry::kUnavailable;
    }
  }

 private:
  int fd_;
  DirectoryIdentity identity_;
};

}  // namespace

Opened<DirectoryLock> HostLogLocks::LockFor(std::string_view log_path) {
  const HostPath host = ResolveHostPath(log_path);
  if (host.error != 0) return {nullptr, FileStatus::WithoutText(host.error)};
  // The directory the log really lies in, whichever name led to it: a lock
  // taken through a link or another spelling is the same lock.
  std::unique_ptr<char, decltype(&std::free)> real(::realpath(host.path.c_str(), nullptr),
                                                   &std::free);
  if (!real) return {nullptr, FileStatus::WithoutText(ErrorCodeFromErrno(errno, false))};
  std::string directory(real.get());
  const std::size_t slash = directory.find_last_of('/');
  directory.resize(slash == 0 ? 1 : slash);

  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return {nullptr, FileStatus::WithoutText(ErrorCodeFromErrno(errno, false))};
  struct stat status;
  if (::fstat(fd, &status) != 0) {
    const int code = ErrorCodeFromErrno(errno, false);
    ::close(fd);
    return {nullptr, FileStatus::WithoutText(code)};
  }
  const DirectoryIdentity identity{static_cast<std::uint64_t>(status.st_dev),
                                   static_cast<std::uint64_t>(status.st_ino)};
  return {std::make_unique<HostDirectoryLock>(fd, identity), {}};
}

void HostLogLocks::WaitBeforeRetry(int milliseconds) {
  if (milliseconds <= 0) return;
  // A signal (a user break) ends the wait early; the caller looks at it.
  const timespec wait = SleepTime(milliseconds);
  ::nanosleep(&wait, nullptr);
}

}  // namespace platform
