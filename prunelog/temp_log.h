// Giving up the temporary new log on the paths that leave the log as it
// was; failures there change nothing and are ignored.
#ifndef PRUNELOG_TEMP_LOG_H_
#define PRUNELOG_TEMP_LOG_H_

#include "prunelog/prunelog_run.h"

namespace prunelog {

// Closes and deletes LOG.$$$ when this run created it and it is still the
// file it created, ignoring failures. Every end of a run calls it.
void DiscardTempLog(PrunelogRun& run);

}  // namespace prunelog

#endif  // PRUNELOG_TEMP_LOG_H_
