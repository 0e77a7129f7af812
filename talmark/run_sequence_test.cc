#include "talmark/run_sequence.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/error_file.h"
#include "common/line_end_styles.h"
#include "common/log_format.h"
#include "common/test_log_lines.h"
#include "platform/fake_platform.h"
#include "talmark/config.h"
#include "talmark/display_format.h"
#include "talmark/pass_label.h"
#include "talmark/shared_log_reading.h"
#include "talmark/talmark.h"

namespace talmark {
namespace {

using namespace common::testing::joining;

// One export and one import table under a dated line, the export row's
// unread columns spaced as in the sample log.
std::string Log(const std::string& date) {
  constexpr std::string_view kSampleRanges = "       100        40      60   ";
  return common::DosText(
      common::testing::ExportRun(date, "21:05",
                                 {common::testing::ExportRow(1, "General", 4, kSampleRanges)}) +
      common::testing::ImportRun(date, "21:05", {common::testing::ImportRow(1, "General", 38)}));
}

// The sample layout: both logs in one file, bulletins beside it.
struct RunTest : ::testing::Test {
  RunTest() {
    fake.files.SetFile(
        "C:\\TALMARK\\TALMARK.CFG",
        "My BBS\r\nnot used\r\nIntelec\r\nC:\\MAIL\\FENPOST.LOG\r\nC:\\PCB\\BLT1.TXT\r\n"
        "C:\\MAIL\\FENPOST.LOG\r\nC:\\PCB\\BLT2.TXT\r\nC:\\PCB\\BLT3.TXT\r\n"
        "ASCII\r\nBRIGHT\r\n");
    fake.files.SetFile("C:\\MAIL\\FENPOST.LOG", Log("12-19-95"));
    fake.screen.MoveCursor(1, 4);
    fake.screen.SetAttribute(0x17);
  }
  int Run() { return RunTalmark(fake.platform, {"TALMARK.CFG"}); }
  std::string ErrorFile() { return fake.files.File("C:\\TALMARK\\TALMARK.ERR").value_or(""); }

