#include "common/log_format.h"

#include <algorithm>
#include <limits>

namespace common {

std::string_view Field(std::string_view line, int column, int width) {
  if (column < 1) column = 1;
  if (width <= 0 || static_cast<std::size_t>(column) > line.size()) return {};
  return line.substr(static_cast<std::size_t>(column) - 1, static_cast<std::size_t>(width));
}

bool HasCharAt(std::string_view line, int column, char c) {
  return column >= 1 && static_cast<std::size_t>(column) <= line.size() &&
         line[static_cast<std::size_t>(column) - 1] == c;
}

bool IsSeparatorLine(std::string_view line) { return line.starts_with("----"); }

std::optional<int> FindDatePattern(std::string_view line, int first, int last) {
  if (IsSeparatorLine(line)) return std::nullopt;
  // Columns beyond the line cannot hold a "-".
  if (static_cast<std::size_t>(std::max(last, 0)) > line.size())
    last = static_cast<int>(line.size());
  for (int c = std::max(first, 1); c <= last; ++c) {
    if (HasCharAt(line, c, '-') && HasCharAt(line, c + 3, '-')) return c;
  }
  return std::nullopt;
}

bool IsDatedLine(std::string_view line, int date_column) {
  return HasCharAt(line, date_column + 2, '-') && HasCharAt(line, date_column + 5, '-');
}

std::string_view DateOf(std::string_view line, int date_column) {
  return Field(line, date_column, 8);
}

std::string_view TimeOf(std::string_view line, int date_column) {
  return Field(line, date_column + 10, 5);
}

bool IsImportTableHeader(std::string_view line) { return Field(line, 24, 4) == "Msgs"; }

bool IsExportTableHeader(std::string_view line) { return Field(line, 54, 7) == "MsgsOut"; }

bool IsTableHeader(std::string_view line, Direction direction) {
  return direction == Direction::kImport ? IsImportTableHeader(line) : IsExportTableHeader(line);
}

std::int32_t ParseCount(std::string_view field) {
  std::size_t at = 0;
  while (at < field.size() && field[at] == ' ') ++at;
  bool negative = false;
  if (at < field.size() && (field[at] == '+' || field[at] == '-')) negative = field[at++] == '-';
  if (at == field.size()) return 0;
  std::int64_t value = 0;
  for (; at < field.size(); ++at) {
    const char c = field[at];
    if (c < '0' || c > '9') return 0;
    value = value * 10 + (c - '0');
    // Not a 32-bit count: not a clean number either.
    if (value > std::int64_t{std::numeric_limits<std::int32_t>::max()} + (negative ? 1 : 0))
      return 0;
  }
  return static_cast<std::int32_t>(negative ? -value : value);
}

TableRow ParseTableRow(std::string_view line, Direction direction) {
  TableRow row;
  std::string_view name = Field(line, 8, 15);
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  row.name = name;
  row.count = direction == Direction::kImport ? ParseCount(Field(line, 23, 6))
                                              : ParseCount(Field(line, 54, 7));
  return row;
}

bool IsTableMarker(std::string_view line) {
  return line.starts_with(" Number") || line.starts_with("Number") || line.starts_with("Total");
}

}  // namespace common
