// One run at a time on a log: an advisory lock on the directory that holds
// the log's real path. Every run finds the same lock whatever letter case
// or symbolic links its path takes, the lock outlives the log's
// replacement (a rename within the directory), and it also covers the
// temporary files (MAIL.$$$, LOG.$$$) that a run makes in that directory.
// A lock is held while its object lives and is never passed on to a
// program the run starts (the archiver).
#ifndef PLATFORM_LOG_LOCK_H_
#define PLATFORM_LOG_LOCK_H_

#include <compare>
#include <cstdint>
#include <string_view>

#include "platform/file_system.h"

namespace platform {

// Which directory a lock is on: two names of one directory give one identity.
struct DirectoryIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  auto operator<=>(const DirectoryIdentity&) const = default;
};

enum class LockTry {
  kTaken,          // this object holds the lock now (or already did)
  kHeldElsewhere,  // another run holds it
  kUnavailable,    // the file system gives no such lock (a network file system)
};

class DirectoryLock {
 public:
  virtual ~DirectoryLock() = default;  // gives up the lock if held
  virtual DirectoryIdentity identity() const = 0;
  // One attempt; never waits.
  virtual LockTry TryLock() = 0;
};

class LogLocks {
 public:
  virtual ~LogLocks() = default;
  // The lock of the directory that holds the real path of the log
  // `log_path` (a DOS path text of an existing file), not yet taken. Fails
  // (a code without a path or reason) when that directory cannot be opened.
  virtual Opened<DirectoryLock> LockFor(std::string_view log_path) = 0;
  // Waits `milliseconds` before the next attempt: a real wait, whether or
  // not a terminal watches; a user break may end it early.
  virtual void WaitBeforeRetry(int milliseconds) = 0;
};

// Log locks that are never had: every directory fails to open, so each log
// is run on without a lock. What a Platform put together without locks
// (by a test that has no use for them) gets.
LogLocks& NoLogLocks();

}  // namespace platform

#endif  // PLATFORM_LOG_LOCK_H_
