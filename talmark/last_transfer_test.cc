/*
 * Checks the last mail transfer bulletin, run as at the end of an import pass. The helpers write
 * the pass's own bulletin, prepare the transfer bulletin to get its width, write its lines and
 * leave the commit as a separate step. The tests compare the text in two formats, the centring of
 * the imported line and the stop when the file cannot be created.
 */
#include "talmark/last_transfer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "common/caught_stop.h"
#include "common/run_end.h"
#include "talmark/bulletin_test_fixture.h"

namespace talmark::testing {
namespace {

// The import pass's state after its bulletin: the last transfer bulletin
// starts from the width that bulletin left.
struct LastTransferTest : BulletinTest {
  // The bulletin as the end of the run writes it, into `last_transfer`;
  // returns its width.
  int WriteLastTransfer() {
    const std::int32_t total_sum = SumTotals(run.table);
    LastTransferStart start = PrepareLastTransfer(run, total_sum, found);
    WriteLastTransferBulletin(run, start.bulletin->text(), start.width, total_sum,
                              SumToday(run.table), found);
    // Only the writer moves to the fixture; the width is a plain number and can still be read from
    // start. The caller has to commit before it reads the file.
    last_transfer = std::move(start.bulletin);
    return start.width;
  }
  std::string WriteLast() {
    SetPass(false);
    Write();
    WriteLastTransfer();
    last_transfer->Commit();
    last_transfer.reset();
    return fake.files.File(kLastBulletin).value_or("<missing>");
  }
  std::unique_ptr<common::ReplacingTextWriter> last_transfer;
};

// The period line with 6023 has 63 characters, so the width is 68 and the margin 5. The title of
// 51 gets a pad of 8, the imported line of 45 a pad of 11.
TEST_F(LastTransferTest, AsciiExample) {
  Fill(kFive);
  found.LastImportDate = "12-21-95";
  found.LastImportTime = "10:02p";
  EXPECT_EQ(DosText({
                "     ==============================(My BBS)==============================",
                "             The Last Intelec Import Mail was 12-21-95 at 10:02p",
                "                Total Messages Imported in 3 conferences: 155",
                "       Total Messages 12-01-95 through 12-21-95 in 5 conferences: 6,023",
                "     =(Talmark v2-A)=====================================================",
            }),
            WriteLast());
}

TEST_F(LastTransferTest, RulesOfTheFormatFillTheWidthOfThePeriodLine) {
  SetFormat("ASCII2", false);
  Fill(kFive);
  SetPass(false);
  Write();
  // The total counts as 6023 in the width but is printed as 6,023, so the comma does not widen the
  // block.
  EXPECT_EQ(68, WriteLastTransfer());
  last_transfer->Commit();
  last_transfer.reset();
  const Lines lines = SplitLines(fake.files.File(kLastBulletin).value_or(""));
  ASSERT_EQ(5u, lines.size());
  EXPECT_EQ("     " + Box(kDouble, 30) + "(My BBS)" + Box(kDouble, 30), lines[0]);
  EXPECT_EQ("     " + Box(kDouble, 1) + "(Talmark v2-A)" + Box(kDouble, 53), lines[4]);
}

TEST_F(LastTransferTest, ImportedLineIsCentredOnTheConferenceCount) {
  // Measured with "12" conferences, written with "3": one column left of
  // its own centre.
  std::vector<Conference> twelve;
  // Twelve conferences of 10 messages make 120 in all; today's 4 + 3 + 3 make 10 in three
  // conferences.
  for (int n = 1; n <= 12; ++n) {
    twelve.push_back({"Conf " + std::to_string(n), 10, n == 1 ? 4 : n <= 3 ? 3 : 0});
  }
  Fill(twelve);
  found.LastImportDate = "12-21-95";
  found.LastImportTime = "10:02p";
  const Lines lines = SplitLines(WriteLast());
  // Width: "Total Messages 12-01-95 through 12-21-95 in 12 conferences: 120"
  // is 63 characters, so 68; margin 5, pad (68 - 45) / 2 = 11.
  EXPECT_EQ(Repeat(' ', 16) + "Total Messages Imported in 3 conferences: 10", lines[2]);
}

TEST_F(LastTransferTest, UncreatableBulletinStops) {
  Fill(kFive);
  SetPass(false);
  Write();
  fake.files.closed_directories.insert("C:\\PCB\\");
  // PrepareLastTransfer creates the file itself, so the stop comes before any line is written.
  EXPECT_EQ("Error opening C:\\PCB\\BLT3.TXT",
            common::CaughtStopText([&] { PrepareLastTransfer(run, SumTotals(run.table), found); }));
}

}  // namespace
}  // namespace talmark::testing
