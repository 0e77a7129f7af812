/*
 * Drives HostFileSystem against a real directory on disk, giving it DOS-style names and checking
 * the outcome through TestDirectory or direct POSIX calls, so that a mistake in name lookup cannot
 * hide itself. Relative names such as "MAIL\\X.LOG" resolve inside the TestDirectory, which is why
 * it is set up ahead of the first file operation in each test. ReadAll and WriteAll carry the
 * usual open, transfer and close sequence, while the tests themselves look at codes, modes, links
 * and generated names.
 */
#include "platform/host_file_system.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <string>

#include "platform/error_code.h"
#include "platform/test_directory.h"

namespace platform {
namespace {

// A failed open comes back as text such as "error 2", so the caller's comparison with the expected
// content fails and shows the code. The close is checked with EXPECT because ASSERT needs a
// function returning void.
std::string ReadAll(FileSystem& files, const std::string& path) {
  auto opened = files.OpenForReading(path);
  if (opened.status.code() != 0) return "error " + std::to_string(opened.status.code());
  std::string content;
  // Four bytes are fewer than some of the contents read, so the loop has to join pieces: a
  // five-byte file takes one full read, one of a single byte, and a last one whose count of zero
  // ends the loop.
  char buffer[4];
  for (BytesRead got; (got = opened.file->Read(buffer, sizeof buffer)).count > 0;)
    content.append(buffer, got.count);
  EXPECT_EQ(0, opened.file->Close().code());
  return content;
}

// Takes over the opened file and closes it before returning, so the caller can read the result
// from disk straight away. The ASSERT leaves just this helper when the open failed; the calling
// test records the failure and carries on.
void WriteAll(FileSystem& files, Opened<OutputFile> opened, const std::string& content) {
  ASSERT_EQ(0, opened.status.code());
  EXPECT_EQ(0, opened.file->Write(content.data(), content.size()).code());
  EXPECT_EQ(0, opened.file->Sync().code());
  EXPECT_EQ(0, opened.file->Close().code());
  (void)files;
}

TEST(HostFileSystem, OpensCreatesAppendsAndRemoves) {
  TestDirectory dir;
  dir.WriteFile("mail/fpost1.log", "old");
  HostFileSystem files;
  EXPECT_EQ("old", ReadAll(files, "MAIL\\FPOST1.LOG"));

  WriteAll(files, files.Create("MAIL\\FPOST1.LOG"), "new");
  EXPECT_EQ("new", dir.ReadFile("mail/fpost1.log"));  // the existing file, emptied
  WriteAll(files, files.OpenForAppending("mail/FPOST1.LOG"), "er");
  EXPECT_EQ("newer", dir.ReadFile("mail/fpost1.log"));
  WriteAll(files, files.Create("MAIL\\BLT1"), "b");
  EXPECT_EQ("b", dir.ReadFile("mail/BLT1"));  // a new name as written
  // "newer" is five bytes. A directory has no file size to report and gives -1, although Exists
  // accepts it.
  EXPECT_EQ(5, files.FileSize("Mail\\FPost1.Log"));
  EXPECT_EQ(-1, files.FileSize("MAIL"));
  EXPECT_TRUE(files.Exists("MAIL"));
  EXPECT_FALSE(files.IsRegularFile("MAIL"));
  EXPECT_TRUE(files.IsRegularFile("MAIL\\BLT1"));
  // The file on disk is "BLT1"; removing it as "blt1" shows that Remove matches letter case as
  // loosely as opening does.
  EXPECT_EQ(0, files.Remove("mail\\blt1").code());
  EXPECT_FALSE(files.Exists("MAIL\\BLT1"));
  EXPECT_GT(files.FreeSpace(0, "MAIL\\FPOST1.LOG"), 0);
  // No file of this name lies in the test's root, and the name has no directory part, yet the free
  // space is still found.
  EXPECT_GT(files.FreeSpace(0, "FPOST1.LOG"), 0);
}

// Starting the write-back is a request: the content stays as written, on
// a new file, on one opened for appending and on a device that has no
// write-back (/dev/null), where the request does nothing.
TEST(HostFileSystem, StartWriteBackKeepsTheContent) {
  TestDirectory dir;
  dir.WriteFile("mail/old.log", "old ");
  HostFileSystem files;
  // All three files are opened while the table is built, before the loop writes to the first of
  // them.
  const struct {
    const char* name;
    Opened<OutputFile> opened;
  } cases[] = {{"new", files.Create("MAIL\\NEW.LOG")},
               {"appending", files.OpenForAppending("MAIL\\OLD.LOG")},
               {"device", files.OpenForAppending("/dev/null")}};
  for (const auto& c : cases) {
    ASSERT_EQ(0, c.opened.status.code()) << c.name;
    OutputFile& file = *c.opened.file;
    EXPECT_EQ(0, file.StartWriteBack().code()) << c.name;
    EXPECT_EQ(0, file.Write("one ", 4).code()) << c.name;
    EXPECT_EQ(0, file.StartWriteBack().code()) << c.name;
    EXPECT_EQ(0, file.Write("two", 3).code()) << c.name;
    EXPECT_EQ(0, file.StartWriteBack().code()) << c.name;
    EXPECT_EQ(0, file.Sync().code()) << c.name;
    EXPECT_EQ(0, file.Close().code()) << c.name;
  }
  // The new file keeps the capitals it was created with inside the existing lower-case directory,
  // and the appended one keeps its leading "old ".
  EXPECT_EQ("one two", dir.ReadFile("mail/NEW.LOG"));
  EXPECT_EQ("old one two", dir.ReadFile("mail/old.log"));
}

TEST(HostFileSystem, FailuresCarryTheirCodes) {
  TestDirectory dir;
  dir.WriteFile("mail/x.log", "x");
  dir.WriteFile("locked/x.log", "x");
  // Unsets the variable for this test, since a Q drive mapped in the developer's environment would
  // change the codes expected below.
  ScopedVariable unmapped("DOS_DRIVE_Q", nullptr);
  HostFileSystem files;
  EXPECT_EQ(kFileNotFound, files.OpenForReading("MAIL\\NONE.LOG").status.code());
  EXPECT_EQ(kPathNotFound, files.OpenForReading("NODIR\\X.LOG").status.code());
  EXPECT_EQ(kPathNotFound, files.Create("NODIR\\X.LOG").status.code());
  // X.LOG is a regular file used as a directory, which counts as a missing path and not as a
  // missing file.
  EXPECT_EQ(kPathNotFound, files.OpenForReading("MAIL\\X.LOG\\Y").status.code());
  EXPECT_EQ(kAccessDenied, files.OpenForReading("MAIL").status.code());
  EXPECT_EQ(kFileNotFound, files.OpenForAppending("MAIL\\NEW.ERR").status.code());
  EXPECT_FALSE(files.Exists("MAIL\\NEW.ERR"));  // appending never creates
  EXPECT_EQ(kFileNotFound, files.Remove("MAIL\\NONE.LOG").code());
  EXPECT_EQ(kPathNotFound, files.OpenForReading("Q:\\X.LOG").status.code());
  EXPECT_EQ(kPathNotFound, files.Create("Q:\\X.LOG").status.code());
  // Q is the seventeenth letter, so 17 goes with "Q:", as 0 goes with names that have no drive.
  EXPECT_EQ(-1, files.FreeSpace(17, "Q:\\X.LOG"));

  // /dev/full opens normally and refuses writes for lack of space, so the failure must come from
  // Write itself and not wait for Sync or Close.
  auto full = files.Create("/dev/full");
  ASSERT_EQ(0, full.status.code());
  EXPECT_EQ(kDiskWriteError, full.file->Write("x", 1).code());

  if (::geteuid() != 0) {  // root opens everything
    ::chmod((dir.path() + "/locked").c_str(), 0500);
    // Mode 0500 lets names in the directory be looked up but not added or removed. CreateFresh
    // therefore fails even on the existing X.LOG, because it has to unlink it first. The mode is
    // put back afterwards, as nothing inside could be deleted without write permission.
    EXPECT_EQ(kAccessDenied, files.Create("LOCKED\\NEW.LOG").status.code());
    EXPECT_EQ(kAccessDenied, files.CreateFresh("LOCKED\\X.LOG").status.code());
    ::chmod((dir.path() + "/locked").c_str(), 0700);
  }
}

// Every failure carries the host path the name resolved to and the
// system's reason, for the line standard error shows.
TEST(HostFileSystem, FailuresCarryHostPathAndReason) {
  TestDirectory dir;
  dir.WriteFile("mail/x.log", "x");
  ScopedVariable unmapped("DOS_DRIVE_Q", nullptr);
  HostFileSystem files;
  // In the "replace" row the missing file is the replacement, yet the path expected in the failure
  // is the target's. The "unmapped drive" row keeps the lower-case q in the path while the reason
  // names the variable with a capital Q.
  const struct {
    const char* name;
    FileStatus (*operation)(HostFileSystem&);
    const char* path;
    const char* reason;
    int code;
  } cases[] = {
      {"missing file", [](HostFileSystem& f) { return f.OpenForReading("MAIL\\NONE.LOG").status; },
       "./mail/NONE.LOG", "No such file or directory", kFileNotFound},
      {"missing directory", [](HostFileSystem& f) { return f.Create("NODIR\\X.LOG").status; },
       "./NODIR/X.LOG", "No such file or directory", kPathNotFound},
      {"a directory", [](HostFileSystem& f) { return f.OpenForReading("Mail").status; }, "./mail",
       "Is a directory", kAccessDenied},
      {"unmapped drive", [](HostFileSystem& f) { return f.OpenForReading("q:\\X.LOG").status; },
       "q:\\X.LOG", "DOS_DRIVE_Q is not set", kPathNotFound},
      {"remove", [](HostFileSystem& f) { return f.Remove("MAIL\\NONE.LOG"); }, "./mail/NONE.LOG",
       "No such file or directory", kFileNotFound},
      {"replace", [](HostFileSystem& f) { return f.Replace("MAIL\\NONE.$$$", "MAIL\\X.LOG"); },
       "./mail/x.log", "No such file or directory", kFileNotFound},
      {"empty name", [](HostFileSystem& f) { return f.Create("").status; }, "\"\"",
       "the name is empty", kFileNotFound},
      {"full disk",
       [](HostFileSystem& f) {
         // The file object is gone once the lambda returns, so the status has to carry its path
         // and reason independently of it.
         auto full = f.Create("/DEV/FULL");
         return !full.status.ok() ? full.status : full.file->Write("x", 1);
       },
       "/dev/full", "No space left on device", kDiskWriteError},
  };
  for (const auto& c : cases) {
    const FileStatus status = c.operation(files);
    EXPECT_EQ(c.code, status.code()) << c.name;
    const FileFailure* failure = status.failure();
    ASSERT_TRUE(failure) << c.name;
    // "./" in the table stands for the test's directory: a host path is
    // named absolute, so a person sees where the program looked.
    const std::string path =
        std::string_view(c.path).starts_with("./") ? dir.path() + (c.path + 1) : c.path;
    // Adding 1 to c.path skips the dot alone: "./mail/x.log" becomes the directory's path plus
    // "/mail/x.log". Entries without "./" are compared as they stand.
    EXPECT_EQ(path, failure->path) << c.name;
    EXPECT_EQ(c.reason, failure->reason) << c.name;
    EXPECT_EQ(c.code, failure->code) << c.name;
  }
  EXPECT_EQ(dir.path() + "/mail/x.log", files.ShownPath("MAIL\\X.LOG"));
  EXPECT_EQ(dir.path() + "/mail/x.log", files.ShownPath(".\\MAIL\\X.LOG"));
  EXPECT_EQ("\"\" (the name is empty)", files.ShownPath(""));
  EXPECT_EQ("Q:\\X.LOG (DOS_DRIVE_Q is not set)", files.ShownPath("Q:\\X.LOG"));
}

TEST(HostFileSystem, CreateFreshReplacesALeftoverAndItsLink) {
  TestDirectory dir;
  dir.WriteFile("victim", "keep");
  // The leftover is a link to "victim". Opening it with truncation would follow the link and empty
  // that file, so the link has to be unlinked before the new file is made.
  ASSERT_EQ(0, ::symlink("victim", (dir.path() + "/MAIL.$$$").c_str()));
  ::chmod((dir.path() + "/victim").c_str(), 0600);
  HostFileSystem files;
  WriteAll(files, files.CreateFresh("MAIL.$$$"), "fresh");
  EXPECT_EQ("keep", dir.ReadFile("victim"));
  EXPECT_EQ("fresh", dir.ReadFile("MAIL.$$$"));
  struct stat status;
  // lstat looks at the name itself; stat would follow a link and report a regular file even if the
  // link were still there.
  ASSERT_EQ(0, ::lstat((dir.path() + "/MAIL.$$$").c_str(), &status));
  EXPECT_TRUE(S_ISREG(status.st_mode));
}

TEST(HostFileSystem, ReplaceKeepsPermissionsAndFollowsSymbolicLinks) {
  TestDirectory dir;
  dir.WriteFile("real/fpost.log", "old log");
  ::chmod((dir.path() + "/real/fpost.log").c_str(), 0640);
  ASSERT_EQ(0, ::symlink("real/fpost.log", (dir.path() + "/fpost.log").c_str()));
  dir.WriteFile("MAIL.$$$", "new log");
  ::chmod((dir.path() + "/MAIL.$$$").c_str(), 0600);
  HostFileSystem files;

  // The replacement has mode 0600 and the target 0640, so the 0640 found below can only have come
  // from the old target.
  ASSERT_EQ(0, files.Replace("MAIL.$$$", "FPOST.LOG").code());
  EXPECT_EQ("new log", dir.ReadFile("real/fpost.log"));
  EXPECT_FALSE(files.Exists("MAIL.$$$"));
  struct stat status;
  ASSERT_EQ(0, ::lstat((dir.path() + "/fpost.log").c_str(), &status));
  EXPECT_TRUE(S_ISLNK(status.st_mode)) << "the link itself stays";
  ASSERT_EQ(0, ::stat((dir.path() + "/real/fpost.log").c_str(), &status));
  EXPECT_EQ(0640u, status.st_mode & 07777);

  // No target yet: a rename, with the mode a new file gets.
  dir.WriteFile("LOG.$$$", "first");
  ::chmod((dir.path() + "/LOG.$$$").c_str(), 0600);
  ASSERT_EQ(0, files.Replace("LOG.$$$", "NEW.LOG").code());
  EXPECT_EQ("first", dir.ReadFile("NEW.LOG"));
  // The mask can be read only by setting it, so it is set to 0 and put back at once. With a mask
  // of 022 the expected mode is 0666 & ~022, that is 0644.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ASSERT_EQ(0, ::stat((dir.path() + "/NEW.LOG").c_str(), &status));
  EXPECT_EQ(0666u & ~mask, status.st_mode & 07777);
  // The first Replace used up LOG.$$$, so repeating it fails and must leave the target's content
  // alone.
  EXPECT_EQ(kFileNotFound, files.Replace("LOG.$$$", "NEW.LOG").code());
  EXPECT_EQ("first", dir.ReadFile("NEW.LOG"));
}

TEST(HostFileSystem, CreateBesideMakesANewFileBesideTheRealFile) {
  TestDirectory dir;
  dir.WriteFile("pcb/blt1.txt", "old");
  dir.WriteFile("store/blt2.txt", "old");
  dir.MakeDirectory("bbs");
  ASSERT_EQ(0, ::symlink("../store/blt2.txt", (dir.path() + "/bbs/blt2.txt").c_str()));
  HostFileSystem files;

  // Named after the real file and this process, in the real file's
  // directory; a second one gets a name of its own.
  const std::string stem = dir.path() + "/pcb/blt1.txt." + std::to_string(::getpid()) + "-";
  MadeFile first = files.CreateBeside("PCB\\BLT1.TXT");
  MadeFile second = files.CreateBeside("PCB\\BLT1.TXT");
  ASSERT_EQ(0, first.status.code());
  ASSERT_EQ(0, second.status.code());
  EXPECT_EQ(stem, first.path.substr(0, stem.size()));
  EXPECT_EQ(".$$$", first.path.substr(first.path.size() - 4));
  EXPECT_NE(first.path, second.path);
  EXPECT_EQ(0, files.Remove(second.path).code());

  // Never over an existing file: the next name is taken, so it is passed by.
  const std::string count = first.path.substr(stem.size(), first.path.size() - stem.size() - 4);
  // If the first name had count 1, the second took 2 and the next in line is 3, hence the + 2.
  // Occupying that name beforehand makes the third call meet an existing file.
  const std::string taken = "pcb/blt1.txt." + std::to_string(::getpid()) + "-" +
                            std::to_string(std::stoi(count) + 2) + ".$$$";
  dir.WriteFile(taken, "another's");
  MadeFile third = files.CreateBeside("PCB\\BLT1.TXT");
  ASSERT_EQ(0, third.status.code());
  EXPECT_NE(dir.path() + "/" + taken, third.path);
  EXPECT_EQ("another's", dir.ReadFile(taken));
  EXPECT_EQ(0, files.Remove(third.path).code());

  // The file moves out of `first`, but its path stays usable for Replace. Writing and closing come
  // first, so the finished content is what gets renamed.
  WriteAll(files, {std::move(first.file), {}}, "new");
  ASSERT_EQ(0, files.Replace(first.path, "PCB\\BLT1.TXT").code());
  EXPECT_EQ("new", dir.ReadFile("pcb/blt1.txt"));

  // Through a link: beside the file it leads to, so the rename stays in
  // one directory.
  MadeFile linked = files.CreateBeside("BBS\\BLT2.TXT");
  ASSERT_EQ(0, linked.status.code());
  // 16 is the length of "/store/blt2.txt.", the part after the test directory that precedes the
  // process id.
  EXPECT_EQ(dir.path() + "/store/blt2.txt.", linked.path.substr(0, dir.path().size() + 16));
  EXPECT_EQ(0, files.Remove(linked.path).code());

  // A name not there yet: beside it, as written (and relative as given).
  MadeFile fresh = files.CreateBeside("PCB\\BLT3.TXT");
  ASSERT_EQ(0, fresh.status.code());
  EXPECT_EQ("pcb/BLT3.TXT.", fresh.path.substr(0, 13));
  EXPECT_EQ(0, files.Remove(fresh.path).code());

  EXPECT_EQ(kPathNotFound, files.CreateBeside("NODIR\\BLT1.TXT").status.code());
}

}  // namespace
}  // namespace platform
