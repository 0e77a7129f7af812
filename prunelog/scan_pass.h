// One pass of the trimming over the log: the export pass (run.ExportPass)
// folds the export tables older than today into the conference table and
// writes the export summary to LOG.$$$; the import pass does the same for
// the import tables, appends the marker and today's lines, and has the log
// replaced by LOG.$$$.
//
// A pass ends at the first line dated today, at the end of the log, or when
// the table holds 1500 conferences; at a month change it gives up LOG.$$$
// and sets RolloverNeeded; when the log starts with today's date it gives
// up LOG.$$$ and sets OnlyToday. The log is replaced only when nothing is
// lost or counted twice: when the two passes stopped on the same line, no
// message table lay before a pass's starting line, and no table brought
// more than 1501 conferences. Otherwise FatalStop says why and the log
// stays as it was.
#ifndef PRUNELOG_SCAN_PASS_H_
#define PRUNELOG_SCAN_PASS_H_

#include <cstdint>
#include <string_view>

#include "prunelog/prunelog_run.h"

namespace prunelog {

// Expects run.LogFile open at the log's first line. FatalStop when the log
// has no starting date.
void ScanPass(PrunelogRun& run);

// Adds a table row's count to its conference, adding the conference after
// the last entry when it is new. A new conference with all 1501 entries in
// use is not stored; the run then keeps the log (KeepLogReason). An
// overflow of the count throws RunTimeError (215).
void AddRow(PrunelogRun& run, std::string_view name, std::int32_t count);

}  // namespace prunelog

#endif  // PRUNELOG_SCAN_PASS_H_
