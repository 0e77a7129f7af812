#include "prunelog/log_files.h"

#include "platform/error_code.h"

namespace prunelog {

void CloseLogQuietly(PrunelogRun& run) {
  if (run.LogFile == nullptr) return;
  run.LogFile->Close();
  run.LogFile.reset();
}

void DiscardTempLog(PrunelogRun& run) {
  if (run.TempLogFile != nullptr) {
    try {
      run.TempLogFile->Close();
    } catch (const platform::RunTimeError&) {
      // The file is deleted next; what it failed to hold does not matter.
    }
    run.TempLogFile.reset();
  }
  // Only the file this run made: another run's LOG.$$$ is not ours to remove.
  if (run.TempLogCreated &&
      run.platform.files.Identity(run.TempLogPath, false) == run.TempLogIdentity) {
    run.platform.files.Remove(run.TempLogPath);
  }
  run.TempLogCreated = false;
}

}  // namespace prunelog
