#include "common/log_locks.h"

#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "common/run_end.h"
#include "common/stop_message.h"
#include "platform/fake_platform.h"

namespace common {
namespace {

struct LogLocksTest : ::testing::Test {
  LogLocksTest() { fake.screen.MoveCursor(1, 3); }
  LogLocking Take(const std::vector<std::string>& paths) {
    return TakeLogLocks(fake.platform, screen, paths);
  }
  // A lock of `log_path`'s directory that the test keeps: another run's.
  std::unique_ptr<platform::DirectoryLock> HoldElsewhere(const std::string& log_path) {
    auto opened = fake.log_locks.LockFor(log_path);
    EXPECT_EQ(platform::LockTry::kTaken, opened.file->TryLock());
    fake.log_locks.taken.clear();
    return std::move(opened.file);
  }
  int Waited() const {
    return std::accumulate(fake.log_locks.waits.begin(), fake.log_locks.waits.end(), 0);
  }

  platform::FakePlatform fake;
  Screen screen{fake.screen, fake.user_break};
};

TEST_F(LogLocksTest, EachDirectoryOnceInTheOrderOfItsIdentity) {
  // The identities are handed out in the order the directories are first
  // seen, so C:\B\ sorts before C:\A\ from here on.
  fake.log_locks.LockFor("C:\\B\\X.LOG");
  fake.log_locks.LockFor("C:\\A\\X.LOG");
  const struct {
    std::vector<std::string> logs;
    std::vector<std::string> taken;
  } cases[] = {
      {{"C:\\MAIL\\FEN.LOG", "C:\\MAIL\\FEN.LOG"}, {"C:\\MAIL\\"}},
      {{"C:\\MAIL\\OUT.LOG", "c:/mail/in.log"}, {"C:\\MAIL\\"}},
      {{"C:\\MAIL\\OUT.LOG", "\\MAIL\\..\\MAIL\\IN.LOG"}, {"C:\\MAIL\\"}},
      {{"FEN.LOG", "C:\\WORK\\IN.LOG"}, {"C:\\WORK\\"}},
      // Two runs with the logs the other way round take them in one order,
      // so neither can hold one while it waits for the other's.
      {{"C:\\A\\OUT.LOG", "C:\\B\\IN.LOG"}, {"C:\\B\\", "C:\\A\\"}},
      {{"C:\\B\\OUT.LOG", "C:\\A\\IN.LOG"}, {"C:\\B\\", "C:\\A\\"}},
  };
  for (const auto& c : cases) {
    fake.log_locks.taken.clear();
    const LogLocking locking = Take(c.logs);
    EXPECT_EQ(c.taken, fake.log_locks.taken) << c.logs[0] << " " << c.logs[1];
    EXPECT_EQ(c.taken.size(), locking.held.size()) << c.logs[0];
    EXPECT_EQ("", locking.held_elsewhere) << c.logs[0];
  }
  EXPECT_TRUE(fake.log_locks.waits.empty());
  EXPECT_EQ("", fake.screen.RowText(3));  // no wait, nothing shown
}

TEST_F(LogLocksTest, WaitsWhileAnotherRunHoldsTheLockThenTakesIt) {
  std::unique_ptr<platform::DirectoryLock> other = HoldElsewhere("C:\\MAIL\\FEN.LOG");
  fake.log_locks.on_wait = [&] {
    if (fake.log_locks.waits.size() == 3) other.reset();
  };
  const LogLocking locking = Take({"c:\\mail\\fen.log"});
  EXPECT_EQ(std::vector<std::string>{"C:\\MAIL\\"}, fake.log_locks.taken);
  EXPECT_EQ(1u, locking.held.size());
  EXPECT_EQ((std::vector<int>{100, 100, 100}), fake.log_locks.waits);
  // Said once, on a row of its own: the run's screen goes on below it. The
  // path is upper case there, as the screen shows every path.
  EXPECT_EQ("  Waiting! Another run holds C:\\MAIL\\FEN.LOG", fake.screen.RowText(3));
  EXPECT_EQ(0x80 | 14, fake.screen.At(3, 3).attribute);
  EXPECT_EQ(14, fake.screen.At(14, 3).attribute);
  EXPECT_EQ(4, fake.screen.CursorRow());
  EXPECT_EQ(1, fake.screen.CursorColumn());
}

TEST_F(LogLocksTest, GivesUpAfterAMinuteInAll) {
  // The first directory is free after 30 s; the second never: the minute
  // is shared, not one per directory.
  std::unique_ptr<platform::DirectoryLock> first = HoldElsewhere("C:\\A\\X.LOG");
  std::unique_ptr<platform::DirectoryLock> second = HoldElsewhere("C:\\B\\X.LOG");
  fake.log_locks.on_wait = [&] {
    if (fake.log_locks.waits.size() == 300) first.reset();
  };
  const LogLocking locking = Take({"C:\\B\\IN.LOG", "C:\\A\\OUT.LOG"});
  EXPECT_EQ(60'000, Waited());
  EXPECT_EQ("C:\\B\\IN.LOG", locking.held_elsewhere);
  EXPECT_EQ(std::vector<std::string>{"C:\\A\\"}, fake.log_locks.taken);
  EXPECT_EQ(1u, locking.held.size());
  EXPECT_EQ("  Waiting! Another run holds C:\\A\\OUT.LOG", fake.screen.RowText(3));
  EXPECT_EQ("", fake.screen.RowText(4));  // shown once
}

TEST_F(LogLocksTest, ADirectoryWithoutLocksIsRunOnWithoutOne) {
  fake.log_locks.unavailable.insert("C:\\NFS\\");
  const LogLocking locking = Take({"C:\\NFS\\FEN.LOG", "C:\\MAIL\\IN.LOG"});
  EXPECT_EQ(std::vector<std::string>{"C:\\MAIL\\"}, fake.log_locks.taken);
  EXPECT_EQ(1u, locking.held.size());
  EXPECT_EQ("", locking.held_elsewhere);
  EXPECT_TRUE(fake.log_locks.waits.empty());
}

TEST_F(LogLocksTest, ABreakEndsTheWait) {
  std::unique_ptr<platform::DirectoryLock> other = HoldElsewhere("C:\\MAIL\\FEN.LOG");
  fake.log_locks.on_wait = [&] { fake.user_break.requested = 1; };
  EXPECT_THROW(Take({"C:\\MAIL\\FEN.LOG"}), UserBreak);
  EXPECT_EQ(1u, fake.log_locks.waits.size());
}

// The screen and the error file get the message cut to its width, the
// path upper-cased; standard error the whole message with the host path.
TEST(LogHeldMessage, CutForTheScreenWholeForStandardError) {
  platform::FakeFileSystem files;
  const std::string long_path = "c:\\" + std::string(100, 'x');
  const StopMessage message = MakeStopMessage(files, kLogHeldMessage, long_path);
  EXPECT_EQ(("Another run still holds the log C:\\" + std::string(100, 'X')).substr(0, 79),
            message.text);
  EXPECT_EQ("Another run still holds the log " + files.ShownPath(long_path), message.diagnostic);
}

}  // namespace
}  // namespace common
