// The screen itself: cells, cursor, attribute and scrolling, with no
// output device. Tests use it as the virtual screen and read it cell by
// cell; the terminal and transcript faces build on it.
#ifndef PLATFORM_SCREEN_MODEL_H_
#define PLATFORM_SCREEN_MODEL_H_

#include <string>
#include <vector>

#include "platform/console.h"

namespace platform {

struct Cell {
  char character = ' ';  // a code page 437 byte
  TextAttribute attribute = kDefaultAttribute;
};

class ScreenModel : public Console {
 public:
  // A screen of `rows` rows with the cursor at column 1 of `start_row`.
  explicit ScreenModel(int rows = 25, int start_row = 1, bool monochrome = false);

  void Write(std::string_view text) override;
  void EndLine() override;
  TextAttribute Attribute() const override { return attribute_; }
  void SetAttribute(TextAttribute attribute) override { attribute_ = attribute; }
  int CursorColumn() const override { return column_; }
  int CursorRow() const override { return row_; }
  void MoveCursor(int column, int row) override;
  void ClearToEndOfRow() override;
  void ClearScreen() override;
  int Rows() const override { return rows_; }
  bool IsMonochrome() const override { return monochrome_; }
  void SetCursorVisible(bool visible) override;
  void Flush() override {}

  const Cell& At(int column, int row) const;
  // The characters of a row, trailing blanks removed.
  std::string RowText(int row) const;
  bool cursor_visible() const { return cursor_visible_; }
  // Rows scrolled off the top since the start, oldest first (trailing
  // blanks removed); the transcript prints them before the screen.
  const std::vector<std::string>& scrolled_off() const { return scrolled_off_; }
  // The lowest row that text (or a row clearing) was put on since the last
  // ClearScreen, following the rows as they scroll; 0 when none.
  int LastWrittenRow() const { return last_written_row_; }

 protected:
  // Called whenever a row's cells change, and when the screen scrolls up
  // by one row (after which the new bottom row is reported as changed).
  virtual void RowChanged(int /*row*/) {}
  virtual void Scrolled() {}
  // Called when the cursor is shown or hidden.
  virtual void CursorVisibilityChanged(bool /*visible*/) {}

 private:
  void ScrollUp();
  void NextRow();
  void PutCharacter(char character);
  Cell& CellAt(int column, int row);

  int rows_;
  bool monochrome_;
  std::vector<Cell> cells_;
  int column_ = 1;
  int row_ = 1;
  TextAttribute attribute_ = kDefaultAttribute;
  bool cursor_visible_ = true;
  std::vector<std::string> scrolled_off_;
  int last_written_row_ = 0;
};

}  // namespace platform

#endif  // PLATFORM_SCREEN_MODEL_H_
