/*
 * Checks what Talmark leaves behind when a run fails or ends: the rows on the screen, the entry in
 * TALMARK.ERR, the lines on standard error and the returned exit code. The tests run on a fake
 * platform whose files, screen and diagnostics can be read back afterwards. A test prepares a
 * TalmarkRun, calls WriteErrorFile, FatalStop or ExitHandler on it, and compares the results.
 * Failures are set on the fake file system just before the step that is to meet them, so the order
 * of those lines matters.
 */
#include "talmark/stops.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/error_file.h"
#include "common/line_end_styles.h"
#include "common/replacing_text_writer.h"
#include "common/run_end.h"
#include "platform/error_code.h"
#include "platform/fake_platform.h"

namespace talmark {
namespace {

// A std::string, so that + can join it with literals and other strings in the expected texts.
const std::string kSeparator(common::kErrorSeparator);

using common::DosText;

// The member order matters: run keeps references into fake.platform, so fake is built first and
// destroyed last. The constructor body fills in what start-up would otherwise find.
struct StopsTest : ::testing::Test {
  StopsTest() {
    // Ends with a separator, as HomeDir must: the file name is added directly, giving
    // C:\TALMARK\TALMARK.ERR.
    run.HomeDir = "C:\\TALMARK\\";
    run.config.NetworkName = "Intelec";
    // A fixed stamp makes the entries comparable byte for byte. The date and time show up as
    // "12-21-95 - 10:15p"; the weekday does not appear in an entry.
    run.stamp = {"12-21-95", "Thursday", "10:15p"};
    run.StatusRow = 3;
  }
  std::string ErrorFile() { return fake.files.File("C:\\TALMARK\\TALMARK.ERR").value_or("<none>"); }

