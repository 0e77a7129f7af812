// The change report: how the log's size in bytes and in lines changed,
// written on the console below the banner once the log was rewritten.
#ifndef PRUNELOG_CHANGE_REPORT_H_
#define PRUNELOG_CHANGE_REPORT_H_

#include <cstdint>

#include "common/screen.h"
#include "prunelog/prunelog_run.h"

namespace prunelog {

// The log before the trim and after it: its size in bytes and its lines.
struct LogChange {
  std::int64_t StartSize = 0, EndSize = 0;
  std::int32_t StartLineCount = 0, EndLineCount = 0;
};

// Moves StatusRow to the banner's last row and writes the report of
// `change` from the row below it. The cursor stays at the end of the last
// row written.
void ReportChange(PrunelogRun& run, const LogChange& change);

// 14 blanks and `width` double rules in colour 15, then a line end.
void WriteRuleLine(common::Screen& screen, int width);
// `value` right-aligned to width + 14 columns (at least one blank in front)
// in colour 11; the colour is then 10. No line end.
void WriteDifferenceLine(common::Screen& screen, std::int64_t value, int width);

}  // namespace prunelog

#endif  // PRUNELOG_CHANGE_REPORT_H_
