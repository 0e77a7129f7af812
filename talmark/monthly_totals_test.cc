/*
 * Runs the monthly totals update against a fake file system and compares the resulting .TOT bytes
 * with literal expected text. The fixture prepares a configuration and two bulletins with November
 * period lines; a case then changes the bulletins, format or existing .TOT file before it calls
 * the update. The last test goes through RunTalmark instead, so there the entry is written by real
 * rollovers, one of which is made to fail. Fake files outlast a call, so the order of calls within
 * a test matters: a later update sees the entries of the earlier ones.
 */
#include "talmark/monthly_totals.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/line_end_styles.h"
#include "common/log_format.h"
#include "common/test_log_lines.h"
#include "platform/error_code.h"
#include "platform/fake_platform.h"
#include "talmark/bulletin_format.h"
#include "talmark/talmark.h"

namespace talmark {
namespace {

// The duplicate check compares just the month and year digits of this date, so 11-01-95 matches a
// period that ends on 11-30-95.
constexpr char kNovember[] = "11-01-95";  // the first date of a log being closed

using common::DosText;

// A daily bulletin with its period line (indented by its pad) as the
// next-to-last line.
std::string Bulletin(const std::string& period_line) {
  // The update strips the leading blanks of the period line, so the four put in here must not show
  // up in an expected entry.
  return DosText({"===(My BBS)===", "  Intelec Network Mail Export Status", "    " + period_line,
                  "===(Talmark v2-A)==="});
}

// The stamp is a December day while the bulletins cover November, as when a new month's first run
// closes the old log. ASCII is the starting format because its expected lines hold no display
// codes.
class MonthlyTotalsTest : public ::testing::Test {
 protected:
  MonthlyTotalsTest() {
    run.HomeDir = "C:\\TALMARK\\";
    run.stamp = {"12-05-95", "Tuesday", "10:15p"};
    Config& config = run.config;
    config.SystemName = "My BBS";
    config.NetworkName = "Intelec";
    config.ExportBulletinPath = "C:\\PCB\\EXPORT.BLT";
    config.ImportBulletinPath = "C:\\PCB\\IMPORT.BLT";
    config.LastTransferBulletinPath = "C:\\PCB\\LASTMAIL.BLT";
    // These names, not the paths, go into the message about a bulletin that is not found, so the
    // expected error text reads "EXPORT or IMPORT".
    config.ExportBulletinName = "EXPORT";
    config.ImportBulletinName = "IMPORT";
    config.LastTransferBulletinName = "LASTMAIL";
    SetFormat("ASCII");
    SetBulletins("11-01-95 through 11-30-95 in 12 conferences: 3,456",
                 "11-01-95 through 11-30-95 in 15 conferences: 8,910");
  }

  void SetFormat(const std::string& format) {
    run.config.Format = ParseDisplayFormat(format).value();
  }
  void SetBulletins(const std::string& export_period, const std::string& import_period) {
    fake.files.SetFile(run.config.ExportBulletinPath, Bulletin("Total Messages " + export_period));
    fake.files.SetFile(run.config.ImportBulletinPath, Bulletin("Total Messages " + import_period));
  }
  // A missing error file and an empty one both give the empty text here, so comparing with ""
  // means that nothing was reported.
  std::string ErrorFile() const { return fake.files.File("C:\\TALMARK\\TALMARK.ERR").value_or(""); }

