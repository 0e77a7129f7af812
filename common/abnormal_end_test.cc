/*
 * Runs ReportAbnormalEnd on a fake platform for both clearing orders, each with an error code and
 * with a user break. Every case starts from a fresh platform whose rows are filled with text, then
 * compares the drawn rows, the colour of their blanks and the recorded problem with the table.
 */
#include "common/abnormal_end.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fake_platform.h"

namespace common {
namespace {

// The two programs' reports differ in the colour of each row's blanks; the
// texts and their colours are the same.
TEST(ReportAbnormalEnd, RowsTheirBlanksAndTheRecord) {
  constexpr int kRow = 3;
  constexpr int kScreenColor = 2;
  const struct {
    AbnormalEndClearing clearing;
    int exit_code;
    std::vector<std::string> texts;  // rows kRow on, the banner's row last
    // No text reaches column 80, so that cell shows the colour in force when its row was cleared.
    // With code 101 and the first order, the rows clear in 14, 14 (from row one), 12 (from row
    // two) and 14 (from row three).
    std::vector<int> blanks;         // the colour of column 80 of each
  } cases[] = {
      {AbnormalEndClearing::kFirstInOwnColourThenColourAbove,
       101,
       {"Abnormal Exit", "Error: 101", "Please make note of this error and report it!", "BANNER"},
       {14, 14, 12, 14}},
      {AbnormalEndClearing::kFirstInOwnColourThenColourAbove,
       255,
       {"Abnormal Exit", "User Termination", "BANNER"},
       {14, 14, 12}},
      {AbnormalEndClearing::kFirstInScreenColourThenOwn,
       101,
       {"Abnormal Exit", "Error: 101", "Please make note of this error and report it!", "BANNER"},
       {kScreenColor, 12, 14, 14}},
      {AbnormalEndClearing::kFirstInScreenColourThenOwn,
       255,
       {"Abnormal Exit", "User Termination", "BANNER"},
       {kScreenColor, 12, 12}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.exit_code);
    platform::FakePlatform fake;
    Screen screen(fake.platform.console, fake.platform.user_break);
    // The x's make an omitted clear visible, since they would remain behind the shorter report
    // texts. The longest report covers rows 3 to 6, inside the filled rows 1 to 8.
    for (int row = 1; row <= 8; ++row) {
      screen.GoTo(1, row);
      screen.Write(std::string(80, 'x'));
    }
    fake.screen.SetAttribute(kScreenColor);
    const Stamp stamp{"12-21-95", "Thursday", "10:15p"};
    ReportAbnormalEnd(fake.platform, screen, stamp, kRow,
                      {.program = "prog",
                       .error_file = "C:\\PROG.ERR",
                       .clearing = c.clearing,
                       .draw_banner = [](Screen& s) { s.WriteColored(10, "BANNER"); }},
                      c.exit_code, "the problem");

    for (std::size_t i = 0; i < c.texts.size(); ++i) {
      const int row = kRow + static_cast<int>(i);
      EXPECT_EQ(c.texts[i], fake.screen.RowText(row)) << "row " << row;
      EXPECT_EQ(c.blanks[i], fake.screen.At(80, row).attribute) << "row " << row;
    }
    // Column 1 holds text, not a blank, so its colour is the same whichever clearing order is
    // used.
    EXPECT_EQ(14, fake.screen.At(1, kRow).attribute);
    EXPECT_EQ(12, fake.screen.At(1, kRow + 1).attribute);
    EXPECT_EQ(std::vector<std::string>{"prog: the problem"}, fake.diagnostics.lines);
    EXPECT_TRUE(fake.files.File("C:\\PROG.ERR").has_value());
  }
}

}  // namespace
}  // namespace common
