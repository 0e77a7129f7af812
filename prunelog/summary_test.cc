/*
 * Checks the summary rows as strings and the finished blocks byte for byte. The table test calls
 * SummaryRows directly with counts at and beyond the column limits. The SummaryBlock tests fill a
 * run's conference table through Add, write one or both blocks into a fake file, and compare what
 * Written returns, line ends included.
 */
#include "prunelog/summary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/error_code.h"
#include "platform/fake_platform.h"

namespace prunelog {
namespace {

using common::Direction;
using Rows = std::vector<std::string>;

// The cases cover short, 15-character and empty names, and counts on both sides of a split. An
// import count of 1234567 becomes 999999 and 234568, and -100000 becomes -99999 and -1, while
// -999999 still fits the 7 characters of an export row in one piece.
TEST(SummaryRows, Table) {
  const struct {
    const char* name;
    std::int32_t count;
    Direction direction;
    Rows rows;
  } cases[] = {
      {"General Chat", 37, Direction::kImport, {"0      General Chat       37        0       0"}},
      {"General Chat",
       37,
       Direction::kExport,
       {"0      General Chat            0          0       0       37        0      0"}},
      {"ABCDEFGHIJKLMNO", 5, Direction::kImport, {"0      ABCDEFGHIJKLMNO     5        0       0"}},
      {"ABCDEFGHIJKLMNO",
       5,
       Direction::kExport,
       {"0      ABCDEFGHIJKLMNO         0          0       0        5        0      0"}},
      {"", 0, Direction::kImport, {"0" + std::string(26, ' ') + "0        0       0"}},
      {"Big", 999999, Direction::kImport, {"0      Big            999999        0       0"}},
      {"Big",
       1234567,
       Direction::kImport,
       {"0      Big            999999        0       0",
        "0      Big            234568        0       0"}},
      {"Big", 2147483647, Direction::kExport,
       Rows(214, "0      Big                     0          0       0  9999999        0      0")},
      {"Low",
       -100000,
       Direction::kImport,
       {"0      Low            -99999        0       0",
        "0      Low                -1        0       0"}},
      {"Low",
       -999999,
       Direction::kExport,
       {"0      Low                     0          0       0  -999999        0      0"}},
  };
  for (const auto& c : cases) {
    Rows expected = c.rows;
    // 214 rows of 9999999 carry 2139999786 of this count, which leaves 7483861. The case's list is
    // built from repeated equal rows, so the differing last row is appended here.
    if (c.count == 2147483647) {
      expected.push_back(
          "0      Big                     0          0       0  7483861        0      0");
    }
    EXPECT_EQ(expected, SummaryRows(c.name, c.count, c.direction)) << c.name << " " << c.count;
  }
}

// The block writers copy this line as it is, which is why the export tests can use a line that
// speaks of an import.
constexpr const char* kDateLine = "  12-20-95  21:07  Fen-Post import from Intelec hub";

// Gives each test a fresh run whose temporary log is a file in the fake platform, so no real disk
// is touched.
class SummaryBlock : public ::testing::Test {
 protected:
  SummaryBlock() : run(fake.platform, {"FENPOST.LOG"}) {
    run.TempLogFile =
        std::make_unique<common::DosTextWriter>(fake.files.CreateFresh("C:\\WORK\\LOG.$$$").file);
  }
  // Adds to the entry's total, so calling it again with the same name raises the count. Entries
  // keep the order of first use, which is the order the expected rows follow.
  void Add(const char* name, std::int32_t count) {
    bool added = false;
    run.table.Entry(run.table.FindOrAdd(name, added)).TotalCount += count;
  }
  std::string Written() {
    // Closing comes before reading so that the comparison sees the finished file; call Written
    // after the last write of a test.
    run.TempLogFile->Close();
    return fake.files.File("C:\\WORK\\LOG.$$$").value();
  }

  // Must stay declared before run: members are constructed in declaration order, and run's
  // constructor is given fake.platform.
  platform::FakePlatform fake;
  PrunelogRun run;
};

// The three counts add up to 153, padded to six characters in the total line. The conference with
// a count of 0 must still appear as a row.
TEST_F(SummaryBlock, ImportBytes) {
  Add("General", 41);
  Add("ABCDEFGHIJKLMNO", 112);
  Add("OS2", 0);
  WriteImportSummary(run, kDateLine);
  EXPECT_EQ(
      "  12-20-95  21:07  Fen-Post import from Intelec hub\r\n"
      "\r\n"
      " Num   Conference      Msgs   Tagged   HubsNum\r\n"
      "-----  -------------  ------  -------  -------\r\n"
      "0      General            41        0       0\r\n"
      "0      ABCDEFGHIJKLMNO   112        0       0\r\n"
      "0      OS2                 0        0       0\r\n"
      "\r\n"
      "Total Msgs Processed:    153\r\n"
      "\r\n",
      Written());
}

// Counts are right-aligned in 7 characters here, whereas the total, 1234 + 2 = 1236, is written
// without padding.
TEST_F(SummaryBlock, ExportBytes) {
  Add("General", 1234);
  Add("SYSOPS", 2);
  WriteExportSummary(run, kDateLine);
  EXPECT_EQ(
      "  12-20-95  21:07  Fen-Post import from Intelec hub\r\n"
      "\r\n"
      " Num   Conference         High       Low     Active  MsgsOut  TagsOut   Hub\r\n"
      "-----  ----------      ---------  ---------  ------  -------  -------  ------\r\n"
      "0      General                 0          0       0     1234        0      0\r\n"
      "0      SYSOPS                  0          0       0        2        0      0\r\n"
      "\r\n"
      " Number of Messages Exported : 1236\r\n"
      "Number of Messages with Tags : 0\r\n"
      "\r\n"
      "\r\n"
      "\r\n",
      Written());
}

// Both blocks go into the same file one after the other, which also shows where the first ends and
// the second begins. With no entries, the heading rule is followed directly by the blank line, and
// the totals are 0, padded in the import block alone.
TEST_F(SummaryBlock, EmptyTable) {
  WriteImportSummary(run, kDateLine);
  WriteExportSummary(run, kDateLine);
  const std::string date = "  12-20-95  21:07  Fen-Post import from Intelec hub\r\n";
  EXPECT_EQ(date +
                "\r\n"
                " Num   Conference      Msgs   Tagged   HubsNum\r\n"
                "-----  -------------  ------  -------  -------\r\n"
                "\r\n"
                "Total Msgs Processed:      0\r\n"
                "\r\n" +
                date +
                "\r\n"
                " Num   Conference         High       Low     Active  MsgsOut  TagsOut   Hub\r\n"
                "-----  ----------      ---------  ---------  ------  -------  -------  ------\r\n"
                "\r\n"
                " Number of Messages Exported : 0\r\n"
                "Number of Messages with Tags : 0\r\n"
                "\r\n\r\n\r\n",
            Written());
}

// The first count is the largest 32-bit value, so adding 1 has to throw instead of wrapping to a
// negative total.
TEST_F(SummaryBlock, TotalOverflowIsAnArithmeticError) {
  Add("A", 2147483647);
  Add("B", 1);
  try {
    // The result is dropped because the call is expected to throw; reaching the next line fails
    // the test.
    SummaryTotal(run.table, true);
    FAIL() << "no overflow reported";
  } catch (const platform::RunTimeError& failure) {
    EXPECT_EQ(platform::kArithmeticOverflow, failure.code());
  }
}

}  // namespace
}  // namespace prunelog
