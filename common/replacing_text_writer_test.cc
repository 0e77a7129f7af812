#include "common/replacing_text_writer.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/line_end_styles.h"
#include "platform/error_code.h"
#include "platform/fake_platform.h"

namespace common {
namespace {

using Start = ReplacingTextWriter::Start;

constexpr const char* kBulletin = "C:\\PCB\\BLT1.TXT";

// Writes `lines` into `target` and commits; the codes of a failed open or
// of the run-time error that ended the writing, 0 when it went through.
int WriteWhole(platform::FakeFileSystem& files, const char* target, Start start,
               const std::vector<std::string>& lines) {
  try {
    platform::Opened<ReplacingTextWriter> opened = ReplacingTextWriter::Open(files, target, start);
    if (opened.status.code() != 0) return opened.status.code();
    for (const std::string& line : lines) opened.file->text().WriteLine(line);
    opened.file->Commit();
    return 0;
  } catch (const platform::RunTimeError& error) {
    return error.code();
  }
}

TEST(ReplacingTextWriter, CommitPutsTheTextInPlaceAndLeavesNoTemporaryFile) {
  platform::FakeFileSystem files;
  files.SetFile(kBulletin, "old\r\n");
  EXPECT_EQ(0, WriteWhole(files, kBulletin, Start::kEmpty, {"new", "text"}));
  EXPECT_EQ("new\r\ntext\r\n", files.File(kBulletin));
  EXPECT_EQ(std::vector<std::string>{kBulletin}, files.FileNames());
  EXPECT_EQ(
      (std::vector<std::string>{
          "append C:\\PCB\\BLT1.TXT", "create beside C:\\PCB\\BLT1.TXT.4711-1.$$$",
          "sync C:\\PCB\\BLT1.TXT", "replace C:\\PCB\\BLT1.TXT.4711-1.$$$ C:\\PCB\\BLT1.TXT"}),
      files.log);

  // A new bulletin is made the same way.
  EXPECT_EQ(0, WriteWhole(files, "C:\\PCB\\NEW.TXT", Start::kEmpty, {"first"}));
  EXPECT_EQ("first\r\n", files.File("C:\\PCB\\NEW.TXT"));
  EXPECT_EQ((std::vector<std::string>{kBulletin, "C:\\PCB\\NEW.TXT"}), files.FileNames());
}

TEST(ReplacingTextWriter, OldContentIsCopiedByteForByteBeforeTheNewText) {
  // Line ends of every kind, a byte 26 and a last line without an end: the
  // old bytes are not the writer's to change.
  const std::string old(
      "header\r\nlf only\ncr only\rend of text\x1a"
      "after\0zero",
      45);
  platform::FakeFileSystem files;
  files.SetFile("INTELEC.TOT", old);
  EXPECT_EQ(0, WriteWhole(files, "INTELEC.TOT", Start::kOldContent, {"entry"}));
  EXPECT_EQ(old + "entry\r\n", files.File("INTELEC.TOT"));
  EXPECT_EQ(std::vector<std::string>{"C:\\WORK\\INTELEC.TOT"}, files.FileNames());
}

TEST(ReplacingTextWriter, GivenUpTheTargetKeepsItsOldBytes) {
  platform::FakeFileSystem files;
  files.SetFile(kBulletin, "old\r\n");
  {
    auto opened = ReplacingTextWriter::Open(files, kBulletin, Start::kEmpty);
    ASSERT_EQ(0, opened.status.code());
    opened.file->text().WriteLine("half a bulletin");
    opened.file->text().Flush();
    EXPECT_EQ(2u, files.FileNames().size());
    opened.file->Abandon();
    opened.file->Abandon();
    EXPECT_EQ(std::vector<std::string>{kBulletin}, files.FileNames());
  }
  {
    // Destroyed uncommitted, as when a failure unwinds the run.
    auto opened = ReplacingTextWriter::Open(files, kBulletin, Start::kOldContent);
    opened.file->text().WriteLine("more");
  }
  EXPECT_EQ("old\r\n", files.File(kBulletin));
  EXPECT_EQ(std::vector<std::string>{kBulletin}, files.FileNames());
}

TEST(ReplacingTextWriter, AnotherRunsFilesAreNeverTouched) {
  // A file of the name a temporary file would get, another run's: this
  // writer takes the next free name, and two writers at once get two.
  platform::FakeFileSystem files;
  files.SetFile(kBulletin, "old\r\n");
  files.SetFile("C:\\PCB\\BLT1.TXT.4711-1.$$$", "another run's");
  auto first = ReplacingTextWriter::Open(files, kBulletin, Start::kEmpty);
  auto second = ReplacingTextWriter::Open(files, kBulletin, Start::kEmpty);
  ASSERT_EQ(0, first.status.code());
  ASSERT_EQ(0, second.status.code());
  first.file->text().WriteLine("first");
  second.file->text().WriteLine("second");
  first.file->Commit();
  second.file->Abandon();
  EXPECT_EQ("first\r\n", files.File(kBulletin));
  EXPECT_EQ("another run's", files.File("C:\\PCB\\BLT1.TXT.4711-1.$$$"));
  EXPECT_EQ((std::vector<std::string>{kBulletin, "C:\\PCB\\BLT1.TXT.4711-1.$$$"}),
            files.FileNames());
}

TEST(ReplacingTextWriter, ADirectoryThatTakesNoNewFileIsWrittenInPlace) {
  const struct {
    const char* name;
    Start start;
    const char* old;  // nullptr: no such file
    int code;
    const char* after;  // nullptr: still no such file
    const char* operation;
  } cases[] = {
      {"bulletin rewritten", Start::kEmpty, "old\r\n", 0, "new\r\n", "create C:\\PCB\\BLT1.TXT"},
      {"totals appended to", Start::kOldContent, "old\r\n", 0, "old\r\nnew\r\n",
       "append C:\\PCB\\BLT1.TXT"},
      {"missing bulletin", Start::kEmpty, nullptr, platform::kAccessDenied, nullptr, ""},
  };
  for (const auto& c : cases) {
    platform::FakeFileSystem files;
    if (c.old != nullptr) files.SetFile(kBulletin, c.old);
    files.closed_directories.insert("C:\\PCB\\");
    files.log.clear();
    EXPECT_EQ(c.code, WriteWhole(files, kBulletin, c.start, {"new"})) << c.name;
    EXPECT_EQ(c.after ? std::optional<std::string>(c.after) : std::nullopt, files.File(kBulletin))
        << c.name;
    if (c.code == 0) {
      EXPECT_EQ(c.operation, files.log.back()) << c.name;
    }
    EXPECT_EQ(c.old != nullptr ? 1u : 0u, files.FileNames().size()) << c.name;
  }
}

TEST(ReplacingTextWriter, AFileTheRunMayNotWriteIsNotReplaced) {
  platform::FakeFileSystem files;
  files.SetFile(kBulletin, "old\r\n");
  files.uncreatable.insert(platform::FakeFileSystem::Key(kBulletin));
  EXPECT_EQ(platform::kAccessDenied, WriteWhole(files, kBulletin, Start::kEmpty, {"new"}));
  EXPECT_EQ("old\r\n", files.File(kBulletin));
  EXPECT_EQ(std::vector<std::string>{kBulletin}, files.FileNames());
}

TEST(ReplacingTextWriter, AnUnreadableOldFileIsAppendedToInPlace) {
  platform::FakeFileSystem files;
  files.SetFile("INTELEC.TOT", "old\r\n");
  files.unreadable.insert(platform::FakeFileSystem::Key("INTELEC.TOT"));
  EXPECT_EQ(0, WriteWhole(files, "INTELEC.TOT", Start::kOldContent, {"new"}));
  EXPECT_EQ("old\r\nnew\r\n", files.File("INTELEC.TOT"));
  EXPECT_EQ(std::vector<std::string>{"C:\\WORK\\INTELEC.TOT"}, files.FileNames());
}

// Every operation of every kind fails in turn: the target is its old bytes
// or the whole new text, and no temporary file is left, whatever failed.
TEST(ReplacingTextWriter, EachFaultLeavesTheOldBytesWhole) {
  const std::vector<std::string> lines(3000, "a line of a long bulletin");
  const std::string new_text = DosText(lines);
  int failures = 0;
  for (const Start start : {Start::kEmpty, Start::kOldContent}) {
    const std::string old = "the old content\r\n" + std::string(70000, 'o');
    const std::string expected = start == Start::kEmpty ? new_text : old + new_text;
    for (const auto& kind : platform::kFileFaultKinds) {
      for (int n = 1;; ++n) {
        platform::FakeFileSystem files;
        files.SetFile(kBulletin, old);
        (files.*kind.fault) = {n, kind.code};
        const int code = WriteWhole(files, kBulletin, start, lines);
        if ((files.*kind.fault).countdown != -1) break;  // the n-th was never reached
        const std::string trace = std::string(kind.kind) + " #" + std::to_string(n);
        EXPECT_EQ(code == 0 ? expected : old, files.File(kBulletin)) << trace;
        EXPECT_EQ(std::vector<std::string>{kBulletin}, files.FileNames()) << trace;
        if (code != 0) ++failures;
      }
    }
  }
  EXPECT_GT(failures, 10);
}

// A commit that fails ends with its own failure, which names the target:
// the temporary file's removal failing after it does not take its place.
TEST(ReplacingTextWriter, AFailedCommitCarriesItsOwnFailure) {
  platform::FakeFileSystem files;
  files.SetFile(kBulletin, "old\r\n");
  platform::Opened<ReplacingTextWriter> opened =
      ReplacingTextWriter::Open(files, kBulletin, Start::kEmpty);
  ASSERT_TRUE(opened.status.ok());
  opened.file->text().WriteLine("new");
  files.fail_replace = {1, platform::kDiskWriteError};
  files.fail_remove = {1, platform::kAccessDenied};
  try {
    opened.file->Commit();
    ADD_FAILURE() << "no run-time error";
  } catch (const platform::RunTimeError& error) {
    EXPECT_EQ(platform::kDiskWriteError, error.code());
    ASSERT_TRUE(error.failure());
    EXPECT_EQ(kBulletin, error.failure()->path);
    EXPECT_EQ("No space left on device", error.failure()->reason);
  }
  EXPECT_EQ(-1, files.fail_remove.countdown);  // the removal did fail
  EXPECT_EQ("old\r\n", files.File(kBulletin));
}

}  // namespace
}  // namespace common
