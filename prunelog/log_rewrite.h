// Puts the new log in the old one's place. LOG.$$$ holds the complete new
// log, whose lines its writer counted (the progress and EndLineCount); it
// is flushed to disk and then takes the log's place in one step, carrying
// over the lines appended to the log since the import pass read it
// (common/log_replacement.h, counted in EndLineCount too), so the log is
// never missing or half-written and no appended line is lost.
#ifndef PRUNELOG_LOG_REWRITE_H_
#define PRUNELOG_LOG_REWRITE_H_

#include <cstdint>
#include <string>

#include "common/dos_text_file.h"
#include "prunelog/prunelog_run.h"

namespace prunelog {

// `log` must be the import pass's reader at its end: the replacement takes
// its file over and closes it. `unended_line` is its last line when it had
// no line end and LOG.$$$ left it out ("" for none): the carry-over
// finishes it. Returns the lines of the new log (EndLineCount). Failures of
// the flush and the replacement throw platform::RunTimeError, leaving the
// old log as it was (the exit handler removes LOG.$$$). A mail program that
// holds the log open past the wait ends the run as an orderly stop: before
// the rename with the log as it was, after it with the offset from which
// its lines reached only the old file.
std::int32_t ReplaceLogWithTrimmed(PrunelogRun& run, common::DosTextReader& log,
                                   std::string unended_line);

}  // namespace prunelog

#endif  // PRUNELOG_LOG_REWRITE_H_
