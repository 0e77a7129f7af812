// The log scan of one pass: starting line, dated lines, message tables
// counted into the conference table, today's imports, the month change.
#ifndef TALMARK_SCAN_H_
#define TALMARK_SCAN_H_

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "common/conference_table.h"
#include "common/dos_text_file.h"
#include "talmark/talmark_run.h"

namespace talmark {

// How a scan ended.
enum class ScanEnd {
  kEndOfLog,     // the log's last line was read
  kTableFull,    // the conference table is full; the rest of the log is not read
  kMonthChange,  // the first line of today's month after lines of another month,
                 // with room on the log's drive to roll the log over
};

// Where a scan begins in the pass's log, which is open at its first line.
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

// How the import pass's scan made beside the export pass's ended. Only
// kReadToEnd lets the import pass take it for its own reading; at any
// other end the import pass reads the log itself and meets, at the moment
// its own reading reads it, what made the scan beside stop.
enum class AlongsideEnd {
  kUnfinished,       // no scan ran, or the export pass's reading ended before the log did
  kReadToEnd,        // read to the log's end as the import pass's own reading would
  kMonthChange,      // the import pass's month change
  kTableFull,        // its table filled
  kOverflow,         // a count left its range
  kNoStartWithin30,  // no starting date pattern within columns 1 to 30: the
                     // pass's own search reads later lines, or stops
  kOldLogReadAgain,  // the export pass's rollover failed and the old log is read again
  kTooManyLines,     // more lines than the counter holds: the pass's own reading overflows
  kTablesFill,       // its new names behind the export pass's would fill the table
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
  AlongsideEnd end = AlongsideEnd::kUnfinished;
};

// Reads `log` for `pass` from `from`, counting into run.table, with `found`
// what the pass found before (empty for kLogStart). At kEndOfLog and
// kTableFull it shows the pass's end (ShowPassEnd) and returns with `log`
// closed and reset; at kMonthChange it returns with `log` open just behind
// the new month's line, for the rollover. FatalStop when the log has no
// starting date, or at the month change when the log's drive has no room
// for the rollover. The line count is on the screen however the scan ends.
//
// With `alongside` (an export pass's scan from kLogStart or kNewLog, the
// import pass reading the same log), the import pass's scan runs afresh
// beside this one, from the log's first line, on the same read.
ScanResult ScanLog(TalmarkRun& run, const PassState& pass,
                   std::unique_ptr<common::DosTextReader>& log, ScanFrom from, ScanFound found = {},
                   ImportAlongside* alongside = nullptr);

// Whether the import pass, with `table` holding the export pass's names
// (counts zeroed), can take `alongside` for its own reading: kReadToEnd
// when it can, otherwise why it reads the log itself.
AlongsideEnd AlongsideUse(const common::ConferenceTable& table, const ImportAlongside& alongside);

// For the import pass, with run.table holding the export pass's names
// (counts zeroed): when AlongsideUse allows it, adds the names and counts
// of `alongside` to run.table as the import pass's own reading would have,
// shows that reading's count and its end (ShowPassEnd), and returns what
// it found. Otherwise nullopt with nothing changed, and the import pass
// reads the log itself.
std::optional<ScanFound> TakeImportAlongside(TalmarkRun& run, const ImportAlongside& alongside);

// The end of a pass's reading on the status row, alike whether the pass
// read the log or took the reading made beside the export pass's: the
// count shown, "Whew!" over its first seven columns (a longer count keeps
// its last digits), `log` closed and reset when the pass read one, and the
// pause that lets the sysop see it.
void ShowPassEnd(TalmarkRun& run, std::unique_ptr<common::DosTextReader>* log);

}  // namespace talmark

#endif  // TALMARK_SCAN_H_
