// The two summary blocks Prunelog writes at the head of the new log: one
// export table and one import table in the mail program's own layout, one
// row per conference of the table (entries 1..ConfCount, in table order),
// headed by a dated line of the log (`date_line`), so that every reader of
// the log counts them like any other message table.
#ifndef PRUNELOG_SUMMARY_H_
#define PRUNELOG_SUMMARY_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/log_format.h"
#include "prunelog/prunelog_run.h"

namespace prunelog {

// The rows that carry one conference's count. The name fills columns 8-22
// and the count ends in column 28 (import) or 60 (export). A count with
// more characters than its column is carried by several rows of the same
// conference whose counts add up to it, each fitting its column.
std::vector<std::string> SummaryRows(std::string_view name, std::int32_t count,
                                     common::Direction direction);
// The sum of TotalCount over the table, in decimal; with `fill`, blanks in
// front up to 6 characters. An overflow throws RunTimeError (215).
std::string SummaryTotal(const common::ConferenceTable& table, bool fill);

// Write one block to run.TempLogFile, showing the number of the entry being
// written at column 33 of StatusRow in the current colour.
void WriteExportSummary(PrunelogRun& run, std::string_view date_line);
void WriteImportSummary(PrunelogRun& run, std::string_view date_line);

}  // namespace prunelog

#endif  // PRUNELOG_SUMMARY_H_