  platform::FakePlatform fake;
};

TEST_F(RunTest, CompleteRun) {
  EXPECT_EQ(0, Run());
  // Start-up ends the row the cursor stood on, so the progress row is the next one.
  EXPECT_EQ("   All finished with BLT1, BLT2 and no BLT3 this run!", fake.screen.RowText(5));
  EXPECT_EQ(0x1F, fake.screen.At(4, 5).attribute);
  EXPECT_EQ(0x1C, fake.screen.At(22, 5).attribute);
  EXPECT_EQ(0x1C, fake.screen.At(37, 5).attribute);
  EXPECT_EQ("\xda" + std::string(23, '\xc4') + "\xc2" + std::string(24, '\xc4') + "\xbf",
            fake.screen.RowText(6));
  EXPECT_EQ("\xb3  Network Mail Status  \xb3  Fen-Post Version 2-A  \xb3", fake.screen.RowText(7));
  EXPECT_EQ("\xb3  Talmark v2-A - bulletins from your mail logs  \xb3", fake.screen.RowText(9));
  EXPECT_EQ('\xd9', fake.screen.At(50, 10).character);
  // The prompt comes on the row below the banner, in the starting colours.
  EXPECT_EQ(11, fake.screen.CursorRow());
  EXPECT_EQ(1, fake.screen.CursorColumn());
  EXPECT_EQ(0x17, fake.screen.Attribute());
  EXPECT_TRUE(fake.screen.cursor_visible());
  EXPECT_EQ("", ErrorFile());
  // After the configuration's test-opens the shared log is opened once, for
  // one read that serves both passes.
  EXPECT_EQ(3,
            std::count(fake.files.log.begin(), fake.files.log.end(), "open C:\\MAIL\\FENPOST.LOG"));
  EXPECT_FALSE(fake.files.File("C:\\PCB\\BLT3.TXT"));
}

// Messages came in today: the last transfer bulletin is written, and the
// summary names it.
TEST_F(RunTest, CompleteRunWithTodaysImport) {
  fake.files.SetFile("C:\\MAIL\\FENPOST.LOG", Log("12-21-95"));
  EXPECT_EQ(0, Run());
  EXPECT_EQ("   All finished with BLT1, BLT2 and BLT3", fake.screen.RowText(5).substr(0, 40));
  EXPECT_TRUE(fake.files.File("C:\\PCB\\BLT3.TXT"));
}

TEST_F(RunTest, PassLabelAndStatusRow) {
  TalmarkRun run(fake.platform, {"TALMARK.CFG"});
  StartUp(run);
  EXPECT_EQ(5, run.StatusRow);
  EXPECT_EQ("  Working! Please Wait! \xb3", fake.screen.RowText(5));
  const PassState pass = PassOf(run.config, common::Direction::kImport);
  EXPECT_EQ("C:\\MAIL\\FENPOST.LOG", pass.LogPath);
  EXPECT_EQ("C:\\PCB\\BLT2.TXT", pass.BulletinPath);
  EXPECT_EQ("C:\\MAIL\\", pass.LogDir);
  fake.screen.MoveCursor(28, 5);
  fake.screen.Write("1234567890");
  ShowPassLabel(run, pass);
  EXPECT_EQ(
      "  Working! Please Wait! \xb3"
      "         Import: BLT2",
      fake.screen.RowText(5));
  EXPECT_EQ(0x1F, fake.screen.At(35, 5).attribute);
  EXPECT_EQ(0x1C, fake.screen.At(43, 5).attribute);
  EXPECT_EQ(0x1E, fake.screen.Attribute());
}

TEST_F(RunTest, UserBreak) {
  fake.user_break.requested = true;
  EXPECT_EQ(255, Run());
  EXPECT_EQ("Abnormal Exit", fake.screen.RowText(4));
  EXPECT_EQ("User Termination", fake.screen.RowText(5));
  EXPECT_NE(std::string::npos,
            fake.files.File("C:\\WORK\\TALMARK.ERR").value_or("").find("\r\nUser Termination\r\n"));
  EXPECT_EQ(0x17, fake.screen.Attribute());
  EXPECT_TRUE(fake.screen.cursor_visible());
}

// The log passed its test-open but does not open for the pass: an abnormal
// end with the open's own code.
TEST_F(RunTest, LogThatVanishesBeforeItsPass) {
  fake.files.fail_open_read = {4, 5};
  EXPECT_EQ(5, Run());
  EXPECT_EQ("Abnormal Exit", fake.screen.RowText(5));
  EXPECT_EQ("Error: 5", fake.screen.RowText(6));
  EXPECT_NE(std::string::npos, ErrorFile().find("\r\nProgram Error: 5\r\n"));
}

// A write of the empty bulletins fails (a full disk): the abnormal end
// reports the write error's code, never 1.
TEST_F(RunTest, FullDiskWhileWritingTheEmptyBulletins) {
  fake.files.Remove("C:\\MAIL\\FENPOST.LOG");
  fake.files.fail_write = {1, 101};
  EXPECT_EQ(101, Run());
  EXPECT_EQ("Error: 101", fake.screen.RowText(5));
  EXPECT_NE(std::string::npos, ErrorFile().find("\r\nProgram Error: 101\r\n"));
  EXPECT_TRUE(fake.screen.cursor_visible());
}

// The configuration and the log written with any line ends give the same
// configuration fields and the same bulletins as with CR LF.
TEST_F(RunTest, LineEndsTable) {
  const auto fields = [](const Config& c) {
    return c.SystemName + "|" + c.NetworkName + "|" + c.ExportLogPath + "|" + c.ExportBulletinPath +
           "|" + c.ImportLogPath + "|" + c.ImportBulletinPath + "|" + c.LastTransferBulletinPath +
           "|" + std::string(RowOf(c.Format).word) + "|" + (c.NormalTone ? "NORMAL" : "BRIGHT");
  };
  const std::string config =
      "My BBS\r\nnot used\r\nIntelec\r\nC:\\MAIL\\FENPOST.LOG\r\nC:\\PCB\\BLT1.TXT\r\n"
      "C:\\MAIL\\FENPOST.LOG\r\nC:\\PCB\\BLT2.TXT\r\nC:\\PCB\\BLT3.TXT\r\nANSI2\r\nnormal\r\n";
  const char* const kBulletins[] = {"C:\\PCB\\BLT1.TXT", "C:\\PCB\\BLT2.TXT", "C:\\PCB\\BLT3.TXT"};
  std::string expected_fields;
  std::vector<std::string> expected_bulletins;
  for (const common::LineEndStyle& style : common::kLineEndStyles) {
    platform::FakePlatform host;
    host.files.SetFile("C:\\TALMARK\\TALMARK.CFG", common::WithLineEnds(config, style.ends));
    host.files.SetFile("C:\\MAIL\\FENPOST.LOG", common::WithLineEnds(Log("12-21-95"), style.ends));
    TalmarkRun run(host.platform, {"TALMARK.CFG"});
    run.HomeDir = "C:\\TALMARK\\";
    ReadConfig(run);
    ASSERT_EQ(0, RunTalmark(host.platform, {"TALMARK.CFG"})) << style.name;
    std::vector<std::string> bulletins;
    for (const char* bulletin : kBulletins) {
      bulletins.push_back(host.files.File(bulletin).value_or("<missing>"));
    }
    if (style.ends == common::LineEnds::kCrLf) {
      expected_fields = fields(run.config);
      expected_bulletins = bulletins;
      EXPECT_EQ(
          "My BBS|Intelec|C:\\MAIL\\FENPOST.LOG|C:\\PCB\\BLT1.TXT|C:\\MAIL\\FENPOST.LOG|"
          "C:\\PCB\\BLT2.TXT|C:\\PCB\\BLT3.TXT|ANSI2|NORMAL",
          expected_fields);
      EXPECT_NE(std::string::npos, bulletins[1].find("General")) << bulletins[1];
      continue;
    }
    EXPECT_EQ(expected_fields, fields(run.config)) << style.name;
    EXPECT_EQ(expected_bulletins, bulletins) << style.name;
  }
}

// The configuration of RunTest with other log paths (lines 4 and 6).
std::string ConfigWithLogs(const std::string& export_log, const std::string& import_log) {
  return "My BBS\r\nnot used\r\nIntelec\r\n" + export_log + "\r\nC:\\PCB\\BLT1.TXT\r\n" +
         import_log + "\r\nC:\\PCB\\BLT2.TXT\r\nC:\\PCB\\BLT3.TXT\r\nASCII\r\nBRIGHT\r\n";
}

TEST_F(RunTest, TakesTheLockOfEachLogDirectoryOnce) {
  const struct {
    const char* export_log;
    const char* import_log;
    std::vector<std::string> taken;
  } cases[] = {
      {"C:\\MAIL\\FENPOST.LOG", "C:\\MAIL\\FENPOST.LOG", {"C:\\MAIL\\"}},  // both passes, one file
      {"C:\\MAIL\\OUT.LOG", "c:/mail/in.log", {"C:\\MAIL\\"}},  // two names of one directory
      {"C:\\OUT\\FENPOST.LOG", "C:\\IN\\FENPOST.LOG", {"C:\\OUT\\", "C:\\IN\\"}},
  };
  for (const auto& c : cases) {
    platform::FakePlatform host;
    host.files.SetFile("C:\\TALMARK\\TALMARK.CFG", ConfigWithLogs(c.export_log, c.import_log));
    host.files.SetFile(c.export_log, Log("12-19-95"));
    host.files.SetFile(c.import_log, Log("12-19-95"));
    EXPECT_EQ(0, RunTalmark(host.platform, {"TALMARK.CFG"})) << c.export_log;
    EXPECT_EQ(c.taken, host.log_locks.taken) << c.export_log << " " << c.import_log;
    EXPECT_TRUE(host.log_locks.waits.empty()) << c.export_log;
  }
}

// Another run is in the middle of a rollover of the log (its MAIL.$$$ is
// there) and keeps the lock: after a minute this run stops, and neither the
// log, nor the other run's temporary file, nor a bulletin is touched.
TEST_F(RunTest, LogHeldByAnotherRunStopsAfterAMinute) {
  const std::string log = Log("11-30-95") + Log("12-21-95");
  fake.files.SetFile("C:\\MAIL\\FENPOST.LOG", log);
  fake.files.SetFile("C:\\MAIL\\MAIL.$$$", "the other run's copy");
  auto other = fake.log_locks.LockFor("C:\\MAIL\\FENPOST.LOG");
  ASSERT_EQ(platform::LockTry::kTaken, other.file->TryLock());

  EXPECT_EQ(1, Run());
  int waited = 0;
  for (int wait : fake.log_locks.waits) waited += wait;
  EXPECT_EQ(60'000, waited);
  EXPECT_EQ("   Another run still holds the log C:\\MAIL\\FENPOST.LOG", fake.screen.RowText(4));
  EXPECT_EQ("   Program Terminated!", fake.screen.RowText(5));
  const std::string separator(common::kErrorSeparator);
  EXPECT_EQ(separator +
                "\r\nError on: 12-21-95 - 10:15p\r\nIntelec\r\n"
                "Another run still holds the log C:\\MAIL\\FENPOST.LOG\r\n"
                "Command Line: TALMARK TALMARK.CFG\r\n"
                "File not found: TALMARK.CFG! Is this a valid configuration file?\r\n" +
                separator + "\r\n",
            ErrorFile());
  EXPECT_EQ(log, fake.files.File("C:\\MAIL\\FENPOST.LOG"));
  EXPECT_EQ("the other run's copy", fake.files.File("C:\\MAIL\\MAIL.$$$"));
  EXPECT_FALSE(fake.files.File("C:\\PCB\\BLT1.TXT"));
  EXPECT_FALSE(fake.files.File("C:\\PCB\\BLT2.TXT"));
  EXPECT_TRUE(fake.archiver.runs.empty());
}

// The other run ends during the wait: this one says that it waited, on a
// row of its own above its banner, and then runs as usual.
TEST_F(RunTest, LogHeldByAnotherRunForAWhile) {
  auto other = fake.log_locks.LockFor("C:\\MAIL\\FENPOST.LOG");
  ASSERT_EQ(platform::LockTry::kTaken, other.file->TryLock());
  fake.log_locks.taken.clear();
  fake.log_locks.on_wait = [&] {
    // Not read before the lock is had: the configuration's test-opens only.
    EXPECT_EQ(
        2, std::count(fake.files.log.begin(), fake.files.log.end(), "open C:\\MAIL\\FENPOST.LOG"));
    if (fake.log_locks.waits.size() == 5) other.file.reset();
  };
  EXPECT_EQ(0, Run());
  EXPECT_EQ(5u, fake.log_locks.waits.size());
  EXPECT_EQ(std::vector<std::string>{"C:\\MAIL\\"}, fake.log_locks.taken);
  EXPECT_EQ("  Waiting! Another run holds C:\\MAIL\\FENPOST.LOG", fake.screen.RowText(5));
  EXPECT_EQ("   All finished with BLT1, BLT2 and no BLT3 this run!", fake.screen.RowText(6));
  EXPECT_EQ('\xd9', fake.screen.At(50, 11).character);
  EXPECT_EQ("", ErrorFile());
}

// The import log is missing while another run works on the export log: the
// empty bulletins wait for that run, whose monthly totals may be reading
// the bulletins.
TEST_F(RunTest, MissingImportLogWaitsForTheExportLogsLock) {
  fake.files.SetFile("C:\\TALMARK\\TALMARK.CFG",
                     ConfigWithLogs("C:\\MAIL\\OUT.LOG", "C:\\MAIL\\IN.LOG"));
  fake.files.SetFile("C:\\MAIL\\OUT.LOG", Log("12-19-95"));
  auto other = fake.log_locks.LockFor("C:\\MAIL\\OUT.LOG");
  ASSERT_EQ(platform::LockTry::kTaken, other.file->TryLock());
  fake.log_locks.on_wait = [&] {
    EXPECT_FALSE(fake.files.File("C:\\PCB\\BLT1.TXT"));
    if (fake.log_locks.waits.size() == 2) other.file.reset();
  };
  EXPECT_EQ(1, Run());
  EXPECT_EQ(2u, fake.log_locks.waits.size());
  EXPECT_TRUE(fake.files.File("C:\\PCB\\BLT1.TXT"));
  EXPECT_TRUE(fake.files.File("C:\\PCB\\BLT2.TXT"));
  EXPECT_NE(std::string::npos, ErrorFile().find("\r\nUnable to locate C:\\MAIL\\IN.LOG\r\n"));
}

// Lines for the logs below: dates at column 3, rows as the mail program
// writes them.
std::string Dated(const std::string& date, const std::string& time = "21:05",
                  const std::string& text = "Fen-Post") {
  return common::testing::DatedLine(date, time, text);
}
// A row with `name` in columns 8-22 and `count` ending in column 60 (an
// export row) or 28 (an import row).
std::string ExportRow(const std::string& name, int count) {
  return common::testing::ExportRow(1, name, count, common::testing::kBlankRanges);
}
std::string ImportRow(const std::string& name, int count) {
  return common::testing::ImportRow(1, name, count);
}
using common::testing::ExportTable;
using common::testing::ImportTable;
// `count` rows named prefix + number, each counting `each`.
std::vector<std::string> Rows(bool exporting, const std::string& prefix, int count, int each) {
  std::vector<std::string> rows;
  for (int n = 1; n <= count; ++n) {
    const std::string name = prefix + std::to_string(n);
    rows.push_back(exporting ? ExportRow(name, each) : ImportRow(name, each));
  }
  return rows;
}

// One read of a log both passes share leaves byte for byte what two reads
// leave: every file, screen cell, pause, archiver run and stderr line, and
// the exit code. Where that one read cannot stand for the import pass's
// own, the import pass reads the log again; where the run ends in the
// export pass, no read is saved either.
TEST_F(RunTest, OneReadOfASharedLogLeavesWhatTwoReadsLeave) {
  using common::DosText;
  using Lines = std::vector<std::string>;
  const Lines day = Lines{Dated("12-20-95"), ""} +
                    ExportTable({ExportRow("General", 100), ExportRow("Sysops", 7)}) +
                    Lines{Dated("12-21-95", "20:45", "Fen-Post import")} +
                    ImportTable({ImportRow("Chat", 5), ImportRow("General", 38)}) +
                    Lines{Dated("12-21-95", "21:50", "export")} +
                    ExportTable({ExportRow("Games", 3), ExportRow("General", 1)});
  const Lines new_month = Lines{Dated("11-28-95"), ""} + ExportTable({ExportRow("Old", 9)}) +
                          ImportTable({ImportRow("Older", 4)}) + Lines{Dated("12-01-95")} +
                          ImportTable({ImportRow("Chat", 2)}) + ExportTable({ExportRow("New", 1)});
  const std::string beyond_30(35, ' ');
  const struct {
    const char* title;
    std::string log;
    int reads_saved;
    std::function<void(platform::FakePlatform&)> set_up;
  } cases[] = {
      {"a day of transfers, import-only names in first-appearance order", DosText(day), 1, nullptr},
      {"two empty lines before the starting line", DosText(Lines{"", ""} + day), 1, nullptr},
      {"the starting line is the log's only line", DosText({Dated("12-21-95")}), 1, nullptr},
      {"a log without its last line end", DosText(day) + Dated("12-21-95", "22:00", "end"), 1,
       nullptr},
      {"a table that ends the log", DosText(Lines{Dated("12-21-95")} + ImportTable({})), 1,
       nullptr},
      {"the import date beyond column 30",
       DosText(Lines{beyond_30 + "12-21-95  21:05", beyond_30 + "12-21-95  21:06"} +
               ExportTable({ExportRow("General", 4)}) + ImportTable({ImportRow("Chat", 5)})),
       0, nullptr},
      {"the month change, rolled over: both scans read the new log", DosText(new_month), 1,
       nullptr},
      {"the month change, the archive fails", DosText(new_month), 0,
       [](platform::FakePlatform& host) {
         host.archiver.outcome = {true, true, 12};
       }},
      {"the month change without room for the rollover", DosText(new_month), 0,
       [](platform::FakePlatform& host) { host.files.free_space = 999'999; }},
      {"the export pass fills the table",
       DosText(Lines{Dated("12-21-95")} + ExportTable(Rows(true, "X", 1500, 1)) +
               ImportTable({ImportRow("Chat", 5)})),
       0, nullptr},
      {"export and import-only names fill the table together",
       DosText(Lines{Dated("12-21-95")} + ImportTable(Rows(false, "I", 800, 1)) +
               ExportTable(Rows(true, "X", 700, 1))),
       0, nullptr},
      {"export and import-only names just fit",
       DosText(Lines{Dated("12-21-95")} + ImportTable(Rows(false, "I", 799, 1)) +
               ExportTable(Rows(true, "X", 700, 1))),
       1, nullptr},
      {"an import count overflows",
       DosText(Lines{Dated("12-21-95")} + ImportTable(Lines(2200, ImportRow("Big", 999999)))), 0,
       nullptr},
      {"a break as the shared read meets the log's end", DosText(day), 0,
       [](platform::FakePlatform& host) {
         host.files.on_moment = [&host](platform::FakeFileSystem::Moment moment,
                                        const std::string& key) {
           if (moment == platform::FakeFileSystem::Moment::kReadAtEnd &&
               key == "C:\\MAIL\\FENPOST.LOG") {
             host.user_break.requested = true;
           }
         };
       }},
      {"a read failure in the shared read", DosText(day + ImportTable(Rows(false, "I", 5000, 1))),
       0,
       [](platform::FakePlatform& host) {
         host.files.fail_read = {2, 30};
       }},
  };
  for (const auto& c : cases) {
    std::string outcomes[2];
    long opens[2] = {};
    int exit_codes[2] = {};
    for (const SharedLogReading reading :
         {SharedLogReading::kOnce, SharedLogReading::kPassByPass}) {
      platform::FakePlatform run_fake;
      run_fake.files.SetFile("C:\\TALMARK\\TALMARK.CFG",
                             *fake.files.File("C:\\TALMARK\\TALMARK.CFG"));
      run_fake.files.SetFile("C:\\MAIL\\FENPOST.LOG", c.log);
      run_fake.screen.MoveCursor(1, 4);
      if (c.set_up) c.set_up(run_fake);
      const int at = reading == SharedLogReading::kOnce ? 0 : 1;
      exit_codes[at] = RunTalmarkReading(run_fake.platform, {"TALMARK.CFG"}, reading);
      outcomes[at] = platform::RunOutcome(run_fake);
      opens[at] = std::count(run_fake.files.log.begin(), run_fake.files.log.end(),
                             "open C:\\MAIL\\FENPOST.LOG");
    }
    EXPECT_EQ(exit_codes[1], exit_codes[0]) << c.title;
    EXPECT_EQ(outcomes[1], outcomes[0]) << c.title;
    EXPECT_EQ(c.reads_saved, opens[1] - opens[0]) << c.title;
  }
}

}  // namespace
}  // namespace talmark
