// The month rollover: the log is cut at the first line of the new month,
// the whole old log goes into the month archive. It is one transaction:
// the new month's lines are copied aside (MAIL.$$$, flushed), the month
// archive is built and put in place (month_archive.h), the .TOT entry is
// added and made durable, and only then does the copy take the log's
// place. A month change that cannot be made changes nothing and ends the
// run as an orderly stop, so the next run makes it whole.
#ifndef TALMARK_ROLLOVER_H_
#define TALMARK_ROLLOVER_H_

#include <memory>
#include <string>
#include <string_view>

#include "common/dos_text_file.h"
#include "talmark/talmark_run.h"

namespace talmark {

// What standard error adds to a month change's stop.
inline constexpr std::string_view kMonthChangeWaits = "; the month change waits for the next run";

enum class RolloverResult {
  kReplaced,       // the log now starts at the triggering line
  kArchiveFailed,  // the log bears the temporary file's name: kept whole, read again
};

// Called at the month change of `pass`, with the triggering line and `log`
// positioned just behind it; `closing_date` is the old log's first date
// (the month being closed). Returns with `log` open at the first line of
// the log under pass.LogPath and the pass label redrawn; the line count
// is on the screen however the copy of the new month's lines ends. An
// import pass writes the monthly totals (and archives the bulletins) only
// when the export pass added no conference (`export_added_conference`
// false); an export pass always does. A failed archive is an orderly stop
// (FatalStop) with the log, the archive and the .TOT as they were.
RolloverResult RollOverLog(TalmarkRun& run, const PassState& pass,
                           std::unique_ptr<common::DosTextReader>& log,
                           const std::string& triggering_line, std::string_view closing_date,
                           bool export_added_conference);

}  // namespace talmark

#endif  // TALMARK_ROLLOVER_H_
