// The log of one pass read through: the scan, and at a month change the
// rollover and the scan of the log it leaves.
#ifndef TALMARK_SCAN_PASS_H_
#define TALMARK_SCAN_PASS_H_

#include <memory>

#include "common/dos_text_file.h"
#include "talmark/scan.h"
#include "talmark/talmark_run.h"

namespace talmark {

// Scans `log` (open at the log's first line) for `pass` and returns how
// the pass's reading ended (kEndOfLog or kTableFull) and what it found;
// `log` is then closed and reset. At the month change the log is rolled
// over: the counts start again in the new log, which is read from its
// first line; a log that bears the temporary file's name cannot be rolled
// over and is read once more from its start with its counts zeroed. A
// month change that cannot be made stops the run (FatalStop) with the log
// whole. The line count is on the screen however the pass's reading ends.
// `export_added_conference` is what the export pass found: after an import pass's rollover the
// export pass's names stay in the table and the monthly totals are not written again. With
// `alongside` (the export pass, when the import pass reads the same log) the import pass's scan
// runs beside each reading that starts at a log's first line (ScanLog).
ScanResult ScanPass(TalmarkRun& run, const PassState& pass,
                    std::unique_ptr<common::DosTextReader>& log, bool export_added_conference,
                    ImportAlongside* alongside = nullptr);

}  // namespace talmark

#endif  // TALMARK_SCAN_PASS_H_
