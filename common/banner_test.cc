#include "common/banner.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "platform/fake_platform.h"
#include "platform/screen_model.h"

namespace common {
namespace {

constexpr ColoredText kCredit[] = {{11, "by"}, {15, " me!"}};
constexpr BannerTexts kTexts{.title = "Title", .version = "V1", .margin = 2, .credit = kCredit};
static_assert(BannerWidth(kTexts) == 18);
static_assert(CreditCentres(kTexts));
static_assert(!CreditCentres({.title = "Title", .version = "V12", .margin = 2, .credit = kCredit}));

// The colour of each cell of a row, one letter per colour: F frame (10),
// T title (14), V version (6), C and W the credit's pieces (11, 15), "."
// the colour at hand before the box.
std::string Colors(const platform::ScreenModel& model, int row, int width) {
  constexpr std::pair<int, char> kLetters[] = {
      {10, 'F'}, {14, 'T'}, {6, 'V'}, {11, 'C'}, {15, 'W'}};
  std::string colors(width, '.');
  for (int column = 1; column <= width; ++column) {
    for (const auto& [attribute, letter] : kLetters) {
      if (model.At(column, row).attribute == attribute) colors[column - 1] = letter;
    }
  }
  return colors;
}

TEST(DrawBanner, RowsAndColoursFollowTheTexts) {
  const std::string rule9(9, '\xc4'), rule6(6, '\xc4');
  const std::string rows[] = {
      "\xda" + rule9 + "\xc2" + rule6 + "\xbf",         "\xb3  Title  \xb3  V1  \xb3",
      "\xc3" + rule9 + "\xc1" + rule6 + "\xb4",         "\xb3     by me!     \xb3",
      "\xc0" + rule9 + std::string(7, '\xc4') + "\xd9",
  };
  const std::string colors[] = {
      "FFFFFFFFFFFFFFFFFF", "FFFTTTTTFFFFFVVFFF", "FFFFFFFFFFFFFFFFFF",
      "FFFFFFCCWWWWFFFFFF", "FFFFFFFFFFFFFFFFFF",
  };
  for (const std::string indent : {"", "  "}) {
    platform::ScreenModel model(25, 1);
    platform::FakeBreakSignal user_break;
    Screen screen(model, user_break);
    screen.DetectDisplay();
    screen.SetTextAttribute(0x07);
    DrawBanner(screen, kTexts, indent);
    const int width = BannerWidth(kTexts) + static_cast<int>(indent.size());
    for (int row = 1; row <= 5; ++row) {
      EXPECT_EQ(indent + rows[row - 1], model.RowText(row)) << "indent " << indent.size();
      // The indent of the first row is in the colour at hand, the others
      // in the frame's, which the row above ended with.
      const std::string indent_colors(indent.size(), row == 1 ? '.' : 'F');
      EXPECT_EQ(indent_colors + colors[row - 1], Colors(model, row, width))
          << "indent " << indent.size() << " row " << row;
    }
    EXPECT_EQ(width + 1, model.CursorColumn());
    EXPECT_EQ(5, model.CursorRow());
    EXPECT_EQ(10, model.Attribute());
  }
}

}  // namespace
}  // namespace common
