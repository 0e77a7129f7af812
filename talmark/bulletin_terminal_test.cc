/*
 * Runs raw bulletin bytes through BulletinCells and TerminalText together and compares the exact
 * text, escape sequences included.
 */
#include "talmark/bulletin_terminal.h"

#include <gtest/gtest.h>

#include <string>

namespace talmark {
namespace {

using platform::GlyphSet;

TEST(TerminalText, ColourPlainAndGlyphSets) {
  const std::string e = "\x1b[";
  // Trimming is done on the drawn text: in the second case \xff comes out blank in ASCII and goes
  // with the blank before it. In colour the blank after "c" stays.
  const struct {
    std::string bytes;
    bool colour;
    GlyphSet glyphs;
    std::string text;
  } cases[] = {
      {"ab  \r\n\xcd\xc4\xb3 \r\n  \r\n", false, GlyphSet::kUtf8, "ab\n═─│\n\n"},
      {"ab  \r\n\xcd\xc4\xb3 \xff\r\n", false, GlyphSet::kAscii, "ab\n=-|\n"},
      {"@X0Aab@X1Fc \r\n", true, GlyphSet::kUtf8, e + "92;40mab" + e + "97;44mc " + e + "0m\n"},
      {"@X07a\x1b[1;7mb\r\n\r\n\x1b[0m@X0C\xcd", true, GlyphSet::kUtf8,
       e + "37;40ma" + e + "30;47mb" + e + "0m\n\n" + e + "91;40m═" + e + "0m\n"},
      {"\xcd", true, GlyphSet::kAscii, e + "37;40m=" + e + "0m\n"},
      // Characters that are controls on the host show as their glyphs.
      {"\x01\x7f", false, GlyphSet::kUtf8, "☺⌂\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.text, TerminalText(BulletinCells(c.bytes), c.colour, c.glyphs)) << c.bytes;
  }
}

}  // namespace
}  // namespace talmark
