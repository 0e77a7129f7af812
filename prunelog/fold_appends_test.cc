// Lines the mail program appends while Prunelog folds the log, at each
// moment where one could be lost: every one of them ends up in the new log
// exactly once, after today's lines as a run without them leaves the log.
// (The fold runs no archiver, so that window has no row here.)
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/fake_log_writer.h"
#include "platform/fake_platform.h"
#include "prunelog/prunelog.h"
#include "prunelog/test_logs.h"

namespace prunelog {
namespace {

using namespace prunelog::testing;
using Window = platform::FakeLogWriter::Window;

constexpr const char* kLog = "C:\\MAIL\\FENPOST.LOG";

std::string OlderAndToday() {
  std::vector<std::string> lines;
  Append(lines, ExportTransfer("12-20-95", {{"General", 6}, {"SYSOPS", 2}}));
  Append(lines, ImportTransfer("12-20-95", {{"General", 38}}));
  Append(lines, ExportTransfer("12-21-95", {{"SYSOPS", 1}}));
  Append(lines, ImportTransfer("12-21-95", {{"General", 3}}));
  return DosText(lines);
}

std::string WriterLine(int number) {
  return DatedLine("12-21-95", "writer line " + std::to_string(number));
}

TEST(FoldAppends, EveryLineAppendedInAnyWindowIsInTheNewLogOnce) {
  platform::FakePlatform clean;
  clean.files.SetFile(kLog, OlderAndToday());
  ASSERT_EQ(0, RunPrunelog(clean.platform, {kLog}));
  const std::string new_log = *clean.files.File(kLog);
  ASSERT_NE(OlderAndToday(), new_log);

  const struct {
    const char* name;
    Window window;
  } cases[] = {{"a read at the end of a file", Window::kReadAtEnd},
               {"just before the rename", Window::kBeforeRename},
               {"just after the rename, into the old file", Window::kAfterRename}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    platform::FakePlatform fake;
    fake.files.SetFile(kLog, OlderAndToday());
    platform::FakeLogWriter writer(fake.files, kLog, c.window, WriterLine);
    ASSERT_EQ(0, RunPrunelog(fake.platform, {kLog}));
    ASSERT_FALSE(writer.written().empty());
    const std::string now = fake.files.File(kLog).value_or("");
    const platform::AppendedLines appended = platform::AccountForAppends(now, writer.written());
    EXPECT_EQ(std::vector<std::string>{}, appended.lost);
    EXPECT_EQ(std::vector<std::string>{}, appended.doubled);
    EXPECT_EQ(new_log, appended.rest);
    EXPECT_EQ(0u, now.find(new_log));
    EXPECT_FALSE(fake.files.File("C:\\MAIL\\LOG.$$$"));
  }
}

// The mail program is half way through a line when the fold meets the end
// of the log; the rest of the line comes before the rename. The line is in
// the new log once and whole, not cut in two at the point the fold met.
TEST(FoldAppends, ALineHalfWrittenWhenTheFoldMeetsTheEndStaysWhole) {
  platform::FakePlatform clean;
  clean.files.SetFile(kLog, OlderAndToday());
  ASSERT_EQ(0, RunPrunelog(clean.platform, {kLog}));
  const std::string new_log = *clean.files.File(kLog);

  const std::string line = WriterLine(1);
  platform::FakePlatform fake;
  fake.files.SetFile(kLog, OlderAndToday() + line.substr(0, 12));
  platform::AppendJustBeforeReplace(fake.files, kLog, line.substr(12) + "\r\n");
  ASSERT_EQ(0, RunPrunelog(fake.platform, {kLog}));
  fake.files.on_moment = nullptr;
  EXPECT_EQ(new_log + line + "\r\n", fake.files.File(kLog));
}

// A mail session that never lets go of the log: held from before the run,
// the fold stops before the rename with the log whole and no LOG.$$$, and
// the entry says so; held from the moment before the rename, on the old
// file, it stops after the rename, names the byte from which the session's
// lines reached only the old file, and the entry says the log was
// rewritten.
TEST(FoldAppends, ASessionThatNeverLetsGoOfTheLogEndsTheRunAsAnOrderlyStop) {
  platform::FakePlatform clean;
  clean.files.SetFile(kLog, OlderAndToday());
  ASSERT_EQ(0, RunPrunelog(clean.platform, {kLog}));
  const std::string folded = *clean.files.File(kLog);
  const std::string old_log = OlderAndToday();
  const struct {
    const char* name;
    bool from_the_rename;
    std::string log;
    std::string entry;
  } cases[] = {
      {"held before the rename", false, old_log,
       "Another program still holds the log C:\\MAIL\\FENPOST.LOG: 12-21-95 - 10:15p\r\n"
       "Command Line: PRUNELOG C:\\MAIL\\FENPOST.LOG\r\n"
       "C:\\MAIL\\FENPOST.LOG was not altered in any way\r\n"},
      {"held on the old file", true, folded,
       "Lines from byte " + std::to_string(old_log.size()) +
           " reached only the old log C:\\MAIL\\FENPOST.LOG: 12-21-95 - 10:15p\r\n"
           "Command Line: PRUNELOG C:\\MAIL\\FENPOST.LOG\r\n"
           "C:\\MAIL\\FENPOST.LOG was rewritten\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    platform::FakePlatform fake;
    fake.files.SetFile(kLog, old_log);
    std::unique_ptr<platform::OutputFile> session;
    if (!c.from_the_rename) session = fake.files.OpenForAppending(kLog).file;
    fake.files.on_moment = [&](platform::FakeFileSystem::Moment moment, const std::string&) {
      if (moment == platform::FakeFileSystem::Moment::kBeforeReplace && c.from_the_rename) {
        session = fake.files.OpenForAppending(kLog).file;
      }
    };
    EXPECT_EQ(1, RunPrunelog(fake.platform, {kLog}));
    fake.files.on_moment = nullptr;
    EXPECT_EQ(c.log, fake.files.File(kLog));
    EXPECT_FALSE(fake.files.File("C:\\MAIL\\LOG.$$$"));
    const std::string entries = fake.files.File("C:\\WORK\\PRUNELOG.ERR").value_or("");
    EXPECT_NE(std::string::npos, entries.find("\r\n" + c.entry)) << entries;
  }
}

}  // namespace
}  // namespace prunelog
