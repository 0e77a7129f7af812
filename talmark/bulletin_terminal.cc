#include "talmark/bulletin_terminal.h"

#include <string>
#include <vector>

namespace talmark {
namespace {

// "ESC[31;40m" ... "ESC[97;47m": the foreground's normal (30-37) or
// bright (90-97) code and the background's.
std::string ColourSequence(const Cell& cell) {
  const int foreground = cell.foreground < 8 ? 30 + cell.foreground : 90 + cell.foreground - 8;
  return "\x1b[" + std::to_string(foreground) + ";" + std::to_string(40 + cell.background) + "m";
}

}  // namespace

std::string TerminalText(const std::vector<CellRow>& rows, bool colour, platform::GlyphSet glyphs) {
  std::string text;
  for (const CellRow& row : rows) {
    const Cell* previous = nullptr;
    for (const Cell& cell : row) {
      if (colour && (previous == nullptr || previous->foreground != cell.foreground ||
                     previous->background != cell.background)) {
        text += ColourSequence(cell);
      }
      text += platform::Cp437Glyph(cell.character, glyphs);
      previous = &cell;
    }
    if (colour && previous != nullptr) {
      text += "\x1b[0m";
    } else if (!colour) {
      text.erase(text.find_last_not_of(' ') + 1);
    }
    text += '\n';
  }
  return text;
}

}  // namespace talmark
