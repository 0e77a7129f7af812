// The month rollover: the log is cut at the first line of the new month,
// the whole old log goes into the month archive.
#ifndef TALMARK_ROLLOVER_H_
#define TALMARK_ROLLOVER_H_

#include <string>

#include "talmark/talmark_run.h"

namespace talmark {

enum class RolloverResult {
  kReplaced,       // the log now starts at the triggering line
  kArchiveFailed,  // the old log is kept whole and must be read again
};

// Called at the month change, with the triggering line and run.LogFile
// positioned just behind it. Returns with run.LogFile open at the first
// line of the log under run.pass.LogPath and the pass label redrawn. An
// import pass writes the monthly totals only when the export pass added no
// conference (`export_added_conference` false); an export pass always does.
RolloverResult RollOverLog(TalmarkRun& run, const std::string& triggering_line,
                           bool export_added_conference);

// Removes MAIL.$$$ when this run made it and it is still the file it made
// (never one another run made); failures are ignored. Every end of a run
// calls it.
void DiscardTemporaryLog(TalmarkRun& run);

}  // namespace talmark

#endif  // TALMARK_ROLLOVER_H_
