#include "talmark/bulletin_cells.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace talmark {
namespace {

// The rows as one line of text: "<foreground,background>" where the
// colour changes within a row, printable characters as themselves, others
// as "\xNN", and "|" after every row.
std::string Described(const std::vector<CellRow>& rows) {
  std::string text;
  for (const CellRow& row : rows) {
    const Cell* previous = nullptr;
    for (const Cell& cell : row) {
      if (previous == nullptr || previous->foreground != cell.foreground ||
          previous->background != cell.background) {
        text += "<" + std::to_string(cell.foreground) + "," + std::to_string(cell.background) + ">";
      }
      if (cell.character >= 32 && cell.character < 127) {
        text += static_cast<char>(cell.character);
      } else {
        static const char kHex[] = "0123456789abcdef";
        text += std::string("\\x") + kHex[cell.character / 16] + kHex[cell.character % 16];
      }
      previous = &cell;
    }
    text += "|";
  }
  return text;
}

struct Case {
  std::string bytes;
  std::string cells;
};

void ExpectCells(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    EXPECT_EQ(c.cells, Described(BulletinCells(c.bytes))) << "bytes: " << c.bytes;
  }
}

const std::string x79(79, 'x'), x80(80, 'x');

TEST(BulletinCells, LinesTabsWrapAndTheEndOfText) {
  ExpectCells({
      {"", ""},
      {"abc", "<7,0>abc|"},
      {"a\r\nb\rc\nd\r\n", "<7,0>a|<7,0>b|<7,0>c|<7,0>d|"},
      {"\r\n\n\r", "|||"},
      {"\n\r", "||"},
      {"ab\032cd\r\n", "<7,0>ab|"},
      {"\tx", "<7,0>        x|"},
      {"abcdefgh\tx", "<7,0>abcdefgh        x|"},
      {x79 + "\tx", "<7,0>" + x79 + " |<7,0>x|"},
      {x80 + "\tx", "<7,0>" + x80 + "|<7,0>x|"},
      {x80 + "y", "<7,0>" + x80 + "|<7,0>y|"},
      // The terminal wraps when the next character comes: a line end
      // right after the 80th column makes no empty row.
      {x80 + "\r\ny", "<7,0>" + x80 + "|<7,0>y|"},
      {x80 + "\r\n\r\ny", "<7,0>" + x80 + "||<7,0>y|"},
  });
}

TEST(BulletinCells, PcbColourCodes) {
  ExpectCells({
      {"@X1Fab", "<15,1>ab|"},
      {"@X0ea@X07b", "<14,0>a<7,0>b|"},
      // A blink background shows as the colour less 8, not blinking.
      {"@XC2a", "<2,4>a|"},
      {"@X0Ea\r\nb", "<14,0>a|<14,0>b|"},
      {"@x0Fa", "<7,0>@x0Fa|"},
      {"@XG1a", "<7,0>@XG1a|"},
      {"@X1", "<7,0>@X1|"},
      {"@@X0Aa", "<7,0>@<10,0>a|"},
  });
}

TEST(BulletinCells, AnsiColours) {
  const std::string e = "\x1b[";
  ExpectCells({
      // The bulletins' own codes: bright and normal tones.
      {e + "0;32;1mA", "<10,0>A|"},
      {e + "0;32;2mA", "<2,0>A|"},
      {e + "0;1;1mA", "<15,0>A|"},
      {e + "0;37;2mA" + e + "0;mB", "<7,0>AB|"},
      {e + "31;44mA" + e + "mB", "<4,1>A<7,0>B|"},
      {e + ";31mA", "<4,0>A|"},
      {e + "1;34mA" + e + "22mB" + e + "1mC" + e + "2mD", "<9,0>A<1,0>B<9,0>C<1,0>D|"},
      {e + "33;41mA" + e + "39;49mB", "<6,4>A<7,0>B|"},
      {e + "92;103mA", "<10,6>A|"},
      {e + "5;6;25mA", "<7,0>A|"},
      // Reverse swaps after bold; a bright colour swapped into the
      // background loses its 8.
      {e + "44;33;7mA" + e + "27mB", "<1,6>A<6,1>B|"},
      {e + "7;1;34mA", "<0,1>A|"},
      {e + "1;7mA", "<0,7>A|"},
      {e + "96;7mA", "<0,3>A|"},
      // Colours the 16 cannot show are skipped with their numbers.
      {e + "38;5;1;31mA", "<4,0>A|"},
      {e + "38;2;1;2;3;32mA", "<2,0>A|"},
      {e + "48;5;4mA", "<7,0>A|"},
      {e + "38:5:1;33mA", "<6,0>A|"},
      {e + "4;8;53;31mA", "<4,0>A|"},
      {e + "31mA\r\nB", "<4,0>A|<4,0>B|"},
  });
}

