#include "common/log_locks.h"

#include <algorithm>
#include <utility>

#include "common/run_end.h"
#include "platform/dos_path.h"

namespace common {
namespace {

constexpr std::size_t kRowWidth = 79;

struct Candidate {
  std::unique_ptr<platform::DirectoryLock> lock;
  std::string log_path;  // the first log that named this directory
};

// The directories of the logs, each once, in the order of their identities.
std::vector<Candidate> LockCandidates(platform::LogLocks& locks,
                                      const std::vector<std::string>& log_paths) {
  std::vector<Candidate> candidates;
  for (const std::string& path : log_paths) {
    platform::Opened<platform::DirectoryLock> opened = locks.LockFor(path);
    if (!opened.status.ok()) continue;
    candidates.push_back({std::move(opened.file), path});
  }
  const auto identity = [](const Candidate& c) { return c.lock->identity(); };
  std::stable_sort(
      candidates.begin(), candidates.end(),
      [&](const Candidate& a, const Candidate& b) { return identity(a) < identity(b); });
  candidates.erase(std::unique(candidates.begin(), candidates.end(),
                               [&](const Candidate& a, const Candidate& b) {
                                 return identity(a) == identity(b);
                               }),
                   candidates.end());
  return candidates;
}

// "  Waiting! Another run holds " + the log, on a row of its own, so that
// the wait stays on the screen (and in a transcript) after the run goes on.
void ShowWaiting(Screen& screen, const std::string& log_path) {
  WriteWaiting(screen, "  Waiting!", " Another run holds " + platform::UpperCase(log_path),
               kRowWidth);
  screen.EndLine();
  screen.Flush();
}

}  // namespace

void WriteWaiting(Screen& screen, std::string_view label, std::string_view rest,
                  std::size_t width) {
  screen.WriteColored(142, label);
  if (width > label.size()) screen.WriteColored(14, rest.substr(0, width - label.size()));
}

LogLocking TakeLogLocks(platform::Platform& platform, Screen& screen,
                        const std::vector<std::string>& log_paths) {
  LogLocking locking;
  int waits_left = kLockWaitMilliseconds / kLockRetryMilliseconds;
  bool shown = false;
  for (Candidate& candidate : LockCandidates(platform.log_locks, log_paths)) {
    platform::LockTry outcome;
    while ((outcome = candidate.lock->TryLock()) == platform::LockTry::kHeldElsewhere) {
      if (waits_left == 0) {
        locking.held_elsewhere = candidate.log_path;
        return locking;
      }
      if (!shown) ShowWaiting(screen, candidate.log_path);
      shown = true;
      platform.log_locks.WaitBeforeRetry(kLockRetryMilliseconds);
      --waits_left;
      if (platform.user_break.Requested()) throw UserBreak{};
    }
    if (outcome == platform::LockTry::kTaken) locking.held.push_back(std::move(candidate.lock));
  }
  return locking;
}

}  // namespace common
