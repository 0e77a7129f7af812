// The log scan of one pass: starting line, dated lines, message tables
// counted into the conference table, today's imports, the month change.
#ifndef TALMARK_SCAN_H_
#define TALMARK_SCAN_H_

#include "talmark/talmark_run.h"

namespace talmark {

// Reads run.log (open at the log's first line) to its end; returns with
// run.log closed. FatalStop when the log has no starting date.
void ScanLog(TalmarkRun& run);

}  // namespace talmark

#endif  // TALMARK_SCAN_H_
