// Talmark's error file and the ends of a run: an entry for a failure the
// run survives, the orderly stop, and the exit handler's report.
#ifndef TALMARK_STOPS_H_
#define TALMARK_STOPS_H_

#include "common/run_end.h"
#include "common/stop_message.h"
#include "talmark/talmark_run.h"

namespace talmark {

// Removes the MAIL.$$$ this run made, when its name still stands for the
// file this run made (never one another run made), ignoring failures. The log being read and a bulletin being written are their
// steps' own: as a stop unwinds, the reader closes the log and the writer
// gives the bulletin up (its old bytes stay and no temporary file of it is
// left).
void CloseWorkingFiles(TalmarkRun& run);
// Appends an entry for message.text to TALMARK.ERR in HomeDir (the
// current directory while HomeDir is empty; none where either is a
// system directory that TALMARK did not name) and writes
// message.diagnostic to standard error. An error file that cannot be
// written adds a line naming it and the reason on standard error; the run
// goes on.
void WriteErrorFile(TalmarkRun& run, const common::StopMessage& message);
// Shows message.text, draws the banner, writes the entry and throws
// common::OrderlyStop.
[[noreturn]] void FatalStop(TalmarkRun& run, const common::StopMessage& message);
// Talmark's end of a run (common::EndRun): reports an end with
// end.exit_code (> 1: on the screen, in the error file and on standard
// error with the failed file's host path and the system's reason that
// `end` carries), closes the working files, restores the console, and
// returns the code the program ends with: end.exit_code, also when the
// error file cannot be written.
int ExitHandler(TalmarkRun& run, const common::RunEnd& end);

}  // namespace talmark

#endif  // TALMARK_STOPS_H_
