// Talmark's ten-line configuration file, read by position (no keys, no
// trimming; missing lines read as empty; a UTF-8 byte order mark in front
// of line 1 is skipped), and the test-open of both logs. Paths are kept
// whole and as written; the names shown on the console are upper-cased
// and keep their widths (system name 60, network name 18, bulletin names
// 8).
#ifndef TALMARK_CONFIG_H_
#define TALMARK_CONFIG_H_

#include "talmark/talmark_run.h"

namespace talmark {

// Fills run.config from the file named by the first argument (a name
// without a directory is taken from run.HomeDir). Ends the run with the
// usage screen for a missing argument, a file that does not open or reads
// badly, or a bad format word (standard error also says how many lines a
// file of fewer than ten has); with ReportMissingLog for a log that does
// not open.
void ReadConfig(TalmarkRun& run);
// The export or import pass's log (`log`) does not open: both daily
// bulletins in their empty form (for the import log once the export log's
// lock is had), then FatalStop "Unable to locate " + path.
[[noreturn]] void ReportMissingLog(TalmarkRun& run, common::Direction log);

}  // namespace talmark

#endif  // TALMARK_CONFIG_H_
