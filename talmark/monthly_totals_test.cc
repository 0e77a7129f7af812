#include "talmark/monthly_totals.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/line_end_styles.h"
#include "common/log_format.h"
#include "platform/error_code.h"
#include "platform/fake_platform.h"
#include "talmark/bulletin_format.h"
#include "talmark/talmark.h"

namespace talmark {
namespace {

constexpr char kArchive[] = "C:\\MAIL\\TM120595.ZIP";

using common::DosText;

// A daily bulletin with its period line (indented by its pad) as the
// next-to-last line.
std::string Bulletin(const std::string& period_line) {
  return DosText({"===(My BBS)===", "  Intelec Network Mail Export Status", "    " + period_line,
                  "===(Talmark v2-A)==="});
}

// Answers each run with the next scripted outcome (success when the script
// is used up) and records the runs.
class ScriptedArchiver : public platform::Archiver {
 public:
  platform::ArchiveOutcome Add(std::string_view archive, std::string_view file) override {
    const std::size_t index = runs.size();
    runs.push_back(std::string(archive) + " " + std::string(file));
    return index < outcomes.size() ? outcomes[index] : platform::ArchiveOutcome{true, true, 0};
  }
  std::vector<platform::ArchiveOutcome> outcomes;
  std::vector<std::string> runs;
};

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
    config.ExportBulletinName = "EXPORT";
    config.ImportBulletinName = "IMPORT";
    config.LastTransferBulletinName = "LASTMAIL";
    SetFormat("ASCII");
    SetBulletins("11-01-95 through 11-30-95 in 12 conferences: 3,456",
                 "11-01-95 through 11-30-95 in 15 conferences: 8,910");
  }

  void SetFormat(const std::string& format) {
    run.config.ConfiguredFormat = format;
    PrepareBulletinFormat(run);
  }
  void SetBulletins(const std::string& export_period, const std::string& import_period) {
    fake.files.SetFile(run.config.ExportBulletinPath, Bulletin("Total Messages " + export_period));
    fake.files.SetFile(run.config.ImportBulletinPath, Bulletin("Total Messages " + import_period));
  }
  std::string ErrorFile() const { return fake.files.File("C:\\TALMARK\\TALMARK.ERR").value_or(""); }

  platform::FakePlatform fake;
  ScriptedArchiver archiver;
  platform::Platform host{fake.screen, fake.files,      fake.clock,      fake.environment,
                          archiver,    fake.user_break, fake.diagnostics};
  TalmarkRun run{host, {"TALMARK.CFG"}};
};

const std::string kAsciiHeader = DosText(
    {std::string(35, '=') + "(My BBS)" + std::string(36, '='),
     std::string(20, ' ') + "Intelec Monthly Export and Import Totals", std::string(79, '-')});

