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

}  // namespace
}  // namespace common
