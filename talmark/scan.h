// The log scan of one pass: starting line, dated lines, message tables
// counted into the conference table, today's imports, the month change.
#ifndef TALMARK_SCAN_H_
#define TALMARK_SCAN_H_

#include <cstdint>
#include <optional>
#include <string>

#include "common/conference_table.h"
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

// The import pass's scan made beside the export pass's when both passes
// read the same log: the export pass's read hands every line to both
// scans, so the log is read once. The import rows count into a table of
// their own, in the order their names first appear; the import pass then
// takes this scan for its own (TakeImportAlongside).
struct ImportAlongside {
  common::ConferenceTable table;
  ScanFound found;
  std::int64_t lines = 0;  // the lines its reading counted, as the pass's counter would
  // True when the scan read to the log's end as the import pass's own
  // reading would. False when it met what only the import pass's own
  // reading may act on, at the moment that pass reads it: the import
  // month change, a full table, an overflow, no starting date, a starting
  // date to be searched for beyond column 30 (the later lines that search
  // reads are counted apart). The import pass then reads the log itself.
  bool complete = false;
};

// Reads run.LogFile from `from`, counting into run.table, with `found` what
// the pass found before (empty for kLogStart). At kEndOfLog and kTableFull
// it shows "Whew!" and returns with run.LogFile closed; at kMonthChange it
// returns with run.LogFile open just behind the new month's line, for the
// rollover. A month change without room for the rollover has its
// error-file entry and the scan goes on in the old month. FatalStop when
// the log has no starting date.
//
// With `alongside` (an export pass's scan from kLogStart or kNewLog, the
// import pass reading the same log), the import pass's scan runs afresh
// beside this one, from the log's first line, on the same read.
ScanResult ScanLog(TalmarkRun& run, ScanFrom from, ScanFound found = {},
                   ImportAlongside* alongside = nullptr);

// For the import pass, with run.table holding the export pass's names
// (counts zeroed): when `alongside` is complete and its new names fit
// behind the export pass's without the table filling, adds its names and
// counts to run.table as the import pass's own reading would have, shows
// that reading's count and "Whew!", and returns what it found. Otherwise
// nullopt with nothing changed, and the import pass reads the log itself.
std::optional<ScanFound> TakeImportAlongside(TalmarkRun& run, const ImportAlongside& alongside);

}  // namespace talmark

#endif  // TALMARK_SCAN_H_
