#include "common/log_replacement.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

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
  ASSERT_EQ(0, file.Write(bytes.data(), bytes.size()).code());
}

void AppendByName(platform::FakeFileSystem& files, const std::string& bytes) {
  std::unique_ptr<platform::OutputFile> file = files.OpenForAppending(kLog).file;
  Append(*file, bytes);
  file->Close();
}

using Moment = platform::FakeFileSystem::Moment;
constexpr int kStatusRow = 2;
constexpr int kColumn = 28;

// A run's platform and screen, replacing kLog by kNew.
struct Replacing {
  platform::FakePlatform fake;
  Screen screen{fake.platform.console, fake.platform.user_break};
  platform::FakeFileSystem& files = fake.files;

  LogReplacement Replace(DosTextReader::ReadToEnd old_log) {
    return ReplaceLogCarryingAppends(fake.platform, {screen, kStatusRow, kColumn, "talmark"}, kNew,
                                     kLog, std::move(old_log));
  }
  std::string StatusText() const {
    return (fake.screen.RowText(kStatusRow) + std::string(80, ' '))
        .substr(kColumn - 1, 80 - kColumn);
  }
};

// The old log is read to its end; `before` reaches it after that read and
// before the replacement, `old_after` reaches the old file (through a
// writer that opened it in the last moment before the rename) and
// `by_name_after` the log by its name, both just after the rename.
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
    Replacing run;
    DosTextReader::ReadToEnd old_log = ReadToTheEnd(run.files, c.old_log);
    run.files.SetFile(kNew, "new\r\n");

    AppendByName(run.files, c.before);
    std::unique_ptr<platform::OutputFile> holder;
    run.files.on_moment = [&](Moment moment, const std::string&) {
      if (moment == Moment::kBeforeReplace) holder = run.files.OpenForAppending(kLog).file;
      if (moment != Moment::kAfterReplace) return;
      Append(*holder, c.old_after);
      holder->Close();
      AppendByName(run.files, c.by_name_after);
    };
    const LogReplacement replaced = run.Replace(std::move(old_log));
    EXPECT_EQ(LogReplaced::kReplaced, replaced.outcome);
    EXPECT_EQ(c.lines, replaced.lines_carried);
    EXPECT_EQ("new\r\n" + c.expected_tail, run.files.File(kLog));
    EXPECT_FALSE(run.files.File(kNew));
  }
}