  platform::FakePlatform fake;
  // Typed in lower case on purpose: the entries are expected to show the name as TALMARK.CFG.
  TalmarkRun run{fake.platform, {"talmark.cfg"}};
};

// The configuration was found in the home directory, but the entry tests
// the name as typed from the current directory.
TEST_F(StopsTest, FreshFileThenSecondEntry) {
  WriteErrorFile(run, common::MakeStopMessage("Unable to locate C:\\MAIL\\OUT.LOG"));
  const std::string first = DosText({
      "Error on: 12-21-95 - 10:15p",
      "Intelec",
      "Unable to locate C:\\MAIL\\OUT.LOG",
      "Command Line: TALMARK TALMARK.CFG",
      "File not found: TALMARK.CFG! Is this a valid configuration file?",
      kSeparator,
  });
  // Only a new file gets a separator in front. Every entry closes with one, which then also opens
  // the entry after it.
  EXPECT_EQ(kSeparator + "\r\n" + first, ErrorFile());

  // The name now exists in the current directory, C:\WORK, so the entry's last line changes from
  // "File not found" to "Vital!". An empty file is enough for that.
  fake.files.SetFile("C:\\WORK\\TALMARK.CFG", "");
  WriteErrorFile(run, common::MakeStopMessage("Conference count was zero"));
  // The first entry must still be there unchanged, with a single separator between the two.
  EXPECT_EQ(kSeparator + "\r\n" + first +
                DosText({
                    "Error on: 12-21-95 - 10:15p",
                    "Intelec",
                    "Conference count was zero",
                    "Command Line: TALMARK TALMARK.CFG",
                    "Vital! Check contents of TALMARK.CFG for valid "
                    "entries!",
                    kSeparator,
                }),
            ErrorFile());
}

TEST_F(StopsTest, NoArgumentNoNetworkNoHome) {
  // With no arguments, no network name and an empty HomeDir, each fallback shows: the usage
  // example, "Network Name Unknown!" and a file in the current directory.
  TalmarkRun bare(fake.platform, {});
  bare.stamp = run.stamp;
  // 100 characters go in and 79 are expected in the entry, so a long message is cut and not
  // wrapped.
  WriteErrorFile(bare, common::MakeStopMessage(std::string(100, 'x')));
  EXPECT_EQ(DosText({
                kSeparator,
                "Error on: 12-21-95 - 10:15p",
                "Network Name Unknown!",
                std::string(79, 'x'),
                "No configuration file used, example: TALMARK TALMARK.CFG",
                kSeparator,
            }),
            fake.files.File("C:\\WORK\\TALMARK.ERR"));
}

TEST_F(StopsTest, FatalStopShowsTheMessageAndWritesTheEntry) {
  // Puts the cursor on the fixture's StatusRow, 3, where the message is expected; the termination
  // line follows on row 4 and the banner on row 5.
  fake.screen.MoveCursor(1, 3);
  EXPECT_THROW(FatalStop(run, common::MakeStopMessage("Unable to locate C:\\MAIL\\OUT.LOG")),
               common::OrderlyStop);
  EXPECT_EQ("   Unable to locate C:\\MAIL\\OUT.LOG", fake.screen.RowText(3));
  // Column 4 is the first character after the three leading blanks.
  EXPECT_EQ(14, fake.screen.At(4, 3).attribute);
  EXPECT_EQ("   Program Terminated!", fake.screen.RowText(4));
  EXPECT_EQ(0x80 | 12, fake.screen.At(4, 4).attribute);
  // The text on this row ends in column 22 (3 blanks and 19 characters), so column 65 shows that
  // the blinking colour also covers the blank part of the row.
  EXPECT_EQ(0x80 | 12, fake.screen.At(65, 4).attribute);
  EXPECT_EQ(0x0A, fake.screen.At(1, 5).attribute);  // the banner follows
  EXPECT_NE(std::string::npos, ErrorFile().find("Unable to locate C:\\MAIL\\OUT.LOG\r\n"));
}

TEST_F(StopsTest, ExitHandlerReportsByExitCode) {
  // Codes 0 and 1 must leave no report at all, since an orderly stop has already made its own. 101
  // stands for the run-time errors and 255 is the user break, which has its own wording and no
  // "Program Error" line.
  const struct {
    int code;
    std::string row1, row2, row3;
    std::string entry;       // "" when no entry is due
    std::string diagnostic;  // "" when standard error gets nothing
  } cases[] = {
      {0, "", "", "", "", ""},
      {1, "", "", "", "", ""},
      {101, "Abnormal Exit", "Error: 101", "Please make note of this error and report it!",
       DosText({kSeparator, "Termination Error: 12-21-95 - 10:15p", "Program Error: 101",
                "This information should be reported to author",
                "with as much detail as is possible...", kSeparator}),
       "talmark: disk write error (error 101)"},
      {255, "Abnormal Exit", "User Termination", "\xda",
       DosText(
           {kSeparator, "Termination Error: 12-21-95 - 10:15p", "User Termination", kSeparator}),
       "talmark: User Termination"},
  };
  for (const auto& c : cases) {
    // A new platform for each case, so that no row, entry or diagnostic of an earlier code can
    // satisfy a later one.
    platform::FakePlatform host;
    TalmarkRun ending(host.platform, {"TALMARK.CFG"});
    ending.HomeDir = "C:\\TALMARK\\";
    ending.stamp = run.stamp;
    ending.StatusRow = 3;
    // Differs from the colour set below, so the check on Attribute() passes only if the handler
    // restores the saved value.
    ending.SavedTextAttr = 0x1E;
    ending.screen.HideCursor();
    ending.screen.SetColor(12);

    // No failed file is passed, so the diagnostic for 101 names only the error and no path.
    EXPECT_EQ(c.code, ExitHandler(ending, {c.code, std::nullopt})) << c.code;
    EXPECT_EQ(c.row1, host.screen.RowText(3)) << c.code;
    EXPECT_EQ(c.row2, host.screen.RowText(4)) << c.code;
    // Compares only as many characters as row3 holds: none for codes 0 and 1, and for 255 just the
    // corner that begins the box below the two report rows.
    EXPECT_EQ(c.row3, host.screen.RowText(5).substr(0, c.row3.size())) << c.code;
    EXPECT_EQ(c.entry, host.files.File("C:\\TALMARK\\TALMARK.ERR").value_or("")) << c.code;
    EXPECT_EQ(0x1E, host.screen.Attribute()) << c.code;
    EXPECT_TRUE(host.screen.cursor_visible()) << c.code;
    EXPECT_FALSE(host.user_break.Requested()) << c.code;
    // An empty text means that no line is written, which differs from one empty line.
    const std::vector<std::string> diagnostics =
        c.diagnostic.empty() ? std::vector<std::string>{} : std::vector{c.diagnostic};
    EXPECT_EQ(diagnostics, host.diagnostics.lines) << c.code;
  }
}

// A bulletin on a full disk ends the run: standard error names the
// bulletin and the reason. The report's own entry fails too: the exit code
// stays the bulletin's, one more line names the error file, the console
// still gets its colours and cursor back, and the existing error file is
// not emptied.
TEST_F(StopsTest, ExitHandlerWhoseEntryFails) {
  // An error file with known contents, so that emptying or rewriting it would show at the end.
  fake.files.SetFile("C:\\TALMARK\\TALMARK.ERR", kSeparator + "\r\n");
  const std::unique_ptr<common::ReplacingTextWriter> bulletin =
      common::ReplacingTextWriter::Open(fake.files, "C:\\PCB\\BLT1",
                                        common::ReplacingTextWriter::Start::kEmpty)
          .file;
  bulletin->text().WriteLine("line");
  // Set after the bulletin is opened and its line written, so that the failure surfaces in Commit.
  fake.files.fail_write = {1, platform::kDiskWriteError};
  common::RunEnd end;
  try {
    bulletin->Commit();
    ADD_FAILURE() << "no run-time error";
  } catch (const platform::RunTimeError& error) {
    // failure() carries the path and the system's reason; without it the diagnostic could not name
    // C:\PCB\BLT1.
    end = {error.code(), error.failure()};
  }
  // Makes the report's own append fail; code 5 comes out as "Permission denied" below.
  fake.files.fail_append = {1, 5};
  run.screen.HideCursor();
  run.screen.SetColor(12);
  EXPECT_EQ(101, ExitHandler(run, end));
  // The order counts: the error that ended the run comes first, then the trouble with the error
  // file.
  EXPECT_EQ(
      (std::vector<std::string>{
          "talmark: C:\\PCB\\BLT1: No space left on device (error 101)",
          "talmark: cannot write the error file C:\\TALMARK\\TALMARK.ERR: Permission denied"}),
      fake.diagnostics.lines);
  EXPECT_EQ(kSeparator + "\r\n", ErrorFile());
  EXPECT_EQ("Error: 101", fake.screen.RowText(4));
  // SavedTextAttr was left at its initial value here, so that is the colour to come back.
  EXPECT_EQ(platform::kDefaultAttribute, fake.screen.Attribute());
  EXPECT_TRUE(fake.screen.cursor_visible());
}

// An entry that cannot be written does not end the run: it reaches
// standard error, with a line naming the error file and the reason.
TEST_F(StopsTest, ErrorFileThatCannotBeWrittenGoesToStandardErrorOnly) {
  fake.files.uncreatable.insert(platform::FakeFileSystem::Key("C:\\TALMARK\\TALMARK.ERR"));
  const common::StopMessage message = common::MakeStopMessage(
      fake.files, "Unable to perform archive procedure on ", "C:\\MAIL\\OUT.LOG");
  EXPECT_NO_THROW(WriteErrorFile(run, message));
  EXPECT_EQ(
      (std::vector<std::string>{
          "talmark: Unable to perform archive procedure on C:\\MAIL\\OUT.LOG",
          "talmark: cannot write the error file C:\\TALMARK\\TALMARK.ERR: Permission denied"}),
      fake.diagnostics.lines);
  EXPECT_EQ("<none>", ErrorFile());
  EXPECT_THROW(FatalStop(run, message), common::OrderlyStop);
  // Two lines from the direct call and two more from FatalStop, which still stops in order
  // although its entry fails.
  EXPECT_EQ(4u, fake.diagnostics.lines.size());
}

// A bulletin cut off by any end of the run (an orderly stop, a run-time
// error, a user break) keeps its old bytes, and its temporary file goes:
// its writer gives it up as the end unwinds the step writing it.
TEST_F(StopsTest, ExitHandlerClosesTheWorkingFiles) {
  for (const int exit_code : {1, 101, 255}) {
    platform::FakePlatform fresh;
    // HomeDir is empty, so the report goes to C:\WORK\TALMARK.ERR.
    TalmarkRun fresh_run(fresh.platform, {});
    fresh.files.SetFile("C:\\MAIL\\OUT.LOG", "x\r\n");
    fresh.files.SetFile("C:\\PCB\\BLT1", "old\r\n");
    const std::vector<std::string> files_before = fresh.files.FileNames();
    // RunToEnd turns the exception into a RunEnd. The bulletin belongs to the lambda, so it is
    // already given up when ExitHandler runs.
    const common::RunEnd end = common::RunToEnd([&] {
      const std::unique_ptr<common::ReplacingTextWriter> bulletin =
          common::ReplacingTextWriter::Open(fresh.files, "C:\\PCB\\BLT1",
                                            common::ReplacingTextWriter::Start::kEmpty)
              .file;
      bulletin->text().Write("half");
      // Pushes the half-written text out of the buffer, so that the writer has real output to give
      // up.
      bulletin->text().Flush();
      if (exit_code == common::kExitOrderlyStop) throw common::OrderlyStop{};
      if (exit_code == common::kExitUserBreak) throw common::UserBreak{};
      throw platform::RunTimeError(exit_code);
    });
    EXPECT_EQ(exit_code, ExitHandler(fresh_run, end));
    EXPECT_EQ("old\r\n", fresh.files.File("C:\\PCB\\BLT1")) << exit_code;
    std::vector<std::string> files_after = fresh.files.FileNames();
    // Removes nothing for code 1, which writes no report.
    std::erase(files_after, "C:\\WORK\\TALMARK.ERR");  // the report of codes above 1
    EXPECT_EQ(files_before, files_after) << exit_code;
  }
}

}  // namespace
}  // namespace talmark
