/*
 * Checks the column layout both through whole bulletins written by the fixture and by direct calls
 * to the width, colour and header functions. Expected rows are spelled out with their blanks,
 * because alignment is what these tests guard.
 */
#include "talmark/conference_columns.h"

#include <gtest/gtest.h>

#include <string>

#include "talmark/bulletin_test_fixture.h"

namespace talmark::testing {
namespace {

// The cases have one, two and five entries, so odd and even counts both occur. Mixed case shows
// that sorting ignores it: "delta" comes before "GAMMA". A row without a right entry keeps the
// blanks that pad its left total.
TEST_F(BulletinTest, SortedRows) {
  const std::string umlaut = "\x84rger";  // code page 437 a-umlaut sorts after Z
  const struct {
    std::vector<Conference> conferences;
    Lines rows;
  } cases[] = {
      {{{"Solo", 7, 0}}, {" Solo" + Repeat('.', 19) + " ....      7    "}},
      {{{"beta", 2, 0}, {"Alpha", 1, 0}},
       {" Alpha" + Repeat('.', 18) + " ....      1    beta" + Repeat('.', 19) + " ....      2"}},
      {{{"beta", 2, 0}, {"Alpha", 1, 0}, {"GAMMA", 3, 0}, {umlaut, 4, 0}, {"delta", 5, 0}},
       {" Alpha" + Repeat('.', 18) + " ....      1    GAMMA" + Repeat('.', 18) + " ....      3",
        " beta" + Repeat('.', 19) + " ....      2    " + umlaut + Repeat('.', 18) + " ....      4",
        " delta" + Repeat('.', 18) + " ....      5    "}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.conferences.size());
    Fill(c.conferences);
    EXPECT_EQ(c.rows, Rows());
  }
}

TEST_F(BulletinTest, CountWidthsAndColours) {
  // The PCB format makes each colour code a readable @X string, so the limits at 1000 and 4000 can
  // be checked on both sides.
  SetFormat("PCB", false);
  const struct {
    std::int32_t count;
    const char* color;
  } colours[] = {{-5, "@X0B"},   {999, "@X0B"},  {1000, "@X0D"},
                 {3999, "@X0D"}, {4000, "@X0C"}, {1000000, "@X0C"}};
  for (const auto& c : colours) EXPECT_EQ(c.color, CountColor(CodesOf(run.config), c.count)) << c.count;

  // Commas count towards the width: 9999 is "9,999" and fits the least 5, while 10000 needs 6 and
  // 1000000 needs 9.
  const struct {
    std::int32_t total, today;
    int total_width, today_width;
  } widths[] = {
      {0, 0, 5, 4},         {9999, 112, 5, 4},      {10000, 1000, 6, 5},
      {999999, 9999, 7, 5}, {1000000, 10000, 9, 6}, {2147483647, 0, 13, 4},
  };
  for (const auto& w : widths) {
    SCOPED_TRACE(w.total);
    // The negative entry must leave both widths as the large one sets them.
    Fill({{"Big", w.total, w.today}, {"Small", -7, -3}});
    const ColumnWidths found_widths = PrepareConferenceColumns(run.table);
    EXPECT_EQ(w.total_width, found_widths.total);
    EXPECT_EQ(w.today_width, found_widths.today);
  }
}

TEST_F(BulletinTest, ColumnHeaders) {
  const struct {
    int total_width;
    const char* header;
  } cases[] = {
      {5, " Conference             Today  Total    Conference             Today  Total"},
      {6, " Conference             Today   Total   Conference             Today   Total"},
      {7, " Conference             Today    Total  Conference             Today    Total"},
      {8, " Conference             Today     Total Conference             Today     Total"},
      {9, " Conference             Today      TotalConference             Today      Total"},
      {13, " Conference             Today      ConfTotalerence             Today      Total"},
  };
  for (const auto& c : cases) {
    // A fresh copy for each case, since AdjustColumnHeader edits its argument in place.
    std::string header(kColumnHeader);
    AdjustColumnHeader(header, c.total_width);
    EXPECT_EQ(c.header, header) << c.total_width;
  }
}

TEST_F(BulletinTest, MillionsShiftTheRightColumn) {
  // 1,234,567 makes the Total column 9 wide, leaving a single blank between the left total and
  // "Windows".
  Fill({{"Windows", 1234567, 0}, {"OS2", 12, 0}});
  const Lines lines = SplitLines(Write());
  EXPECT_EQ(" Conference             Today      TotalConference             Today      Total",
            lines[3]);
  EXPECT_EQ(
      " OS2" + Repeat('.', 20) + " ....         12 Windows" + Repeat('.', 16) + " ....  1,234,567",
      lines[5]);
  EXPECT_EQ(Repeat('=', 79), lines[2]);  // the header of 79 gives the widest bulletin
}

TEST_F(BulletinTest, TodayCountsOfZeroShowInTheTodayColumn) {
  // One positive count is enough to replace the dots in all rows, so zero and -2 are printed as
  // numbers.
  Fill({{"General", 5, 0}, {"OS2", 9, 4}, {"Minus", 3, -2}});
  EXPECT_EQ((Lines{" General" + Repeat('.', 16) + "    0      5    OS2" + Repeat('.', 20) +
                       "    4      9",
                   " Minus" + Repeat('.', 18) + "   -2      3    "}),
            Rows());
  const TodaySums today = SumToday(run.table);
  // Only the 4 of "OS2" enters the sum; the -2 is not subtracted, nor is its conference counted.
  EXPECT_EQ(4, today.TodaySum);
  EXPECT_EQ(1, today.TodayConfs);
}

}  // namespace
}  // namespace talmark::testing
