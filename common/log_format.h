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

#include "common/byte_words.h"
#include "common/dos_text_file.h"
#include "common/name_key.h"

namespace common {

enum class Direction { kExport, kImport };

// "Export" or "Import", as screens and bulletins name the direction.
constexpr std::string_view DirectionName(Direction direction) {
  return direction == Direction::kExport ? "Export" : "Import";
}

// The header and the rule the mail program writes above a message table.
inline constexpr std::string_view kExportTableHeader =
    " Num   Conference         High       Low     Active  MsgsOut  TagsOut   Hub";
inline constexpr std::string_view kExportTableRule =
    "-----  ----------      ---------  ---------  ------  -------  -------  ------";
inline constexpr std::string_view kImportTableHeader =
    " Num   Conference      Msgs   Tagged   HubsNum";
inline constexpr std::string_view kImportTableRule =
    "-----  -------------  ------  -------  -------";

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

// True when `line` holds `text` (at most 8 bytes) from byte `at` on: both
// read as words and compared once, with no call.
inline bool HasTextAt(std::string_view line, std::size_t at, std::string_view text) {
  const std::size_t size = text.size();
  if (line.size() < at + size) return false;
  return LoadShortWord(line.data() + at, size) == LoadShortWord(text.data(), size);
}

// Begins with "----".
inline bool IsSeparatorLine(std::string_view line) { return HasTextAt(line, 0, "----"); }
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
// `date == other` for two dates (DateOf fields, today's date): a whole
// date of 8 bytes is compared as one word, a date cut short by the end of
// its line byte by byte.
inline bool SameDate(std::string_view date, std::string_view other) {
  if (date.size() == 8 && other.size() == 8) return LoadWord(date.data()) == LoadWord(other.data());
  return date == other;
}
// Field(24, 4) == "Msgs" and Field(54, 7) == "MsgsOut".
inline bool IsImportTableHeader(std::string_view line) { return HasTextAt(line, 23, "Msgs"); }
inline bool IsExportTableHeader(std::string_view line) { return HasTextAt(line, 53, "MsgsOut"); }
inline bool IsTableHeader(std::string_view line, Direction direction) {
  return direction == Direction::kImport ? IsImportTableHeader(line) : IsExportTableHeader(line);
}

// ParseCount for a field of `size` bytes (0..8) held in the low bytes of
// `word`, as LoadShortWord gives them, without a loop over the bytes: a
// table row's count field has 6 or 7. Eight digits cannot leave the 32-bit
// range.
inline std::int32_t ParseShortCount(std::uint64_t word, std::size_t size) {
  const std::uint64_t not_blank = (word ^ EveryByte(' ')) & LowBytes(size);
  if (not_blank == 0) return 0;
  std::size_t first = static_cast<std::size_t>(LowestSetByte(not_blank));
  const auto lead = static_cast<char>(word >> (8 * first));
  const bool negative = lead == '-';
  if (lead == '+' || lead == '-') ++first;
  if (first == size) return 0;
  // The field moved to the top of the word, so its digits end in the top
  // byte; the bytes below the digits become '0', which adds nothing.
  const std::uint64_t below = LowBytes(first + 8 - size);
  std::uint64_t digits = word << (8 * (8 - size));
  digits = (digits & ~below) | (EveryByte('0') & below);
  // A byte is a digit when its high half is 3 both before and after 6 is
  // added to it (0x3A..0x3F carry into 4).
  const std::uint64_t high = EveryByte(0xF0);
  if (((digits & high) | ((digits + EveryByte(0x06)) & high) >> 4) != EveryByte(0x33)) return 0;
  // Pairs of digits, then fours, then all eight, the first digit the most
  // significant.
  std::uint64_t value = digits - EveryByte('0');
  value = (value * 10 + (value >> 8)) & 0x00FF00FF00FF00FF;
  value = (value * 100 + (value >> 16)) & 0x0000FFFF0000FFFF;
  value = (value * 10000 + (value >> 32)) & 0xFFFFFFFF;
  const auto count = static_cast<std::int32_t>(value);
  return negative ? -count : count;
}
// ParseCount for a field of any length, byte by byte.
std::int32_t ParseLongCount(std::string_view field);

// A count field: leading blanks skipped, then an optional "+" or "-" and
// decimal digits up to the field's end; anything else (an empty field, a
// letter, a blank inside) is 0, and so is a value beyond the signed 32-bit
// range.
inline std::int32_t ParseCount(std::string_view field) {
  if (field.size() <= 8) {
    return ParseShortCount(LoadShortWord(field.data(), field.size()), field.size());
  }
  return ParseLongCount(field);
}

// `text` without its trailing blanks; a text of up to 16 bytes is looked
// at in two words, not byte by byte.
inline std::string_view WithoutTrailingBlanks(std::string_view text) {
  const std::size_t size = text.size();
  if (size > 16) {
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
  }
  if (size > 8) {
    // The last eight bytes, overlapping the first eight.
    const std::uint64_t not_blank = LoadWord(text.data() + size - 8) ^ EveryByte(' ');
    if (not_blank != 0) return text.substr(0, size - 8 + HighestSetByte(not_blank) + 1);
    text = text.substr(0, size - 8);
  }
  const std::uint64_t not_blank =
      (LoadShortWord(text.data(), text.size()) ^ EveryByte(' ')) & LowBytes(text.size());
  return text.substr(0, not_blank == 0 ? 0 : HighestSetByte(not_blank) + 1);
}

struct TableRow {
  std::string_view name;  // columns 8-22, trailing blanks removed
  NameKey key;            // the name's key
  std::int32_t count = 0;
};

// The length of the name in `head` (bytes 0-7) and `tail` (bytes 8-14 in
// its low seven bytes) without its trailing blanks, with no branch on it:
// names of every length follow each other in a table.
inline std::size_t NameFieldLength(std::uint64_t head, std::uint64_t tail) {
  const std::uint64_t head_text = head ^ EveryByte(' ');
  const std::uint64_t tail_text = (tail ^ EveryByte(' ')) & LowBytes(7);
  const std::size_t in_head =
      head_text == 0 ? 0 : static_cast<std::size_t>(HighestSetByte(head_text)) + 1;
  const std::size_t in_tail = static_cast<std::size_t>(HighestSetByte(tail_text)) + 9;
  return tail_text == 0 ? in_head : in_tail;
}

// `line` must outlive the returned name. Inline: the scans parse every
// table row. A row as the mail program writes it reaches beyond its count
// field: its name, key and count are then read as words; a shorter line
// goes by the field rule, byte by byte where it must.
[[gnu::always_inline]] inline TableRow ParseTableRow(std::string_view line, Direction direction) {
  const bool importing = direction == Direction::kImport;
  const std::size_t count_at = importing ? 22 : 53;
  const std::size_t count_size = importing ? 6 : 7;
  if (line.size() >= count_at + 8) {
    const std::uint64_t head = LoadWord(line.data() + 7);
    const std::uint64_t tail = LoadWord(line.data() + 15);
    const std::size_t length = NameFieldLength(head, tail);
    NameKey key;
    key.head = head & LowBytes(length < 8 ? length : 8);
    key.tail = (tail & LowBytes(length > 8 ? length - 8 : 0)) | std::uint64_t{length} << 56;
    const std::uint64_t count = LoadWord(line.data() + count_at) & LowBytes(count_size);
    return {line.substr(7, length), key, ParseShortCount(count, count_size)};
  }
  const std::string_view name = WithoutTrailingBlanks(Field(line, 8, 15));
  return {name, NameKey::Of(name),
          importing ? ParseCount(Field(line, 23, 6)) : ParseCount(Field(line, 54, 7))};
}

// Lines that end a table when they begin it: " Number", "Number", "Total".
// A row begins with its number, so its first byte settles it.
inline bool IsTableMarker(std::string_view line) {
  if (line.empty() || (line[0] != ' ' && line[0] != 'N' && line[0] != 'T')) return false;
  return HasTextAt(line, 0, " Number") || HasTextAt(line, 0, "Number") ||
         HasTextAt(line, 0, "Total");
}

enum class TableEnd {
  kEndOfFile,
  kEmptyLine,
  kHandBack,  // `line` begins with two blanks; the caller examines it again
  kMarker,
};

// One message table read a line at a time, for a reader that hands each
// line on as it reads it (Talmark reads a log shared by both passes once,
// for two scans side by side). Begin when the header line has just been
// read; then hand every following line to ReadLine until the table ends.
// `at_end` is whether the line was the log's last. ReadMessageTable drives
// it for a caller that reads the lines itself: both read a table alike.
class MessageTableReading {
 public:
  explicit MessageTableReading(Direction direction) : direction_(direction) {}

