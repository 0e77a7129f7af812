/*
 * Checks the in-memory platform fakes against the promises other tests rely on: path keys, file
 * contents, the operation log and injected failures. Each test builds its own fake, acts through
 * the platform's calls and then looks at the recorded state, so no test depends on another. Within
 * a test the order of steps matters, because the log and the fault countdowns carry over from one
 * call to the next.
 */
#include "platform/fake_platform.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "platform/error_code.h"

namespace platform {
namespace {

// Reads until a count of 0, without looking at the status. The 3-byte buffer makes a longer
// content take several reads: "abcdefg" needs at least three, so the file's read position is
// exercised too.
std::string ReadAll(InputFile& file) {
  std::string content;
  char buffer[3];
  for (BytesRead got; (got = file.Read(buffer, sizeof buffer)).count > 0;)
    content.append(buffer, got.count);
  return content;
}

TEST(FakeFileSystem, KeyTable) {
  // Relative names start from C:\WORK\, so "..\X.CFG" climbs to C:\X.CFG. A doubled separator
  // collapses, while a trailing one stays and marks the key as a directory's.
  const struct {
    const char* path;
    const char* key;
  } cases[] = {
      {"x.log", "C:\\WORK\\X.LOG"}, {"c:/mail/x.log", "C:\\MAIL\\X.LOG"},
      {"..\\X.CFG", "C:\\X.CFG"},   {"\\BBS\\X", "C:\\BBS\\X"},
      {"D:NAME", "D:\\NAME"},       {"C:\\MAIL\\\\.\\X", "C:\\MAIL\\X"},
      {"C:\\MAIL\\", "C:\\MAIL\\"}, {"/", "C:\\"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.key, FakeFileSystem::Key(c.path)) << c.path;
}

TEST(FakeFileSystem, FilesAndLog) {
  FakeFileSystem files;
  files.SetFile("C:\\MAIL\\A.LOG", "abcdefg");
  auto in = files.OpenForReading("c:/mail/a.log");
  ASSERT_EQ(0, in.status.code());
  files.SetFile("C:\\MAIL\\A.LOG", "changed");
  EXPECT_EQ("abcdefg", ReadAll(*in.file));  // the content as it was at the open

  auto out = files.Create("new.txt");
  ASSERT_EQ(0, out.status.code());
  EXPECT_EQ(0, out.file->Write("12", 2).code());
  EXPECT_EQ("12", files.File("C:\\WORK\\NEW.TXT"));
  // Appending does not create a missing file, and the refused open leaves no entry in the log
  // checked at the end.
  EXPECT_EQ(kFileNotFound, files.OpenForAppending("none.txt").status.code());
  auto append = files.OpenForAppending("NEW.TXT");
  ASSERT_EQ(0, append.status.code());
  EXPECT_EQ(0, append.file->Write("3", 1).code());
  EXPECT_EQ("123", files.File("new.txt"));
  EXPECT_EQ(3, files.FileSize("new.txt"));
  EXPECT_EQ(-1, files.FileSize("none.txt"));

  EXPECT_EQ(0, files.Replace("new.txt", "C:\\MAIL\\A.LOG").code());
  EXPECT_EQ("123", files.File("C:\\MAIL\\A.LOG"));
  EXPECT_FALSE(files.File("new.txt"));
  // The directory was never made: it exists because A.LOG lies below it, so this has to come
  // before the Remove.
  EXPECT_TRUE(files.Exists("C:\\MAIL"));
  EXPECT_FALSE(files.IsRegularFile("C:\\MAIL"));
  EXPECT_EQ(0, files.Remove("C:\\MAIL\\A.LOG").code());
  EXPECT_EQ(kFileNotFound, files.Remove("C:\\MAIL\\A.LOG").code());
  EXPECT_TRUE(files.FileNames().empty());

  // The whole log is compared, so an extra entry fails too. SetFile, writes, size queries and the
  // two refused operations add nothing.
  const std::vector<std::string> expected = {
      "open C:\\MAIL\\A.LOG",     "create C:\\WORK\\NEW.TXT",
      "append C:\\WORK\\NEW.TXT", "replace C:\\WORK\\NEW.TXT C:\\MAIL\\A.LOG",
      "remove C:\\MAIL\\A.LOG",
  };
  EXPECT_EQ(expected, files.log);
}

// CreateFresh unlinks first: the name gets a new file, and whoever holds
// the old one (an open file, a second name) keeps it whole. Create empties
// the one file all of them share.
TEST(FakeFileSystem, CreateFreshUnlinksCreateEmpties) {
  const struct {
    const char* name;
    // A member pointer lets both ways of creating run through identical steps.
    Opened<OutputFile> (FakeFileSystem::*create)(std::string_view);
    const char* old_seen;  // what the holders of the old file see afterwards
    bool same_identity;
  } cases[] = {
      {"create fresh", &FakeFileSystem::CreateFresh, "old", false},
      {"create", &FakeFileSystem::Create, "new", true},
  };
  for (const auto& c : cases) {
    FakeFileSystem files;
    files.SetFile("C:\\MAIL\\LOG.$$$", "old");
    files.Link("C:\\MAIL\\LINK", "C:\\MAIL\\LOG.$$$");
    const std::optional<FileIdentity> before = files.Identity("C:\\MAIL\\LOG.$$$", false);
    // Both handles must be opened before the create call, so that they hold the old object. The
    // reader has read nothing yet and later starts at the first byte.
    auto reader = files.OpenForReading("C:\\MAIL\\LOG.$$$");
    auto writer = files.OpenForAppending("C:\\MAIL\\LOG.$$$");
    ASSERT_EQ(0, reader.status.code());
    ASSERT_EQ(0, writer.status.code());

    auto made = (files.*c.create)("C:\\MAIL\\LOG.$$$");
    ASSERT_EQ(0, made.status.code()) << c.name;
    EXPECT_EQ(0, made.file->Write("new", 3).code());
    EXPECT_EQ("new", files.File("C:\\MAIL\\LOG.$$$")) << c.name;
    EXPECT_EQ(c.old_seen, files.File("C:\\MAIL\\LINK")) << c.name;
    EXPECT_EQ(c.old_seen, ReadAll(*reader.file)) << c.name;
    EXPECT_EQ(c.same_identity, before == files.Identity("C:\\MAIL\\LOG.$$$", false)) << c.name;
    // A write through the old handle reaches the old file only.
    EXPECT_EQ(0, writer.file->Write("+", 1).code());
    EXPECT_EQ(c.same_identity ? "new+" : "new", files.File("C:\\MAIL\\LOG.$$$")) << c.name;
  }
}

TEST(FakeFileSystem, FaultCountdownsFailOnce) {
  FakeFileSystem files;
  // The countdown of 2 lets "x" through, fails "y" and is then spent, so "z" succeeds and the file
  // holds "xz".
  files.fail_write = {2, 101};
  files.fail_create = {1, 5};
  EXPECT_EQ(5, files.Create("a").status.code());
  auto out = files.Create("a");
  ASSERT_EQ(0, out.status.code());
  EXPECT_EQ(0, out.file->Write("x", 1).code());
  EXPECT_EQ(101, out.file->Write("y", 1).code());
  EXPECT_EQ(0, out.file->Write("z", 1).code());
  EXPECT_EQ("xz", files.File("a"));  // the failed write wrote nothing

  files.fail_read = {1, 100};
  auto in = files.OpenForReading("a");
  ASSERT_EQ(0, in.status.code());
  char buffer[8];
  EXPECT_EQ(100, in.file->Read(buffer, sizeof buffer).status.code());
  // The failed read did not move the position, so both bytes are still there.
  EXPECT_EQ(2u, in.file->Read(buffer, sizeof buffer).count);

  // Names here are matched as keys, so a plain "a" would not match C:\WORK\A. Unlike a countdown,
  // the entry stays in force.
  files.unreadable.insert(FakeFileSystem::Key("a"));
  EXPECT_EQ(kAccessDenied, files.OpenForReading("a").status.code());
  files.fail_replace = {1, 5};
  EXPECT_EQ(5, files.Replace("a", "b").code());
  EXPECT_EQ("xz", files.File("a"));
  // Each kind of operation has its own countdown, so the failing Sync does not use up the failure
  // set for Close.
  files.fail_sync = {1, 101};
  files.fail_close = {1, 101};
  EXPECT_EQ(101, out.file->Sync().code());
  EXPECT_EQ(101, out.file->Close().code());
}

TEST(FakeFileSystem, RecordsEveryStartOfAWriteBack) {
  FakeFileSystem files;
  auto out = files.Create("c:/mail/new.log");
  ASSERT_EQ(0, out.status.code());
  EXPECT_EQ(0, out.file->StartWriteBack().code());
  EXPECT_EQ(0, out.file->Write("abc", 3).code());
  EXPECT_EQ(0, out.file->StartWriteBack().code());
  const std::vector<FakeFileSystem::WriteBack> expected = {{"C:\\MAIL\\NEW.LOG", 0},
                                                           {"C:\\MAIL\\NEW.LOG", 3}};
  EXPECT_EQ(expected, files.write_backs);
  EXPECT_EQ("abc", files.File("c:/mail/new.log"));
  // Write-backs go to their own list and leave the log with the create alone.
  EXPECT_EQ(std::vector<std::string>{"create C:\\MAIL\\NEW.LOG"}, files.log);
}

TEST(FakePlatform, BundlesTheFakes) {
  FakePlatform fake;
  // With 12 in place of the default 0 the run does not succeed, yet it is still recorded.
  fake.archiver.outcome = {true, true, 12};
  EXPECT_FALSE(
      fake.platform.archiver.Add("C:\\MAIL\\TM120595.ZIP", "C:\\MAIL\\A.LOG", "").succeeded());
  ASSERT_EQ(1u, fake.archiver.runs.size());
  EXPECT_EQ("C:\\MAIL\\A.LOG", fake.archiver.runs[0].file);
  fake.environment.variables["TALMARK"] = "C:\\BBS";
  EXPECT_EQ("C:\\BBS", fake.platform.environment.Variable("TALMARK"));
  // Only variables set in the fake are found, whatever the host's environment holds.
  EXPECT_FALSE(fake.platform.environment.Variable("PATH"));
  fake.user_break.requested = true;
  EXPECT_TRUE(fake.platform.user_break.Requested());
  fake.platform.user_break.Disarm();
  EXPECT_FALSE(fake.platform.user_break.Requested());
  EXPECT_EQ(1995, fake.platform.clock.Now().year);
}

}  // namespace
}  // namespace platform
