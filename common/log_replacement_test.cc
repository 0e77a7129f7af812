#include "common/log_replacement.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/fake_platform.h"

namespace common {
namespace {

constexpr const char* kLog = "C:\\MAIL\\FENPOST.LOG";
constexpr const char* kNew = "C:\\MAIL\\LOG.$$$";

// The log `content`, read to its end as a run reads it, and handed over.
DosTextReader::ReadToEnd ReadToTheEnd(platform::FakeFileSystem& files, const std::string& content) {
  files.SetFile(kLog, content);
  std::unique_ptr<DosTextReader> reader = OpenTextOrThrow(files, kLog, nullptr);
  std::string line;
  while (reader->ReadLine(line)) {
  }
  return reader->Release();
}

void Append(platform::OutputFile& file, const std::string& bytes) {
  ASSERT_EQ(0, file.Write(bytes.data(), bytes.size()));
}

// The old log is read to its end; `before` reaches it after that read and
// before the replacement, `old_after` reaches the old file (through a
// writer that had it open) and `by_name_after` the log by its name, both
// just after the rename.
TEST(ReplaceLogCarryingAppends, CarriesWholeLinesOnceAndPassesOverTextBehindAByte26) {
  const struct {
    const char* name;
    std::string old_log, before, old_after, by_name_after;
    std::string expected_tail;  // what follows the new content
    std::int64_t lines;
  } cases[] = {
      {"nothing appended", "a\r\nb\r\n", "", "", "", "", 0},
      {"lines before the rename", "a\r\n", "b\r\nc\r\n", "", "", "b\r\nc\r\n", 2},
      {"CR, LF and CR LF ends", "a\r\n", "b\rc\nd\r\n", "", "", "b\rc\nd\r\n", 3},
      {"a line finished after the rename waits for its end", "a\r\n", "b\r\nhalf a ", "line\r\n",
       "by name\r\n", "b\r\nby name\r\nhalf a line\r\n", 2},
      {"a CR whose LF comes after the rename", "a\r\n", "b\r", "\nc\r\n", "by name\r\n",
       "by name\r\nb\r\nc\r\n", 2},
      {"a line never finished is ended", "a\r\n", "", "unfinished", "", "unfinished\r\n", 1},
      {"text behind a byte 26 is passed over, appends after it are carried",
       "a\r\n\x1a"
       "behind\r\n",
       "", "after\r\n", "", "after\r\n", 1},
      {"more text behind a byte 26 than the reader takes in at once",
       "a\r\n\x1a" + std::string(200'000, 'j') + "\r\n", "", "after\r\n", "", "after\r\n", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    platform::FakeFileSystem files;
    platform::FakeEnvironment environment;
    DosTextReader::ReadToEnd old_log = ReadToTheEnd(files, c.old_log);
    files.SetFile(kNew, "new\r\n");

    std::unique_ptr<platform::OutputFile> holder = files.OpenForAppending(kLog).file;
    Append(*holder, c.before);
    files.on_moment = [&](platform::FakeFileSystem::Moment moment, const std::string&) {
      if (moment != platform::FakeFileSystem::Moment::kAfterReplace) return;
      Append(*holder, c.old_after);
      holder->Close();
      auto by_name = files.OpenForAppending(kLog);
      Append(*by_name.file, c.by_name_after);
      by_name.file->Close();
    };
    EXPECT_EQ(c.lines,
              ReplaceLogCarryingAppends(files, environment, kNew, kLog, std::move(old_log)));
    EXPECT_EQ("new\r\n" + c.expected_tail, files.File(kLog));
    EXPECT_FALSE(files.File(kNew));
  }
}

// A writer that never stops: the rounds before the rename and the polls
// after it are bounded, and what it wrote until the copy stopped is there.
TEST(ReplaceLogCarryingAppends, AWriterThatNeverStopsIsFollowedForABoundedTime) {
  platform::FakeFileSystem files;
  platform::FakeEnvironment environment;
  DosTextReader::ReadToEnd old_log = ReadToTheEnd(files, "a\r\n");
  files.SetFile(kNew, "");
  std::unique_ptr<platform::OutputFile> holder = files.OpenForAppending(kLog).file;
  int written = 0;
  files.on_moment = [&](platform::FakeFileSystem::Moment moment, const std::string&) {
    if (moment == platform::FakeFileSystem::Moment::kReadAtEnd) {
      Append(*holder, "line " + std::to_string(++written) + "\r\n");
    }
  };
  const std::int64_t carried =
      ReplaceLogCarryingAppends(files, environment, kNew, kLog, std::move(old_log));
  files.on_moment = nullptr;
  EXPECT_EQ(static_cast<std::size_t>(kMaxPolls - 1), environment.sleeps.size());
  // The last line came with the last read, after the copy had stopped.
  EXPECT_EQ(written - 1, carried);
  std::string expected;
  for (int n = 1; n < written; ++n) expected += "line " + std::to_string(n) + "\r\n";
  EXPECT_EQ(expected, files.File(kLog));
}

// A writer that holds the old file and stalls for longer than the quiet
// time before its last line: known to hold the file, it is waited for; where
// the host cannot tell who holds the file, the silence ends the wait.
TEST(ReplaceLogCarryingAppends, AStalledWriterIsWaitedForWhileItIsKnownToHoldTheFile) {
  for (const bool writers_unknown : {false, true}) {
    SCOPED_TRACE(writers_unknown ? "writers unknown" : "writers known");
    platform::FakeFileSystem files;
    platform::FakeEnvironment environment;
    files.writers_unknown = writers_unknown;
    DosTextReader::ReadToEnd old_log = ReadToTheEnd(files, "a\r\n");
    files.SetFile(kNew, "new\r\n");
    std::unique_ptr<platform::OutputFile> holder = files.OpenForAppending(kLog).file;
    bool renamed = false;
    int polls_after = 0;
    files.on_moment = [&](platform::FakeFileSystem::Moment moment, const std::string&) {
      if (moment == platform::FakeFileSystem::Moment::kAfterReplace) renamed = true;
      if (moment != platform::FakeFileSystem::Moment::kReadAtEnd || !renamed) return;
      ++polls_after;
      if (polls_after == 2 * kQuietPolls) Append(*holder, "after the stall\r\n");
      if (polls_after == 2 * kQuietPolls + 5) holder->Close();
    };
    ReplaceLogCarryingAppends(files, environment, kNew, kLog, std::move(old_log));
    files.on_moment = nullptr;
    EXPECT_EQ(writers_unknown ? "new\r\n" : "new\r\nafter the stall\r\n", files.File(kLog));
  }
}

}  // namespace
}  // namespace common
