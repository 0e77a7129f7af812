/*
 * Checks the screen model by reading back cells, row text, the cursor and the last written row
 * after short runs of writes and moves. Each test builds its own screen, so none depends on what
 * another left behind.
 */
#include "platform/screen_model.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

TEST(ScreenModel, WriteSetsCellsAndMovesTheCursor) {
  ScreenModel screen(25, 3);
  screen.SetAttribute(0x8A);
  screen.Write("Hi");
  screen.SetAttribute(0x1E);
  screen.Write("!");
  EXPECT_EQ("Hi!", screen.RowText(3));
  EXPECT_EQ(0x8A, screen.At(1, 3).attribute);
  EXPECT_EQ(0x1E, screen.At(3, 3).attribute);
  // The cell under the cursor has not been written, so it keeps the default attribute although the
  // current one is 0x1E.
  EXPECT_EQ(kDefaultAttribute, screen.At(4, 3).attribute);
  EXPECT_EQ(4, screen.CursorColumn());
  EXPECT_EQ(3, screen.CursorRow());
  EXPECT_EQ(3, screen.LastWrittenRow());
}

TEST(ScreenModel, BackspaceMovesLeftButNotPastColumnOne) {
  ScreenModel screen;
  // Ten characters bring the cursor to column 11, and ten backspaces bring it back to 1.
  screen.Write("Searching!\b\b\b\b\b\b\b\b\b\b");
  EXPECT_EQ(1, screen.CursorColumn());
  // The extra backspace is held at column 1. Backspace erases nothing, so "OK" replaces only "Se"
  // and the other eight characters stay.
  screen.Write("\bOK");
  EXPECT_EQ("OKarching!", screen.RowText(1));
  EXPECT_EQ(3, screen.CursorColumn());
}

TEST(ScreenModel, WrapsPastColumnEighty) {
  ScreenModel screen;
  screen.MoveCursor(79, 2);
  // 'a' goes to column 79 and 'b' to column 80, which moves the cursor to row 3, where 'c' takes
  // column 1.
  screen.Write("abc");
  EXPECT_EQ('a', screen.At(79, 2).character);
  EXPECT_EQ('b', screen.At(80, 2).character);
  EXPECT_EQ("c", screen.RowText(3));
  EXPECT_EQ(2, screen.CursorColumn());
  // A row filled to column 80 leaves the cursor at the start of the next.
  screen.MoveCursor(1, 5);
  screen.Write(std::string(80, 'x'));
  EXPECT_EQ(1, screen.CursorColumn());
  EXPECT_EQ(6, screen.CursorRow());
}

TEST(ScreenModel, ScrollsAtTheBottomAndKeepsScrolledOffRows) {
  ScreenModel screen(3, 1);
  screen.Write("one");
  screen.EndLine();
  screen.Write("two");
  screen.EndLine();
  screen.Write("three");
  screen.SetAttribute(0x17);
  screen.EndLine();  // scrolls: "one" leaves the screen
  screen.Write("four");
  EXPECT_EQ("two", screen.RowText(1));
  EXPECT_EQ("three", screen.RowText(2));
  EXPECT_EQ("four", screen.RowText(3));
  EXPECT_EQ(0x17, screen.At(80, 3).attribute);  // the new row is blanked in the current attribute
  ASSERT_EQ(1u, screen.scrolled_off().size());
  EXPECT_EQ("one", screen.scrolled_off()[0]);
  EXPECT_EQ(3, screen.CursorRow());
  // Text wrapping off the bottom row scrolls too.
  screen.MoveCursor(80, 3);
  // 'y' fills column 80 of the bottom row and scrolls at once, so 'z' starts the new row 3. Row 2
  // now holds "four", blanks and the 'y' at its end, which is why only its first four characters
  // are compared.
  screen.Write("yz");
  EXPECT_EQ("four", screen.RowText(2).substr(0, 4));
  EXPECT_EQ("z", screen.RowText(3));
  // "two" has followed "one" off the top.
  EXPECT_EQ(2u, screen.scrolled_off().size());
}

TEST(ScreenModel, MoveCursorClamps) {
  ScreenModel screen(25, 1);
  const struct {
    int column, row, want_column, want_row;
  } cases[] = {{0, 0, 1, 1}, {81, 26, 80, 25}, {-5, 10, 1, 10}, {40, 12, 40, 12}};
  for (const auto& c : cases) {
    screen.MoveCursor(c.column, c.row);
    EXPECT_EQ(c.want_column, screen.CursorColumn()) << c.column << "," << c.row;
    EXPECT_EQ(c.want_row, screen.CursorRow()) << c.column << "," << c.row;
  }
  // The constructor clamps its start row too: 40 on a screen of 25 rows becomes 25.
  EXPECT_EQ(25, ScreenModel(25, 40).CursorRow());
}

TEST(ScreenModel, ClearToEndOfRowAndClearScreen) {
  ScreenModel screen;
  screen.Write("Export pass: 12345");
  // "Export pass:" takes columns 1 to 12, so clearing from column 13 removes the blank and the
  // digits and leaves the label.
  screen.MoveCursor(13, 1);
  screen.SetAttribute(0x1F);
  screen.ClearToEndOfRow();
  EXPECT_EQ("Export pass:", screen.RowText(1));
  EXPECT_EQ(0x1F, screen.At(80, 1).attribute);
  EXPECT_EQ(kDefaultAttribute, screen.At(12, 1).attribute);
  EXPECT_EQ(13, screen.CursorColumn());

  screen.MoveCursor(5, 7);
  screen.Write("x");
  screen.SetAttribute(0x20);
  // Clearing fills with the attribute in force, here 0x20, and forgets that row 7 was written, so
  // the last written row drops from 7 to 0.
  screen.ClearScreen();
  EXPECT_EQ("", screen.RowText(7));
  EXPECT_EQ(0x20, screen.At(5, 7).attribute);
  EXPECT_EQ(1, screen.CursorColumn());
  EXPECT_EQ(1, screen.CursorRow());
  EXPECT_EQ(0, screen.LastWrittenRow());
}

}  // namespace
}  // namespace platform
