/*
 * Keeps a grid of character cells with a cursor that wraps at the right edge and scrolls at the
 * bottom. Write hands characters to PutCharacter, which goes on to NextRow when a row is full and
 * from there, on the last row, to ScrollUp. Changes to the cells are announced through the virtual
 * hooks RowChanged and Scrolled after the cells hold their new contents, so a derived class can
 * read them back at once.
 */
#include "platform/screen_model.h"

#include <algorithm>

namespace platform {

// Members are initialised in the order they are declared, so rows_ is already at least 1 when it
// sizes cells_ and bounds start_row.
ScreenModel::ScreenModel(int rows, int start_row, bool monochrome)
    : rows_(std::max(rows, 1)),
      monochrome_(monochrome),
      cells_(static_cast<std::size_t>(rows_) * kScreenColumns),
      row_(std::clamp(start_row, 1, rows_)) {}

// Does no clamping: column and row must be on the screen, as the cursor is. Column 1 of row 2 is
// index 80.
Cell& ScreenModel::CellAt(int column, int row) {
  return cells_[static_cast<std::size_t>(row - 1) * kScreenColumns + (column - 1)];
}

const Cell& ScreenModel::At(int column, int row) const {
  column = std::clamp(column, 1, kScreenColumns);
  row = std::clamp(row, 1, rows_);
  return cells_[static_cast<std::size_t>(row - 1) * kScreenColumns + (column - 1)];
}

std::string ScreenModel::RowText(int row) const {
  std::string text;
  text.reserve(kScreenColumns);
  for (int column = 1; column <= kScreenColumns; ++column) text += At(column, row).character;
  // In a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole text is
  // erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

void ScreenModel::Write(std::string_view text) {
  for (char c : text) {
    if (c == '\b') {
      column_ = std::max(column_ - 1, 1);
    } else {
      PutCharacter(c);
    }
  }
}

void ScreenModel::PutCharacter(char character) {
  CellAt(column_, row_) = Cell{character, attribute_};
  last_written_row_ = std::max(last_written_row_, row_);
  RowChanged(row_);
  // As on the DOS console, the cursor leaves column 80 at once, so a full
  // row followed by more text continues at column 1 of the next row.
  if (++column_ > kScreenColumns) NextRow();
}

void ScreenModel::EndLine() { NextRow(); }

void ScreenModel::NextRow() {
  column_ = 1;
  if (row_ < rows_) {
    ++row_;
  } else {
    ScrollUp();
  }
}

void ScreenModel::ScrollUp() {
  // The top row has to be saved before the copy below overwrites it.
  scrolled_off_.push_back(RowText(1));
  std::copy(cells_.begin() + kScreenColumns, cells_.end(), cells_.begin());
  std::fill(cells_.end() - kScreenColumns, cells_.end(), Cell{' ', attribute_});
  last_written_row_ = std::max(last_written_row_ - 1, 0);
  // Scrolled comes before RowChanged, so that a derived class first moves its own row marks up and
  // then marks the new bottom row.
  Scrolled();
  RowChanged(rows_);
}

void ScreenModel::MoveCursor(int column, int row) {
  column_ = std::clamp(column, 1, kScreenColumns);
  row_ = std::clamp(row, 1, rows_);
}

void ScreenModel::ClearToEndOfRow() {
  for (int column = column_; column <= kScreenColumns; ++column) {
    CellAt(column, row_) = Cell{' ', attribute_};
  }
  last_written_row_ = std::max(last_written_row_, row_);
  RowChanged(row_);
}

void ScreenModel::ClearScreen() {
  std::fill(cells_.begin(), cells_.end(), Cell{' ', attribute_});
  column_ = 1;
  row_ = 1;
  last_written_row_ = 0;
  for (int row = 1; row <= rows_; ++row) RowChanged(row);
}

void ScreenModel::SetCursorVisible(bool visible) {
  if (visible == cursor_visible_) return;
  cursor_visible_ = visible;
  CursorVisibilityChanged(visible);
}

}  // namespace platform
