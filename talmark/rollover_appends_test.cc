// Lines the mail program appends while a rollover runs, at each moment
// where one could be lost: every one of them ends up in the new log exactly
// once, after the new month's lines as a run without them leaves it, and
// the archive holds last month whole.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/line_end_styles.h"
#include "common/log_format.h"
#include "common/test_log_lines.h"
#include "platform/fake_log_writer.h"
#include "platform/fake_platform.h"
#include "talmark/talmark.h"

namespace talmark {
namespace {

using Window = platform::FakeLogWriter::Window;

constexpr const char* kLog = "C:\\MAIL\\FENPOST.LOG";

using common::DosText;

std::vector<std::string> Transfer(const std::string& date) {
  using namespace common::testing::joining;
  return common::testing::ExportRun(date, "21:05", {common::testing::ExportRow(1, "General", 4)}) +
         common::testing::ImportRun(date, "21:10", {common::testing::ImportRow(1, "General", 38)});
}

// November's last day, then December up to today (12-21-95).
std::string MonthChangeLog() {
  std::vector<std::string> lines;
  for (const char* date : {"11-30-95", "12-01-95", "12-21-95"}) {
    for (const std::string& line : Transfer(date)) lines.push_back(line);
  }
  return DosText(lines);
}

std::string WriterLine(int number) {
  return "  12-21-95  22:14  Fen-Post writer line " + std::to_string(number);
}

void PrepareRun(platform::FakePlatform& fake) {
  fake.files.SetFile("C:\\TALMARK\\TALMARK.CFG",
                     "My BBS\r\nnot used\r\nIntelec\r\n" + std::string(kLog) +
                         "\r\nC:\\PCB\\BLT1.TXT\r\n" + kLog +
                         "\r\nC:\\PCB\\BLT2.TXT\r\nC:\\PCB\\BLT3.TXT\r\nPCB\r\nBRIGHT\r\n");
  fake.files.SetFile(kLog, MonthChangeLog());
}

TEST(RolloverAppends, EveryLineAppendedInAnyWindowIsInTheNewLogOnce) {
  platform::FakePlatform clean;
  PrepareRun(clean);
  ASSERT_EQ(0, RunTalmark(clean.platform, {"TALMARK.CFG"}));
  const std::string new_log = *clean.files.File(kLog);
  const std::string old_log = MonthChangeLog();
  ASSERT_EQ(old_log.substr(old_log.find("  12-01-95")), new_log);

  const struct {
    const char* name;
    Window window;
  } cases[] = {{"a read at the end of a file", Window::kReadAtEnd},
               {"each archiver run", Window::kArchiverRun},
               {"just before the rename", Window::kBeforeRename},
               {"just after the rename, into the old file", Window::kAfterRename}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    platform::FakePlatform fake;
    PrepareRun(fake);
    platform::FakeLogWriter writer(fake.files, kLog, c.window, WriterLine);
    ASSERT_EQ(0, RunTalmark(fake.platform, {"TALMARK.CFG"}));
    ASSERT_FALSE(writer.written().empty());
    // The appended lines belong to the new month: they follow its lines.
    const std::string now = fake.files.File(kLog).value_or("");
    const platform::AppendedLines appended = platform::AccountForAppends(now, writer.written());
    EXPECT_EQ(std::vector<std::string>{}, appended.lost);
    EXPECT_EQ(std::vector<std::string>{}, appended.doubled);
    EXPECT_EQ(new_log, appended.rest);
    EXPECT_EQ(0u, now.find(new_log));
    const auto archived = fake.archiver.runs.at(0);
    EXPECT_EQ(kLog, archived.file);
    EXPECT_EQ(0u, archived.content.value_or("").find(old_log));
    EXPECT_FALSE(fake.files.File("C:\\MAIL\\MAIL.$$$"));
  }
}

// The mail program is half way through a line when the copy meets the end
// of the log; the rest of the line comes before the rename. The line is in
// the new log once and whole, not cut in two at the point the copy met.
TEST(RolloverAppends, ALineHalfWrittenWhenTheCopyMeetsTheEndStaysWhole) {
  platform::FakePlatform clean;
  PrepareRun(clean);
  ASSERT_EQ(0, RunTalmark(clean.platform, {"TALMARK.CFG"}));
  const std::string new_log = *clean.files.File(kLog);

  const std::string line = WriterLine(1);
  platform::FakePlatform fake;
  PrepareRun(fake);
  fake.files.SetFile(kLog, MonthChangeLog() + line.substr(0, 20));
  platform::AppendJustBeforeReplace(fake.files, kLog, line.substr(20) + "\r\n");
  ASSERT_EQ(0, RunTalmark(fake.platform, {"TALMARK.CFG"}));
  fake.files.on_moment = nullptr;
  EXPECT_EQ(new_log + line + "\r\n", fake.files.File(kLog));
}

// A mail session that never lets go of the log: held from before the run,
// the month change stops before the rename with the log whole and no
// MAIL.$$$; held from the moment before the rename, on the old file, it
// stops after the rename and names the byte from which the session's lines
// reached only the old file. Both are orderly stops with their entry.
TEST(RolloverAppends, ASessionThatNeverLetsGoOfTheLogEndsTheRunAsAnOrderlyStop) {
  const std::string old_log = MonthChangeLog();
  const struct {
    const char* name;
    bool from_the_rename;
    std::string log;
    std::string entry;
  } cases[] = {
      {"held before the rename", false, old_log,
       "Another program still holds the log C:\\MAIL\\FENPOST.LOG"},
      {"held on the old file", true, old_log.substr(old_log.find("  12-01-95")),
       "Lines from byte " + std::to_string(old_log.size()) +
           " reached only the old log C:\\MAIL\\FENPOST.LOG"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    platform::FakePlatform fake;
    PrepareRun(fake);
    std::unique_ptr<platform::OutputFile> session;
    if (!c.from_the_rename) session = fake.files.OpenForAppending(kLog).file;
    // The log is the last file the month change replaces, after the
    // archive and the .TOT file.
    fake.files.on_moment = [&](platform::FakeFileSystem::Moment moment, const std::string& key) {
      if (moment == platform::FakeFileSystem::Moment::kBeforeReplace && c.from_the_rename &&
          key == platform::FakeFileSystem::Key(kLog)) {
        session = fake.files.OpenForAppending(kLog).file;
      }
    };
    EXPECT_EQ(1, RunTalmark(fake.platform, {"TALMARK.CFG"}));
    fake.files.on_moment = nullptr;
    EXPECT_EQ(c.log, fake.files.File(kLog));
    EXPECT_FALSE(fake.files.File("C:\\MAIL\\MAIL.$$$"));
    const std::string entries = fake.files.File("C:\\TALMARK\\TALMARK.ERR").value_or("");
    // The last entry, behind the one for the missing bulletins.
    const std::size_t last = entries.rfind("Error on:");
    ASSERT_NE(std::string::npos, last) << entries;
    const std::string entry = "Error on: 12-21-95 - 10:15p\r\nIntelec\r\n" + c.entry + "\r\n";
    EXPECT_EQ(entry, entries.substr(last, entry.size()));
  }
}

}  // namespace
}  // namespace talmark
