/*
 * Runs ReportChange against a fake screen and compares what lands there. One test goes through a
 * table of log changes and checks the text row by row; the other takes a single shrinking log and
 * checks colours and the final cursor position. Both start with StatusRow 2, so the report begins
 * at row 8.
 */
#include "prunelog/change_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fake_platform.h"

namespace prunelog {
namespace {

std::string Rule(int width) { return std::string(14, ' ') + std::string(width, '\xcd'); }
std::string Blanks(int count) { return std::string(count, ' '); }

// One log change and the rows it must leave on the screen; the differences in `rows` are written
// out by hand, not computed.
struct ReportCase {
  const char* name;
  std::int64_t start_size, end_size;
  std::int32_t start_lines, end_lines;
  std::vector<std::string> rows;  // from the row below the banner
};

TEST(ReportChange, RowsOnTheScreen) {
  const ReportCase cases[] = {
      {"shrunk",
       987,
       56,
       40,
       6,
       {"  Start Size: 987", "    End Size:  56", Rule(3), Blanks(14) + "931 bytes smaller", "",
        "  Start Size:  40", "    End Size:   6", Rule(3), Blanks(15) + "34 lines shorter"}},
      {"grown",
       56,
       987,
       6,
       40,
       {"  Start Size: 56", "    End Size: 987", Rule(3), Blanks(14) + "931 bytes larger", "",
        "  Start Size:   6", "    End Size:  40", Rule(3), Blanks(15) + "34 lines longer"}},
      {"equal size, other line counts",
       500,
       500,
       10,
       12,
       {"  Start Size: 500", "    End Size: 500", Rule(3), Blanks(16) + "0 byte change", "",
        "  Start Size:  10", "    End Size:  12", Rule(3), Blanks(16) + "2 lines longer"}},
      {"no change", 500, 500, 10, 10, {"  No change in LOG file", ""}},
      {"a log of more than 100 MB",
       123456789,
       1234,
       2000000,
       40,
       {"  Start Size: 123456789", "    End Size:      1234", Rule(9),
        Blanks(14) + "123455555 bytes smaller", "", "  Start Size:   2000000",
        "    End Size:        40", Rule(9), Blanks(16) + "1999960 lines shorter"}},
  };
  for (const ReportCase& c : cases) {
    SCOPED_TRACE(c.name);
    platform::FakePlatform fake;
    PrunelogRun run(fake.platform, {"FENPOST.LOG"});
    run.StatusRow = 2;  // the banner fills rows 3 to 7
    ReportChange(run, {c.start_size, c.end_size, c.start_lines, c.end_lines});
    std::vector<std::string> rows;
    // Reads as many rows as the case lists, so a row must be listed to be checked: the empty
    // second row of "no change" proves that nothing follows the message.
    for (int row = 8; row < 8 + static_cast<int>(c.rows.size()); ++row) {
      rows.push_back(fake.screen.RowText(row));
    }
    EXPECT_EQ(c.rows, rows);
    EXPECT_EQ(7, run.StatusRow);
  }
}

TEST(ReportChange, Colours) {
  platform::FakePlatform fake;
  PrunelogRun run(fake.platform, {"FENPOST.LOG"});
  run.StatusRow = 2;
  ReportChange(run, {987, 56, 40, 6});
  const auto colour = [&](int column, int row) {
    // The low four bits of the attribute hold the text colour.
    return fake.screen.At(column, row).attribute & 15;
  };
  EXPECT_EQ(15, colour(3, 8));    // "Start Size: "
  // The label fills columns 1 to 14, so the number starts at column 15.
  EXPECT_EQ(14, colour(15, 8));   // 987
  EXPECT_EQ(15, colour(15, 10));  // the rule
  EXPECT_EQ(11, colour(15, 11));  // 931
  EXPECT_EQ(10, colour(19, 11));  // "bytes smaller"
  // 15 blanks and "34" fill columns 1 to 17; column 18 is the blank in front of "lines", already
  // written in the new colour.
  EXPECT_EQ(10, colour(18, 16));  // "lines shorter"
  // The cursor stays behind the last text.
  EXPECT_EQ(16, fake.screen.CursorRow());
  // 17 columns up to the number and 14 for " lines shorter" make 31, which leaves the cursor at
  // 32.
  EXPECT_EQ(32, fake.screen.CursorColumn());
}

}  // namespace
}  // namespace prunelog
