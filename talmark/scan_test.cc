/*
 * Runs the log scan against a fake platform, so that files, clock, screen, archiver and
 * diagnostics can all be set up and examined in memory. Most tests build a log from a few line
 * helpers, hand it to the fixture's Scan, which drives ScanPass, and compare the conference table
 * as one string of total and today counts. Others call ScanLog directly, to see a scan without the
 * rollover, with an import scan beside it, or cut short by a read failure or a break. The table
 * belongs to the run and outlives a scan, so a test that scans repeatedly clears it, or relies on
 * what is left in it. Dates matter throughout: the fixture's today is 12-21-95, and only rows
 * under a line of that date count as today's.
 */
#include "talmark/scan.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/caught_stop.h"
#include "common/dos_text_file.h"
#include "common/line_end_styles.h"
#include "common/log_format.h"
#include "common/run_end.h"
#include "common/test_log_lines.h"
#include "platform/error_code.h"
#include "platform/fake_platform.h"
#include "talmark/scan_pass.h"
#include "talmark/talmark_run.h"

namespace talmark {
namespace {

constexpr const char* kLogPath = "C:\\MAIL\\FEN.LOG";
// Must equal HomeDir plus the error file's name, since that is how the path is put together when a
// stop writes its entry.
constexpr const char* kErrorFile = "C:\\TALMARK\\TALMARK.ERR";

using common::testing::Lines;
using common::testing::PadRight;

// Lines as the mail program writes them (dates at column 3).
std::string Dated(const std::string& date, const std::string& time = "21:00") {
  return common::testing::DatedLine(date, time, "Fen-Post transfer");
}
// Element 0 is the header line and element 1 the rule below it. Some cases use one without the
// other, to show what opens a table and what is read as a row.
const std::vector<std::string> kImportHeader = {std::string(common::kImportTableHeader),
                                                std::string(common::kImportTableRule)};
const std::vector<std::string> kExportHeader = {std::string(common::kExportTableHeader),
                                                std::string(common::kExportTableRule)};
// The leading number is 1 in every row, so rows differ only in name and count.
std::string ImportRow(const std::string& name, const std::string& count) {
  return common::testing::ImportRow(1, name, count);
}
// A row with its count field (columns 23-28) as given.
std::string Row(const std::string& name, const std::string& count_field) {
  // Takes the count field with its blanks, so that a case decides where in the six columns the
  // digits stand.
  return common::testing::ImportRow(1, name, count_field, "");
}
std::string ExportRow(const std::string& name, const std::string& count) {
  return common::testing::ExportRow(1, name, count, common::testing::kBlankRanges);
}

// The search resumes one character behind the last hit, so overlapping matches count too: "aa"
// occurs twice in "aaa".
int Occurrences(const std::string& text, const std::string& part) {
  int count = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

using common::DosText;

using namespace common::testing::joining;

// Each test gets a fresh run, table and set of fake files. Within one test they are shared by all
// its scans, and `end` and `found` hold the result of the last scan that returned.
struct ScanTest : ::testing::Test {
  ScanTest() {
    // The scan takes today from this stamp and not from the clock, so a test that needs another
    // day replaces the stamp.
    run.stamp = common::StampNow(fake.clock.now);  // Thursday 12-21-95
    // The closing backslash is needed: the error file's name is appended to this as it stands.
    run.HomeDir = "C:\\TALMARK\\";
    run.config.SystemName = "My BBS";
    run.config.NetworkName = "Intelec";
    run.config.Format = DisplayFormat::kAscii;
    run.config.ExportBulletinName = "BLT1";
    run.config.ImportBulletinName = "BLT2";
    run.config.ExportBulletinPath = "C:\\PCB\\BLT1.TXT";
    run.config.ImportBulletinPath = "C:\\PCB\\BLT2.TXT";
    SetPass(true);
  }

  // Switches only the pass. The run, its table and the log's path stay the same, which lets a test
  // scan for export and then for import over the same table.
  void SetPass(bool export_pass) {
    pass.Direction = export_pass ? common::Direction::kExport : common::Direction::kImport;
    pass.LogPath = kLogPath;
    pass.LogDir = "C:\\MAIL\\";
    // This number comes back in the text of the drive space message.
    pass.LogDrive = 3;
    pass.BulletinPath = export_pass ? "C:\\PCB\\BLT1.TXT" : "C:\\PCB\\BLT2.TXT";
  }

  // Replaces the log with `content` and scans it in the given direction, adding to whatever the
  // table holds. If ScanPass throws, `end` and `found` keep their values from the scan before, so
  // they mean nothing after an expected stop.
  void Scan(const std::string& content, bool export_pass, std::size_t buffer = 4096) {
    fake.files.SetFile(kLogPath, content);
    SetPass(export_pass);
    auto opened = fake.files.OpenForReading(kLogPath);
    // A failed ASSERT leaves only this function, which is why it returns void; the calling test
    // goes on.
    ASSERT_EQ(0, opened.status.code());
    log_reader = std::make_unique<common::DosTextReader>(std::move(opened.file), nullptr, buffer);
    const ScanResult result = ScanPass(run, pass, log_reader, export_added_conference);
    end = result.end;
    found = result.found;
  }
  void Scan(const std::vector<std::string>& lines, bool export_pass) {
    Scan(DosText(lines), export_pass);
  }

  // "name total/today" of every entry in table order.
  std::string Counts() const {
    std::string text;
    // Entries are numbered from 1, and ConfCount() is itself a valid entry.
    for (int e = 1; e <= run.table.ConfCount(); ++e) {
      const common::ConferenceEntry& entry = run.table.Entry(e);
      if (!text.empty()) text += ", ";
      text += entry.ConfName + " " + std::to_string(entry.TotalCount) + "/" +
              std::to_string(entry.TodayCount);
    }
    return text;
  }

  // A file that was never written reads as empty, so comparing with "" means that no entry was
  // made.
  std::string ErrorFile() const { return fake.files.File(kErrorFile).value_or(""); }

  // Declared before `run`, which is constructed from its platform and must be destroyed first.
  platform::FakePlatform fake;
  TalmarkRun run{fake.platform, {}};
  PassState pass;                                     // the pass scanned (SetPass)
  std::unique_ptr<common::DosTextReader> log_reader;  // its log, open while it is read
  bool export_added_conference = false;  // what the export pass found, for Scan
  ScanEnd end = ScanEnd::kEndOfLog;      // how the last Scan ended
  ScanFound found;                       // what it found
};

TEST_F(ScanTest, StartingLineSearch) {
  // The columns in the case names are those of the date's first hyphen, two beyond its first
  // digit. Behind 27 x's the date starts at column 28 and the hyphen stands at 30; behind 28 x's
  // they are 29 and 31, just past what the import pass accepts on the first line.
  const std::string x27(27, 'x'), x28(28, 'x');
  // Forty characters without a date, so the import search has to go on to the next lines.
  const std::string title40 = "Fen-Post import log of The Example BBS..";
  const struct {
    const char* name;
    bool export_pass;
    std::vector<std::string> lines;
    // Counted from 1, so a date at the very start of a line gives 1 and one behind two blanks
    // gives 3. Zero also tells the loop to expect a stop.
    int date_column;  // 0: no starting date
    const char* from;
    const char* time;
  } cases[] = {
      {"export, second line", true, {"", "  12-05-95  14:30"}, 3, "12-05-95", "14:30"},
      {"export, third line", true, {"", "", "12-05-95  14:30 x"}, 1, "12-05-95", "14:30"},
      {"export, three empty lines", true, {"", "", "", "  12-05-95  14:30"}, 0, "", ""},
      {"export, anywhere in the line",
       true,
       {"Log of Fen-Post, started 12-05-95  14:30"},
       26,
       "12-05-95",
       "14:30"},
      {"export, pattern at column 31", true, {x28 + "12-05-95  14:30"}, 29, "12-05-95", "14:30"},
      {"export, separator", true, {"----  12-05-95  14:30"}, 0, "", ""},
      {"export, only the first non-empty line", true, {"no date", "  12-05-95  14:30"}, 0, "", ""},
      {"import, pattern at column 30", false, {x27 + "12-05-95  14:30"}, 28, "12-05-95", "14:30"},
      {"import, pattern at column 31 searches on",
       false,
       {x28 + "12-05-95  14:30", "  12-06-95  15:00", "  12-07-95  16:00"},
       3,
       "12-07-95",
       "16:00"},
      {"import, title then dated lines",
       false,
       {title40, "  12-06-95  15:00", "no date here", "  12-07-95  16:00"},
       3,
       "12-07-95",
       "16:00"},
      {"import, second line at column 31",
       false,
       {title40, x28 + "12-06-95  15:00"},
       29,
       "12-06-95",
       "15:00"},
      {"import, no date at all", false, {title40, "nothing", "nothing either"}, 0, "", ""},
      {"import, empty log", false, {}, 0, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fake.files.SetFile(kErrorFile, "");
    // Without a starting date the scan ends in a stop, so there is no result to compare and only
    // the text is checked.
    if (c.date_column == 0) {
      EXPECT_EQ("Error in C:\\MAIL\\FEN.LOG, starting date not found",
                common::CaughtStopText([&] { Scan(c.lines, c.export_pass); }));
      continue;
    }
    Scan(c.lines, c.export_pass);
    EXPECT_EQ(c.date_column, found.DateColumn);
    EXPECT_EQ(c.from, found.FromDate);
    // In each of these cases the starting line is the last dated line, so the period begins and
    // ends on the same date.
    EXPECT_EQ(c.from, found.ThroughDate);
    // None of the dates is today's, so the time stays as it stands in the log, without the 12-hour
    // form.
    EXPECT_EQ(c.time, found.LastImportTime);
    // The reader is passed by reference, and ScanPass leaves it empty once the log is read.
    EXPECT_FALSE(log_reader);
  }
}

// Each case shows what closes a table and whether the closing line is itself used. A dated line
// ends the table and is still read as a date: General has 5 from the day before, then 4 under
// 12-21-95, which gives 9/4.
TEST_F(ScanTest, TableEnds) {
  // A starting date of yesterday, so rows count toward the total alone until a line dated 12-21-95
  // comes.
  const std::vector<std::string> start = {Dated("12-20-95")};
  const struct {
    const char* name;
    std::vector<std::string> lines;
    const char* counts;
  } cases[] = {
      {"empty line",
       kImportHeader +
           Lines{ImportRow("General", "5"), ImportRow("SYSOPS", "7"), "", ImportRow("Stray", "9")},
       "General 5/0, SYSOPS 7/0"},
      {"marker after the header",
       Lines{kImportHeader[0], "Total Msgs Processed: 0", ImportRow("General", "5")}, ""},
      {"Number after the header",
       Lines{kImportHeader[0], " Number of messages", ImportRow("General", "5")}, ""},
      {"row beginning with Total is counted and ends the table",
       kImportHeader + Lines{ImportRow("General", "5"),
                             "Total  " + ImportRow("SYSOPS", "7").substr(7),
                             ImportRow("Windows", "9")},
       "General 5/0, SYSOPS 7/0"},
      {"hand-back of a dated line",
       kImportHeader + Lines{ImportRow("General", "5"), Dated("12-21-95"), ""} + kImportHeader +
           Lines{ImportRow("General", "4")},
       "General 9/4"},
      {"a dated line that is also a header",
       kImportHeader + Lines{ImportRow("General", "5"), "  12-21-95  21:00      Msgs   Tagged",
                             "-----", ImportRow("OS2", "2")},
       "General 5/0, OS2 2/2"},
      {"separator after the rows is a row",
       kImportHeader + Lines{ImportRow("General", "5"), kImportHeader[1]},
       "General 5/0, ------------- 0/0"},
      {"end of file inside the table", kImportHeader + Lines{ImportRow("A", "1")}, "A 1/0"},
      {"counts that are not clean numbers",
       kImportHeader + Lines{Row("General Chat", "    37"), Row("General Chat", "37    "),
                             "1      Short", Row("Plus", "   +12"), Row("Minus", "    -3")},
       "General Chat 37/0, Short 0/0, Plus 12/0, Minus -3/0"},
      {"export tables are ignored in the import pass",
       kExportHeader + Lines{ExportRow("General", "5")}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Scan adds to the table, so without this a case would start with the names and counts of the
    // one before.
    run.table.Clear();
    Scan(start + c.lines, false);
    EXPECT_EQ(c.counts, Counts());
  }
}

// The bytes behind the Ctrl-Z are in the file but not in the log: row B would add an entry if
// reading went on.
TEST_F(ScanTest, CtrlZEndsTheLog) {
  Scan(DosText(Lines{Dated("12-21-95")} + kExportHeader + Lines{ExportRow("A", "3")}) + "\x1a" +
           DosText(Lines{ExportRow("B", "4")}),
       true);
  EXPECT_EQ("A 3/3", Counts());
}

TEST_F(ScanTest, ExportPassReadsExportTablesOnly) {
  Scan(Lines{Dated("12-21-95")} + kImportHeader + Lines{ImportRow("Imported", "5"), ""} +
           kExportHeader +
           Lines{ExportRow("General", "3"), "1      Short row", ExportRow("Windows", "1234567")},
       true);
  // The short row ends before the count field and still enters its name, with a count of 0. The
  // seven digits of Windows fill the export count field, which is one wider than the import one.
  EXPECT_EQ("General 3/3, Short row 0/0, Windows 1234567/1234567", Counts());
  EXPECT_TRUE(found.ExportAddedConference);
}

TEST_F(ScanTest, TodayAndPeriodCountsCarryIntoTheImportPass) {
  // The export pass names General and SYSOPS; the main sequence then zeroes
  // the counts and keeps the names for the import pass.
  Scan(Lines{Dated("12-20-95", "08:00")} + kExportHeader +
           Lines{ExportRow("General", "4"), ExportRow("SYSOPS", "2"), "",
                 Dated("12-21-95", "09:00")} +
           kExportHeader + Lines{ExportRow("General", "1")},
       true);
  EXPECT_EQ("General 5/1, SYSOPS 2/0", Counts());
  EXPECT_TRUE(found.ExportAddedConference);
  // An export pass leaves the last import date empty, even though the log has a line dated today.
  EXPECT_EQ("", found.LastImportDate);
  EXPECT_EQ("12-20-95", found.FromDate);
  EXPECT_EQ("12-21-95", found.ThroughDate);

  // Names and their order survive, so SYSOPS and General of the import log find their old entries
  // and only Ham Radio is appended.
  run.table.ZeroCounts();
  Scan(Lines{Dated("12-19-95", "07:00")} + kImportHeader +
           Lines{ImportRow("SYSOPS", "11"), ImportRow("Ham Radio", "7"), "",
                 Dated("12-21-95", "09:05")} +
           kImportHeader +
           Lines{ImportRow("General", "3"), ImportRow("Ham Radio", "1"), "",
                 Dated("12-21-95", "13:45")},
       false);
  // Ham Radio has 7 from 12-19 and 1 from today, giving 8/1. General's 5 from the export pass is
  // gone and only today's 3 remains.
  EXPECT_EQ("General 3/3, SYSOPS 11/0, Ham Radio 8/1", Counts());
  EXPECT_EQ("12-19-95", found.FromDate);
  EXPECT_EQ("12-21-95", found.LastImportDate);
  // The last line dated today decides, although no table follows it: 13:45 replaces 09:05.
  EXPECT_EQ("01:45p", found.LastImportTime);
}

// A time of today takes a 12-hour form with a letter: 13:45 loses twelve hours and becomes 01:45p,
// 12:30 keeps its hour, and 00:15 keeps 00. A time too short to convert, such as 14:3, is passed
// on as it is.
TEST_F(ScanTest, LastImportTime) {
  const struct {
    std::string line;
    const char* time;
  } cases[] = {
      {Dated("12-21-95", "13:45"), "01:45p"}, {Dated("12-21-95", "12:30"), "12:30p"},
      {Dated("12-21-95", "00:15"), "00:15a"}, {Dated("12-21-95", "09:05"), "09:05a"},
      {Dated("12-21-95", "23:59"), "11:59p"}, {"  12-21-95  14:3", "14:3"},
      {Dated("12-20-95", "13:45"), "08:00"},  // not today: the starting line's raw time
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    Scan(Lines{Dated("12-20-95", "08:00"), c.line}, false);
    EXPECT_EQ(c.time, found.LastImportTime);
  }
}

// The starting line goes through the same check for today as later lines, so its time is converted
// as well, from 14:30 to 02:30p.
TEST_F(ScanTest, ImportStartingLineDatedTodayIsAnImportOfToday) {
  Scan(Lines{Dated("12-21-95", "14:30")}, false);
  EXPECT_EQ("12-21-95", found.LastImportDate);
  EXPECT_EQ("02:30p", found.LastImportTime);
}

TEST_F(ScanTest, ProgressShowsLinesThenWhew) {
  Scan(Lines{Dated("12-21-95"), "a", "b", "", "c"}, true);
  EXPECT_EQ(ScanEnd::kEndOfLog, end);
  // Five lines are in the log, but the starting line is not counted. The empty line is.
  EXPECT_EQ(4, run.LineCount.Count());
  std::string counter;
  // The counter occupies seven columns, 28 to 34. The final word is compared with its trailing
  // blanks, since digits left behind it would show.
  for (int column = 28; column <= 34; ++column) {
    counter += fake.screen.At(column, run.StatusRow).character;
  }
  EXPECT_EQ("Whew!  ", counter);
  // The low four bits of the attribute are the foreground colour; 14 is yellow.
  EXPECT_EQ(14, fake.screen.At(28, run.StatusRow).attribute & 0x0f);
  ASSERT_FALSE(fake.environment.pauses.empty());
  EXPECT_EQ(500, fake.environment.pauses.back());
}

// Nineteen lines, with the month change at the eleventh. General has rows in both months, 2 in
// November and 3 in December, so its count tells which part of the log was read: 3 for the new
// month alone, 5 for both.
const std::vector<std::string> kMonthChangeLog =
    Lines{Dated("11-28-95")} + kExportHeader + Lines{ExportRow("November", "5"), ""} +
    Lines{Dated("11-30-95")} + kExportHeader + Lines{ExportRow("General", "2"), ""} +
    Lines{Dated("12-01-95")} + kExportHeader +
    Lines{ExportRow("General", "3"), "", Dated("12-21-95")} + kExportHeader +
    Lines{ExportRow("December", "4")};

TEST_F(ScanTest, MonthChangeRollsTheLogOver) {
  Scan(kMonthChangeLog, true);
  // November is missing altogether and General has only its December 3: the rollover dropped the
  // names as well as the counts of the old month.
  EXPECT_EQ("General 3/0, December 4/4", Counts());
  EXPECT_EQ("12-01-95", found.FromDate);
  EXPECT_EQ("12-21-95", found.ThroughDate);
  ASSERT_FALSE(fake.archiver.runs.empty());
  EXPECT_EQ(kLogPath, fake.archiver.runs[0].file);
  const std::string log = fake.files.File(kLogPath).value_or("");
  // Position 0 means that the new log begins with the first line of the new month, and that
  // nothing of November stands before it.
  EXPECT_EQ(0u, log.find(Dated("12-01-95") + "\r\n"));
  EXPECT_EQ(9, run.LineCount.Count());  // the new log's lines, its first included
}

// The counterpart of the export rollover: with the flag set, the names met before the month change
// stay in the table at zero, and so do those already there. General restarts from 0 and gets 3,
// not 5.
TEST_F(ScanTest, ImportRolloverAfterExportAddedConferencesKeepsTheNamesOnly) {
  export_added_conference = true;
  bool added = false;
  // Stands for a name the export pass left behind; the log itself has no row for it.
  run.table.FindOrAdd("Exported", added);
  std::vector<std::string> log = kMonthChangeLog;
  for (std::string& line : log) {
    if (line == kExportHeader[0]) line = kImportHeader[0];
    // Picks out the table rows, which are long and begin with their number; dated lines begin with
    // blanks. Each is rebuilt in the import layout, because the two kinds of table keep the count
    // in different columns.
    if (line.size() > 60 && line[0] == '1') {
      std::string count = line.substr(53, 7);
      // The export field is seven wide and the import field six, so the leading blanks must go
      // before the count is placed anew.
      count.erase(0, count.find_first_not_of(' '));
      line = ImportRow(line.substr(7, 15), count);
    }
  }
  Scan(log, false);
  EXPECT_EQ("Exported 0/0, November 0/0, General 3/0, December 4/4", Counts());
  EXPECT_EQ("12-01-95", found.FromDate);
}

TEST_F(ScanTest, WhereTheScanBeginsAndHowItEnds) {
  // The scan alone, without the pass's rollover: from the log's start it
  // ends at the new month's first line; read once more, or read as a new
  // log, the month change is not looked for again.
  ScanFound new_log;
  // A new log is scanned without a search for its starting line, so the caller supplies the date's
  // column and the first date. The result keeps 12-01-95 although the file here begins with
  // 11-28-95, which shows that the date handed in is used.
  new_log.DateColumn = 3;
  new_log.FromDate = "12-01-95";
  const struct {
    const char* name;
    ScanFrom from;
    ScanFound found;
    ScanEnd end;
    const char* from_date;
    const char* counts;
    // From the log's start the first line is the starting line and is not counted: 10 lines up to
    // and including the month change, or 18 to the end. As a new log all 19 count.
    int lines;  // counted on the status row
  } cases[] = {
      {"log start",
       ScanFrom::kLogStart,
       {},
       ScanEnd::kMonthChange,
       "11-28-95",
       "November 5/0, General 2/0",
       10},
      {"log start again",
       ScanFrom::kLogStartAgain,
       {},
       ScanEnd::kEndOfLog,
       "11-28-95",
       "November 5/0, General 5/0, December 4/4",
       18},
      {"new log", ScanFrom::kNewLog, new_log, ScanEnd::kEndOfLog, "12-01-95",
       "November 5/0, General 5/0, December 4/4", 19},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    run.table.Clear();
    fake.files.SetFile(kLogPath, DosText(kMonthChangeLog));
    log_reader = common::OpenTextOrThrow(fake.files, kLogPath, nullptr);
    // Called without ScanPass, so a month change comes back as a result and nothing acts on it.
    const ScanResult result = ScanLog(run, pass, log_reader, c.from, c.found);
    EXPECT_EQ(c.end, result.end);
    EXPECT_EQ(c.from_date, result.found.FromDate);
    EXPECT_EQ(c.counts, Counts());
    EXPECT_EQ(c.lines, run.LineCount.Count());
    // The scan itself neither archives nor alters the log, even where it finds the month change.
    EXPECT_TRUE(fake.archiver.runs.empty());
    EXPECT_EQ(DosText(kMonthChangeLog), fake.files.File(kLogPath));
    if (c.end != ScanEnd::kMonthChange) {
      EXPECT_EQ("12-21-95", result.found.ThroughDate);
      EXPECT_FALSE(log_reader);
      continue;
    }
    // The log stays open just behind the line, for the rollover to copy
    // from there.
    EXPECT_EQ(Dated("12-01-95"), result.NewMonthLine);
    EXPECT_EQ("12-01-95", result.NewMonthDate);
    // The line that ends the scan has already moved the period's end into the new month.
    EXPECT_EQ("12-01-95", result.found.ThroughDate);
    ASSERT_TRUE(log_reader);
    std::string next;
    // Reading one more line proves the position: the next one is the header right behind the new
    // month's date.
    log_reader->ReadLine(next);
    EXPECT_EQ(kExportHeader[0], next);
    // Closes the log, which this outcome leaves open, before the next case replaces the file.
    log_reader.reset();
  }
}

// A month change that cannot be made stops the run where it is met, with
// the log as it was: counting on across it would give the next month
// change a period of both months.
TEST_F(ScanTest, AMonthChangeThatCannotBeMadeStopsWithTheLogWhole) {
  // With this outcome the log does not count as archived, so the rollover must give up before it
  // changes anything.
  fake.archiver.outcome = {true, true, 1};
  EXPECT_THROW(Scan(kMonthChangeLog, true), common::OrderlyStop);
  EXPECT_EQ(1u, fake.archiver.runs.size()) << "nothing archived after the log";
  EXPECT_EQ(DosText(kMonthChangeLog), fake.files.File(kLogPath));
}

TEST_F(ScanTest, TooLittleSpaceStopsWithTheLogWhole) {
  const struct {
    // Signed, because a negative amount is possible too; it counts as too little and is shown as
    // it is.
    std::int64_t free;
    const char* message;
  } cases[] = {
      {999'999, "Drive space of 3 = 999,999, log not archived"},
      {-1, "Drive space of 3 = -1, log not archived"},
  };
  // The fake's diagnostic lines are not emptied between cases, so the expected number grows by one
  // with each: 1, then 2.
  std::size_t diagnostics = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    fake.files.free_space = c.free;
    fake.files.SetFile(kErrorFile, "");
    run.table.Clear();
    std::vector<std::string> log = {Dated("11-28-95")};
    // The line that changes the month is also a table header. It must still lead to one stop and
    // one entry, not to a second one for the table it opens.
    log = log + kImportHeader + Lines{ImportRow("General", "2"), ""} +
          Lines{"  12-21-95  09:15      Msgs"} + Lines{"-----", ImportRow("General", "3")};
    EXPECT_THROW(Scan(log, false), common::OrderlyStop);
    EXPECT_EQ(DosText(log), fake.files.File(kLogPath));
    // The space is checked before the archiver is started.
    EXPECT_TRUE(fake.archiver.runs.empty());
    EXPECT_NE(std::string::npos, ErrorFile().find(c.message)) << ErrorFile();
    EXPECT_EQ(1, Occurrences(ErrorFile(), "Drive space")) << "one entry for the pass";
    // Standard error names the log the space was wanted for.
    ASSERT_EQ(++diagnostics, fake.diagnostics.lines.size());
    EXPECT_EQ(std::string("talmark: ") + c.message +
                  ": C:\\MAIL\\FEN.LOG; the month change waits for the next run",
              fake.diagnostics.lines.back());
  }
}

// A rollover needs a new month that is also today's. Going from 11-28-95 to 12-01-95 does not
// count when today is in January, and 12-01-94 to 12-03-95 does not count because the month number
// is the same.
TEST_F(ScanTest, NoMonthChange) {
  const struct {
    const char* name;
    std::vector<std::string> dates;
    platform::LocalTime today;
  } cases[] = {
      {"new month is not today's", {"11-28-95", "12-01-95"}, {1996, 1, 2, 2, 9, 0, 0}},
      {"same month of another year", {"12-01-94", "12-03-95"}, {1995, 12, 5, 2, 9, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    run.stamp = common::StampNow(c.today);
    // So little space turns a month change taken by mistake into a stop, which fails the test at
    // once.
    fake.files.free_space = 10;  // a month change would write an error entry
    std::vector<std::string> log;
    for (const std::string& date : c.dates) {
      log = log + Lines{Dated(date)} + kExportHeader + Lines{ExportRow("General", "1"), ""};
    }
    run.table.Clear();
    Scan(log, true);
    // One row from each date, added up across the supposed change.
    EXPECT_EQ("General 2/0", Counts());
    EXPECT_EQ(c.dates[0], found.FromDate);
    EXPECT_EQ("", ErrorFile());
    EXPECT_TRUE(fake.archiver.runs.empty());
  }
}

TEST_F(ScanTest, CountOverflowEndsTheRun) {
  // 215 rows of the largest count an export row holds pass 2,147,483,647.
  std::vector<std::string> log = {Dated("12-21-95")};
  log = log + kExportHeader;
  // The last row is the one that overflows: 214 rows make 2,139,999,786, which still fits, and 215
  // make 2,149,999,785.
  for (int n = 0; n < 215; ++n) log.push_back(ExportRow("A", "9999999"));
  // Caught by hand rather than with EXPECT_THROW, because the error's code has to be compared as
  // well.
  try {
    Scan(log, true);
    ADD_FAILURE() << "no overflow";
  } catch (const platform::RunTimeError& error) {
    EXPECT_EQ(platform::kArithmeticOverflow, error.code());
  }
}

// The table takes 1501 names and drops the 1502nd. Rows of known names still count until the
// current table ends, so Conf 1 reaches 1 + 5 = 6; only then does the scan stop.
TEST_F(ScanTest, FullTableIgnoresNewNamesAndEndsTheScan) {
  std::vector<std::string> log = {Dated("12-20-95")};
  log = log + kImportHeader;
  for (int n = 1; n <= 1502; ++n) log.push_back(ImportRow("Conf " + std::to_string(n), "1"));
  log.push_back(ImportRow("Conf 1", "5"));
  log.push_back("");
  log = log + kImportHeader + Lines{ImportRow("Conf 2", "7")};
  Scan(log, false);
  EXPECT_EQ(ScanEnd::kTableFull, end);
  // An ASSERT, since the lines below read entry 1501 and need it to exist.
  ASSERT_EQ(1501, run.table.ConfCount());
  EXPECT_EQ("Conf 1501", run.table.Entry(1501).ConfName);
  EXPECT_EQ(6, run.table.Entry(1).TotalCount);
  EXPECT_EQ(1, run.table.Entry(2).TotalCount);  // the table behind the full one is not read
}

// The import pass's scan beside the export pass's read ends with the
// reason it gave up, and only a scan read to the log's end stands for the
// import pass's own reading.
TEST_F(ScanTest, ImportScanAlongsideEndsWithItsReason) {
  Lines overflow = {Dated("12-21-95")};
  overflow = overflow + kImportHeader;
  // An import count has at most six digits, so it takes 2148 rows of 999,999 to pass
  // 2,147,483,647; 2200 are well beyond that.
  for (int n = 0; n < 2200; ++n) overflow.push_back(ImportRow("A", "999999"));
  Lines import_full = {Dated("12-20-95")};
  import_full = import_full + kImportHeader;
  for (int n = 1; n <= 1500; ++n) import_full.push_back(ImportRow("C" + std::to_string(n), "1"));
  // Lines behind the last row keep the end of the log from coinciding with the end of the table.
  import_full = import_full + Lines{"", "after the table"};
  Lines export_full = {Dated("12-20-95")};
  export_full = export_full + kExportHeader;
  for (int n = 1; n <= 1500; ++n) export_full.push_back(ExportRow("C" + std::to_string(n), "1"));
  // The export scan ends with its own full table and never reaches the import table behind it, so
  // the scan alongside is left without a reason of its own.
  export_full =
      export_full + Lines{"", Dated("12-21-95")} + kImportHeader + Lines{ImportRow("General", "5")};
  const struct {
    const char* name;
    Lines lines;
    AlongsideEnd end;
  } cases[] = {
      {"read to the end",
       Lines{Dated("12-20-95")} + kImportHeader + Lines{ImportRow("General", "5")},
       AlongsideEnd::kReadToEnd},
      {"starting date beyond column 30",
       Lines{std::string(28, 'x') + "12-05-95  14:30"} + kImportHeader +
           Lines{ImportRow("General", "5")},
       AlongsideEnd::kNoStartWithin30},
      {"the import month change",
       Lines{Dated("11-28-95")} + kImportHeader + Lines{ImportRow("November", "5"), ""} +
           Lines{Dated("12-01-95")},
       AlongsideEnd::kMonthChange},
      {"an overflow", overflow, AlongsideEnd::kOverflow},
      {"its table full", import_full, AlongsideEnd::kTableFull},
      {"the export pass's table full first", export_full, AlongsideEnd::kUnfinished},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fake.files.SetFile(kLogPath, DosText(c.lines));
    SetPass(true);
    run.table.Clear();
    log_reader = common::OpenTextOrThrow(fake.files, kLogPath, nullptr);
    // New for each case, since it carries a table and an end of its own.
    ImportAlongside alongside;
    ScanLog(run, pass, log_reader, ScanFrom::kLogStart, {}, &alongside);
    // An export scan that met the month change leaves the log open, so it is closed here for every
    // case.
    log_reader.reset();
    EXPECT_EQ(c.end, alongside.end);
    // As between the two passes of a run: the export pass's names stay, its counts do not.
    run.table.ZeroCounts();
    // A scan that gave up keeps its reason here. AlongsideUse can turn only a complete one down
    // for a further cause.
    EXPECT_EQ(c.end, AlongsideUse(run.table, alongside));
    if (c.end == AlongsideEnd::kReadToEnd) {
      EXPECT_EQ("General", alongside.table.Entry(1).ConfName);
      // The import count is in the table alongside, apart from the run's table that the export
      // scan filled.
      EXPECT_EQ(5, alongside.table.Entry(1).TotalCount);
    }
  }
}

// A scan read to the log's end is still not taken where the import pass's
// own reading would overflow its counter or fill the table.
TEST(AlongsideUse, ReadToTheEndButBeyondTheCounterOrTheTable) {
  ImportAlongside alongside;
  alongside.end = AlongsideEnd::kReadToEnd;
  bool added = false;
  alongside.table.FindOrAdd("New", added);
  common::ConferenceTable exported;
  // The largest count of lines that a 32-bit signed counter holds; one more and the scan is not
  // taken.
  alongside.lines = std::int64_t{2147483647};
  EXPECT_EQ(AlongsideEnd::kReadToEnd, AlongsideUse(exported, alongside));
  alongside.lines = std::int64_t{2147483648};
  EXPECT_EQ(AlongsideEnd::kTooManyLines, AlongsideUse(exported, alongside));
  // Small again, so that from here on only the number of names decides.
  alongside.lines = 10;
  // Adds kScanLimit - 2 names. Together with New from the import scan that is kScanLimit - 1, the
  // most that is still accepted.
  for (int n = 1; n < common::kScanLimit - 1; ++n)
    exported.FindOrAdd("E" + std::to_string(n), added);
  EXPECT_EQ(AlongsideEnd::kReadToEnd, AlongsideUse(exported, alongside));
  // Now the two tables hold kScanLimit different names between them, which counts as full.
  exported.FindOrAdd("One more", added);
  EXPECT_EQ(AlongsideEnd::kTablesFill, AlongsideUse(exported, alongside));
  // A name the export pass found already takes no new entry.
  exported.Clear();
  for (int n = 1; n < common::kScanLimit - 1; ++n)
    exported.FindOrAdd("E" + std::to_string(n), added);
  // The export table is as large as in the refused case, but New is now in both. The names
  // together stay at kScanLimit - 1, so the tables must be merged by name and not by adding their
  // sizes.
  exported.FindOrAdd("New", added);
  EXPECT_EQ(AlongsideEnd::kReadToEnd, AlongsideUse(exported, alongside));
}

TEST_F(ScanTest, ReadFailureEndsTheRun) {
  // Small reads, so the failure comes after more than a hundred lines; the
  // counter then shows the lines read so far.
  std::vector<std::string> log = {Dated("12-20-95")};
  for (int n = 0; n < 400; ++n) log.push_back("x");
  fake.files.fail_read = {8, platform::kDiskReadError};
  fake.files.SetFile(kLogPath, DosText(log));
  auto opened = fake.files.OpenForReading(kLogPath);
  // An x line takes three bytes with its line end, so a read of 64 bytes brings about 21 lines.
  // With the fixture's usual buffer of 4096 the whole log would arrive at once, and the failure
  // could not come in the middle.
  log_reader = std::make_unique<common::DosTextReader>(std::move(opened.file), nullptr, 64);
  try {
    ScanLog(run, pass, log_reader, ScanFrom::kLogStart);
    ADD_FAILURE() << "the read failure went unnoticed";
  } catch (const platform::RunTimeError& error) {
    EXPECT_EQ(platform::kDiskReadError, error.code());
  }
  EXPECT_GT(run.LineCount.Count(), 100);
  std::string counter;
  for (int column = 28; column <= 34; ++column) {
    counter += fake.screen.At(column, run.StatusRow).character;
  }
  // The digits start at the left edge of the field and are padded with blanks to its seven
  // columns.
  EXPECT_EQ(PadRight(std::to_string(run.LineCount.Count()), 7), counter);
}

TEST_F(ScanTest, BreakDuringTheScanLeavesTheCountShown) {
  // The counter is drawn only every so many lines; a break between two
  // drawings must still leave the count of the lines read on the screen.
  std::vector<std::string> log = {Dated("12-20-95")};
  for (int n = 0; n < 5000; ++n) log.push_back("x");
  fake.files.SetFile(kLogPath, DosText(log));
  auto opened = fake.files.OpenForReading(kLogPath);
  // The wrapper raises the break after 100 reads, and the reader is given the same flag to notice
  // it. At 64 bytes each that is 6400 bytes, roughly 2100 lines, which is why the count must lie
  // between 1500 and 5000.
  log_reader = std::make_unique<common::DosTextReader>(
      std::make_unique<platform::BreakAfterReads>(std::move(opened.file), fake.user_break, 100),
      &fake.user_break, 64);
  EXPECT_THROW(ScanLog(run, pass, log_reader, ScanFrom::kLogStart), common::UserBreak);
  EXPECT_GT(run.LineCount.Count(), 1500);
  EXPECT_LT(run.LineCount.Count(), 5000);
  std::string counter;
  for (int column = 28; column <= 34; ++column) {
    counter += fake.screen.At(column, run.StatusRow).character;
  }
  // Compared with the exact count and not a range: the number on the screen must be brought up to
  // date while the break passes through the scan.
  EXPECT_EQ(PadRight(std::to_string(run.LineCount.Count()), 7), counter);
}

}  // namespace
}  // namespace talmark
