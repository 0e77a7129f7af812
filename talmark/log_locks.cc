/*
 * Locks the logs' directories for the whole run, or stops the run when another one holds a lock.
 */
#include "talmark/log_locks.h"

#include <utility>

#include "common/log_locks.h"
#include "talmark/stops.h"

namespace talmark {

void LockLogs(TalmarkRun& run, const std::vector<std::string>& logs) {
  common::LogLocking locking = common::TakeLogLocks(run.platform, run.screen, logs);
  // Kept before the check below, so the run owns what it took even when it stops.
  for (auto& lock : locking.held) run.log_locks.push_back(std::move(lock));
  if (!locking.held_elsewhere.empty()) {
    FatalStop(run, common::MakeStopMessage(run.platform.files, common::kLogHeldMessage,
                                           locking.held_elsewhere));
  }
}

}  // namespace talmark
