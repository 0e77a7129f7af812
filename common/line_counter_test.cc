#include "common/line_counter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/error_code.h"
#include "platform/fake_platform.h"
#include "platform/screen_model.h"

namespace common {
namespace {

constexpr int kColumn = 28;
constexpr int kRow = 3;

struct CounterFixture {
  explicit CounterFixture(int show_every) : counter(screen, kColumn, show_every) {
    screen.DetectDisplay();
  }
  // The ten cells from the counter's column on.
  std::string Shown() const {
    std::string text;
    for (int column = kColumn; column < kColumn + 10; ++column) {
      text += model.At(column, kRow).character;
    }
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }
  platform::ScreenModel model{25, 1};
  platform::FakeBreakSignal user_break;
  Screen screen{model, user_break};
  LineCounter counter;
};

TEST(LineCounter, ShowLeavesTheTrueCountAfterAnyNumberOfLines) {
  const struct {
    int show_every;
    std::int32_t start;
    int lines;
  } cases[] = {
      {1, 0, 1},        {1, 0, 10},      {1024, 0, 9},    {1024, 0, 100},
      {1024, 0, 1023},  {1024, 0, 1024}, {1024, 0, 1025}, {1024, 7, 993},
      {4096, 0, 12345}, {3, 99998, 5},   {1024, 5, 0},
  };
  for (const auto& c : cases) {
    CounterFixture f(c.show_every);
    f.counter.Restart(kRow, c.start);
    for (int n = 0; n < c.lines; ++n) f.counter.Advance();
    f.counter.Show();
    const std::int32_t expected = c.start + c.lines;
    EXPECT_EQ(expected, f.counter.Count());
    // A restart draws nothing until a line is counted.
    EXPECT_EQ(c.lines == 0 ? "" : std::to_string(expected), f.Shown())
        << c.show_every << " " << c.start << " " << c.lines;
  }
}

TEST(LineCounter, DrawsEveryShowEveryLinesOnly) {
  CounterFixture f(4);
  f.counter.Restart(kRow);
  for (int n = 0; n < 3; ++n) f.counter.Advance();
  EXPECT_EQ("", f.Shown());
  f.counter.Advance();
  EXPECT_EQ("4", f.Shown());
  for (int n = 0; n < 7; ++n) f.counter.Advance();
  EXPECT_EQ("8", f.Shown());
}

TEST(LineCounter, RedrawAndRestartDrawTheCountWhole) {
  CounterFixture f(1);
  f.counter.Restart(kRow);
  for (int n = 0; n < 15; ++n) f.counter.Advance();
  f.screen.GoTo(kColumn, kRow);
  f.screen.Write("Whew!");
  f.counter.Redraw();
  f.counter.Advance();
  EXPECT_EQ("16ew!", f.Shown());  // only what the count covers is drawn
  f.counter.Restart(kRow);
  for (int n = 0; n < 5; ++n) f.counter.Advance();
  EXPECT_EQ("56ew!", f.Shown());
}

// A terminal gets only the digits that changed since the count was last
// shown, however many lines went by: the cells before them stay as they are.
TEST(LineCounter, ShowDrawsOnlyTheDigitsThatChanged) {
  CounterFixture f(1024);
  f.counter.Restart(kRow);
  for (int n = 0; n < 1234; ++n) f.counter.Advance();
  f.counter.Show();
  EXPECT_EQ("1234", f.Shown());
  f.screen.GoTo(kColumn, kRow);
  f.screen.Write("ab");
  for (int n = 0; n < 11; ++n) f.counter.Advance();
  f.counter.Show();
  EXPECT_EQ("ab45", f.Shown());
  for (int n = 0; n < 55; ++n) f.counter.Advance();
  f.counter.Show();
  EXPECT_EQ("a300", f.Shown());
  for (int n = 0; n < 8700; ++n) f.counter.Advance();
  f.counter.Show();
  EXPECT_EQ("10000", f.Shown());  // a new digit: the count is drawn whole
}

TEST(LineCounter, OverflowThrowsAndKeepsTheCount) {
  CounterFixture f(1);
  f.counter.Restart(kRow, 2147483646);
  f.counter.Advance();
  try {
    f.counter.Advance();
    ADD_FAILURE() << "the count wrapped";
  } catch (const platform::RunTimeError& error) {
    EXPECT_EQ(platform::kArithmeticOverflow, error.code());
  }
  EXPECT_EQ(2147483647, f.counter.Count());
  f.counter.Show();
  EXPECT_EQ("2147483647", f.Shown());
}

// AdvanceBy leaves the count and the screen as one Advance for each line
// would, from a fresh restart, after lines already counted and shown, and
// over a text drawn where the count stands.
TEST(LineCounter, AdvanceByLeavesWhatAdvancingEachLineLeaves) {
  const struct {
    int show_every;
    std::int32_t start;
    int before;  // lines counted and shown one by one first
    bool drawn_over;
    std::int64_t lines;
  } cases[] = {
      {4096, 0, 0, false, 0},     {4096, 0, 0, false, 1},   {4096, 0, 0, false, 12345},
      {4, 0, 0, false, 3},        {4, 0, 0, false, 4},      {1024, 0, 15, false, 3},
      {1024, 0, 15, false, 85},   {1024, 0, 15, true, 1},   {1024, 0, 15, true, 0},
      {1024, 99990, 5, false, 7}, {1024, 120, 3, false, 5}, {1024, 0, 0, true, 12},
  };
  for (const auto& c : cases) {
    CounterFixture by_one(c.show_every), at_once(c.show_every);
    for (CounterFixture* f : {&by_one, &at_once}) {
      f->screen.GoTo(kColumn, kRow);
      f->screen.Write("Rewriting");
      f->counter.Restart(kRow, c.start);
      for (int n = 0; n < c.before; ++n) f->counter.Advance();
      f->counter.Show();
      if (c.drawn_over) {
        f->screen.GoTo(kColumn, kRow);
        f->screen.Write("Whew!");
        f->counter.Redraw();
      }
    }
    for (std::int64_t n = 0; n < c.lines; ++n) by_one.counter.Advance();
    at_once.counter.AdvanceBy(c.lines);
    const std::string shown_before_show = at_once.Shown();
    by_one.counter.Show();
    at_once.counter.Show();
    const std::string name = std::to_string(c.show_every) + " " + std::to_string(c.start) + " " +
                             std::to_string(c.before) + (c.drawn_over ? " drawn over " : " ") +
                             std::to_string(c.lines);
    EXPECT_EQ(by_one.counter.Count(), at_once.counter.Count()) << name;
    EXPECT_EQ(by_one.Shown(), at_once.Shown()) << name;
    // A whole interval of lines reaches the screen without a Show.
    if (c.lines >= c.show_every) {
      EXPECT_EQ(at_once.Shown(), shown_before_show) << name;
    }
  }
}

TEST(LineCounter, AdvanceByPastTheRangeStopsAtTheLargestCount) {
  CounterFixture f(4096);
  f.counter.Restart(kRow, 2147483640);
  try {
    f.counter.AdvanceBy(10);
    ADD_FAILURE() << "the count wrapped";
  } catch (const platform::RunTimeError& error) {
    EXPECT_EQ(platform::kArithmeticOverflow, error.code());
  }
  EXPECT_EQ(2147483647, f.counter.Count());
  f.counter.Show();
  EXPECT_EQ("2147483647", f.Shown());
  EXPECT_THROW(f.counter.AdvanceBy(1), platform::RunTimeError);
  EXPECT_EQ(2147483647, f.counter.Count());
}

// However a reading ends, its guard leaves the count of the lines read on
// the screen, and nothing over what was drawn after the count was shown
// (a stop's message).
TEST(LineCountShownAtEnd, ShowsTheCountHoweverTheReadingEnds) {
  for (const bool broken : {false, true}) {
    SCOPED_TRACE(broken);
    CounterFixture fixture(1024);
    fixture.counter.Restart(kRow);
    try {
      const LineCountShownAtEnd shown(fixture.counter);
      for (int line = 0; line < 1500; ++line) fixture.counter.Advance();
      EXPECT_EQ("1024", fixture.Shown());
      if (broken) throw UserBreak{};
    } catch (const UserBreak&) {
    }
    EXPECT_EQ("1500", fixture.Shown());
  }
  CounterFixture stopped(1024);
  stopped.counter.Restart(kRow);
  {
    const LineCountShownAtEnd shown(stopped.counter);
    stopped.counter.Advance();
    stopped.counter.Show();
    stopped.screen.GoTo(kColumn, kRow);
    stopped.screen.Write("Stop");
  }
  EXPECT_EQ("Stop", stopped.Shown());
}

}  // namespace
}  // namespace common
