#include "talmark/bulletin_cells.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/cga_colour.h"

namespace talmark {
namespace {

constexpr unsigned char kBell = 7, kBackspace = 8, kTab = 9, kLineFeed = 10, kCarriageReturn = 13,
                        kEndOfText = 26, kEscape = 27;
constexpr int kTabStop = 8;
// A sequence longer than this is not one a bulletin means: it is dropped
// and what follows is text again.
constexpr std::size_t kLongestSequence = 64;

bool IsControl(unsigned char c) { return c < 32; }

std::optional<int> HexDigit(unsigned char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return std::nullopt;
}

// The numbers of a CSI's parameter text, split at ";" (an empty one is 0);
// a parameter with ":" sub-parameters becomes -1, which no rule takes.
// Nullopt when the text holds anything else (a private marker "?").
std::optional<std::vector<int>> Parameters(std::string_view text) {
  std::vector<int> numbers(1, 0);
  for (char c : text) {
    if (c == ';') {
      numbers.push_back(0);
    } else if (c == ':') {
      numbers.back() = -1;
    } else if (c >= '0' && c <= '9') {
      // Capped: only numbers below 108 mean anything.
      if (numbers.back() >= 0) numbers.back() = std::min(numbers.back() * 10 + (c - '0'), 1000);
    } else {
      return std::nullopt;
    }
  }
  return numbers;
}

// The background and foreground digits of a PCBoard colour code ("@X1F")
// at the start of `text`; nullopt when it is not one (then it is text).
std::optional<std::pair<int, int>> ColourCode(std::string_view text) {
  if (text.size() < 4 || text[0] != '@' || text[1] != 'X') return std::nullopt;
  const auto background = HexDigit(text[2]);
  const auto foreground = HexDigit(text[3]);
  if (!background || !foreground) return std::nullopt;
  return std::pair(*background, *foreground);
}

class CellWriter {
 public:
  std::vector<CellRow> Finish() && {
    if (!row_.empty()) EndRow();
    return std::move(rows_);
  }

  void Put(unsigned char character) {
    // The terminal wraps when the next character comes, so a line end
    // right after the 80th cell ends that row only.
    if (row_.size() == kBulletinColumns) EndRow();
    row_.push_back(Drawn(character));
  }
  // Blanks in the current colours up to `column`, within the row.
  void FillTo(std::size_t column) {
    column = std::min<std::size_t>(column, kBulletinColumns);
    while (row_.size() < column) row_.push_back(Drawn(' '));
  }
  void Tab() { FillTo((row_.size() / kTabStop + 1) * kTabStop); }
  void CursorForward(int count) { FillTo(row_.size() + static_cast<std::size_t>(count)); }
  void EndRow() {
    rows_.push_back(std::move(row_));
    row_.clear();
  }

  void SetColours(int background, int foreground) {
    background_ = background;
    foreground_ = foreground;
  }
  void SelectGraphicRendition(const std::vector<int>& numbers) {
    for (std::size_t i = 0; i < numbers.size(); ++i) {
      const int n = numbers[i];
      if (n == 0) {
        foreground_ = 7;
        background_ = 0;
        bold_ = reverse_ = false;
      } else if (n == 1) {
        bold_ = true;
      } else if (n == 2 || n == 22) {
        bold_ = false;
      } else if (n == 7) {
        reverse_ = true;
      } else if (n == 27) {
        reverse_ = false;
      } else if (n >= 30 && n <= 37) {
        foreground_ = platform::kCgaAnsiColour[n - 30];
      } else if (n == 39) {
        foreground_ = 7;
      } else if (n >= 40 && n <= 47) {
        background_ = platform::kCgaAnsiColour[n - 40];
      } else if (n == 49) {
        background_ = 0;
      } else if (n >= 90 && n <= 97) {
        foreground_ = platform::kCgaAnsiColour[n - 90] + 8;
      } else if (n >= 100 && n <= 107) {
        background_ = platform::kCgaAnsiColour[n - 100];
      } else if ((n == 38 || n == 48) && i + 1 < numbers.size()) {
        // An indexed (5;n) or direct (2;r;g;b) colour the 16 cannot show.
        if (numbers[i + 1] == 5) {
          i += 2;
        } else if (numbers[i + 1] == 2) {
          i += 4;
        }
      }
    }
  }

