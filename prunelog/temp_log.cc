#include "prunelog/temp_log.h"

#include "common/temporary_log.h"
#include "platform/error_code.h"

namespace prunelog {

void DiscardTempLog(PrunelogRun& run) {
  if (run.TempLogFile != nullptr) {
    try {
      run.TempLogFile->Close();
    } catch (const platform::RunTimeError&) {
      // The file is deleted next; what it failed to hold does not matter.
    }
    run.TempLogFile.reset();
  }
  common::DiscardTemporaryFile(run.platform.files, run.TempLogMade);
}

}  // namespace prunelog
