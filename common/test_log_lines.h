// Lines of the mail program's log for the unit tests of both programs: the
// dated line that opens a transfer, the rows of the two message tables, the
// tables and whole transfer runs. Every test log is built from these, so a
// row's columns are laid out in one place. Test code only.
#ifndef COMMON_TEST_LOG_LINES_H_
#define COMMON_TEST_LOG_LINES_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/log_format.h"

namespace common::testing {

using Lines = std::vector<std::string>;

inline std::string PadRight(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}
inline std::string PadLeft(std::string text, std::size_t width) {
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

// `lines` followed by `more`: `Lines{...} + ExportTable(...)`. A test takes
// it in with `using namespace common::testing::joining;`, as it would take
// in literals.
namespace joining {
inline Lines operator+(Lines lines, const Lines& more) {
  lines.insert(lines.end(), more.begin(), more.end());
  return lines;
}
}  // namespace joining
using namespace joining;

// "  DATE  TIME  TEXT": a dated line, its date at column 3.
inline std::string DatedLine(const std::string& date, const std::string& time,
                             const std::string& text) {
  return "  " + date + "  " + time + "  " + text;
}

// An export row's High, Low and Active columns (23 to 53), which neither
// program reads: with the figures the tests' logs hold, and blank.
inline constexpr std::string_view kExportRanges = "        100        40      60  ";
inline constexpr std::string_view kBlankRanges = "                               ";
// What follows the count of a row: its tags and hub columns.
inline constexpr std::string_view kExportRowTail = "        0      0";
inline constexpr std::string_view kImportRowTail = "        0       0";

// A row of an export table: its number in columns 1-7, the name in 8-22 (a
// longer one as it is), `ranges`, the count right-aligned in 54-60, then
// `tail`.
inline std::string ExportRow(int number, const std::string& name, const std::string& count,
                             std::string_view ranges = kExportRanges,
                             std::string_view tail = kExportRowTail) {
  return PadRight(std::to_string(number), 7) + PadRight(name, 15) + std::string(ranges) +
         PadLeft(count, 7) + std::string(tail);
}
inline std::string ExportRow(int number, const std::string& name, std::int64_t count,
                             std::string_view ranges = kExportRanges,
                             std::string_view tail = kExportRowTail) {
  return ExportRow(number, name, std::to_string(count), ranges, tail);
}

// A row of an import table: its number in columns 1-7, the name in 8-22,
// the count right-aligned in 23-28, then `tail`.
inline std::string ImportRow(int number, const std::string& name, const std::string& count,
                             std::string_view tail = kImportRowTail) {
  return PadRight(std::to_string(number), 7) + PadRight(name, 15) + PadLeft(count, 6) +
         std::string(tail);
}
inline std::string ImportRow(int number, const std::string& name, std::int64_t count,
                             std::string_view tail = kImportRowTail) {
  return ImportRow(number, name, std::to_string(count), tail);
}

// A table: its header, its rule, the rows and the empty line that ends it.
inline Lines ExportTable(const Lines& rows) {
  return Lines{std::string(kExportTableHeader), std::string(kExportTableRule)} + rows + Lines{""};
}
inline Lines ImportTable(const Lines& rows) {
  return Lines{std::string(kImportTableHeader), std::string(kImportTableRule)} + rows + Lines{""};
}

// One transfer run as the mail program logs it at `time`: its dated line,
// an empty line and its table.
inline Lines ExportRun(const std::string& date, const std::string& time, const Lines& rows) {
  return Lines{DatedLine(date, time, "Fen-Post export to Intelec hub"), ""} + ExportTable(rows);
}
inline Lines ImportRun(const std::string& date, const std::string& time, const Lines& rows) {
  return Lines{DatedLine(date, time, "Fen-Post import from Intelec hub"), ""} + ImportTable(rows);
}

}  // namespace common::testing

#endif  // COMMON_TEST_LOG_LINES_H_