 private:
  Cell Drawn(unsigned char character) const {
    int foreground = bold_ && foreground_ < 8 ? foreground_ + 8 : foreground_;
    int background = background_;
    if (reverse_) {
      std::swap(foreground, background);
      if (background >= 8) background -= 8;
    }
    return Cell{character, foreground, background};
  }

  std::vector<CellRow> rows_;
  CellRow row_;
  int foreground_ = 7;
  int background_ = 0;
  bool bold_ = false;
  bool reverse_ = false;
};

// Reads the escape sequence that starts at `start` (an ESC) and returns
// the index of the first byte after it: after its last byte, or at the
// control byte that cut it short (which then acts as itself), or after the
// longest a sequence may be. SGR and cursor forward act on `cells`; every
// other sequence is only skipped.
std::size_t ReadSequence(std::string_view text, std::size_t start, CellWriter& cells) {
  const std::size_t end = std::min(text.size(), start + kLongestSequence);
  std::size_t i = start + 1;
  if (i == end || IsControl(text[i])) return i;
  const unsigned char introducer = text[i++];
  if (introducer == '[') {
    // Parameter and intermediate bytes, then one final byte.
    const std::size_t parameters = i;
    for (; i < end; ++i) {
      const unsigned char c = text[i];
      if (c >= 0x20 && c <= 0x3f) continue;
      if (c < 0x40 || c > 0x7e) return i;
      const auto numbers = Parameters(text.substr(parameters, i - parameters));
      if (numbers && c == 'm') cells.SelectGraphicRendition(*numbers);
      if (numbers && c == 'C' && numbers->size() == 1)
        cells.CursorForward(std::max(1, numbers->at(0)));
      return i + 1;
    }
    return i;
  }
  if (introducer == ']' || introducer == 'P' || introducer == '_' || introducer == '^' ||
      introducer == 'X') {
    // A string (title, device control, application or privacy message):
    // it runs to its terminator, BEL or ESC "\", both control bytes.
    while (i < end && !IsControl(text[i])) ++i;
    return i;
  }
  // ESC, intermediate bytes (a character set designation "(0"), a final byte.
  if (introducer < 0x20 || introducer > 0x2f) return i;
  while (i < end && static_cast<unsigned char>(text[i]) >= 0x20 &&
         static_cast<unsigned char>(text[i]) <= 0x2f) {
    ++i;
  }
  if (i < end && !IsControl(text[i])) ++i;
  return i;
}

}  // namespace

std::vector<CellRow> BulletinCells(std::string_view text) {
  CellWriter cells;
  std::size_t i = 0;
  while (i < text.size()) {
    const unsigned char c = text[i];
    if (c == kEndOfText) break;
    if (c == kEscape) {
      i = ReadSequence(text, i, cells);
      continue;
    }
    ++i;
    if (c == kCarriageReturn || c == kLineFeed) {
      if (c == kCarriageReturn && i < text.size() && text[i] == kLineFeed) ++i;
      cells.EndRow();
    } else if (c == kTab) {
      cells.Tab();
    } else if (c == kBell || c == kBackspace) {
      // Dropped: a bulletin rings no bell and overwrites nothing.
    } else if (const auto code = ColourCode(text.substr(i - 1))) {
      // A blink background shows without blinking.
      cells.SetColours(code->first % 8, code->second);
      i += 3;
    } else {
      cells.Put(c);
    }
  }
  return std::move(cells).Finish();
}

}  // namespace talmark
