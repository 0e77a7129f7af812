/*
 * Finds the dashes of a date in a line and parses counts byte by byte; the byte loop takes fields
 * of any length, so it also serves counts too long for the header's one-word parser.
 */
#include "common/log_format.h"

#include <algorithm>
#include <limits>

namespace common {

std::optional<int> FindDatePattern(std::string_view line, int first, int last) {
  if (IsSeparatorLine(line)) return std::nullopt;
  // Columns beyond the line cannot hold a "-".
  if (static_cast<std::size_t>(std::max(last, 0)) > line.size())
    last = static_cast<int>(line.size());
  // In "  12-05-95" column 5 matches, as column 8 holds the second dash.
  for (int c = std::max(first, 1); c <= last; ++c) {
    if (HasCharAt(line, c, '-') && HasCharAt(line, c + 3, '-')) return c;
  }
  return std::nullopt;
}

std::int32_t ParseLongCount(std::string_view field) {
  std::size_t at = 0;
  while (at < field.size() && field[at] == ' ') ++at;
  bool negative = false;
  if (at < field.size() && (field[at] == '+' || field[at] == '-')) negative = field[at++] == '-';
  if (at == field.size()) return 0;
  // Not a 32-bit count: not a clean number either.
  const std::int64_t limit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + negative;
  std::int64_t value = 0;
  for (; at < field.size(); ++at) {
    const unsigned digit = static_cast<unsigned char>(field[at]) - unsigned{'0'};
    if (digit > 9) return 0;
    value = value * 10 + digit;
    // Tested after each digit, so value never passes 2147483648 before the next multiplication and
    // cannot overflow 64 bits.
    if (value > limit) return 0;
  }
  return static_cast<std::int32_t>(negative ? -value : value);
}

}  // namespace common
