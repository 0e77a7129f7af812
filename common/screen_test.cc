/*
 * Drives Screen against an in-memory display model and a fake break signal, then reads back cells,
 * cursor and attributes. Each case starts with a fresh fixture, so no colour or cursor position
 * carries over from an earlier one. The tests cover colour arithmetic, marked text, line ends,
 * cursor visibility and the stop on a user break.
 */
#include "common/screen.h"

#include <gtest/gtest.h>

#include <string>

#include "common/run_end.h"
#include "platform/fake_platform.h"
#include "platform/screen_model.h"

namespace common {
namespace {

// The model and the break signal stand before the screen because members are built in declaration
// order and the screen's constructor takes both.
struct ScreenFixture {
  explicit ScreenFixture(bool monochrome = false)
      : model(25, 1, monochrome), screen(model, user_break) {
    screen.DetectDisplay();
  }
  platform::ScreenModel model;
  platform::FakeBreakSignal user_break;
  Screen screen;
};

// Expected value: bits 4-6 of the old attribute, the colour's low four bits, and 0x80 when the
// colour is above 15. So 0x47 with 16 gives 0x40 + 0 + 0x80 = 0xC0, and 0x8A with 10 loses its
// blink.
TEST(Screen, SetColorKeepsBackgroundAndSetsBlink) {
  const struct {
    platform::TextAttribute before;
    int color;
    platform::TextAttribute after;
  } cases[] = {
      {0x07, 14, 0x0E},  {0x07, 138, 0x8A}, {0x8A, 10, 0x0A}, {0x17, 12, 0x1C},
      {0x97, 140, 0x9C}, {0x47, 16, 0xC0},  {0x70, 15, 0x7F}, {0x1F, 0, 0x10},
  };
  for (const auto& c : cases) {
    ScreenFixture f;
    f.screen.SetTextAttribute(c.before);
    f.screen.SetColor(c.color);
    EXPECT_EQ(c.after, f.screen.TextAttribute()) << int{c.before} << " colour " << c.color;
  }
}

TEST(Screen, MonochromeNeverChangesColour) {
  ScreenFixture f(true);
  EXPECT_FALSE(f.screen.ColorDisplay());
  f.screen.SetTextAttribute(0x07);
  f.screen.WriteColored(140, "Searching!");
  f.screen.WriteMarked("(3) x");
  // The two writes fill 10 + 5 = 15 columns.
  for (int column = 1; column <= 15; ++column) {
    EXPECT_EQ(0x07, f.model.At(column, 1).attribute) << column;
  }
}

// Parentheses are shown too, in 0x0E, with 0x0B between them and 0x0F outside; an inner pair
// changes nothing more.
TEST(Screen, WriteMarkedHighlightsParenthesisedParts) {
  const struct {
    const char* text;
    std::vector<platform::TextAttribute> attributes;  // one per character
  } cases[] = {
      {"(3) Net", {0x0E, 0x0B, 0x0E, 0x0F, 0x0F, 0x0F, 0x0F}},
      {"a(bc)d", {0x0F, 0x0E, 0x0B, 0x0B, 0x0E, 0x0F}},
      {"plain", {0x0F, 0x0F, 0x0F, 0x0F, 0x0F}},
      {"((x))", {0x0E, 0x0E, 0x0B, 0x0E, 0x0E}},
  };
  for (const auto& c : cases) {
    ScreenFixture f;
    f.screen.WriteMarked(c.text);
    EXPECT_EQ(c.text, f.model.RowText(1));
    for (std::size_t k = 0; k < c.attributes.size(); ++k) {
      EXPECT_EQ(c.attributes[k], f.model.At(static_cast<int>(k) + 1, 1).attribute)
          << c.text << " column " << k + 1;
    }
  }
  ScreenFixture empty;
  empty.screen.WriteMarked("");
  EXPECT_EQ(1, empty.model.CursorColumn());
  // The plain attribute is left set even when no character was written.
  EXPECT_EQ(0x0F, empty.model.Attribute());
}

TEST(Screen, WriteLineColoredEndsTheLine) {
  ScreenFixture f;
  f.screen.WriteLineColored(10, "one");
  f.screen.WriteColored(12, "two");
  EXPECT_EQ("one", f.model.RowText(1));
  EXPECT_EQ("two", f.model.RowText(2));
  EXPECT_EQ(0x0A, f.model.At(1, 1).attribute);
  EXPECT_EQ(0x0C, f.model.At(1, 2).attribute);
  // Three letters from column 1 leave the cursor at 4.
  EXPECT_EQ(4, f.screen.CursorColumn());
}

TEST(Screen, CursorHiddenAndRestored) {
  ScreenFixture f;
  f.screen.HideCursor();
  EXPECT_FALSE(f.model.cursor_visible());
  f.screen.RestoreCursor();
  EXPECT_TRUE(f.model.cursor_visible());
}

TEST(Screen, UserBreakStopsWritesAndLineEnds) {
  ScreenFixture f;
  f.user_break.requested = true;
  // The request outlasts each throw, so all three calls stop. The empty row and the unmoved cursor
  // below show that they stop before any output.
  EXPECT_THROW(f.screen.Write("x"), UserBreak);
  EXPECT_THROW(f.screen.EndLine(), UserBreak);
  EXPECT_THROW(f.screen.WriteMarked("(x)"), UserBreak);
  EXPECT_EQ("", f.model.RowText(1));
  EXPECT_EQ(1, f.model.CursorRow());
  f.user_break.Disarm();  // as the exit handler does
  f.screen.Write("y");
  EXPECT_EQ("y", f.model.RowText(1));
}

}  // namespace
}  // namespace common
