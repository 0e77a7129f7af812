// Prunelog's start-up: the console, the clock stamp, the log named on the
// command line (opened, sized, room beside it), the banner and LOG.$$$.
#ifndef PRUNELOG_START_UP_H_
#define PRUNELOG_START_UP_H_

#include <cstdint>

#include "prunelog/prunelog_run.h"

namespace prunelog {

// Returns the log's size in bytes, only when the log is open, sized, has
// room beside it and LOG.$$$ has been created; every other outcome ends
// through ShowLoadError or FatalStop.
std::int64_t TrimStartUp(PrunelogRun& run);
// The size in bytes of the file TrimLogPath names; 0 when there is no such
// file.
std::int64_t LogSize(PrunelogRun& run);

}  // namespace prunelog

#endif  // PRUNELOG_START_UP_H_
