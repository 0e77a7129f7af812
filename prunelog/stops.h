// Prunelog's error file and the ends of a run: an entry in PRUNELOG.ERR
// (current directory), the orderly stop, and the exit handler that every
// end of the program passes through.
#ifndef PRUNELOG_STOPS_H_
#define PRUNELOG_STOPS_H_

#include "prunelog/prunelog_run.h"

namespace prunelog {

// Appends an entry for run.StopMessage to PRUNELOG.ERR, which is created
// with its separator line only when it does not exist. Failures throw
// platform::RunTimeError.
void WriteErrorFile(PrunelogRun& run);
// Shows run.StopMessage from StatusRow, draws the banner, writes the entry,
// deletes LOG.$$$ when this run created it, and throws common::OrderlyStop.
// The log itself is never touched.
[[noreturn]] void FatalStop(PrunelogRun& run);
// Reports an end with `exit_code` (above 1: on the screen and in the error
// file), closes the log, restores the console's attribute and cursor, and
// returns the code the program ends with: `exit_code`, or the code of a
// failure while writing the report's own entry.
int ExitHandler(PrunelogRun& run, int exit_code);

}  // namespace prunelog

#endif  // PRUNELOG_STOPS_H_