TEST_F(MonthlyTotalsTest, HeaderOnceThenOneEntryPerRolloverInTheFormatOfTheDay) {
  UpdateMonthlyTotals(run, kArchive);
  EXPECT_EQ(archiver.runs,
            (std::vector<std::string>{std::string(kArchive) + " C:\\PCB\\EXPORT.BLT",
                                      std::string(kArchive) + " C:\\PCB\\IMPORT.BLT",
                                      std::string(kArchive) + " C:\\PCB\\LASTMAIL.BLT"}));
  const std::string first_entry =
      DosText({"Export: Total Messages 11-01-95 through 11-30-95 in 12 conferences: 3,456",
               "Import: Total Messages 11-01-95 through 11-30-95 in 15 conferences: 8,910", ""});
  EXPECT_EQ(fake.files.File("INTELEC.TOT"), kAsciiHeader + first_entry);

  // A month later in another format: the header keeps its first codes, the
  // new entry carries the ANSI codes and the import line the reset.
  SetFormat("ANSI2");
  SetBulletins("12-01-95 through 12-31-95 in 3 conferences: 44",
               "12-01-95 through 12-31-95 in 4 conferences: 55");
  UpdateMonthlyTotals(run, kArchive);
  const std::string second_entry =
      "\x1b[0;35;1mExport: Total Messages 12-01-95 through 12-31-95 in 3 conferences: 44\r\n"
      "\x1b[0;36;1mImport: Total Messages 12-01-95 through 12-31-95 in 4 conferences: 55"
      "\x1b[0;m\r\n\r\n";
  EXPECT_EQ(fake.files.File("INTELEC.TOT"), kAsciiHeader + first_entry + second_entry);
  EXPECT_EQ(ErrorFile(), "");
}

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
    platform::FakePlatform fresh;
    ScriptedArchiver quiet;
    platform::Platform fresh_host{fresh.screen,      fresh.files, fresh.clock,
                                  fresh.environment, quiet,       fresh.user_break,
                                  fresh.diagnostics};
    TalmarkRun fresh_run{fresh_host, {"TALMARK.CFG"}};
    fresh_run.config = run.config;
    fresh_run.config.NetworkName = c.network;
    PrepareBulletinFormat(fresh_run);
    fresh.files.SetFile(run.config.ExportBulletinPath, Bulletin("Total Messages x"));
    fresh.files.SetFile(run.config.ImportBulletinPath, Bulletin("Total Messages y"));
    UpdateMonthlyTotals(fresh_run, kArchive);
    EXPECT_EQ(fresh.files.FileNames(),
              (std::vector<std::string>{"C:\\PCB\\EXPORT.BLT", "C:\\PCB\\IMPORT.BLT",
                                        "C:\\WORK\\" + std::string(c.file)}))
        << c.network;
    const std::string title =
        std::string(c.pad, ' ') + c.network + " Monthly Export and Import Totals\r\n";
    EXPECT_NE(fresh.files.File(c.file).value_or("").find("\r\n" + title), std::string::npos)
        << c.network;
  }
}

TEST_F(MonthlyTotalsTest, AnExistingFileIsOnlyAppendedTo) {
  // Unreadable but present: it must not be taken for a new file and emptied.
  const std::string earlier = kAsciiHeader + DosText({"Export: old", "Import: old", ""});
  fake.files.SetFile("INTELEC.TOT", earlier);
  fake.files.unreadable.insert(platform::FakeFileSystem::Key("INTELEC.TOT"));
  UpdateMonthlyTotals(run, kArchive);
  EXPECT_EQ(
      fake.files.File("INTELEC.TOT"),
      earlier + DosText({"Export: Total Messages 11-01-95 through 11-30-95 in 12 conferences: "
                         "3,456",
                         "Import: Total Messages 11-01-95 through 11-30-95 in 15 conferences: "
                         "8,910",
                         ""}));
}

TEST_F(MonthlyTotalsTest, NoEntryWhenABulletinIsMissingOrTheArchiverDidNotStart) {
  const platform::ArchiveOutcome ok{true, true, 0}, not_started{false, false, 0};
  const struct {
    const char* name;
    const char* missing;
    std::vector<platform::ArchiveOutcome> outcomes;
    const char* message;
  } cases[] = {
      {"export missing",
       "C:\\PCB\\EXPORT.BLT",
       {},
       "EXPORT or IMPORT not found. No Monthly Total bulletin update"},
      {"import missing",
       "C:\\PCB\\IMPORT.BLT",
       {},
       "EXPORT or IMPORT not found. No Monthly Total bulletin update"},
      {"first run not started",
       "",
       {not_started, ok, ok},
       "Unable to perform archive procedure on Bulletins"},
      {"second run not started",
       "",
       {ok, not_started, ok},
       "Unable to perform archive procedure on Bulletins"},
      {"last run not started",
       "",
       {ok, ok, not_started},
       "Unable to perform archive procedure on Bulletins"},
  };
  for (const auto& c : cases) {
    platform::FakePlatform fresh;
    ScriptedArchiver scripted;
    scripted.outcomes = c.outcomes;
    platform::Platform fresh_host{fresh.screen,      fresh.files, fresh.clock,
                                  fresh.environment, scripted,    fresh.user_break,
                                  fresh.diagnostics};
    TalmarkRun fresh_run{fresh_host, {"TALMARK.CFG"}};
    fresh_run.HomeDir = run.HomeDir;
    fresh_run.stamp = run.stamp;
    fresh_run.config = run.config;
    PrepareBulletinFormat(fresh_run);
    for (const char* path : {"C:\\PCB\\EXPORT.BLT", "C:\\PCB\\IMPORT.BLT"}) {
      if (std::string(path) != c.missing) fresh.files.SetFile(path, Bulletin("Total x"));
    }
    UpdateMonthlyTotals(fresh_run, kArchive);
    EXPECT_EQ(scripted.runs.size(), 3u) << c.name;
    EXPECT_FALSE(fresh.files.File("INTELEC.TOT")) << c.name;
    const std::string entries = fresh.files.File("C:\\TALMARK\\TALMARK.ERR").value_or("");
    EXPECT_NE(entries.find("\r\n" + std::string(c.message) + "\r\n"), std::string::npos)
        << c.name << ": " << entries;
  }
}

