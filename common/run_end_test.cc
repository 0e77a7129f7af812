#include "common/run_end.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/fake_platform.h"

namespace common {
namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

TEST(AddChecked, SumsInRange) {
  EXPECT_EQ(5, AddChecked(2, 3));
  EXPECT_EQ(kMax, AddChecked(kMax - 1, 1));
  EXPECT_EQ(kMin, AddChecked(kMin + 1, -1));
  EXPECT_EQ(-1, AddChecked(kMax, kMin));
}

TEST(AddChecked, OverflowIsArithmeticError) {
  const struct {
    std::int32_t a, b;
  } cases[] = {{kMax, 1}, {1, kMax}, {kMin, -1}, {kMax, kMax}, {kMin, kMin}};
  for (const auto& c : cases) {
    try {
      AddChecked(c.a, c.b);
      ADD_FAILURE() << c.a << " + " << c.b << " did not overflow";
    } catch (const platform::RunTimeError& error) {
      EXPECT_EQ(platform::kArithmeticOverflow, error.code()) << c.a << " + " << c.b;
    }
  }
}

// Whatever ends the main sequence is turned into an exit code: also an
// exception that is not the project's own, which would otherwise skip the
// exit handler.
TEST(RunToEnd, EveryExceptionGivesACode) {
  const struct {
    const char* name;
    void (*main_sequence)();
    int code;
  } cases[] = {
      {"return", [] {}, kExitOk},
      {"orderly stop", [] { throw OrderlyStop{}; }, kExitOrderlyStop},
      {"user break", [] { throw UserBreak{}; }, kExitUserBreak},
      {"run-time error", [] { throw platform::RunTimeError(101); }, 101},
      {"out of memory", [] { throw std::bad_alloc(); }, platform::kOutOfMemory},
      {"range", [] { throw std::out_of_range("substr"); }, platform::kRangeCheckError},
      {"anything", [] { throw 7; }, platform::kRangeCheckError},
  };
  for (const auto& c : cases) {
    const RunEnd end = RunToEnd(c.main_sequence);
    EXPECT_EQ(c.code, end.exit_code) << c.name;
    EXPECT_FALSE(end.failure) << c.name;  // none of them is a file's
  }
}

// A file operation's failure comes out with the run's end, for the line
// on standard error.
TEST(RunToEnd, AFileFailureTravelsWithTheCode) {
  const platform::FileFailure full{"C:\\PCB\\BLT1", "No space left on device", 101};
  const RunEnd end = RunToEnd([&] { platform::ThrowIfFailed(platform::FileStatus(full)); });
  EXPECT_EQ(101, end.exit_code);
  ASSERT_TRUE(end.failure);
  EXPECT_EQ("C:\\PCB\\BLT1", end.failure->path);
  EXPECT_EQ("No space left on device", end.failure->reason);
}

struct EndFixture {
  EndFixture() {
    screen.DetectDisplay();
    screen.HideCursor();
    screen.SetColor(12);
    fake.screen.MoveCursor(5, 3);
  }
  // The exit code EndRun returns for `exit_code` (and the failure that
  // came with it) with these two steps.
  int End(int exit_code, std::function<void()> report, std::function<void()> close,
          std::optional<platform::FileFailure> failure = std::nullopt) {
    return EndRun(fake.platform, screen, 0x1E, {exit_code, std::move(failure)},
                  {.report_abnormal_end =
                       [&](int code, const std::string& problem) {
                         reported.push_back(std::to_string(code) + " " + problem);
                         report();
                       },
                   .close_working_files =
                       [&] {
                         ++closed;
                         close();
                       }});
  }
  void ExpectConsoleRestored(const char* name) const {
    EXPECT_EQ(0x1E, fake.screen.Attribute()) << name;
    EXPECT_TRUE(fake.screen.cursor_visible()) << name;
    EXPECT_EQ(1, fake.screen.CursorColumn()) << name;
    EXPECT_EQ(4, fake.screen.CursorRow()) << name;
    EXPECT_EQ(1, closed) << name;
  }
  platform::FakePlatform fake;
  Screen screen{fake.screen, fake.user_break};
  std::vector<std::string> reported;
  int closed = 0;
};

// A report that fails ends the program with the failure's code; a failure
// while closing changes nothing; the console comes back in every case.
TEST(EndRun, NoExceptionLeavesAndTheConsoleIsRestored) {
  const auto nothing = [] {};
  const struct {
    const char* name;
    int exit_code;
    std::function<void()> report, close;
    int code;
  } cases[] = {
      {"a normal end", 0, nothing, nothing, 0},
      {"an orderly stop", 1, nothing, nothing, 1},
      {"a run-time error", 101, nothing, nothing, 101},
      {"a report without memory", 101, [] { throw std::bad_alloc(); }, nothing,
       platform::kOutOfMemory},
      {"a report that fails", 255, [] { throw platform::RunTimeError(5); }, nothing, 5},
      {"a report that throws anything", 215, [] { throw std::length_error("x"); }, nothing,
       platform::kRangeCheckError},
      {"a close that fails", 101, nothing, [] { throw platform::RunTimeError(5); }, 101},
      {"a close that throws anything", 0, nothing, [] { throw 1; }, 0},
  };
  for (const auto& c : cases) {
    EndFixture f;
    f.fake.user_break.requested = true;  // not acted on any more
    EXPECT_EQ(c.code, f.End(c.exit_code, c.report, c.close)) << c.name;
    EXPECT_EQ(c.exit_code > 1 ? 1u : 0u, f.reported.size()) << c.name;
    f.ExpectConsoleRestored(c.name);
  }
}

// The problem is named from the failure that ended the run, whatever the
// report's own file operations meet.
TEST(EndRun, ProblemNamesTheFailedFile) {
  EndFixture f;
  f.fake.files.fail_open_read = {1, 5};
  platform::Opened<platform::InputFile> opened = f.fake.files.OpenForReading("C:\\MAIL\\OUT.LOG");
  EXPECT_EQ(nullptr, opened.file);
  ASSERT_TRUE(opened.status.failure());
  EXPECT_EQ(5, f.End(
                   5, [] {}, [] {}, *opened.status.failure()));
  EXPECT_EQ((std::vector<std::string>{"5 C:\\MAIL\\OUT.LOG: Permission denied (error 5)"}),
            f.reported);
}

TEST(RecordAbnormalEnd, StandardErrorAndTheEntry) {
  platform::FakePlatform fake;
  const Stamp stamp{"12-21-95", "Thursday", "10:15p"};
  RecordAbnormalEnd(fake.platform, "prog", "C:\\PROG.ERR", stamp, 255, "User Termination");
  EXPECT_EQ(std::vector<std::string>{"prog: User Termination"}, fake.diagnostics.lines);
  const std::string separator(63, '*');
  EXPECT_EQ(separator + "\r\nTermination Error: 12-21-95 - 10:15p\r\nUser Termination\r\n" +
                separator + "\r\n",
            fake.files.File("C:\\PROG.ERR"));

  // An error file that cannot be written: standard error says so too.
  fake.files.uncreatable.insert("C:\\RO\\PROG.ERR");
  RecordAbnormalEnd(fake.platform, "prog", "C:\\RO\\PROG.ERR", stamp, 101, "p");
  EXPECT_EQ((std::vector<std::string>{
                "prog: User Termination", "prog: p",
                "prog: cannot write the error file C:\\RO\\PROG.ERR: Permission denied"}),
            fake.diagnostics.lines);
}

}  // namespace
}  // namespace common
