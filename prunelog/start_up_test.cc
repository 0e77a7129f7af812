// Prunelog's start-up stops, its load-error screen and the exit handler's
// reports, with the PRUNELOG.ERR entries they leave, on the fake platform.
#include "prunelog/start_up.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/error_file.h"
#include "platform/error_code.h"
#include "platform/fake_platform.h"
#include "platform/host_file_system.h"
#include "platform/host_log_lock.h"
#include "platform/test_directory.h"
#include "prunelog/prunelog.h"
#include "prunelog/test_logs.h"

namespace prunelog {
namespace {

using testing::DosText;
using testing::ExportTransfer;
using testing::ImportTransfer;

const std::string kSeparator(common::kErrorSeparator);
constexpr const char* kLog = "C:\\WORK\\FENPOST.LOG";
constexpr const char* kErrorFile = "C:\\WORK\\PRUNELOG.ERR";
constexpr const char* kTempLog = "C:\\WORK\\LOG.$$$";

std::string TrimmableLog() {
  std::vector<std::string> lines = ExportTransfer("12-20-95", {{"General", 4}});
  testing::Append(lines, ImportTransfer("12-20-95", {{"General", 5}}));
  testing::Append(lines, ExportTransfer("12-21-95", {{"General", 1}}));
  return DosText(lines);
}

std::vector<std::string> Rows(const platform::ScreenModel& screen, int first, int last) {
  std::vector<std::string> rows;
  for (int row = first; row <= last; ++row) rows.push_back(screen.RowText(row));
  return rows;
}

const std::string kCentredBanner[] = {
    std::string(13, ' ') + "\xda" + std::string(29, '\xc4') + "\xc2" + std::string(22, '\xc4') +
        "\xbf",
    std::string(13, ' ') + "\xb3 Network Mail Status CleanUp \xb3 Fen-Post Version 1-A \xb3",
    std::string(13, ' ') + "\xc3" + std::string(29, '\xc4') + "\xc1" + std::string(22, '\xc4') +
        "\xb4",
    std::string(13, ' ') + "\xb3        Folds old tables, keeps today's data        \xb3",
    std::string(13, ' ') + "\xc0" + std::string(52, '\xc4') + "\xd9",
};

TEST(LoadError, NoArgument) {
  platform::FakePlatform fake;
  EXPECT_EQ(1, RunPrunelog(fake.platform, {}));
  const std::vector<std::string> expected = {
      "",
      std::string(20, ' ') + "Prunelog (Fen-Post) Program Load Error",
      "",
      std::string(16, ' ') + "Syntax: PRUNELOG [path]FEN-POST.LOG",
      "",
      std::string(17, ' ') + "Where FEN-POST.LOG is your valid Fen-Post log",
      "",
      std::string(14, ' ') + "Where path is optional full path to FEN-POST.LOG if",
      std::string(27, ' ') + "not in current directory",
      "",
      std::string(14, ' ') + "Errors written to PRUNELOG.ERR in current directory",
      "",
      kCentredBanner[0],
      kCentredBanner[1],
      kCentredBanner[2],
      kCentredBanner[3],
      kCentredBanner[4],
  };
  EXPECT_EQ(expected, Rows(fake.screen, 1, 17));
  EXPECT_EQ(DosText({kSeparator, "Command line error: 12-21-95 - 10:15p",
                     "No command line option entered", "Example: PRUNELOG [path]logfile.ext",
                     kSeparator}),
            fake.files.File(kErrorFile));
  EXPECT_TRUE(fake.screen.cursor_visible());
  EXPECT_EQ(std::vector<std::string>{"prunelog: Command line error: no log file named"},
            fake.diagnostics.lines);
}

TEST(LoadError, LogDoesNotOpen) {
  platform::FakePlatform fake;
  EXPECT_EQ(1, RunPrunelog(fake.platform, {"missing.log", "ignored"}));
  EXPECT_EQ(std::string(20, ' ') + "File not found or invalid: MISSING.LOG",
            fake.screen.RowText(6));
  EXPECT_EQ(0x80 | 12, fake.screen.At(48, 6).attribute);  // the path blinks in light red
  EXPECT_EQ(std::string(17, ' ') + "Where FEN-POST.LOG is your valid Fen-Post log",
            fake.screen.RowText(8));
  EXPECT_EQ(kCentredBanner[0], fake.screen.RowText(15));
  EXPECT_EQ(DosText({kSeparator, "Command line error: 12-21-95 - 10:15p",
                     "Command Line: PRUNELOG MISSING.LOG", "File not found: MISSING.LOG",
                     "Is this a valid [path]log file?", kSeparator}),
            fake.files.File(kErrorFile));
  EXPECT_EQ(std::vector<std::string>{"prunelog: Command line error: C:\\WORK\\MISSING.LOG: No "
                                     "such file or directory"},
            fake.diagnostics.lines);
}

// The orderly stops of the start-up: each leaves the log as it was and
// writes one entry; those before the banner create nothing else.
TEST(StartUpStops, Table) {
  const struct {
    const char* name;
    std::string log_name;
    std::string log;
    std::int64_t free_space;
    bool temp_uncreatable;
    std::string message;
    int message_row;
    std::string diagnostic;           // on standard error, with the host path
    bool log_linked_to_temp = false;  // LOG.$$$ is a second name of the log
  } cases[] = {
      {"too little free space", kLog, "12345", 4, false,
       "No 5 free Hard drive space for FENPOST.LOG", 1,
       "No 5 free Hard drive space for C:\\WORK\\FENPOST.LOG"},
      {"a drive that does not answer", kLog, "12345", -1, false,
       "No 5 free Hard drive space for FENPOST.LOG", 1,
       "No 5 free Hard drive space for C:\\WORK\\FENPOST.LOG"},
      {"empty log", kLog, "", 100, false, "Could Not get log file size", 1,
       "Could Not get log file size: C:\\WORK\\FENPOST.LOG"},
      {"LOG.$$$ cannot be created", kLog, TrimmableLog(), 100'000, true,
       "Could not open temporary log file", 2,
       "Could not open temporary log file: C:\\WORK\\LOG.$$$: Permission denied"},
      {"the log is named LOG.$$$", kTempLog, TrimmableLog(), 100'000, false,
       "Could not open temporary log file", 2,
       "Could not open temporary log file: C:\\WORK\\LOG.$$$ is the log itself"},
      {"the log is a hard link of LOG.$$$", kLog, TrimmableLog(), 100'000, false,
       "Could not open temporary log file", 2,
       "Could not open temporary log file: C:\\WORK\\LOG.$$$ is the log itself", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    platform::FakePlatform fake;
    fake.files.SetFile(c.log_name, c.log);
    fake.files.free_space = c.free_space;
    if (c.temp_uncreatable) fake.files.uncreatable.insert(kTempLog);
    if (c.log_linked_to_temp) fake.files.Link(kTempLog, c.log_name);
    const std::string argument = c.log_name == kLog ? "fenpost.log" : "log.$$$";
    EXPECT_EQ(1, RunPrunelog(fake.platform, {argument}));
    EXPECT_EQ(c.log, fake.files.File(c.log_name));
    const std::string shown = c.log_name == kLog ? "FENPOST.LOG" : "LOG.$$$";
    EXPECT_EQ(
        DosText({kSeparator, c.message + ": 12-21-95 - 10:15p", "Command Line: PRUNELOG " + shown,
                 shown + " was not altered in any way", kSeparator}),
        fake.files.File(kErrorFile));
    EXPECT_EQ(c.log_linked_to_temp ? 3u : 2u, fake.files.FileNames().size());
    if (c.log_linked_to_temp) {
      EXPECT_EQ(c.log, fake.files.File(kTempLog));
    }
    EXPECT_EQ("   " + c.message, fake.screen.RowText(c.message_row));
    EXPECT_EQ("   Program Terminated!", fake.screen.RowText(c.message_row + 1));
    EXPECT_EQ(0x80 | 12, fake.screen.At(4, c.message_row + 1).attribute);
    EXPECT_EQ('\xda', fake.screen.At(1, c.message_row + 2).character);  // the banner
    EXPECT_EQ(std::vector<std::string>{"prunelog: " + c.diagnostic}, fake.diagnostics.lines);
  }
}

TEST(ErrorFile, SecondEntryIsAppended) {
  platform::FakePlatform fake;
  fake.files.SetFile(kErrorFile, DosText({kSeparator, "earlier entry", kSeparator}));
  fake.files.SetFile(kLog, "");
  EXPECT_EQ(1, RunPrunelog(fake.platform, {"fenpost.log"}));
  EXPECT_EQ(DosText({kSeparator, "earlier entry", kSeparator,
                     "Could Not get log file size: 12-21-95 - 10:15p",
                     "Command Line: PRUNELOG FENPOST.LOG", "FENPOST.LOG was not altered in any way",
                     kSeparator}),
            fake.files.File(kErrorFile));
}

// The log is used as written (so LOG.$$$ is made beside it in that case);
// the screen and the error file show it upper-cased.
TEST(StartUp, PathDirectoryAndDrive) {
  const struct {
    const char* argument;
    const char* file;  // where the fake file system keeps it
    const char* shown;
    const char* directory;
    int drive;
    const char* temp_log;
  } cases[] = {
      {"c:\\bbs\\fen-post.log", "C:\\BBS\\FEN-POST.LOG", "C:\\BBS\\FEN-POST.LOG", "c:\\bbs\\", 3,
       "c:\\bbs\\LOG.$$$"},
      {"fen-post.log", "C:\\WORK\\FEN-POST.LOG", "FEN-POST.LOG", "", 0, "LOG.$$$"},
      {"\\bbs\\fen-post.log", "C:\\BBS\\FEN-POST.LOG", "\\BBS\\FEN-POST.LOG", "\\bbs\\", 0,
       "\\bbs\\LOG.$$$"},
      {"logs/Fen.log", "C:\\WORK\\LOGS\\FEN.LOG", "LOGS/FEN.LOG", "logs/", 0, "logs/LOG.$$$"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.argument);
    platform::FakePlatform fake;
    fake.files.SetFile(c.file, TrimmableLog());
    PrunelogRun run(fake.platform, {c.argument});
    const std::int64_t size = TrimStartUp(run).StartSize;
    EXPECT_EQ(c.argument, run.TrimLogPath);
    EXPECT_EQ(c.shown, run.ShownLogPath());
    EXPECT_EQ(c.directory, run.TrimLogDir);
    EXPECT_EQ(c.drive, run.TrimLogDrive);
    EXPECT_EQ(c.temp_log, run.TempLogPath);
    EXPECT_TRUE(fake.files.File(c.temp_log).has_value());
    EXPECT_EQ(static_cast<std::int64_t>(TrimmableLog().size()), size);
    EXPECT_EQ(2, run.StatusRow);
  }
}

// A failure that is not tested where it happens ends the run with its
// code; the log stays whole and LOG.$$$ keeps what was written.
// A count that leaves the 32-bit range in the export pass: 215 rows of the
// largest count an export row holds, in one table.
std::string OverflowingLog() {
  std::vector<std::string> lines =
      ExportTransfer("12-20-95", testing::Counts(215, {"General", 9999999}));
  testing::Append(lines, ImportTransfer("12-20-95", {{"General", 5}}));
  testing::Append(lines, ExportTransfer("12-21-95", {{"General", 1}}));
  return DosText(lines);
}

// Every run-time failure leaves the log as it was and no LOG.$$$ behind; a
// log the user may not write ends the run as a failed open for writing,
// before LOG.$$$ is made.
TEST(ExitHandler, RunTimeFailures) {
  const struct {
    const char* name;
    std::string log;
    platform::FakeFileSystem::Fault platform::FakeFileSystem::*fault;
    int code;
    const char* diagnostic;
    bool read_only = false;
  } cases[] = {
      {"a log the user may not write", TrimmableLog(), nullptr, 5,
       "prunelog: C:\\WORK\\FENPOST.LOG: Permission denied (error 5)", true},
      {"LOG.$$$ cannot be flushed", TrimmableLog(), &platform::FakeFileSystem::fail_sync, 101,
       "prunelog: C:\\WORK\\LOG.$$$: No space left on device (error 101)"},
      {"the replacement fails", TrimmableLog(), &platform::FakeFileSystem::fail_replace, 101,
       "prunelog: C:\\WORK\\FENPOST.LOG: No space left on device (error 101)"},
      {"a count overflows", OverflowingLog(), nullptr, 215,
       "prunelog: arithmetic overflow (error 215)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    platform::FakePlatform fake;
    fake.files.SetFile(kLog, c.log);
    if (c.fault != nullptr) (fake.files.*c.fault) = {1, 101};
    if (c.read_only) fake.files.uncreatable.insert(kLog);
    EXPECT_EQ(c.code, RunPrunelog(fake.platform, {"fenpost.log"}));
    EXPECT_EQ(c.log, fake.files.File(kLog));
    EXPECT_FALSE(fake.files.File(kTempLog).has_value());
    const bool temp_made = std::count(fake.files.log.begin(), fake.files.log.end(),
                                      "create fresh " + std::string(kTempLog)) > 0;
    EXPECT_EQ(!c.read_only, temp_made);
    EXPECT_EQ(DosText({kSeparator, "Termination Error: 12-21-95 - 10:15p",
                       "Program Error: " + std::to_string(c.code),
                       "This information should be reported to author",
                       "with as much detail as is possible...", kSeparator}),
              fake.files.File(kErrorFile));
    EXPECT_EQ("Abnormal Exit", fake.screen.RowText(2));
    EXPECT_EQ("Error: " + std::to_string(c.code), fake.screen.RowText(3));
    EXPECT_EQ("Please make note of this error and report it!", fake.screen.RowText(4));
    EXPECT_EQ('\xda', fake.screen.At(1, 5).character);
    EXPECT_TRUE(fake.screen.cursor_visible());
    EXPECT_EQ(platform::kDefaultAttribute, fake.screen.Attribute());
    EXPECT_EQ(std::vector<std::string>{c.diagnostic}, fake.diagnostics.lines);
  }
}

TEST(ExitHandler, UserBreak) {
  platform::FakePlatform fake;
  fake.files.SetFile(kLog, TrimmableLog());
  fake.user_break.requested = true;
  EXPECT_EQ(255, RunPrunelog(fake.platform, {"fenpost.log"}));
  EXPECT_EQ(TrimmableLog(), fake.files.File(kLog));
  EXPECT_FALSE(fake.files.File(kTempLog).has_value());
  EXPECT_EQ("Abnormal Exit", fake.screen.RowText(1));
  EXPECT_EQ("User Termination", fake.screen.RowText(2));
  EXPECT_EQ(
      DosText({kSeparator, "Termination Error: 12-21-95 - 10:15p", "User Termination", kSeparator}),
      fake.files.File(kErrorFile));
  EXPECT_TRUE(fake.screen.cursor_visible());
}

// The copy back fails and so does the report's entry: the exit code stays
// the copy's, and standard error names the log, the error file and why.
TEST(ExitHandler, ItsOwnEntryFails) {
  platform::FakePlatform fake;
  fake.files.SetFile(kLog, TrimmableLog());
  fake.files.fail_replace = {1, 101};
  fake.files.uncreatable.insert(kErrorFile);
  EXPECT_EQ(platform::kDiskWriteError, RunPrunelog(fake.platform, {"fenpost.log"}));
  EXPECT_EQ((std::vector<std::string>{
                "prunelog: C:\\WORK\\FENPOST.LOG: No space left on device (error 101)",
                "prunelog: cannot write the error file C:\\WORK\\PRUNELOG.ERR: Permission denied"}),
            fake.diagnostics.lines);
  EXPECT_TRUE(fake.screen.cursor_visible());
  EXPECT_EQ(platform::kDefaultAttribute, fake.screen.Attribute());
}

// Another run is rewriting the log (its LOG.$$$ is there) and keeps the
// lock: after a minute this run stops; the log and the other run's LOG.$$$
// stay as they are.
TEST(LogLock, HeldByAnotherRunStopsAfterAMinute) {
  platform::FakePlatform fake;
  fake.files.SetFile(kLog, TrimmableLog());
  fake.files.SetFile(kTempLog, "the other run's new log");
  auto other = fake.log_locks.LockFor(kLog);
  ASSERT_EQ(platform::LockTry::kTaken, other.file->TryLock());

  EXPECT_EQ(1, RunPrunelog(fake.platform, {"fenpost.log"}));
  int waited = 0;
  for (int wait : fake.log_locks.waits) waited += wait;
  EXPECT_EQ(60'000, waited);
  EXPECT_EQ("   Another run still holds the log FENPOST.LOG", fake.screen.RowText(1));
  EXPECT_EQ("   Program Terminated!", fake.screen.RowText(2));
  EXPECT_EQ(DosText({kSeparator, "Another run still holds the log FENPOST.LOG: 12-21-95 - 10:15p",
                     "Command Line: PRUNELOG FENPOST.LOG", "FENPOST.LOG was not altered in any way",
                     kSeparator}),
            fake.files.File(kErrorFile));
  EXPECT_EQ(TrimmableLog(), fake.files.File(kLog));
  EXPECT_EQ("the other run's new log", fake.files.File(kTempLog));
}

// The other run ends during the wait: this one reads, sizes and rewrites
// the log only once the lock is its own, and says on a row that it waited.
TEST(LogLock, HeldByAnotherRunForAWhile) {
  platform::FakePlatform fake;
  fake.files.SetFile(kLog, TrimmableLog());
  auto other = fake.log_locks.LockFor("FENPOST.LOG");
  ASSERT_EQ(platform::LockTry::kTaken, other.file->TryLock());
  fake.log_locks.taken.clear();
  fake.log_locks.on_wait = [&] {
    EXPECT_TRUE(fake.files.log.empty()) << fake.files.log.front();
    if (fake.log_locks.waits.size() == 2) other.file.reset();
  };
  EXPECT_EQ(0, RunPrunelog(fake.platform, {"fenpost.log"}));
  EXPECT_EQ(2u, fake.log_locks.waits.size());
  EXPECT_EQ(std::vector<std::string>{"C:\\WORK\\"}, fake.log_locks.taken);
  EXPECT_EQ("  Waiting! Another run holds FENPOST.LOG", fake.screen.RowText(2));
  EXPECT_EQ("  All finished working on FENPOST.LOG", fake.screen.RowText(3));
  EXPECT_NE(TrimmableLog(), fake.files.File(kLog));
  EXPECT_FALSE(fake.files.File(kTempLog));
  EXPECT_FALSE(fake.files.File(kErrorFile));
}

// A log name holding a byte 0 (a caller passing any text, not a shell)
// names no file, though the part before the byte 0 is the log: the load
// error screen and its entry, the log untouched, no LOG.$$$ made.
TEST(LoadError, LogNameHoldingAByteZero) {
  platform::TestDirectory dir;
  dir.WriteFile("FENPOST.LOG", TrimmableLog());
  platform::FakePlatform fake;
  platform::HostFileSystem files;
  platform::HostLogLocks locks;
  platform::Platform host{fake.screen,   files,           fake.clock,       fake.environment,
                          fake.archiver, fake.user_break, fake.diagnostics, locks};
  EXPECT_EQ(1, RunPrunelog(host, {std::string("fenpost.log\0junk", 16)}));
  const std::string shown("FENPOST.LOG\0JUNK", 16);
  EXPECT_EQ(DosText({kSeparator, "Command line error: 12-21-95 - 10:15p",
                     "Command Line: PRUNELOG " + shown, "File not found: " + shown,
                     "Is this a valid [path]log file?", kSeparator}),
            dir.ReadFile("PRUNELOG.ERR"));
  EXPECT_EQ(TrimmableLog(), dir.ReadFile("FENPOST.LOG"));
  std::vector<std::string> made;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    made.push_back(entry.path().filename().string());
  }
  std::sort(made.begin(), made.end());
  EXPECT_EQ((std::vector<std::string>{"FENPOST.LOG", "PRUNELOG.ERR"}), made);
}

}  // namespace
}  // namespace prunelog
