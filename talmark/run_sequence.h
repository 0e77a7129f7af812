// The spine of a run: start-up, the two passes, the closing line.
#ifndef TALMARK_RUN_SEQUENCE_H_
#define TALMARK_RUN_SEQUENCE_H_

#include "talmark/scan.h"
#include "talmark/talmark_run.h"

namespace talmark {

// Display, clock, home directory, configuration, banner, empty table.
void StartUp(TalmarkRun& run);
// One pass: format, label, log, scan, daily bulletin. Returns what the
// pass's scan found; `export_added_conference` is what the export pass
// found (false for the export pass itself). For an export pass whose log
// the import pass reads too, `alongside` receives the import pass's scan
// made on the same read; for the import pass, `alongside` is that scan,
// taken for the pass's own reading where it can stand for it.
ScanFound RunPass(TalmarkRun& run, const PassState& pass, bool export_added_conference,
                  ImportAlongside* alongside = nullptr);
// The settings of the export or import pass, from the configuration.
PassState PassOf(const Config& config, common::Direction direction);

}  // namespace talmark

#endif  // TALMARK_RUN_SEQUENCE_H_
