#include "platform/host_log_lock.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/error_code.h"
#include "platform/test_directory.h"

namespace platform {
namespace {

std::unique_ptr<DirectoryLock> LockOf(HostLogLocks& locks, const std::string& log_path) {
  Opened<DirectoryLock> opened = locks.LockFor(log_path);
  EXPECT_EQ(0, opened.status.code()) << log_path;
  return std::move(opened.file);
}

// Every name that leads to the log's directory, by letter case or through a
// link, finds one lock; so does a log that is itself a link into it.
TEST(HostLogLocks, OneLockForEveryNameOfTheLogsDirectory) {
  TestDirectory dir;
  dir.WriteFile("mail/fen.log", "log");
  dir.WriteFile("other/in.log", "log");
  ASSERT_EQ(0, ::symlink("mail", (dir.path() + "/linked").c_str()));
  ASSERT_EQ(0, ::symlink("mail/fen.log", (dir.path() + "/alias.log").c_str()));
  HostLogLocks locks;

  std::unique_ptr<DirectoryLock> held = LockOf(locks, "MAIL\\FEN.LOG");
  ASSERT_EQ(LockTry::kTaken, held->TryLock());
  EXPECT_EQ(LockTry::kTaken, held->TryLock());  // taking it again changes nothing
  const std::string names[] = {"mail/fen.log", "Mail\\Fen.Log", "LINKED\\FEN.LOG", "alias.log",
                               dir.path() + "/mail/fen.log"};
  for (const std::string& name : names) {
    std::unique_ptr<DirectoryLock> second = LockOf(locks, name);
    EXPECT_EQ(held->identity(), second->identity()) << name;
    EXPECT_EQ(LockTry::kHeldElsewhere, second->TryLock()) << name;
  }
  std::unique_ptr<DirectoryLock> other = LockOf(locks, "OTHER\\IN.LOG");
  EXPECT_NE(held->identity(), other->identity());
  EXPECT_EQ(LockTry::kTaken, other->TryLock());

  // The log replaced by a rename keeps its directory, and so the lock.
  dir.WriteFile("mail/MAIL.$$$", "new log");
  ASSERT_EQ(0, std::rename((dir.path() + "/mail/MAIL.$$$").c_str(),
                           (dir.path() + "/mail/fen.log").c_str()));
  EXPECT_EQ(LockTry::kHeldElsewhere, LockOf(locks, "MAIL\\FEN.LOG")->TryLock());

  held.reset();  // given up with its object
  EXPECT_EQ(LockTry::kTaken, LockOf(locks, "LINKED\\FEN.LOG")->TryLock());
}

TEST(HostLogLocks, NoLockForALogThatCannotBeFound) {
  TestDirectory dir;
  dir.WriteFile("mail/fen.log", "log");
  HostLogLocks locks;
  ScopedVariable unmapped("DOS_DRIVE_Q", nullptr);
  const struct {
    std::string path;
    int error;
  } cases[] = {
      {"MAIL\\MISSING.LOG", kFileNotFound},
      {"NOWHERE\\FEN.LOG", kFileNotFound},
      {"Q:\\FEN.LOG", kPathNotFound},
      {std::string("MAIL\\FEN.LOG\0junk", 17), kPathNotFound},
  };
  for (const auto& c : cases) {
    const Opened<DirectoryLock> opened = locks.LockFor(c.path);
    EXPECT_EQ(c.error, opened.status.code()) << c.path;
    EXPECT_EQ(nullptr, opened.file) << c.path;
  }
}

}  // namespace
}  // namespace platform
