// The log locks of a POSIX host: flock(LOCK_EX) on the directory that holds
// the log's real path (ResolveHostPath for the letter case, realpath for
// the links), opened O_RDONLY|O_DIRECTORY|O_CLOEXEC so the archiver, run by
// posix_spawnp, never inherits it; no file is made for it. Identity is the
// directory's device and inode. A file system without flock on directories
// (EBADF, ENOLCK, EOPNOTSUPP, EINVAL: some network file systems) answers
// kUnavailable.
#ifndef PLATFORM_HOST_LOG_LOCK_H_
#define PLATFORM_HOST_LOG_LOCK_H_

#include "platform/log_lock.h"

namespace platform {

class HostLogLocks : public LogLocks {
 public:
  Opened<DirectoryLock> LockFor(std::string_view log_path) override;
  void WaitBeforeRetry(int milliseconds) override;
};

}  // namespace platform

#endif  // PLATFORM_HOST_LOG_LOCK_H_
