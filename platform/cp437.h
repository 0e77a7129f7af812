// Code page 437, the character set the programs write to the console, as
// the host's terminal and transcripts show it. In UTF-8 every byte has its
// own Unicode character (196 is "─", 205 is "═", 179 is "│"). In ASCII,
// for a terminal whose character set is not UTF-8, the box characters
// become "-" (single rule), "=" (double rule), "|" (verticals) and "+"
// (corners, tees and crossings); blocks and shades become "#", byte 0 and
// byte 255 a blank, and every other byte outside 32-126 "?". Files never
// pass through here: they keep their code page 437 bytes.
#ifndef PLATFORM_CP437_H_
#define PLATFORM_CP437_H_

#include <string>
#include <string_view>

namespace platform {

enum class GlyphSet { kUtf8, kAscii };

// The text of one code page 437 byte in `glyphs` (never empty, static
// storage).
std::string_view Cp437Glyph(unsigned char character, GlyphSet glyphs);
// Appends `text`, code page 437 bytes, to `out` in `glyphs`.
void AppendCp437(std::string& out, std::string_view text, GlyphSet glyphs);

}  // namespace platform

#endif  // PLATFORM_CP437_H_
