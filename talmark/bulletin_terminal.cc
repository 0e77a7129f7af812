/*
 * Turns rows of cells into one string, remembering the previous cell so that a colour sequence
 * goes out only where the colours change. That memory starts anew on each row, because the reset
 * at a row's end drops the colours.
 */
#include "talmark/bulletin_terminal.h"

#include <string>
#include <vector>

#include "platform/cga_colour.h"

namespace talmark {
namespace {

// "ESC[30;40m" ... "ESC[97;47m": the foreground's normal (30-37) or
// bright (90-97) code and the background's.
std::string ColourSequence(const Cell& cell) {
  // Foreground 10 is 8 + 2: the table gives 2 and the bright base makes it 92.
  const int ansi = platform::kCgaAnsiColour[cell.foreground % 8];
  const int foreground = cell.foreground < 8 ? 30 + ansi : 90 + ansi;
  const int background = 40 + platform::kCgaAnsiColour[cell.background];
  return "\x1b[" + std::to_string(foreground) + ";" + std::to_string(background) + "m";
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
      // The search stops at the LF of the row before, so only this row's blanks go.
      text.erase(text.find_last_not_of(' ') + 1);
    }
    text += '\n';
  }
  return text;
}

}  // namespace talmark