  // After the header line: the table's end when that line ends it (the
  // header was the log's last line), else nullopt and ReadLine comes next.
  std::optional<TableEnd> Begin(bool header_at_end) {
    awaiting_row_ = false;
    if (header_at_end) return TableEnd::kEndOfFile;
    return std::nullopt;
  }

  // The next line of the table: the line after the header is passed over
  // whatever it holds, a line that begins a row is handed to
  // `on_row(const TableRow&)`. Returns the table's end, or nullopt when
  // the table goes on with the next line. After kHandBack the line is the
  // caller's to examine again.
  template <typename OnRow>
  std::optional<TableEnd> ReadLine(std::string_view line, bool at_end, OnRow on_row) {
    const std::string_view text = Parsed(line);
    if (awaiting_row_) {
      if (text.empty()) return TableEnd::kEmptyLine;
      if (text.size() >= 2 && text[0] == ' ' && text[1] == ' ') return TableEnd::kHandBack;
      on_row(ParseTableRow(text, direction_));
    }
    if (at_end) return TableEnd::kEndOfFile;
    if (IsTableMarker(text)) return TableEnd::kMarker;
    awaiting_row_ = true;
    return std::nullopt;
  }

 private:
  Direction direction_;
  bool awaiting_row_ = false;  // false for the line right after the header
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
  MessageTableReading table(direction);
  std::optional<TableEnd> end = table.Begin(at_end());
  while (!end) {
    read_line();
    end = table.ReadLine(line, at_end(), on_row);
  }
  return *end;
}

}  // namespace common

#endif  // COMMON_LOG_FORMAT_H_
