#include "common/error_file.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/error_code.h"
#include "platform/fake_platform.h"

namespace common {
namespace {

const std::string kSeparatorLine = std::string(kErrorSeparator) + "\r\n";
constexpr const char* kPath = "C:\\TALMARK\\TALMARK.ERR";

std::optional<platform::FileFailure> WriteEntry(platform::FakeFileSystem& files, const char* text) {
  ErrorFileEntry entry(files, kPath);
  entry.WriteLine(text);
  return entry.Finish();
}

TEST(ErrorFileEntry, FreshFileStartsWithSeparatorThenGrows) {
  platform::FakeFileSystem files;
  EXPECT_FALSE(WriteEntry(files, "first"));
  EXPECT_EQ(kSeparatorLine + "first\r\n" + kSeparatorLine, files.File(kPath));
  EXPECT_FALSE(WriteEntry(files, "second"));
  EXPECT_EQ(kSeparatorLine + "first\r\n" + kSeparatorLine + "second\r\n" + kSeparatorLine,
            files.File(kPath));
}

TEST(ErrorFileEntry, ExistingFileIsOnlyAppendedTo) {
  platform::FakeFileSystem files;
  files.SetFile(kPath, "old entry\r\n");
  // A file that cannot be read is still not taken for a missing one.
  files.unreadable.insert(platform::FakeFileSystem::Key(kPath));
  EXPECT_FALSE(WriteEntry(files, "new"));
  EXPECT_EQ("old entry\r\nnew\r\n" + kSeparatorLine, files.File(kPath));
}

// A file that cannot be written gives the entry up and says why, with
// the error file's own name; it never throws, and an existing file that
// does not open is never emptied.
TEST(ErrorFileEntry, UnwritableFileGivesTheEntryUpWithTheReason) {
  const struct {
    const char* name;
    platform::FakeFileSystem::Fault platform::FakeFileSystem::*fault;
    int code;
    bool exists;
  } cases[] = {
      {"create", &platform::FakeFileSystem::fail_create, platform::kAccessDenied, false},
      {"append", &platform::FakeFileSystem::fail_append, platform::kAccessDenied, true},
      {"write", &platform::FakeFileSystem::fail_write, platform::kDiskWriteError, true},
      {"write of a fresh file", &platform::FakeFileSystem::fail_write, platform::kDiskWriteError,
       false},
      {"close", &platform::FakeFileSystem::fail_close, platform::kDiskWriteError, true},
  };
  for (const auto& c : cases) {
    platform::FakeFileSystem files;
    if (c.exists) files.SetFile(kPath, "old entry\r\n");
    files.*c.fault = {1, c.code};
    std::optional<platform::FileFailure> failure;
    EXPECT_NO_THROW(failure = WriteEntry(files, "entry")) << c.name;
    ASSERT_TRUE(failure) << c.name;
    EXPECT_EQ("C:\\TALMARK\\TALMARK.ERR", failure->path) << c.name;
    EXPECT_EQ(platform::FakeFileSystem::FakeReason(c.code), failure->reason) << c.name;
    EXPECT_EQ(c.code, failure->code) << c.name;
    if (c.exists && c.fault != &platform::FakeFileSystem::fail_close) {
      EXPECT_EQ("old entry\r\n", files.File(kPath)) << c.name;
    }
  }
}

// A failure of some other file before the entry is not taken for the
// error file's.
TEST(ErrorFileEntry, EarlierFailureOfAnotherFileIsNotReported) {
  platform::FakeFileSystem files;
  EXPECT_FALSE(files.OpenForReading("C:\\MISSING.LOG").file);
  EXPECT_FALSE(WriteEntry(files, "entry"));
}

TEST(WriteTerminationEntry, ReportsUnwritableFile) {
  platform::FakeFileSystem files;
  files.uncreatable.insert(platform::FakeFileSystem::Key(kPath));
  const std::optional<platform::FileFailure> failure =
      WriteTerminationEntry(files, kPath, {"12-21-95", "Thursday", "10:15p"}, 101);
  ASSERT_TRUE(failure);
  EXPECT_EQ("Permission denied", failure->reason);
  EXPECT_FALSE(files.File(kPath));
}

}  // namespace
}  // namespace common
