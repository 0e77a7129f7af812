// The text console both programs draw on: an 80-column screen of cells
// (character + CGA attribute) with a cursor, as a DOS program sees it.
// Rows and columns are 1-based. Text is written as code page 437 bytes;
// the faces that show the screen (terminal, transcript) translate them.
#ifndef PLATFORM_CONSOLE_H_
#define PLATFORM_CONSOLE_H_

#include <cstdint>
#include <string_view>

namespace platform {

inline constexpr int kScreenColumns = 80;

// A text attribute: bits 0-3 foreground (8-15 bright), bits 4-6
// background, bit 7 blink.
using TextAttribute = std::uint8_t;
inline constexpr TextAttribute kBlinkBit = 0x80;
// The attribute a console starts with: the terminal's default colours.
inline constexpr TextAttribute kDefaultAttribute = 0x07;

class Console {
 public:
  virtual ~Console() = default;

  // Writes `text` at the cursor in the current attribute. Byte 8 moves the
  // cursor one column left (not beyond column 1); a write past column 80
  // continues on the next row; writing below the last row scrolls.
  virtual void Write(std::string_view text) = 0;
  // Moves the cursor to column 1 of the next row, scrolling at the bottom.
  virtual void EndLine() = 0;

  virtual TextAttribute Attribute() const = 0;
  virtual void SetAttribute(TextAttribute attribute) = 0;

  virtual int CursorColumn() const = 0;
  virtual int CursorRow() const = 0;
  // Columns and rows outside the screen are clamped to it.
  virtual void MoveCursor(int column, int row) = 0;
  // Blanks the cursor's row from the cursor to column 80 in the current
  // attribute; the cursor does not move.
  virtual void ClearToEndOfRow() = 0;
  // Blanks every cell in the current attribute; cursor to column 1, row 1.
  virtual void ClearScreen() = 0;

  virtual int Rows() const = 0;
  // True when no colour may ever be changed (NO_COLOR, TERM=dumb).
  virtual bool IsMonochrome() const = 0;
  virtual void SetCursorVisible(bool visible) = 0;

  // Brings what is shown up to date with the screen (pauses and exits).
  virtual void Flush() = 0;
};

}  // namespace platform

#endif  // PLATFORM_CONSOLE_H_