TEST_F(MonthlyTotalsTest, ArchiverExitCodesOfTheBulletinRunsDoNotStopTheEntry) {
  // The last transfer bulletin is missing after a month without imports.
  archiver.outcomes = {{true, true, 0}, {true, false, 9}, {true, true, 12}};
  UpdateMonthlyTotals(run, kArchive);
  EXPECT_TRUE(fake.files.File("INTELEC.TOT"));
  EXPECT_EQ(ErrorFile(), "");
}

TEST_F(MonthlyTotalsTest, ShortBulletinGivesAnEmptyLineAndAppendFailureEndsTheRun) {
  fake.files.SetFile(run.config.ExportBulletinPath, DosText({"only line"}));
  UpdateMonthlyTotals(run, kArchive);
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
    UpdateMonthlyTotals(run, kArchive);
    ADD_FAILURE() << "no run-time error";
  } catch (const platform::RunTimeError& error) {
    EXPECT_EQ(error.code(), 101);
  }
  EXPECT_EQ(fake.files.File("INTELEC.TOT"), before);
}

// Whole runs on one log that holds both tables.
constexpr const char* kLog = "C:\\MAIL\\FEN.LOG";

std::string Day(const std::string& date) {
  return DosText({"  " + date + "  21:05  Fen-Post export to Intelec hub", "",
                  std::string(common::kExportTableHeader), std::string(common::kExportTableRule),
                  "1      General                100        40      60        4        0      0",
                  "", "  " + date + "  21:10  Fen-Post import from Intelec hub", "",
                  std::string(common::kImportTableHeader), std::string(common::kImportTableRule),
                  "1      General            38        0       0", ""});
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
  fake.files.SetFile("C:\\PCB\\BLT1.TXT", Bulletin("Total Messages November export"));
  fake.files.SetFile("C:\\PCB\\BLT2.TXT", Bulletin("Total Messages November import"));
  fake.clock.now = {1995, 12, 5, 2, 22, 15, 0};

  // The .TOT file is the first file replaced, the log the second.
  fake.files.fail_replace = {2, platform::kDiskWriteError};
  EXPECT_EQ(101, RunTalmark(fake.platform, {"TALMARK.CFG"}));
  ASSERT_EQ(log, fake.files.File(kLog));
  const std::string november =
      kAsciiHeader + DosText({"Export: Total Messages November export",
                              "Import: Total Messages November import", ""});
  ASSERT_EQ(november, fake.files.File("INTELEC.TOT"));

  EXPECT_EQ(0, RunTalmark(fake.platform, {"TALMARK.CFG"}));
  EXPECT_EQ(december, fake.files.File(kLog));
  EXPECT_EQ(november, fake.files.File("INTELEC.TOT"));

  fake.files.SetFile(kLog, december + Day("01-02-96"));
  fake.clock.now = {1996, 1, 2, 2, 22, 15, 0};
  EXPECT_EQ(0, RunTalmark(fake.platform, {"TALMARK.CFG"}));
  EXPECT_EQ(
      november +
          DosText({"Export: Total Messages 12-01-95 through 12-05-95 in 1 conferences: 8",
                   "Import: Total Messages 12-01-95 through 12-05-95 in 1 conferences: 76", ""}),
      fake.files.File("INTELEC.TOT"));
  for (const std::string& name : fake.files.FileNames()) {
    EXPECT_EQ(std::string::npos, name.find(".$$$")) << name;
  }
}

}  // namespace
}  // namespace talmark
