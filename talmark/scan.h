// The log scan of one pass: starting line, dated lines, message tables
// counted into the conference table, today's imports, the month change.
#ifndef TALMARK_SCAN_H_
#define TALMARK_SCAN_H_

#include "talmark/talmark_run.h"

namespace talmark {

// How a scan ended: at the log's last line, or early because the
// conference table is full (the rest of the log is not read).
enum class ScanEnd { kEndOfLog, kTableFull };

// Reads run.LogFile (open at the log's first line) to its end or until the
// table is full; returns with run.LogFile closed. A month change rolls the log
// over and the scan goes on in the new log. FatalStop when the log has no
// starting date.
ScanEnd ScanLog(TalmarkRun& run);

}  // namespace talmark

#endif  // TALMARK_SCAN_H_