TEST(BulletinCells, CursorForwardIsBlanksWithinTheRow) {
  const std::string e = "\x1b[";
  ExpectCells({
      {"a" + e + "3Cb", "<7,0>a   b|"},
      {e + "44m" + e + "2Cx", "<7,1>  x|"},
      {e + "Cx" + e + "0Cy", "<7,0> x y|"},
      {x79 + e + "5Cy", "<7,0>" + x79 + " |<7,0>y|"},
      {e + "1;2Cx", "<7,0>x|"},
  });
}

// A bulletin is outside input: nothing in it may move the cursor, clear
// the screen, set the title, ring the bell, query the terminal or switch
// the character set.
TEST(BulletinCells, HostileSequencesAreDroppedWhole) {
  const std::string e = "\x1b";
  ExpectCells({
      {e + "[2J" + e + "[HA", "<7,0>A|"},
      {e + "[10;10HA" + e + "[3AB" + e + "[5DC" + e + "[sD" + e + "[uE", "<7,0>ABCDE|"},
      {e + "]0;Owned\aA", "<7,0>A|"},
      {e + "]2;Owned" + e + "\\A", "<7,0>A|"},
      {e + "]8;;http://x/\aA" + e + "]8;;\a", "<7,0>A|"},
      {e + "P+q544e" + e + "\\A", "<7,0>A|"},
      {e + "_app" + e + "\\A" + e + "^pm" + e + "\\B" + e + "Xsos" + e + "\\C", "<7,0>ABC|"},
      {e + "(0qA" + e + ")B" + e + "#8" + e + "cB", "<7,0>qAB|"},
      {e + "[6n" + e + "[cA" + e + "[>cB" + e + "[?25l" + e + "[?1049hC", "<7,0>ABC|"},
      {e + "[?1;2mA", "<7,0>A|"},
      {e + "MA" + e + "7" + e + "8B", "<7,0>AB|"},
      {"a\ab\bc", "<7,0>abc|"},
      // A sequence ends, dropped, where a line or the text ends, at a
      // control byte (which then acts as itself) and after 64 bytes.
      {e + "[31\r\nA", "|<7,0>A|"},
      {e + "]0;title\r\nA", "|<7,0>A|"},
      {"A" + e + "[31\032B", "<7,0>A|"},
      {"A" + e + "[31", "<7,0>A|"},
      {"A" + e, "<7,0>A|"},
      {e + "[3\001A", "<7,0>\\x01A|"},
      {e + e + "[31mA", "<4,0>A|"},
      {e + "]0;" + std::string(70, 'x') + "\aA", "<7,0>" + std::string(10, 'x') + "A|"},
      {e + "[" + std::string(70, '1') + "mA", "<7,0>" + std::string(8, '1') + "mA|"},
      // Eight-bit bytes are characters, never C1 controls.
      {"\2332J\x9d", "<7,0>\\x9b2J\\x9d|"},
  });
}

TEST(BulletinCells, CodePage437Characters) {
  ExpectCells({
      {"\x01\x02\x1f\x7f\x80\xcd\xff", "<7,0>\\x01\\x02\\x1f\\x7f\\x80\\xcd\\xff|"},
      {std::string("\x00\x1b\x7f", 3), "<7,0>\\x00|"},
  });
}

}  // namespace
}  // namespace talmark
