// The mail program's log format: the kinds of line both programs
// recognise, the fields of a message-table row, and the reading of one
// message table. Columns are 1-based; only a line's first 200 characters
// are looked at (Parsed); comparisons are exact.
#ifndef COMMON_LOG_FORMAT_H_
#define COMMON_LOG_FORMAT_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/dos_text_file.h"

namespace common {

enum class Direction { kExport, kImport };

// "Export" or "Import", as screens and bulletins name the direction.
constexpr std::string_view DirectionName(Direction direction) {
  return direction == Direction::kExport ? "Export" : "Import";
}

// The field rule: the characters from `column` on, at most `width`, cut at
// the end of the line; "" when the column lies beyond it; a column below 1
// counts as 1.
inline std::string_view Field(std::string_view line, int column, int width) {
  if (column < 1) column = 1;
  if (width <= 0 || static_cast<std::size_t>(column) > line.size()) return {};
  return line.substr(static_cast<std::size_t>(column) - 1, static_cast<std::size_t>(width));
}
// True when column `column` exists and holds `c`.
inline bool HasCharAt(std::string_view line, int column, char c) {
  return column >= 1 && static_cast<std::size_t>(column) <= line.size() &&
         line[static_cast<std::size_t>(column) - 1] == c;
}

// Begins with "----".
inline bool IsSeparatorLine(std::string_view line) { return line.starts_with("----"); }
// The smallest c in [first, last] with "-" at c and c + 3 on a line that
// is not a separator; nullopt when there is none.
std::optional<int> FindDatePattern(std::string_view line, int first, int last);
// "-" at date_column + 2 and at date_column + 5.
inline bool IsDatedLine(std::string_view line, int date_column) {
  return HasCharAt(line, date_column + 2, '-') && HasCharAt(line, date_column + 5, '-');
}
// Field(c, 8) and Field(c + 10, 5).
inline std::string_view DateOf(std::string_view line, int date_column) {
  return Field(line, date_column, 8);
}
inline std::string_view TimeOf(std::string_view line, int date_column) {
  return Field(line, date_column + 10, 5);
}
// Field(24, 4) == "Msgs" and Field(54, 7) == "MsgsOut".
inline bool IsImportTableHeader(std::string_view line) { return Field(line, 24, 4) == "Msgs"; }
inline bool IsExportTableHeader(std::string_view line) { return Field(line, 54, 7) == "MsgsOut"; }
inline bool IsTableHeader(std::string_view line, Direction direction) {
  return direction == Direction::kImport ? IsImportTableHeader(line) : IsExportTableHeader(line);
}

// A count field: leading blanks skipped, then an optional "+" or "-" and
// decimal digits up to the field's end; anything else (an empty field, a
// letter, a blank inside) is 0, and so is a value beyond the signed 32-bit
// range.
std::int32_t ParseCount(std::string_view field);

struct TableRow {
  std::string_view name;  // columns 8-22, trailing blanks removed
  std::int32_t count = 0;
};
// `line` must outlive the returned name. Inline: the scans parse every
// table row.
inline TableRow ParseTableRow(std::string_view line, Direction direction) {
  std::string_view name = Field(line, 8, 15);
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  return {name, direction == Direction::kImport ? ParseCount(Field(line, 23, 6))
                                                : ParseCount(Field(line, 54, 7))};
}

// Lines that end a table when they begin it: " Number", "Number", "Total".
inline bool IsTableMarker(std::string_view line) {
  return line.starts_with(" Number") || line.starts_with("Number") || line.starts_with("Total");
}

enum class TableEnd {
  kEndOfFile,
  kEmptyLine,
  kHandBack,  // `line` begins with two blanks; the caller examines it again
  kMarker,
};

// Reads one message table; the header line has just been read. `line` is
// the caller's line at hand (a std::string or a std::string_view): on
// return it holds the last line read. `read_line()` makes the next line
// the one at hand (the caller counts it for its progress), `at_end()`
// tests for the end of the log, and `on_row(const TableRow&)` takes every
// row in log order.
template <typename Line, typename AtEnd, typename ReadLine, typename OnRow>
TableEnd ReadMessageTable(const Line& line, Direction direction, AtEnd at_end, ReadLine read_line,
                          OnRow on_row) {
  if (!at_end()) read_line();
  for (;;) {
    if (at_end()) return TableEnd::kEndOfFile;
    if (IsTableMarker(Parsed(line))) return TableEnd::kMarker;
    read_line();
    const std::string_view row = Parsed(line);
    if (row.empty()) return TableEnd::kEmptyLine;
    if (row.size() >= 2 && row[0] == ' ' && row[1] == ' ') return TableEnd::kHandBack;
    on_row(ParseTableRow(row, direction));
  }
}

}  // namespace common

#endif  // COMMON_LOG_FORMAT_H_
