/*
 * Builds the two summary tables from the conference table and writes them through run.TempLogFile,
 * which must be set before either block writer is called. Each writer puts out the date line and
 * headings, lets WriteRows walk the table, and closes with a total from SummaryTotal. SummaryRows
 * splits a count into pieces that fit the column, and Row pads each piece into a fixed-width line.
 */
#include "prunelog/summary.h"

#include <algorithm>

#include "common/run_end.h"

namespace prunelog {
namespace {

// The fixed parts of a row after the name. For an export row, 7 leading characters, 15 for the
// name, 31 of middle and 7 for the count put the last digit in column 60.
struct RowLayout {
  std::string_view middle;  // between the name and the count
  std::size_t count_width;
  std::string_view tail;
};

constexpr RowLayout kImportRow{"", 6, "        0       0"};
constexpr RowLayout kExportRow{"         0          0       0  ", 7, "        0      0"};

std::string Row(std::string_view name, std::int64_t count, const RowLayout& layout) {
  std::string row = "0      ";
  row.append(name.substr(0, 15));
  // The min keeps this unsigned subtraction from wrapping when the name is longer than 15
  // characters.
  row.append(15 - std::min<std::size_t>(name.size(), 15), ' ');
  row.append(layout.middle);
  const std::string digits = std::to_string(count);
  if (digits.size() < layout.count_width) row.append(layout.count_width - digits.size(), ' ');
  row.append(digits);
  row.append(layout.tail);
  return row;
}

void WriteRows(PrunelogRun& run, common::Direction direction) {
  for (int number = 1; number <= run.table.ConfCount(); ++number) {
    // Repositioning on each pass makes the new number overwrite the one before.
    run.screen.GoTo(kProgressColumn, run.StatusRow);
    run.screen.Write(std::to_string(number));
    const common::ConferenceEntry& entry = run.table.Entry(number);
    for (const std::string& row : SummaryRows(entry.ConfName, entry.TotalCount, direction)) {
      run.TempLogFile->WriteLine(row);
    }
  }
}

}  // namespace

std::vector<std::string> SummaryRows(std::string_view name, std::int32_t count,
                                     common::Direction direction) {
  const RowLayout& layout = direction == common::Direction::kImport ? kImportRow : kExportRow;
  // The largest and smallest counts whose decimal text fits the column.
  std::int64_t largest = 1;
  for (std::size_t i = 0; i < layout.count_width; ++i) largest *= 10;
  // The minus sign takes one place, so a width of 6 gives -99999 here and 999999 below. This must
  // be worked out while largest is still the power of ten.
  const std::int64_t smallest = -(largest / 10 - 1);
  largest -= 1;

  std::vector<std::string> rows;
  std::int64_t rest = count;
  while (rest > largest) {
    rows.push_back(Row(name, largest, layout));
    rest -= largest;
  }
  while (rest < smallest) {
    rows.push_back(Row(name, smallest, layout));
    rest -= smallest;
  }
  // Runs even when nothing is left to split, so a count of 0 still gets its row.
  rows.push_back(Row(name, rest, layout));
  return rows;
}

std::string SummaryTotal(const common::ConferenceTable& table, bool fill) {
  std::int32_t sum = 0;
  for (int number = 1; number <= table.ConfCount(); ++number) {
    // The check applies to each partial sum, so a later negative count cannot make up for an
    // earlier overflow.
    sum = common::AddChecked(sum, table.Entry(number).TotalCount);
  }
  std::string text = std::to_string(sum);
  if (fill && text.size() < 6) text.insert(0, 6 - text.size(), ' ');
  return text;
}

void WriteExportSummary(PrunelogRun& run, std::string_view date_line) {
  common::DosTextWriter& out = *run.TempLogFile;
  out.WriteLine(date_line);
  out.WriteLine("");
  out.WriteLine(common::kExportTableHeader);
  out.WriteLine(common::kExportTableRule);
  WriteRows(run, common::Direction::kExport);
  out.WriteLine("");
  out.WriteLine(" Number of Messages Exported : " + SummaryTotal(run.table, false));
  out.WriteLine("Number of Messages with Tags : 0");
  out.WriteLine("");
  out.WriteLine("");
  out.WriteLine("");
}

void WriteImportSummary(PrunelogRun& run, std::string_view date_line) {
  common::DosTextWriter& out = *run.TempLogFile;
  out.WriteLine(date_line);
  out.WriteLine("");
  out.WriteLine(common::kImportTableHeader);
  out.WriteLine(common::kImportTableRule);
  WriteRows(run, common::Direction::kImport);
  out.WriteLine("");
  out.WriteLine("Total Msgs Processed: " + SummaryTotal(run.table, true));
  out.WriteLine("");
}

}  // namespace prunelog
