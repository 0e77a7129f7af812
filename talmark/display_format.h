// The display formats of the bulletins, as line 9 of the configuration
// names them, and the one table of what each of them writes: the colour
// codes of both tones, the rule characters, the reset after a coded line
// and what the usage screen says of it. A new format is an enumerator and
// its row of the table (display_format.cc); everything else reads the row.
#ifndef TALMARK_DISPLAY_FORMAT_H_
#define TALMARK_DISPLAY_FORMAT_H_

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace talmark {

// In the order of the table, which is also the order the usage screen and
// the texts list them in.
enum class DisplayFormat { kPcb, kPcb2, kAnsi, kAnsi2, kAscii, kAscii2 };

// The seven colour codes of one tone, in the order White, Yellow, Magenta,
// Red, Cyan, Green, Blue.
using ToneCodes = std::array<std::string_view, 7>;

struct DisplayFormatRow {
  DisplayFormat format;
  std::string_view word;          // as line 9 names it, upper case
  ToneCodes bright, normal;       // by the text tone of line 10
  char double_char, single_char;  // of the double and the single rule
  // Ends the footer rule and the monthly totals' import line.
  std::string_view reset;
  // The usage screen's line for the format, after the word.
  std::string_view usage_meaning;
};

// Every format, one row each, in the order of the enum.
std::span<const DisplayFormatRow> DisplayFormats();
// The row of `format`.
const DisplayFormatRow& RowOf(DisplayFormat format);
// The format `word` names exactly (upper case); nullopt for any other text.
std::optional<DisplayFormat> ParseDisplayFormat(std::string_view word);
// The length of the longest word: line 9 is judged on that many characters.
std::size_t LongestFormatWord();
// Every word in table order, as a text lists them: "PCB, PCB2, ... or
// ASCII2".
std::string DisplayFormatWordList();

}  // namespace talmark

#endif  // TALMARK_DISPLAY_FORMAT_H_
