// Reading a bulletin as a caller's terminal shows it: the bytes of a
// bulletin file (PCBoard @X colour codes, ANSI sequences, code page 437
// text) become rows of coloured character cells, which the terminal view
// and the web page then draw.
//
// The colour starts at 7 on 0 and carries across lines. Byte 26 ends the
// text; CR LF, CR and LF each end a row; TAB fills to the next multiple of
// 8; a row wraps after 80 cells (a line end right after the 80th cell ends
// that row, no empty row follows). "@X" + two hexadecimal digits sets the
// background (less 8 for a blink digit) and the foreground. ESC "[" ... "m"
// sets colours, bold and reverse; ESC "[" n "C" gives n blanks. Every other
// escape sequence (other CSI, OSC, DCS, APC, PM, SOS, ESC + any character)
// is dropped whole; a sequence also ends, dropped, at a control byte inside
// it (which then acts as itself), at the end of the text, or after 64
// bytes. BEL and BS are dropped; every other byte is a code page 437
// character: nothing in a bulletin can act on the terminal that shows it.
#ifndef TALMARK_BULLETIN_CELLS_H_
#define TALMARK_BULLETIN_CELLS_H_

#include <string_view>
#include <vector>

namespace talmark {

constexpr int kBulletinColumns = 80;

// One character cell: a code page 437 byte in the colours it is drawn in
// (bold and reverse already applied), numbered in the CGA order of the
// @X codes and the VGA palette (1 blue, 4 red, 6 brown, 14 yellow).
struct Cell {
  unsigned char character = ' ';
  int foreground = 7;  // 0-15
  int background = 0;  // 0-7
  friend bool operator==(const Cell&, const Cell&) = default;
};

// A row holds the cells written to it, at most kBulletinColumns.
using CellRow = std::vector<Cell>;

// The rows `text` draws; a last row without a line end counts, an empty
// text has none.
std::vector<CellRow> BulletinCells(std::string_view text);

}  // namespace talmark

#endif  // TALMARK_BULLETIN_CELLS_H_
