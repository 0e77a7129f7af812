// Drawing bulletin cells on the sysop's terminal (talmark --show). In
// colour every cell gets its colours as explicit SGR for the 16 colours,
// background included ("ESC[92;44m"), so a light terminal theme shows the
// same picture, and each row ends with a reset (SGR 0). Without colour
// (not a terminal, NO_COLOR, TERM=dumb) the rows are plain text with
// trailing blanks trimmed. Characters go out in the terminal's glyph set;
// every row ends with LF.
#ifndef TALMARK_BULLETIN_TERMINAL_H_
#define TALMARK_BULLETIN_TERMINAL_H_

#include <string>
#include <vector>

#include "platform/cp437.h"
#include "talmark/bulletin_cells.h"

namespace talmark {

std::string TerminalText(const std::vector<CellRow>& rows, bool colour, platform::GlyphSet glyphs);

}  // namespace talmark

#endif  // TALMARK_BULLETIN_TERMINAL_H_
