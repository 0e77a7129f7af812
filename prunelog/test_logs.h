// Small mail logs for Prunelog's tests, built the way the mail program lays
// them out, and the summary blocks Prunelog is expected to write for them.
// Test code only.
#ifndef PRUNELOG_TEST_LOGS_H_
#define PRUNELOG_TEST_LOGS_H_

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "common/line_end_styles.h"
#include "common/log_format.h"
#include "common/test_log_lines.h"

namespace prunelog::testing {

using common::DosText;

// Stands for one table row, not one conference: a count that Prunelog splits over several rows is
// given as several entries with the same name.
struct Count {
  std::string name;
  std::int64_t count;
};
using Counts = std::vector<Count>;

using common::testing::PadLeft;
using common::testing::PadRight;

// The time is fixed at 21:05, the same as in the transfers below. With "import from" as what, the
// text after the time reads "Fen-Post import from Intelec hub".
inline std::string DatedLine(const std::string& date, const std::string& what) {
  return common::testing::DatedLine(date, "21:05", "Fen-Post " + what + " Intelec hub");
}

// One export transfer as the mail program logs it: dated line, table, totals.
inline std::vector<std::string> ExportTransfer(const std::string& date, const Counts& rows) {
  std::vector<std::string> table;
  // Rows are numbered from 1 in the order given, unlike the summary rows further down, which all
  // start with 0.
  int number = 1;
  for (const Count& row : rows) {
    table.push_back(common::testing::ExportRow(number++, row.name, row.count));
  }
  std::vector<std::string> lines = common::testing::ExportRun(date, "21:05", table);
  // The total is the fixed text 1 whatever the rows add up to, so a test must not take its
  // expected sum from this line.
  lines.insert(lines.end(),
               {" Number of Messages Exported : 1", "Number of Messages with Tags : 0", ""});
  return lines;
}

// The import counterpart of ExportTransfer; its table is followed by one total line and a blank
// one, with no line for tags.
inline std::vector<std::string> ImportTransfer(const std::string& date, const Counts& rows) {
  std::vector<std::string> table;
  int number = 1;
  for (const Count& row : rows) {
    table.push_back(common::testing::ImportRow(number++, row.name, row.count));
  }
  std::vector<std::string> lines = common::testing::ImportRun(date, "21:05", table);
  lines.insert(lines.end(), {"Total Msgs Processed:      1", ""});
  return lines;
}

// The two arguments must be different vectors, because inserting a vector's own range into itself
// is undefined.
inline void Append(std::vector<std::string>& lines, const std::vector<std::string>& more) {
  lines.insert(lines.end(), more.begin(), more.end());
}

// The summary blocks Prunelog writes, rows in the order given.
inline std::vector<std::string> ExportSummary(const std::string& date_line, const Counts& rows,
                                              std::int64_t total) {
  // The headings come from the same constants as the real writer uses, so a change to them changes
  // this expectation too. The rows are spelled out separately and do check the layout.
  std::vector<std::string> lines = {date_line, "", std::string(common::kExportTableHeader),
                                    std::string(common::kExportTableRule)};
  for (const Count& row : rows) {
    lines.push_back("0      " + PadRight(row.name, 15) + "         0          0       0  " +
                    PadLeft(std::to_string(row.count), 7) + "        0      0");
  }
  // The caller supplies the total instead of having it summed here, so each test states the number
  // it expects.
  lines.insert(lines.end(), {"", " Number of Messages Exported : " + std::to_string(total),
                             "Number of Messages with Tags : 0", "", "", ""});
  return lines;
}

inline std::vector<std::string> ImportSummary(const std::string& date_line, const Counts& rows,
                                              std::int64_t total) {
  std::vector<std::string> lines = {date_line, "", std::string(common::kImportTableHeader),
                                    std::string(common::kImportTableRule)};
  for (const Count& row : rows) {
    lines.push_back("0      " + PadRight(row.name, 15) + PadLeft(std::to_string(row.count), 6) +
                    "        0       0");
  }
  // The total is padded to six characters, as in the count column: 153 gets three blanks in front.
  // The export total above has no padding.
  lines.insert(lines.end(), {"", "Total Msgs Processed: " + PadLeft(std::to_string(total), 6), ""});
  return lines;
}

// Both marker lines are written out in full here, so this expected text does not follow a change
// made elsewhere.
inline constexpr const char* kEndOfNewData = "****** End Of New Prunelog Data *************";
inline constexpr const char* kEndOfFileFound =
    "****** Found End Of File before current date or rollover ******";

}  // namespace prunelog::testing

#endif  // PRUNELOG_TEST_LOGS_H_
