// The change report: how the log's size in bytes and in lines changed,
// written on the console below the banner once the log was rewritten.
#ifndef PRUNELOG_CHANGE_REPORT_H_
#define PRUNELOG_CHANGE_REPORT_H_

#include <cstdint>

#include "common/screen.h"
#include "prunelog/prunelog_run.h"

namespace prunelog {

// Reads StartSizeText, EndSizeText, StartLineCount and EndLineCount (the
// size texts hold whole decimal sizes); moves StatusRow to the banner's
// last row and writes from the row below it. The cursor stays at the end
// of the last row written.
void ReportChange(PrunelogRun& run);

// 14 blanks and `width` double rules in colour 15, then a line end.
void WriteRuleLine(common::Screen& screen, int width);
// `value` right-aligned to width + 14 columns (at least one blank in front)
// in colour 11; the colour is then 10. No line end.
void WriteDifferenceLine(common::Screen& screen, std::int64_t value, int width);

}  // namespace prunelog

#endif  // PRUNELOG_CHANGE_REPORT_H_
