// Prunelog's error file and the ends of a run: an entry in PRUNELOG.ERR
// (run.ErrorFile: the current directory, none in a system directory), the
// orderly stop, and the exit handler that every end of the program passes
// through.
#ifndef PRUNELOG_STOPS_H_
#define PRUNELOG_STOPS_H_

#include "common/run_end.h"
#include "common/stop_message.h"
#include "prunelog/prunelog_run.h"

namespace prunelog {

// Appends an entry for message.text to run.ErrorFile, which is created
// with its separator line only when it does not exist, and writes
// message.diagnostic to standard error. An error file that cannot be
// written adds a line naming it and the reason on standard error; the run
// goes on.
void WriteErrorFile(PrunelogRun& run, const common::StopMessage& message);
// Shows message.text from StatusRow, draws the banner, writes the entry,
// deletes LOG.$$$ when this run created it, and throws common::OrderlyStop.
// The log itself is never touched.
[[noreturn]] void FatalStop(PrunelogRun& run, const common::StopMessage& message);
// Prunelog's end of a run (common::EndRun): reports an end with
// end.exit_code (above 1: on the screen, in the error file and on standard
// error with the failed file's host path and the system's reason that
// `end` carries), closes and removes the LOG.$$$ this run made, restores
// the console's attribute and cursor, and returns the code the program
// ends with: end.exit_code, also when the error file cannot be written.
// The log's reader is closed by its owner before this runs.
int ExitHandler(PrunelogRun& run, const common::RunEnd& end);

}  // namespace prunelog

#endif  // PRUNELOG_STOPS_H_
