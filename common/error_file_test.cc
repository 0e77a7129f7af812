#include "common/error_file.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/error_code.h"
#include "platform/fake_platform.h"

namespace common {
namespace {

const std::string kSeparatorLine = std::string(kErrorSeparator) + "\r\n";

void WriteEntry(platform::FakeFileSystem& files, const char* text) {
  std::unique_ptr<DosTextWriter> file = OpenErrorFileForEntry(files, "C:\\TALMARK\\TALMARK.ERR");
  file->WriteLine(text);
  file->WriteLine(kErrorSeparator);
  file->Close();
}

TEST(OpenErrorFileForEntry, FreshFileStartsWithSeparatorThenGrows) {
  platform::FakeFileSystem files;
  WriteEntry(files, "first");
  EXPECT_EQ(kSeparatorLine + "first\r\n" + kSeparatorLine, files.File("C:\\TALMARK\\TALMARK.ERR"));
  WriteEntry(files, "second");
  EXPECT_EQ(kSeparatorLine + "first\r\n" + kSeparatorLine + "second\r\n" + kSeparatorLine,
            files.File("C:\\TALMARK\\TALMARK.ERR"));
}

TEST(OpenErrorFileForEntry, ExistingFileIsOnlyAppendedTo) {
  platform::FakeFileSystem files;
  files.SetFile("C:\\TALMARK\\TALMARK.ERR", "old entry\r\n");
  // A file that cannot be read is still not taken for a missing one.
  files.unreadable.insert(platform::FakeFileSystem::Key("C:\\TALMARK\\TALMARK.ERR"));
  WriteEntry(files, "new");
  EXPECT_EQ("old entry\r\nnew\r\n" + kSeparatorLine, files.File("C:\\TALMARK\\TALMARK.ERR"));
}

TEST(OpenErrorFileForEntry, ExistingFileThatDoesNotOpenIsNotEmptied) {
  platform::FakeFileSystem files;
  files.SetFile("C:\\TALMARK\\TALMARK.ERR", "old entry\r\n");
  files.unreadable.insert(platform::FakeFileSystem::Key("C:\\TALMARK\\TALMARK.ERR"));
  files.fail_append = {1, platform::kAccessDenied};
  try {
    OpenErrorFileForEntry(files, "C:\\TALMARK\\TALMARK.ERR");
    ADD_FAILURE() << "opened";
  } catch (const platform::RunTimeError& error) {
    EXPECT_EQ(platform::kAccessDenied, error.code());
  }
  EXPECT_EQ("old entry\r\n", files.File("C:\\TALMARK\\TALMARK.ERR"));
}

TEST(OpenErrorFileForEntry, FailedCreateOrWriteIsRunTimeError) {
  {
    platform::FakeFileSystem files;
    files.fail_create = {1, platform::kAccessDenied};
    EXPECT_THROW(OpenErrorFileForEntry(files, "X.ERR"), platform::RunTimeError);
  }
  {
    platform::FakeFileSystem files;
    files.SetFile("X.ERR", "");
    files.fail_write = {1, platform::kDiskWriteError};
    std::unique_ptr<DosTextWriter> file = OpenErrorFileForEntry(files, "X.ERR");
    file->WriteLine("entry");
    try {
      file->Close();
      ADD_FAILURE() << "closed";
    } catch (const platform::RunTimeError& error) {
      EXPECT_EQ(platform::kDiskWriteError, error.code());
    }
  }
}

}  // namespace
}  // namespace common
