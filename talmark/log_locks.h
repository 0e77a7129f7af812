// The locks of the logs' directories a Talmark run holds (see
// common/log_locks.h): taken once a run, kept in run.log_locks to its end.
#ifndef TALMARK_LOG_LOCKS_H_
#define TALMARK_LOG_LOCKS_H_

#include <string>
#include <vector>

#include "talmark/talmark_run.h"

namespace talmark {

// Takes the locks of the directories of `logs` (existing files) and keeps
// them to the end of the run; FatalStop when another run keeps one through
// the whole wait. Called once a run: a directory this run has locked
// already would be waited for as another run's.
void LockLogs(TalmarkRun& run, const std::vector<std::string>& logs);

}  // namespace talmark

#endif  // TALMARK_LOG_LOCKS_H_