  // Must stay declared before `run`, which is constructed from its platform: members are
  // initialized in the order of their declaration.
  platform::FakePlatform fake;
  TalmarkRun run{fake.platform, {"TALMARK.CFG"}};
};

// The rule is 79 columns wide: 35 + 8 for "(My BBS)" + 36. The title's pad is 39 - (7 + 32) / 2 =
// 20 for the seven letters of "Intelec".
const std::string kAsciiHeader = DosText(
    {std::string(35, '=') + "(My BBS)" + std::string(36, '='),
     std::string(20, ' ') + "Intelec Monthly Export and Import Totals", std::string(79, '-')});

TEST_F(MonthlyTotalsTest, HeaderOnceThenOneEntryPerRolloverInTheFormatOfTheDay) {
  UpdateMonthlyTotals(run, kNovember);
  const std::string first_entry =
      DosText({"Export: Total Messages 11-01-95 through 11-30-95 in 12 conferences: 3,456",
               "Import: Total Messages 11-01-95 through 11-30-95 in 15 conferences: 8,910", ""});
  EXPECT_EQ(fake.files.File("INTELEC.TOT"), kAsciiHeader + first_entry);

  // A month later in another format: the header keeps its first codes, the
  // new entry carries the ANSI codes and the import line the reset.
  SetFormat("ANSI2");
  SetBulletins("12-01-95 through 12-31-95 in 3 conferences: 44",
               "12-01-95 through 12-31-95 in 4 conferences: 55");
  // The closing date has to move on with the bulletins. With kNovember the first entry's period,
  // ending 11-30-95, would match and nothing would be added.
  UpdateMonthlyTotals(run, "12-01-95");
  const std::string second_entry =
      "\x1b[0;35;1mExport: Total Messages 12-01-95 through 12-31-95 in 3 conferences: 44\r\n"
      "\x1b[0;36;1mImport: Total Messages 12-01-95 through 12-31-95 in 4 conferences: 55"
      "\x1b[0;m\r\n\r\n";
  EXPECT_EQ(fake.files.File("INTELEC.TOT"), kAsciiHeader + first_entry + second_entry);
  EXPECT_EQ(ErrorFile(), "");
}

// The pad follows the whole name, the file name just its letters. "Fido-Net 2 World" has 16
// characters, so the pad is 39 - 48 / 2 = 15, while its first eight letters give FIDONETW.
TEST_F(MonthlyTotalsTest, FileNameFromTheNetworksLetters) {
  const struct {
    const char* network;
    const char* file;
    int pad;  // blanks before the title
  } cases[] = {
      {"Intelec", "INTELEC.TOT", 20},           {"Relay Network", "RELAYNET.TOT", 17},
      {"Fido-Net 2 World", "FIDONETW.TOT", 15}, {"", "NO_NAMEF.TOT", 23},
      {"123 456", "NO_NAMEF.TOT", 20},  // no letter: not the bare ".TOT"
  };
  for (const auto& c : cases) {
    // A platform per case keeps the list of files exact. It also keeps the two NO_NAMEF.TOT cases
    // apart: the second would otherwise find a file already there and write no title.
    platform::FakePlatform fresh;
    TalmarkRun fresh_run{fresh.platform, {"TALMARK.CFG"}};
    fresh_run.config = run.config;
    fresh_run.config.NetworkName = c.network;
    fresh.files.SetFile(run.config.ExportBulletinPath, Bulletin("Total Messages x"));
    fresh.files.SetFile(run.config.ImportBulletinPath, Bulletin("Total Messages y"));
    UpdateMonthlyTotals(fresh_run, kNovember);
    // The .TOT name is given without a directory, so the fake lists it under C:\WORK. The full
    // list also shows that no temporary or error file is left.
    EXPECT_EQ(fresh.files.FileNames(),
              (std::vector<std::string>{"C:\\PCB\\EXPORT.BLT", "C:\\PCB\\IMPORT.BLT",
                                        "C:\\WORK\\" + std::string(c.file)}))
        << c.network;
    const std::string title =
        std::string(c.pad, ' ') + c.network + " Monthly Export and Import Totals\r\n";
    // The line end in front of the title pins the pad: one blank too many or too few and the text
    // is not found.
    EXPECT_NE(fresh.files.File(c.file).value_or("").find("\r\n" + title), std::string::npos)
        << c.network;
  }
}

TEST_F(MonthlyTotalsTest, AnExistingFileIsOnlyAppendedTo) {
  // Unreadable but present: it must not be taken for a new file and emptied.
  const std::string earlier = kAsciiHeader + DosText({"Export: old", "Import: old", ""});
  fake.files.SetFile("INTELEC.TOT", earlier);
  // The file exists but does not open for reading, so the duplicate check answers false and the
  // entry is added without a second header.
  fake.files.unreadable.insert(platform::FakeFileSystem::Key("INTELEC.TOT"));
  UpdateMonthlyTotals(run, kNovember);
  EXPECT_EQ(
      fake.files.File("INTELEC.TOT"),
      earlier + DosText({"Export: Total Messages 11-01-95 through 11-30-95 in 12 conferences: "
                         "3,456",
                         "Import: Total Messages 11-01-95 through 11-30-95 in 15 conferences: "
                         "8,910",
                         ""}));
}

TEST_F(MonthlyTotalsTest, NoEntryWhenABulletinIsMissing) {
  // Each bulletin is left out in turn, since the export one is read first and the import one is
  // tried just when that succeeds. Both ways must end in the same message and no .TOT file.
  for (const char* missing : {"C:\\PCB\\EXPORT.BLT", "C:\\PCB\\IMPORT.BLT"}) {
    platform::FakePlatform fresh;
    TalmarkRun fresh_run{fresh.platform, {"TALMARK.CFG"}};
    fresh_run.HomeDir = run.HomeDir;
    fresh_run.stamp = run.stamp;
    fresh_run.config = run.config;
    for (const char* path : {"C:\\PCB\\EXPORT.BLT", "C:\\PCB\\IMPORT.BLT"}) {
      if (std::string(path) != missing) fresh.files.SetFile(path, Bulletin("Total x"));
    }
    UpdateMonthlyTotals(fresh_run, kNovember);
    EXPECT_FALSE(fresh.files.File("INTELEC.TOT")) << missing;
    const std::string entries = fresh.files.File("C:\\TALMARK\\TALMARK.ERR").value_or("");
    EXPECT_NE(entries.find("\r\nEXPORT or IMPORT not found. No Monthly Total bulletin update\r\n"),
              std::string::npos)
        << missing << ": " << entries;
  }
}

// A month is entered once however the retries go: the check is on the
// month (and year) that the period of an entry ends in, not on equal
// lines, so the second of two logs rolled over by a later run, with the
// bulletins rewritten meanwhile, adds nothing either.
TEST_F(MonthlyTotalsTest, AMonthAlreadyEnteredIsNotEnteredAgain) {
  // The codes stand between " through " and the date, in ANSI form on the export line and in @X
  // form on the import line, so the check has to skip both kinds to reach 11-30-95.
  const std::string entry =
      "\x1b[0;35;1mExport: Total Messages \x1b[0;33;1m11-01-95\x1b[0;37;1m through "
      "\x1b[0;33;1m11-30-95\x1b[0;37;1m in 3\r\n"
      "\x1b[0;36;1mImport: Total Messages @X0E11-01-95@X0F through @X0E11-30-95 in 4\r\n\r\n";
  std::string a_year_before = entry;
  // Ends because the replacement "-94" no longer contains the text searched for. Day and month
  // stay the same, so this case differs from the first in the year alone.
  for (std::size_t at; (at = a_year_before.find("-95")) != std::string::npos;) {
    a_year_before.replace(at, 3, "-94");
  }
  const struct {
    const char* name;
    std::string tot;
    bool added;
  } cases[] = {
      {"November entered in other codes", kAsciiHeader + entry, false},
      {"November entered further back",
       kAsciiHeader + entry + DosText({"Export: x", "Import: y", ""}), false},
      {"November of the year before", kAsciiHeader + a_year_before, true},
      {"only October entered",
       kAsciiHeader + DosText({"Export: Total Messages 10-01-95 through 10-31-95 in 1",
                               "Import: Total Messages 10-01-95 through 10-31-95 in 1", ""}),
       true},
  };
  for (const auto& c : cases) {
    fake.files.SetFile("INTELEC.TOT", c.tot);
    // The export bulletin is a later run's, in the new month already.
    SetBulletins("12-01-95 through 12-02-95 in 1 conferences: 5",
                 "11-01-95 through 11-30-95 in 15 conferences: 8,910");
    // The new export line differs from the stored one, so equal lines cannot explain a skipped
    // entry; the month found in the file must. In the "further back" case the last entry has no
    // period, so the whole file has to be scanned.
    UpdateMonthlyTotals(run, kNovember);
    const std::string after = fake.files.File("INTELEC.TOT").value_or("");
    EXPECT_EQ(c.added, after != c.tot) << c.name;
    // Checked for skipped months too: whatever the outcome, the old bytes must still be the start
    // of the file.
    EXPECT_EQ(after.substr(0, c.tot.size()), c.tot) << c.name;
  }
}

TEST_F(MonthlyTotalsTest, ShortBulletinGivesAnEmptyLineAndAppendFailureEndsTheRun) {
  // With one line read, the next-to-last line is still empty, so the entry is "Export: " with
  // nothing behind it and the update goes on.
  fake.files.SetFile(run.config.ExportBulletinPath, DosText({"only line"}));
  UpdateMonthlyTotals(run, kNovember);
  EXPECT_EQ(fake.files.File("INTELEC.TOT"),
            kAsciiHeader + DosText({"Export: ",
                                    "Import: Total Messages 11-01-95 through 11-30-95 in 15 "
                                    "conferences: 8,910",
                                    ""}));
  // The next month: the .TOT file cannot be opened for writing.
  SetBulletins("12-01-95 through 12-31-95 in 3 conferences: 44",
               "12-01-95 through 12-31-95 in 4 conferences: 55");
  fake.files.fail_append = {1, 101};
  const std::string before = fake.files.File("INTELEC.TOT").value_or("");
  try {
    // December is needed to get as far as the writer: for November the import line already in the
    // file would end the call before the append could fail.
    UpdateMonthlyTotals(run, "12-01-95");
    ADD_FAILURE() << "no run-time error";
  } catch (const platform::RunTimeError& error) {
    EXPECT_EQ(error.code(), 101);
  }
  EXPECT_EQ(fake.files.File("INTELEC.TOT"), before);
}

// Whole runs on one log that holds both tables.
constexpr const char* kLog = "C:\\MAIL\\FEN.LOG";

// One day holds 4 exported and 38 imported messages in a single conference; the totals expected at
// the end of the retry test are multiples of these.
std::string Day(const std::string& date) {
  using namespace common::testing::joining;
  return DosText(
      common::testing::ExportRun(date, "21:05", {common::testing::ExportRow(1, "General", 4)}) +
      common::testing::ImportRun(date, "21:10", {common::testing::ImportRow(1, "General", 38)}));
}

// A rollover that fails after the month's entry, before the log is
// replaced, is done again by the next run: the month is entered once. The
// next month is entered as its own.
TEST(MonthlyTotalsOnce, ARetriedRolloverEntersTheMonthOnce) {
  platform::FakePlatform fake;
  fake.files.SetFile("C:\\TALMARK\\TALMARK.CFG",
                     DosText({"My BBS", "not used", "Intelec", kLog, "C:\\PCB\\BLT1.TXT", kLog,
                              "C:\\PCB\\BLT2.TXT", "C:\\PCB\\BLT3.TXT", "ASCII", "BRIGHT"}));
  const std::string december = Day("12-01-95") + Day("12-05-95");
  const std::string log = Day("11-29-95") + Day("11-30-95") + december;
  fake.files.SetFile(kLog, log);
  // These lines have no " through " period, so the retry can recognize the month just by comparing
  // the last entry whole.
  fake.files.SetFile("C:\\PCB\\BLT1.TXT", Bulletin("Total Messages November export"));
  fake.files.SetFile("C:\\PCB\\BLT2.TXT", Bulletin("Total Messages November import"));
  fake.clock.now = {1995, 12, 5, 2, 22, 15, 0};

  // The archive is the first file replaced, the .TOT file the second, the
  // log the third.
  fake.files.fail_replace = {3, platform::kDiskWriteError};
  EXPECT_EQ(101, RunTalmark(fake.platform, {"TALMARK.CFG"}));
  ASSERT_EQ(log, fake.files.File(kLog));
  const std::string november =
      kAsciiHeader + DosText({"Export: Total Messages November export",
                              "Import: Total Messages November import", ""});
  // The retry proves something only from this state: the entry is written while the log still
  // holds November, so the next run rolls over again.
  ASSERT_EQ(november, fake.files.File("INTELEC.TOT"));

  EXPECT_EQ(0, RunTalmark(fake.platform, {"TALMARK.CFG"}));
  EXPECT_EQ(december, fake.files.File(kLog));
  EXPECT_EQ(november, fake.files.File("INTELEC.TOT"));

  fake.files.SetFile(kLog, december + Day("01-02-96"));
  fake.clock.now = {1996, 1, 2, 2, 22, 15, 0};
  EXPECT_EQ(0, RunTalmark(fake.platform, {"TALMARK.CFG"}));
  // By now the bulletins carry the December period. Two days give 2 * 4 = 8 exported and 2 * 38 =
  // 76 imported messages; the January lines stay out.
  EXPECT_EQ(
      november +
          DosText({"Export: Total Messages 12-01-95 through 12-05-95 in 1 conferences: 8",
                   "Import: Total Messages 12-01-95 through 12-05-95 in 1 conferences: 76", ""}),
      fake.files.File("INTELEC.TOT"));
  // A name with .$$$ would be a temporary file left behind, by the failed run or by a later one.
  for (const std::string& name : fake.files.FileNames()) {
    EXPECT_EQ(std::string::npos, name.find(".$$$")) << name;
  }
}

}  // namespace
}  // namespace talmark
