/*
 * Checks the daily bulletin mostly by comparing its complete text, since centring, column widths
 * and colour codes all depend on one another. The fixture supplies the run, the pass and the scan
 * result; a test fills the table, may change format or direction, and then writes. The later tests
 * cover an empty table, a bulletin that cannot be created and a sum that overflows.
 */
#include "talmark/daily_bulletin.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/caught_stop.h"
#include "common/run_end.h"
#include "platform/error_code.h"
#include "platform/temporary_names.h"
#include "talmark/bulletin_test_fixture.h"

namespace talmark::testing {
namespace {

// Five entries fill the left column with three and the right with two, read downwards and sorted
// without regard to case. The width is 76: the period text has 64 characters, so it gets 6 blanks,
// and the footer's "(" follows 5 rule characters. The totals 310, 12, 1,234, 57 and 4,410 add up
// to 6,023.
TEST_F(BulletinTest, AsciiExample) {
  Fill(kFive);
  EXPECT_EQ(DosText({
                "==================================(My BBS)==================================",
                "       Intelec Network Mail Export Status: Thursday, 12-21-95, 10:15p",
                "============================================================================",
                " Conference             Today  Total    Conference             Today  Total",
                "----------------------------------------------------------------------------",
                " Hardware...............    0    310    SYSOPS.................    3     57",
                " OS2....................    0     12    Windows................  112  4,410",
                " Programming............   40  1,234    ",
                "============================================================================",
                "           Total Messages Exported 12-21-95 in 3 conferences: 155",
                "      Total Messages 12-01-95 through 12-21-95 in 5 conferences: 6,023",
                "=====(Talmark v2-A)=========================================================",
            }),
            Write());
}

// The totals 999, 1000 and 4000 are shown in three different colours, with 999 and 1000 on either
// side of a change. The mixed-case names prove the sorting: by byte value "beta" would come after
// "GAMMA". Colour codes take no part in the centring, so the blanks match those of a plain
// bulletin.
TEST_F(BulletinTest, PcbBrightGolden) {
  SetFormat("PCB", false);
  Fill({{"beta", 4000, 2}, {"Alpha", 999, 0}, {"GAMMA", 1000, 5}});
  const std::string d = kDouble;
  EXPECT_EQ(
      DosText({
          "@X0A" + Box(d, 34) + "(@X0CMy BBS@X0A)" + Box(d, 34),
          "@X0F       Intelec Network Mail Export Status: @X0BThursday, @X0E12-21-95@X0F, "
          "@X0B10:15p",
          "@X0A" + Box(d, 76),
          "@X0D Conference             Today  Total    Conference             Today  Total",
          "@X0A" + Box(kSingle, 76),
          " @X0FAlpha@X09" + Repeat('.', 18) + " @X0A   0  @X0B  999    @X0FGAMMA@X09" +
              Repeat('.', 18) + " @X0A   5  @X0D1,000",
          " @X0Fbeta@X09" + Repeat('.', 19) + " @X0A   2  @X0C4,000    ",
          "@X0A" + Box(d, 76),
          "            @X0DTotal Messages Exported @X0F12-21-95@X0D in @X0C2@X0D conferences: "
          "@X0E7",
          "      @X0FTotal Messages @X0E12-01-95@X0F through @X0E12-21-95@X0F in @X0B3@X0F "
          "conferences: @X0C5,999",
          "@X0A" + Box(d, 5) + "(@X0CTalmark v2-A@X0A)" + Box(d, 57),
      }),
      Write());
}

// The import pass in the faint tone. No entry has a today count, so the today column shows dots in
// place of zeros and the line with today's total is absent. The reset code stands once, at the end
// of the footer.
TEST_F(BulletinTest, Ansi2NormalGolden) {
  SetFormat("ANSI2", true);
  SetPass(false);
  Fill({{"Windows", 4410, 0}, {"OS2", 12, 0}});
  const std::string d = kDouble;
  // One name per code of the faint tone, so that the expected text below reads by colour.
  const std::string white = "\x1b[0;37;2m", yellow = "\x1b[0;33;2m", magenta = "\x1b[0;35;2m",
                    red = "\x1b[0;31;2m", cyan = "\x1b[0;36;2m", green = "\x1b[0;32;2m",
                    blue = "\x1b[0;34;2m";
  EXPECT_EQ(
      DosText({
          green + Box(d, 34) + "(" + red + "My BBS" + green + ")" + Box(d, 34),
          white + "       Intelec Network Mail Import Status: " + cyan + "Thursday, " + yellow +
              "12-21-95" + white + ", " + cyan + "10:15p",
          green + Box(d, 76),
          magenta + " Conference             Today  Total    Conference             Today  Total",
          green + Box(kSingle, 76),
          " " + white + "OS2" + blue + Repeat('.', 20) + " " + blue + "....  " + cyan +
              "   12    " + white + "Windows" + blue + Repeat('.', 16) + " " + blue + "....  " +
              red + "4,410",
          green + Box(d, 76),
          "      " + white + "Total Messages " + yellow + "12-01-95" + white + " through " +
              yellow + "12-21-95" + white + " in " + cyan + "2" + white + " conferences: " + red +
              "4,422",
          green + Box(d, 5) + "(" + red + "Talmark v2-A" + green + ")" + Box(d, 57) + "\x1b[0;m",
      }),
      Write());
}

TEST_F(BulletinTest, NothingTodayAndEmptyThroughDate) {
  Fill({{"General", 5, 0}});
  // With no last date from the scan, the period has to end on the stamp's date, 12-21-95.
  found.ThroughDate = "";
  const Lines lines = SplitLines(Write());
  // Nine lines: five of heading, one row, the closing rule, the period and the footer. A line for
  // today would make ten.
  ASSERT_EQ(9u, lines.size());
  EXPECT_EQ(" General" + Repeat('.', 16) + " ....      5    ", lines[5]);
  EXPECT_EQ(Repeat('=', 76), lines[6]);
  EXPECT_EQ("        Total Messages 12-01-95 through 12-21-95 in 1 conferences: 5", lines[7]);
  // The last transfer bulletin's period ends on the same date.
  EXPECT_EQ("12-21-95", PeriodEnd(found, run.stamp));
}

// An export without conferences is a normal result: the bulletin is written in its short form and
// the run goes on.
TEST_F(BulletinTest, EmptyTableInTheExportPassWritesTheEmptyForm) {
  run.table.Clear();
  EXPECT_EQ(DosText({
                "           ========================(My BBS)========================",
                "            Intelec Network Mail Export Status: Thursday, 12-21-95",
                "           --------------------------------------------------------",
                "                 ......... No Export Entries Found! .........",
                "           =(Talmark v2-A)=========================================",
            }),
            Write());
  // The writer's temporary file went with it.
  for (const std::string& name : fake.files.FileNames()) {
    EXPECT_FALSE(platform::TemporaryOwner(name)) << name;
  }
}

// In the import pass an empty table ends the run, and the export bulletin, though not the one
// being written, is put into its empty form as well.
TEST_F(BulletinTest, EmptyTableInTheImportPassStops) {
  run.table.Clear();
  SetPass(false);
  EXPECT_EQ("Conference count was zero",
            common::CaughtStopText([&] { WriteDailyBulletin(run, pass, found); }));
  EXPECT_NE(std::string::npos, fake.files.File(kExportBulletin).value_or("").find("No Export"));
  EXPECT_NE(std::string::npos, fake.files.File(kImportBulletin).value_or("").find("No Import"));
}

TEST_F(BulletinTest, UncreatableBulletinStops) {
  Fill(kFive);
  // Refuses the creation of files in the bulletin's directory. The stop text names the path alone,
  // while the diagnostic line adds the system's reason.
  fake.files.closed_directories.insert("C:\\PCB\\");
  EXPECT_EQ("Unable to open C:\\PCB\\BLT1.TXT",
            common::CaughtStopText([&] { WriteDailyBulletin(run, pass, found); }));
  EXPECT_EQ(
      std::vector<std::string>{"talmark: Unable to open C:\\PCB\\BLT1.TXT: Permission denied"},
      fake.diagnostics.lines);
}

TEST_F(BulletinTest, SumOverflowEndsTheRun) {
  // The first total is the largest 32-bit value, so adding it to 0 still fits and the 1 after it
  // is what overflows.
  Fill({{"A", 2147483647, 0}, {"B", 1, 0}});
  try {
    SumTotals(run.table);
    // Reached only if SumTotals returns, which would mean that the sum had wrapped unnoticed.
    ADD_FAILURE() << "no overflow";
  } catch (const platform::RunTimeError& error) {
    EXPECT_EQ(platform::kArithmeticOverflow, error.code());
  }
}

}  // namespace
}  // namespace talmark::testing