// A mail program that holds the log open for its session: the rename waits
// until it closes the log, under the lease (so no writer can come between),
// and its lines are in the new log. A short wait is not shown; a longer one
// is, on the status row while it lasts and on standard error. One that never lets go
// leaves the log as it was, with every line it wrote, after the bound.
TEST(ReplaceLogCarryingAppends, TheRenameWaitsUntilNoWriterHoldsTheLog) {
  const struct {
    const char* name;
    int closes_after;  // reads that find the end, 0 = never
    LogReplaced outcome;
    bool shown;
  } cases[] = {
      {"closes at once", 3, LogReplaced::kReplaced, false},
      {"closes after the wait is shown", kWaitShownAfterPolls + 50, LogReplaced::kReplaced, true},
      {"never lets go", 0, LogReplaced::kNotReplaced, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Replacing run;
    DosTextReader::ReadToEnd old_log = ReadToTheEnd(run.files, "a\r\n");
    run.files.SetFile(kNew, "new\r\n");
    std::unique_ptr<platform::OutputFile> holder = run.files.OpenForAppending(kLog).file;
    std::string written, during;
    int reads = 0;
    bool leased_at_rename = false, blinking = false;
    run.files.on_moment = [&](Moment moment, const std::string&) {
      if (moment == Moment::kBeforeReplace) leased_at_rename = run.files.Leased(kLog);
      if (moment != Moment::kReadAtEnd || !holder) return;
      ++reads;
      if (reads % 10 == 1) {
        written += "held " + std::to_string(reads) + "\r\n";
        Append(*holder, "held " + std::to_string(reads) + "\r\n");
      }
      if (reads == c.closes_after) holder.reset();
      if (reads == kWaitShownAfterPolls + 10) {
        during = run.StatusText();
        blinking = run.fake.screen.At(kColumn, kStatusRow).attribute == 142;
      }
    };
    const LogReplacement replaced = run.Replace(std::move(old_log));
    run.files.on_moment = nullptr;
    EXPECT_EQ(c.outcome, replaced.outcome);
    if (c.outcome == LogReplaced::kReplaced) {
      EXPECT_TRUE(leased_at_rename);
      EXPECT_EQ("new\r\n" + written, run.files.File(kLog));
      EXPECT_FALSE(run.files.File(kNew));
    } else {
      EXPECT_EQ(static_cast<std::size_t>(kWriterWaitPolls), run.fake.environment.sleeps.size());
      EXPECT_EQ("a\r\n" + written, run.files.File(kLog));
      EXPECT_TRUE(run.files.File(kNew));
      EXPECT_FALSE(run.files.Leased(kLog));
    }
    const std::vector<std::string> waiting = {
        "talmark: waiting up to 60 s for another program to close C:\\MAIL\\FENPOST.LOG, which "
        "it holds open for writing"};
    EXPECT_EQ(c.shown ? waiting : std::vector<std::string>{}, run.fake.diagnostics.lines);
    // Shown while the wait lasts, and gone once it is over.
    const std::string blank(80 - kColumn, ' ');
    if (c.shown) {
      std::string row = "Waiting! Another program holds C:\\MAIL\\FENPOST.LOG";
      row.resize(80 - kColumn, ' ');
      EXPECT_EQ(row, during);
      EXPECT_TRUE(blinking);
    }
    EXPECT_EQ(blank, run.StatusText());
  }
}

// A writer that opens the log at the exact moment the lease is granted
// breaks it: the log is not renamed then (the writer would go on writing to
// the old file); the run lets the writer in, carries its lines over and
// waits for it again, and renames once it has closed, or not at all. A
// writer that breaks it again and again opens the log for each line: the
// rename goes on at its kBreaksOfAWriterPerLine-th break (what it writes
// then reaches the old file, and is carried over after the rename).
TEST(ReplaceLogCarryingAppends, AWriterThatOpensBetweenTheCheckAndTheRenameIsWaitedFor) {
  enum class Writer { kHoldsThenCloses, kHoldsForEver, kOpensForEachLine };
  const struct {
    const char* name;
    Writer writer;
    LogReplaced outcome;
    const char* log;
    int leases;
  } cases[] = {
      {"holds, then closes", Writer::kHoldsThenCloses, LogReplaced::kReplaced,
       "new\r\nline 1\r\nlast\r\n", 2},
      {"holds for ever", Writer::kHoldsForEver, LogReplaced::kNotReplaced, "a\r\nline 1\r\n", 1},
      {"opens for each line", Writer::kOpensForEachLine, LogReplaced::kReplaced,
       "new\r\nline 1\r\nline 2\r\nline 3\r\n", kBreaksOfAWriterPerLine},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Replacing run;
    DosTextReader::ReadToEnd old_log = ReadToTheEnd(run.files, "a\r\n");
    run.files.SetFile(kNew, "new\r\n");
    std::unique_ptr<platform::OutputFile> writer;
    int leases = 0, reads_after = 0;
    bool leased_at_rename = false;
    run.files.on_moment = [&](Moment moment, const std::string&) {
      if (moment == Moment::kLeaseTaken) {
        ++leases;
        if (c.writer == Writer::kOpensForEachLine) {
          AppendByName(run.files, "line " + std::to_string(leases) + "\r\n");
        } else if (leases == 1) {
          writer = run.files.OpenForAppending(kLog).file;
          Append(*writer, "line 1\r\n");
        }
      } else if (moment == Moment::kReadAtEnd && writer && ++reads_after == 20 &&
                 c.writer == Writer::kHoldsThenCloses) {
        Append(*writer, "last\r\n");
        writer.reset();
      } else if (moment == Moment::kBeforeReplace) {
        leased_at_rename = writer == nullptr && run.files.Leased(kLog);
      }
    };
    const LogReplacement replaced = run.Replace(std::move(old_log));
    run.files.on_moment = nullptr;
    EXPECT_EQ(c.outcome, replaced.outcome);
    EXPECT_EQ(c.log, run.files.File(kLog));
    EXPECT_EQ(c.leases, leases);
    EXPECT_EQ(c.outcome == LogReplaced::kReplaced, leased_at_rename);
    EXPECT_FALSE(run.files.Leased(kLog));
  }
}

// A writer that opened the old log in the last moment before the rename
// (after the lease was checked) and never lets go: it is followed to the
// bound, and then the outcome says from which byte of the old file its
// lines reached only that file; every byte before it is in the new log.
TEST(ReplaceLogCarryingAppends, AWriterThatStaysOnTheOldFileIsFollowedToTheBound) {
  Replacing run;
  const std::string old_content = "a\r\n";
  DosTextReader::ReadToEnd old_log = ReadToTheEnd(run.files, old_content);
  run.files.SetFile(kNew, "new\r\n");
  run.files.Link("C:\\MAIL\\OLD.LOG", kLog);  // the old file, for the test to see
  std::unique_ptr<platform::OutputFile> holder;
  bool renamed = false;
  int written = 0;
  run.files.on_moment = [&](Moment moment, const std::string&) {
    if (moment == Moment::kBeforeReplace) holder = run.files.OpenForAppending(kLog).file;
    if (moment == Moment::kAfterReplace) renamed = true;
    if (moment == Moment::kReadAtEnd && renamed) {
      Append(*holder, "line " + std::to_string(++written) + "\r\n");
    }
  };
  const LogReplacement replaced = run.Replace(std::move(old_log));
  run.files.on_moment = nullptr;
  EXPECT_EQ(LogReplaced::kWriterStayed, replaced.outcome);
  EXPECT_EQ(static_cast<std::size_t>(kWriterWaitPolls - 1), run.fake.environment.sleeps.size());
  const std::string old_file = *run.files.File("C:\\MAIL\\OLD.LOG");
  ASSERT_LT(old_content.size(), static_cast<std::size_t>(replaced.stayed_from));
  ASSERT_GT(old_file.size(), static_cast<std::size_t>(replaced.stayed_from));
  const auto from = static_cast<std::size_t>(replaced.stayed_from);
  EXPECT_EQ("new\r\n" + old_file.substr(old_content.size(), from - old_content.size()),
            run.files.File(kLog));
  EXPECT_EQ("line " + std::to_string(written) + "\r\n", old_file.substr(from));
  EXPECT_EQ(written - 1, replaced.lines_carried);
}

// A writer that holds the old file and stalls for longer than the quiet
// time before its last line: known to hold the file, it is waited for; where
// the host cannot tell who holds the file, the silence ends the wait (and
// nothing is waited for before the rename).
TEST(ReplaceLogCarryingAppends, AStalledWriterIsWaitedForWhileItIsKnownToHoldTheFile) {
  for (const bool writers_unknown : {false, true}) {
    SCOPED_TRACE(writers_unknown ? "writers unknown" : "writers known");
    Replacing run;
    run.files.writers_unknown = writers_unknown;
    DosTextReader::ReadToEnd old_log = ReadToTheEnd(run.files, "a\r\n");
    run.files.SetFile(kNew, "new\r\n");
    std::unique_ptr<platform::OutputFile> holder;
    bool renamed = false;
    int polls_after = 0;
    run.files.on_moment = [&](Moment moment, const std::string&) {
      if (moment == Moment::kBeforeReplace) holder = run.files.OpenForAppending(kLog).file;
      if (moment == Moment::kAfterReplace) renamed = true;
      if (moment != Moment::kReadAtEnd || !renamed) return;
      ++polls_after;
      if (polls_after == 2 * kQuietPolls) Append(*holder, "after the stall\r\n");
      if (polls_after == 2 * kQuietPolls + 5) holder->Close();
    };
    EXPECT_EQ(LogReplaced::kReplaced, run.Replace(std::move(old_log)).outcome);
    run.files.on_moment = nullptr;
    EXPECT_EQ(writers_unknown ? "new\r\n" : "new\r\nafter the stall\r\n", run.files.File(kLog));
  }
}

// Where the host cannot tell, a writer that never stops is followed for
// kMaxPolls polls after the rename, and the replacement counts as done.
TEST(ReplaceLogCarryingAppends, WhereNobodyCanTellAWriterIsFollowedForThreeSeconds) {
  Replacing run;
  run.files.writers_unknown = true;
  DosTextReader::ReadToEnd old_log = ReadToTheEnd(run.files, "a\r\n");
  run.files.SetFile(kNew, "");
  std::unique_ptr<platform::OutputFile> holder = run.files.OpenForAppending(kLog).file;
  int written = 0;
  run.files.on_moment = [&](Moment moment, const std::string&) {
    if (moment == Moment::kReadAtEnd) Append(*holder, "line " + std::to_string(++written) + "\r\n");
  };
  const LogReplacement replaced = run.Replace(std::move(old_log));
  run.files.on_moment = nullptr;
  EXPECT_EQ(LogReplaced::kReplaced, replaced.outcome);
  EXPECT_EQ(static_cast<std::size_t>(kMaxPolls - 1), run.fake.environment.sleeps.size());
  // The last line came with the last read, after the copy had stopped.
  EXPECT_EQ(written - 1, replaced.lines_carried);
  std::string expected;
  for (int n = 1; n < written; ++n) expected += "line " + std::to_string(n) + "\r\n";
  EXPECT_EQ(expected, run.files.File(kLog));
}

TEST(ReplacementStop, NamesTheLogAndTheCause) {
  const struct {
    LogReplacement replacement;
    const char* message;
    const char* diagnostic;
  } cases[] = {
      {{LogReplaced::kNotReplaced, 0, 0},
       "Another program still holds the log C:\\MAIL\\FENPOST.LOG",
       "Another program still holds the log C:\\MAIL\\FENPOST.LOG open for writing after 60 s; it "
       "is left as it was, the next run tries again"},
      {{LogReplaced::kWriterStayed, 7, 1234567},
       "Lines from byte 1234567 reached only the old log C:\\MAIL\\FENPOST.LOG",
       "Lines from byte 1234567 reached only the old log C:\\MAIL\\FENPOST.LOG: another program "
       "still held the replaced file open for writing 60 s after the rename"},
  };
  for (const auto& c : cases) {
    platform::FakeFileSystem files;
    const StopMessage message = ReplacementStop(files, c.replacement, kLog);
    EXPECT_EQ(c.message, message.text);
    EXPECT_EQ(c.diagnostic, message.diagnostic);
  }
}

}  // namespace
}  // namespace common
