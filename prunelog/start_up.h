// Prunelog's start-up: the console, the clock stamp, the log named on the
// command line (opened, sized, room beside it), the banner and LOG.$$$.
#ifndef PRUNELOG_START_UP_H_
#define PRUNELOG_START_UP_H_

#include <cstdint>
#include <memory>

#include "common/dos_text_file.h"
#include "prunelog/prunelog_run.h"

namespace prunelog {

// The log as start-up leaves it for the export pass.
struct OpenedLog {
  std::int64_t StartSize = 0;                     // in bytes
  std::unique_ptr<common::DosTextReader> reader;  // at the log's first line
};

// Returns the log only when it is open, sized, has room beside it and
// LOG.$$$ has been created; every other outcome ends through ShowLoadError
// or FatalStop.
OpenedLog TrimStartUp(PrunelogRun& run);
// The size in bytes of the file TrimLogPath names; 0 when there is no such
// file.
std::int64_t LogSize(PrunelogRun& run);

}  // namespace prunelog

#endif  // PRUNELOG_START_UP_H_
