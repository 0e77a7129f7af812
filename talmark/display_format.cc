/*
 * Keeps what each display format writes in one constant table and answers lookups on it.
 * ParseDisplayFormat turns a configuration word into an enumerator, and RowOf uses that enumerator
 * as an index, so row order and enum order must agree; a compile-time check sees to that.
 */
#include "talmark/display_format.h"

#include <algorithm>
#include <cstddef>

#include "common/box_characters.h"

namespace talmark {

namespace {

// PCBoard @X codes: background 0, then the foreground, the bright half of
// the palette for the bright tone.
constexpr ToneCodes kPcbBright = {"@X0F", "@X0E", "@X0D", "@X0C", "@X0B", "@X0A", "@X09"};
// The same seven colours in the same order, each digit 8 below its bright one: F becomes 7, and 9
// becomes 1.
constexpr ToneCodes kPcbNormal = {"@X07", "@X06", "@X05", "@X04", "@X03", "@X02", "@X01"};
// ANSI by the SGR foreground digit, made bold for bright and faint for
// normal; bright white is the terminal's default foreground made bold.
constexpr ToneCodes kAnsiBright = {"\x1b[0;1;1m",  "\x1b[0;33;1m", "\x1b[0;35;1m", "\x1b[0;31;1m",
                                   "\x1b[0;36;1m", "\x1b[0;32;1m", "\x1b[0;34;1m"};
constexpr ToneCodes kAnsiNormal = {"\x1b[0;37;2m", "\x1b[0;33;2m", "\x1b[0;35;2m", "\x1b[0;31;2m",
                                   "\x1b[0;36;2m", "\x1b[0;32;2m", "\x1b[0;34;2m"};
// Seven empty views, so code that puts a colour in front of a text adds nothing and needs no
// special case for the plain formats.
constexpr ToneCodes kNone = {};
constexpr std::string_view kAnsiReset = "\x1b[0;m";
constexpr char kBoxDouble = common::kBoxDoubleHorizontal;
constexpr char kBoxSingle = common::kBoxHorizontal;

constexpr DisplayFormatRow kDisplayFormats[] = {
    {DisplayFormat::kPcb, "PCB", kPcbBright, kPcbNormal, kBoxDouble, kBoxSingle, "",
     "use PCBoard codes and IBM extended graphic characters."},
    {DisplayFormat::kPcb2, "PCB2", kPcbBright, kPcbNormal, '=', '-', "",
     "use PCBoard codes and no IBM extended graphic characters."},
    {DisplayFormat::kAnsi, "ANSI", kAnsiBright, kAnsiNormal, '=', '-', kAnsiReset,
     "use Ansi codes and no IBM extended graphic characters."},
    {DisplayFormat::kAnsi2, "ANSI2", kAnsiBright, kAnsiNormal, kBoxDouble, kBoxSingle, kAnsiReset,
     "use Ansi codes and IBM extended graphic characters."},
    {DisplayFormat::kAscii, "ASCII", kNone, kNone, '=', '-', "",
     "no color and no IBM extended graphic characters."},
    {DisplayFormat::kAscii2, "ASCII2", kNone, kNone, kBoxDouble, kBoxSingle, "",
     "no color and IBM extended graphic characters."},
};

// Compares each row's enumerator with its position, since RowOf never looks at the format field.
constexpr bool RowsInEnumOrder() {
  for (std::size_t i = 0; i < std::size(kDisplayFormats); ++i) {
    if (static_cast<std::size_t>(kDisplayFormats[i].format) != i) return false;
  }
  return true;
}
// Rows in the wrong order break the build here, where they would otherwise give one format the
// codes of another.
static_assert(RowsInEnumOrder(), "the table's rows follow the enum");

}  // namespace

// Refers to a constant that lives as long as the program, so the span may be kept.
std::span<const DisplayFormatRow> DisplayFormats() { return kDisplayFormats; }

const DisplayFormatRow& RowOf(DisplayFormat format) {
  // The index is not checked: the value must be an enumerator that has a row.
  return kDisplayFormats[static_cast<std::size_t>(format)];
}

std::optional<DisplayFormat> ParseDisplayFormat(std::string_view word) {
  for (const DisplayFormatRow& row : kDisplayFormats) {
    // Exact comparison, so the caller upper-cases first; "ansi2" or "ANSI2 " finds nothing.
    if (row.word == word) return row.format;
  }
  return std::nullopt;
}

std::size_t LongestFormatWord() {
  std::size_t longest = 0;
  // Gives 6 at present, from "ASCII2".
  for (const DisplayFormatRow& row : kDisplayFormats) longest = std::max(longest, row.word.size());
  return longest;
}

std::string DisplayFormatWordList() {
  std::string list;
  const std::size_t count = std::size(kDisplayFormats);
  for (std::size_t i = 0; i < count; ++i) {
    // Nothing before the first word and " or " before the last: "PCB, PCB2, ANSI, ANSI2, ASCII or
    // ASCII2".
    if (i > 0) list += i + 1 == count ? " or " : ", ";
    list += kDisplayFormats[i].word;
  }
  return list;
}

}  // namespace talmark
