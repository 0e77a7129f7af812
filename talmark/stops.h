// Talmark's error file and the ends of a run: an entry for a failure the
// run survives, the orderly stop, and the exit handler's report.
#ifndef TALMARK_STOPS_H_
#define TALMARK_STOPS_H_

#include "talmark/talmark_run.h"

namespace talmark {

// Closes the log being read and a bulletin being written (LogFile), and
// removes the MAIL.$$$ this run made (DiscardTemporaryLog), ignoring
// failures.
void CloseWorkingFiles(TalmarkRun& run);
// Appends an entry for run.StopMessage to TALMARK.ERR in HomeDir (the
// current directory while HomeDir is empty). Failures throw RunTimeError.
void WriteErrorFile(TalmarkRun& run);
// Shows run.StopMessage, draws the banner, writes the entry and throws
// common::OrderlyStop.
[[noreturn]] void FatalStop(TalmarkRun& run);
// Reports an end with `exit_code` (> 1: on the screen and in the error
// file), restores the console, and returns the code the program ends with.
int ExitHandler(TalmarkRun& run, int exit_code);

}  // namespace talmark

#endif  // TALMARK_STOPS_H_
