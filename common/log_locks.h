// One run at a time on a log: before a run reads its logs it takes the
// lock of each log's directory (platform/log_lock.h) and holds it to its
// end. While another run holds one, the run says so on a row of its own at
// the cursor (the log's path upper-cased, as the screen shows paths) and
// tries again every kLockRetryMilliseconds, for at most
// kLockWaitMilliseconds in all.
#ifndef COMMON_LOG_LOCKS_H_
#define COMMON_LOG_LOCKS_H_

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/screen.h"
#include "platform/platform.h"

namespace common {

inline constexpr int kLockWaitMilliseconds = 60'000;
inline constexpr int kLockRetryMilliseconds = 100;

struct LogLocking {
  // The locks taken; each is held while it lives.
  std::vector<std::unique_ptr<platform::DirectoryLock>> held;
  // The log whose directory another run still held when the wait ran out
  // (locks after it in the order are not taken); "" when all were taken.
  std::string held_elsewhere;
};

// Takes the locks of the logs `log_paths` (existing files; several logs in
// one directory take its lock once), in the order of the directories'
// identities, so that two runs that want the same two directories never
// wait on each other. A directory that cannot be opened, or whose file
// system has no such lock, is run on without one. Throws UserBreak when a
// break arrives during the wait.
LogLocking TakeLogLocks(platform::Platform& platform, Screen& screen,
                        const std::vector<std::string>& log_paths);

// Writes a wait's `label` blinking and `rest` behind it in yellow, at most
// `width` characters in all, at the cursor.
void WriteWaiting(Screen& screen, std::string_view label, std::string_view rest, std::size_t width);

// The stop message for a wait that ran out, followed by the log's path
// (MakeStopMessage).
inline constexpr std::string_view kLogHeldMessage = "Another run still holds the log ";

}  // namespace common

#endif  // COMMON_LOG_LOCKS_H_
