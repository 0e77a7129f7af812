#include "talmark/scan.h"

namespace talmark {

// Placeholder until the scan lands: the pass opens its log and closes it.
void ScanLog(TalmarkRun& run) {
  if (run.log) {
    run.log->Close();
    run.log.reset();
  }
}

}  // namespace talmark
