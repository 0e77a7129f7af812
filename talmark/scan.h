// The log scan of one pass: starting line, dated lines, message tables
// counted into the conference table, today's imports, the month change.
#ifndef TALMARK_SCAN_H_
#define TALMARK_SCAN_H_

#include <string>

#include "talmark/talmark_run.h"

namespace talmark {

// How a scan ended.
enum class ScanEnd {
  kEndOfLog,     // the log's last line was read
  kTableFull,    // the conference table is full; the rest of the log is not read
  kMonthChange,  // the first line of today's month after lines of another month,
                 // with room on the log's drive to roll the log over
};

// Where a scan begins in run.LogFile, which is open at the log's first line.
enum class ScanFrom {
  kLogStart,       // the pass's first scan: the starting line gives the date
                   // column and FromDate; a month change ends the scan
  kLogStartAgain,  // the old log once more after a failed rollover: as
                   // kLogStart, but the month change is not looked for again
  kNewLog,         // the log a rollover just made: from its first line, the
                   // new month's, with the date column and FromDate as found
};

// What a scan found in the log. Dates are MM-DD-YY as the log writes them.
struct ScanFound {
  int DateColumn = 0;                  // where the dates stand, from the starting line
  std::string FromDate;                // the period's first date
  std::string ThroughDate;             // the last dated line's date
  std::string LastImportDate;          // the date of the last import of today; "" when none
  std::string LastImportTime;          // its time, 12-hour; the starting line's time as
                                       // written when there is no import of today
  bool ExportAddedConference = false;  // an export row added a name to the table
};

struct ScanResult {
  ScanEnd end = ScanEnd::kEndOfLog;
  ScanFound found;
  // With kMonthChange: the new month's first line, whole, and its date.
  std::string NewMonthLine;
  std::string NewMonthDate;
};

// Reads run.LogFile from `from`, counting into run.table, with `found` what
// the pass found before (empty for kLogStart). At kEndOfLog and kTableFull
// it shows "Whew!" and returns with run.LogFile closed; at kMonthChange it
// returns with run.LogFile open just behind the new month's line, for the
// rollover. A month change without room for the rollover has its
// error-file entry and the scan goes on in the old month. FatalStop when
// the log has no starting date.
ScanResult ScanLog(TalmarkRun& run, ScanFrom from, ScanFound found = {});

}  // namespace talmark

#endif  // TALMARK_SCAN_H_
