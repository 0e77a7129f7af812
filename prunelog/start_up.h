// Prunelog's start-up: the console, the clock stamp, the log named on the
// command line (opened, sized, room beside it), the banner and LOG.$$$.
#ifndef PRUNELOG_START_UP_H_
#define PRUNELOG_START_UP_H_

#include <string>

#include "prunelog/prunelog_run.h"

namespace prunelog {

// Returns only when the log is open, sized, has room beside it and LOG.$$$
// has been created; every other outcome ends through ShowLoadError or
// FatalStop.
void TrimStartUp(PrunelogRun& run);
// The size in bytes of the file TrimLogPath names, in decimal; "0" when
// there is no such file.
std::string LogSizeText(PrunelogRun& run);

}  // namespace prunelog

#endif  // PRUNELOG_START_UP_H_
