// Whole runs of Prunelog on the fake platform: small logs in, the new log's
// bytes, the exit code and the error-file entry out. The clock stands at
// 12-21-95, 10:15p.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/error_file.h"
#include "common/line_end_styles.h"
#include "platform/fake_platform.h"
#include "prunelog/prunelog.h"
#include "prunelog/prunelog_run.h"
#include "prunelog/test_logs.h"

namespace prunelog {
namespace {

using testing::Append;
using testing::Counts;
using testing::DatedLine;
using testing::DosText;
using testing::ExportSummary;
using testing::ExportTransfer;
using testing::ImportSummary;
using testing::ImportTransfer;
using Lines = std::vector<std::string>;

// The runs are given only the bare name fenpost.log, so the tests rely on C:\WORK being the fake
// platform's working directory.
constexpr const char* kLog = "C:\\WORK\\FENPOST.LOG";

Lines Concat(std::initializer_list<Lines> parts) {
  Lines lines;
  for (const Lines& part : parts) Append(lines, part);
  return lines;
}

// An import transfer whose dated line carries its date two columns further
// right than the export transfers' (column 5 instead of 3).
Lines ShiftedImportTransfer(const std::string& date, const Counts& rows) {
  Lines lines = ImportTransfer(date, rows);
  lines[0] = "  " + lines[0];
  return lines;
}

// A transfer without its dated line and the empty line after it.
Lines Headless(const Lines& transfer) { return Lines(transfer.begin() + 2, transfer.end()); }

// What a run leaves behind, copied out so that it outlives the fake platform. A missing log
// becomes a marker text that equals no expected log, whereas a missing error file reads as empty.
struct Outcome {
  int exit_code;
  std::string log;
  bool temp_left;
  std::string error_file;
  std::string status_row;
  int prompt_row;  // where the shell writes its prompt
};

// Each call starts from a platform on which the test has placed nothing but the log, so the error
// file can be compared whole, with no entries of earlier runs in front.
Outcome RunOn(const std::string& log) {
  platform::FakePlatform fake;
  fake.files.SetFile(kLog, log);
  Outcome outcome;
  outcome.exit_code = RunPrunelog(fake.platform, {"fenpost.log"});
  outcome.log = fake.files.File(kLog).value_or("<missing>");
  outcome.temp_left = fake.files.File("C:\\WORK\\LOG.$$$").has_value();
  outcome.error_file = fake.files.File("C:\\WORK\\PRUNELOG.ERR").value_or("");
  outcome.status_row = fake.screen.RowText(2);
  outcome.prompt_row = fake.screen.CursorRow();
  return outcome;
}

// The entry an orderly stop leaves in a fresh PRUNELOG.ERR.
std::string StopEntry(const std::string& message) {
  // The command line is expected in capitals although RunOn passes the name in small letters. The
  // entry also promises an unaltered log, which the table test checks separately by comparing the
  // log's bytes.
  return DosText({std::string(common::kErrorSeparator), message + ": 12-21-95 - 10:15p",
                  "Command Line: PRUNELOG FENPOST.LOG", "FENPOST.LOG was not altered in any way",
                  std::string(common::kErrorSeparator)});
}

// Repeated names show the folding: General is exported 4 + 6 = 10 times and imported 38 + 1 = 39
// times, and the totals are 10 + 2 = 12 and 39 + 7 + 0 + 5 = 51. SYSOPS is only exported, yet it
// gets an import row with count 0. The export summary is headed by the first export's dated line,
// 12-19-95, but the import summary by the last import's, 12-20-95.
const Lines kOld = Concat({ExportTransfer("12-19-95", {{"General", 4}, {"SYSOPS", 2}}),
                           ImportTransfer("12-19-95", {{"General", 38}, {"Ham Radio", 7}}),
                           ExportTransfer("12-20-95", {{"General", 6}}),
                           ImportTransfer("12-20-95", {{"General", 1}, {"Windows", 5}})});
// These lines must come through unchanged behind the summaries. Chat occurs on no older day, so a
// count of today's that slipped into the folding would show as an extra row, and the stray last
// line shows that text outside a transfer is kept.
const Lines kToday = Concat({ExportTransfer("12-21-95", {{"General", 1}}),
                             ImportTransfer("12-21-95", {{"General", 2}, {"Chat", 9}}),
                             {"tail"}});
// What kOld folds into.
const Lines kOldSummaries =
    Concat({ExportSummary(DatedLine("12-19-95", "export to"), {{"General", 10}, {"SYSOPS", 2}}, 12),
            ImportSummary(DatedLine("12-20-95", "import from"),
                          {{"General", 39}, {"Ham Radio", 7}, {"SYSOPS", 0}, {"Windows", 5}}, 51)});

// The defaults describe a run that ends with exit code 0 and writes no error entry, so a case
// names only what differs. An empty stop message requires an empty or absent error file, while an
// empty status leaves the progress row unchecked.
struct TrimCase {
  const char* name;
  Lines log;
  Lines expected;  // empty: the log stays as it was
  int exit_code = 0;
  std::string stop_message = "";  // the error-file entry of an orderly stop
  std::string status = "";        // the start of the progress row
};

// Today's first dated line, which is also the header of an export table.
const Lines kTodayHeadingItsTable = {
    "  12-21-95  08:00" + std::string(36, ' ') + "MsgsOut  TagsOut   Hub",
    "-----  ----------      ---------  ---------  ------  -------  -------  ------",
    "1      Chat                   100        40      60        8        0      0", ""};

TEST(Trim, NewLogBytes) {
  const std::string long_line(300, 'x');
  // The 150 extra characters make the older dated line overlong. As the heading of a summary it is
  // expected cut to its first 79 characters, while the 300-character line among today's must
  // survive whole.
  Lines long_export = ExportTransfer("12-19-95", {{"General", 1}});
  long_export[0] += std::string(150, '=');
  Counts wide_rows;
  for (int i = 1; i <= 1502; ++i) wide_rows.push_back({"C" + std::to_string(10000 + i), 1});

  // An empty expected log covers orderly stops and also runs that end with exit code 0 but leave
  // the log alone. The summaries end with kEndOfNewData when lines of today follow and with
  // kEndOfFileFound when none do. Names are told apart by case, GENERAL sorting before General.
  // Counts whose sum would be a digit wider than the largest one stay in separate rows: 9999999
  // and 5 are both listed, and only the total shows 10000004.
  const TrimCase cases[] = {
      {"only today's data",
       kToday,
       {},
       0,
       "",
       "    Working! Please Wait!     \xb3"
       " Only Today's data in log"},
      {"older and today's entries", Concat({kOld, kToday}),
       Concat({kOldSummaries, {testing::kEndOfNewData, ""}, kToday})},
      {"only older entries", kOld, Concat({kOldSummaries, {testing::kEndOfFileFound, ""}})},
      {"month change",
       Concat({ExportTransfer("11-30-95", {{"General", 1}}),
               ImportTransfer("11-30-95", {{"General", 1}}),
               ExportTransfer("12-01-95", {{"General", 1}}), kToday}),
       {},
       0,
       "",
       "  Log Rollover required: FENPOST.LOG"},
      {"today is the first date of the new month",
       Concat({ExportTransfer("11-30-95", {{"General", 1}}), kToday}),
       {},
       0,
       "",
       "  Log Rollover required: FENPOST.LOG"},
      {"today's first line is the last line", Concat({kOld, {DatedLine("12-21-95", "export to")}}),
       Concat({kOldSummaries, {testing::kEndOfNewData, "", DatedLine("12-21-95", "export to")}})},
      {"today's dated line right behind a table's rows",
       Concat({ExportTransfer("12-20-95", {{"General", 3}}),
               {DatedLine("12-20-95", "import from"), "",
                " Num   Conference      Msgs   Tagged   HubsNum",
                "-----  -------------  ------  -------  -------",
                "1      General             5        0       0"},
               kToday}),
       Concat({ExportSummary(DatedLine("12-20-95", "export to"), {{"General", 3}}, 3),
               ImportSummary(DatedLine("12-20-95", "import from"), {{"General", 5}}, 5),
               {testing::kEndOfNewData, ""},
               kToday})},
      {"today's first dated line heads a table", Concat({kOld, kTodayHeadingItsTable, kToday}),
       Concat({kOldSummaries, {testing::kEndOfNewData, ""}, kTodayHeadingItsTable, kToday})},
      {"new month's first line read as a cut-short table's rule",
       Concat({{DatedLine("11-30-95", "export to"), "",
                " Num   Conference         High       Low     Active  MsgsOut  TagsOut   Hub"},
               ImportTransfer("12-01-95", {{"General", 5}})}),
       {},
       0,
       "",
       "  All finished working on FENPOST.LOG"},
      {"today's first line read as a cut-short table's rule",
       Concat({{DatedLine("12-20-95", "export to"), "",
                " Num   Conference         High       Low     Active  MsgsOut  TagsOut   Hub",
                DatedLine("12-21-95", "export to"), ""},
               ImportTransfer("12-20-95", {{"General", 5}})}),
       {},
       1,
       "Today's entry in line 4 lies before the import starting date"},
      {"no import table",
       Concat({ExportTransfer("12-19-95", {{"General", 1}}),
               ExportTransfer("12-20-95", {{"General", 1}}),
               ExportTransfer("12-21-95", {{"General", 1}})}),
       {},
       1,
       "Error in FENPOST.LOG, starting date not found"},
      {"only dated line is the last line",
       {"no date here", DatedLine("12-20-95", "export to")},
       {},
       1,
       "Error in FENPOST.LOG, starting date not found"},
      {"names differing only in case",
       Concat({ExportTransfer("12-20-95", {{"General", 4}}),
               ImportTransfer("12-20-95", {{"General", 2}, {"GENERAL", 3}})}),
       Concat({ExportSummary(DatedLine("12-20-95", "export to"), {{"General", 4}}, 4),
               ImportSummary(DatedLine("12-20-95", "import from"), {{"GENERAL", 3}, {"General", 2}},
                             5),
               {testing::kEndOfFileFound, ""}})},
      {"counts too wide for their column",
       Concat({ExportTransfer("12-19-95", {{"General", 9999999}}),
               ImportTransfer("12-19-95", {{"General", 999999}}),
               ExportTransfer("12-20-95", {{"General", 5}}),
               ImportTransfer("12-20-95", {{"General", 2}}), kToday}),
       Concat({ExportSummary(DatedLine("12-19-95", "export to"),
                             {{"General", 9999999}, {"General", 5}}, 10000004),
               ImportSummary(DatedLine("12-20-95", "import from"),
                             {{"General", 999999}, {"General", 2}}, 1000001),
               {testing::kEndOfNewData, ""},
               kToday})},
      {"15-character name",
       Concat({ExportTransfer("12-20-95", {{"ABCDEFGHIJKLMNO", 1}}),
               ImportTransfer("12-20-95", {{"ABCDEFGHIJKLMNO", 2}})}),
       Concat({ExportSummary(DatedLine("12-20-95", "export to"), {{"ABCDEFGHIJKLMNO", 1}}, 1),
               ImportSummary(DatedLine("12-20-95", "import from"), {{"ABCDEFGHIJKLMNO", 2}}, 2),
               {testing::kEndOfFileFound, ""}})},
      {"lines longer than 200 characters",
       Concat({long_export, ImportTransfer("12-19-95", {{"General", 2}}), kToday, {long_line}}),
       Concat({ExportSummary(long_export[0].substr(0, 79), {{"General", 1}}, 1),
               ImportSummary(DatedLine("12-19-95", "import from"), {{"General", 2}}, 2),
               {testing::kEndOfNewData, ""},
               kToday,
               {long_line}})},
      {"passes stop on different lines",
       Concat({ExportTransfer("12-19-95", {{"General", 1}}),
               ShiftedImportTransfer("12-19-95", {{"General", 2}}),
               ShiftedImportTransfer("12-21-95", {{"General", 3}}),
               ExportTransfer("12-21-95", {{"General", 4}})}),
       {},
       1,
       "Export pass stopped in line 26, import pass in line 18"},
      {"export table before the starting line",
       Concat({Headless(ExportTransfer("12-19-95", {{"General", 1}})), kOld, kToday}),
       {},
       1,
       "Message table in line 1 lies before the starting date"},
      {"import table before the starting line",
       Concat({Headless(ImportTransfer("12-19-95", {{"General", 1}})), kOld, kToday}),
       {},
       1,
       "Message table in line 1 lies before the starting date"},
      {"more than 1501 conferences",
       Concat({ExportTransfer("12-20-95", wide_rows), ImportTransfer("12-20-95", {{"General", 1}}),
               kToday}),
       {},
       1,
       "More than 1501 conferences, table in line 1506"},
  };
  for (const TrimCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string before = DosText(c.log);
    const Outcome outcome = RunOn(before);
    EXPECT_EQ(c.exit_code, outcome.exit_code);
    EXPECT_EQ(c.expected.empty() ? before : DosText(c.expected), outcome.log);
    // This holds for orderly stops as well: whatever the outcome, the temporary log must be gone.
    EXPECT_FALSE(outcome.temp_left);
    EXPECT_EQ(c.stop_message.empty() ? "" : StopEntry(c.stop_message), outcome.error_file);
    if (c.exit_code == 0) {
      // Below the banner (rows 3 to 7), or 4 rows below the change report (rows 8 to 16).
      EXPECT_EQ(c.expected.empty() ? 8 : 21, outcome.prompt_row);
    }
    if (!c.status.empty()) {
      EXPECT_EQ(c.status, outcome.status_row.substr(0, c.status.size()));
    }
  }
}

// The change report counts the old log's lines and the new one's, also
// when the log holds no line of today (the import pass ends at its end).
// The new log's lines are counted as they are written: LOG.$$$ is never
// read back.
TEST(Trim, ChangeReportCountsTheLines) {
  // The lines added behind today's transfers are today's too, so they are copied and counted one
  // by one rather than folded.
  const auto many_today = [] {
    Lines lines = kToday;
    for (int n = 0; n < 10000; ++n) lines.push_back("line " + std::to_string(n));
    return lines;
  };
  const struct {
    const char* name;
    Lines log;
    common::LineEnds ends = common::LineEnds::kCrLf;
  } cases[] = {{"with today's lines", Concat({kOld, kToday})},
               {"without", kOld},
               {"mixed line ends", Concat({kOld, kToday}), common::LineEnds::kMixed},
               {"LF, byte 26", Concat({kOld, kToday}), common::LineEnds::kLfThenEndOfText},
               {"more than a screen interval of today's lines", Concat({kOld, many_today()})}};
  for (const auto& c : cases) {
    platform::FakePlatform fake;
    fake.files.SetFile(kLog, common::WithLineEnds(DosText(c.log), c.ends));
    ASSERT_EQ(0, RunPrunelog(fake.platform, {"fenpost.log"})) << c.name;
    // The platform's record of file operations must hold no opening of LOG.$$$, which shows that
    // the new line count was not obtained by reading the file again.
    EXPECT_EQ(0, std::count(fake.files.log.begin(), fake.files.log.end(),
                            "open C:\\WORK\\LOG.$$$"))
        << c.name;
    const std::string now = fake.files.File(kLog).value();
    // Counting LF is enough here whatever the old log's line ends were, because the new log is
    // written with CR LF throughout.
    const auto new_lines = std::count(now.begin(), now.end(), '\n');
    // The figure behind "  Start Size: " or "    End Size: ".
    const auto figure = [&](int row) {
      // Both labels are 14 characters long, so one offset serves both rows, and the blanks that
      // align the figure are skipped next. A row without a figure makes substr throw instead of
      // comparing as empty.
      const std::string text = fake.screen.RowText(row).substr(14);
      return text.substr(text.find_first_not_of(' '));
    };
    // Rows 8 to 11 report the bytes, rows 13 and 14 the lines.
    EXPECT_EQ(std::to_string(c.log.size()), figure(13)) << c.name;
    EXPECT_EQ(std::to_string(new_lines), figure(14)) << c.name;
  }
}

// LOG.$$$ is asked to start its write-back each time the bytes written
// to it reach another multiple of kWriteBackEvery (within a writer's block),
// so the flush before the replacement has little left to do.
TEST(Trim, NewLogIsWrittenOutAsItGrows) {
  Lines log = Concat({kOld, kToday});
  const std::string filler(98, 'x');
  // With CR LF each filler line takes 98 + 2 = 100 bytes. The division may drop less than 100
  // bytes, and the 1000 further lines add 100,000, so the log is sure to pass the second multiple.
  // Standing behind today's entries, the filler is copied, not folded away.
  const std::size_t lines = 2 * kWriteBackEvery / 100 + 1000;  // 100 bytes each
  for (std::size_t n = 0; n < lines; ++n) log.push_back(filler);
  platform::FakePlatform fake;
  fake.files.SetFile(kLog, DosText(log));
  ASSERT_EQ(0, RunPrunelog(fake.platform, {"fenpost.log"}));
  const std::size_t written = fake.files.File(kLog).value().size();

  // The whole-number division gives the multiples reached: a log of two and a half intervals needs
  // exactly two requests. This must be an ASSERT, since the loop below would check nothing if no
  // request had been recorded.
  ASSERT_EQ(written / kWriteBackEvery, fake.files.write_backs.size());
  for (std::size_t n = 0; n < fake.files.write_backs.size(); ++n) {
    const platform::FakeFileSystem::WriteBack& start = fake.files.write_backs[n];
    EXPECT_EQ("C:\\WORK\\LOG.$$$", start.key) << n;
    const std::size_t due = (n + 1) * kWriteBackEvery;
    // The request for multiple n + 1 may not come before that many bytes are written, and it may
    // come late by less than 64 KiB, because the size is looked at between blocks and seldom lands
    // on the multiple itself.
    EXPECT_GE(start.size, due) << n;
    EXPECT_LT(start.size, due + std::size_t{64} * 1024) << n;
  }
}

// A log written with any line ends folds into the same new log, written
// with CR LF; the folding and today's lines are read alike.
TEST(Trim, LineEndsTable) {
  const Outcome expected = RunOn(DosText(Concat({kOld, kToday})));
  // The reference run is first checked against the spelled-out log; otherwise the loop could find
  // all line ends alike and all equally wrong.
  ASSERT_EQ(DosText(Concat({kOldSummaries, {testing::kEndOfNewData, ""}, kToday})), expected.log);
  for (const common::LineEndStyle& style : common::kLineEndStyles) {
    const Outcome outcome =
        RunOn(common::WithLineEnds(DosText(Concat({kOld, kToday})), style.ends));
    EXPECT_EQ(0, outcome.exit_code) << style.name;
    EXPECT_EQ(expected.log, outcome.log) << style.name;
    EXPECT_FALSE(outcome.temp_left) << style.name;
    EXPECT_EQ("", outcome.error_file) << style.name;
  }
}

}  // namespace
}  // namespace prunelog
