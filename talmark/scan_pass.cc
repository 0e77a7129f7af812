#include "talmark/scan_pass.h"

#include <utility>

#include "talmark/rollover.h"

namespace talmark {

ScanResult ScanPass(TalmarkRun& run, const PassState& pass,
                    std::unique_ptr<common::DosTextReader>& log, bool export_added_conference,
                    ImportAlongside* alongside) {
  ScanResult scan = ScanLog(run, pass, log, ScanFrom::kLogStart, {}, alongside);
  if (scan.end != ScanEnd::kMonthChange) return scan;
  const RolloverResult rolled =
      RollOverLog(run, pass, log, scan.NewMonthLine, scan.found.FromDate, export_added_conference);
  // The rollover has drawn on the status row.
  run.LineCount.Redraw();
  if (rolled == RolloverResult::kArchiveFailed) {
    // The log bears MAIL.$$$'s name: it is kept whole and read again from
    // its start; its counts so far would otherwise be counted twice.
    run.table.ZeroCounts();
    // The import pass reads the old log itself, meets the month change
    // again and acts on it: no import scan beside this reading, and none
    // from the first one is taken.
    if (alongside != nullptr) alongside->end = AlongsideEnd::kOldLogReadAgain;
    return ScanLog(run, pass, log, ScanFrom::kLogStartAgain, std::move(scan.found));
  }
  scan.found.FromDate = std::move(scan.NewMonthDate);
  if (!pass.IsExport() && export_added_conference) {
    // The export pass's names stay for the import bulletin, but the old
    // month's import rows must not count on top of the new month's.
    run.table.ZeroCounts();
  } else {
    run.table.Clear();
  }
  // Both passes read the new log from its first line, as the import pass
  // would after the export pass's rollover.
  return ScanLog(run, pass, log, ScanFrom::kNewLog, std::move(scan.found), alongside);
}

}  // namespace talmark
