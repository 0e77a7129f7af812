/*
 * Drives the reader from in-memory data cut into short reads, and the writer into an output that
 * records bytes and fails on request. The reader's line tables run over a grid of buffer and chunk
 * sizes, so the same lines must come out wherever a block happens to end. The writer tests compare
 * exact bytes, line counts and the points where write-back starts. Injected failures carry a
 * platform code, and the tests look for that same code in the RunTimeError that is thrown.
 */
#include "common/dos_text_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "common/run_end.h"
#include "platform/error_code.h"
#include "platform/fake_platform.h"

namespace common {
namespace {

// The failure with `code` (0: success) of the test's file "C:\TEST.TXT".
platform::FileStatus TestStatus(int code) {
  // Code 0 gives a default status, so the fakes can return TestStatus of a code field without
  // asking first whether a failure was set up.
  if (code == 0) return {};
  return platform::FileStatus(platform::FileFailure{"C:\\TEST.TXT", "failed", code});
}

// Hands out `data` at most `chunk` bytes per read; the read numbered
// `fail_at` (from 1) fails with `code`.
class ChunkedInput : public platform::InputFile {
 public:
  ChunkedInput(std::string data, std::size_t chunk, int fail_at = 0, int code = 0)
      : data_(std::move(data)), chunk_(chunk), fail_at_(fail_at), code_(code) {}
  platform::BytesRead Read(char* buffer, std::size_t size) override {
    // The count goes up before it is compared, so a `fail_at_` of 0 matches no read. A failing
    // read hands over no bytes and leaves `at_` where it was.
    if (++reads_ == fail_at_) return {0, TestStatus(code_)};
    // `at_` never passes the size, so the subtraction cannot wrap. Five bytes with a chunk of 3
    // and a request of 4 come as 3, 2 and then 0 bytes; 0 with a good status is the end of the
    // data.
    const std::size_t n = std::min({size, chunk_, data_.size() - at_});
    std::memcpy(buffer, data_.data() + at_, n);
    at_ += n;
    return {n, {}};
  }
  platform::FileStatus Close() override { return {}; }

 private:
  std::string data_;
  std::size_t chunk_;
  std::size_t at_ = 0;
  int reads_ = 0;
  int fail_at_;
  int code_;
};

std::vector<std::string> ReadAll(const std::string& data, std::size_t buffer, std::size_t chunk) {
  DosTextReader reader(std::make_unique<ChunkedInput>(data, chunk), nullptr, buffer);
  std::vector<std::string> lines;
  // Not empty at the start, so that a file without lines, where the first ReadLine already returns
  // false, still proves that the line is cleared.
  std::string line = "left over";
  while (reader.ReadLine(line)) lines.push_back(line);
  EXPECT_EQ("", line);
  EXPECT_TRUE(reader.AtEnd());
  return lines;
}

// The same file read with AtEnd asked before every line, as the scans do.
std::vector<std::string> ReadUntilAtEnd(const std::string& data, std::size_t buffer,
                                        std::size_t chunk) {
  DosTextReader reader(std::make_unique<ChunkedInput>(data, chunk), nullptr, buffer);
  std::vector<std::string> lines;
  std::string line;
  while (!reader.AtEnd()) {
    // AtEnd has just promised a line, so a false here means the two disagree, for instance over an
    // LF left behind by a CR that closed the previous block.
    EXPECT_TRUE(reader.ReadLine(line));
    lines.push_back(line);
  }
  EXPECT_FALSE(reader.ReadLine(line));
  return lines;
}

TEST(DosTextReader, LineEndsTable) {
  // Longer than kParsedWidth (200) and than the small buffers, so a reader that cut lines at
  // either limit would fail.
  const std::string long_line(300, 'x');
  // A CR takes only an LF right after it: "a\r\r\n" is "a" and an empty line, while "a\n\rb" has
  // two ends and gives "a", "" and "b". Byte 26 ends a line that has begun but adds no empty one
  // after a line end. Where "behind" follows \x1a directly the literal is split, because the hex
  // escape would swallow its "be". The explicit lengths 7 and 5 keep the NUL byte in the string.
  const struct {
    std::string data;
    std::vector<std::string> lines;
  } cases[] = {
      {"", {}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"a\nb\n", {"a", "b"}},
      {"a\nb\r\nc\rd", {"a", "b", "c", "d"}},
      {"a\n", {"a"}},
      {"\n\r\n", {"", ""}},
      {"\n\n", {"", ""}},
      {"a\r\n\nb", {"a", "", "b"}},
      {"no end", {"no end"}},
      {"\r\n", {""}},
      {"a\r\n\r\n", {"a", ""}},
      {"a\r\r\n", {"a", ""}},
      {"a\n\rb", {"a", "", "b"}},
      {"a\n\x1a"
       "behind\n",
       {"a"}},
      {"a\nb\x1a\nbehind", {"a", "b"}},
      {"a\r\n\x1a"
       "behind\r\n",
       {"a"}},
      {"a\r\nb\x1a\r\nbehind", {"a", "b"}},
      {"\x1a"
       "behind",
       {}},
      {"\r\n\x1a", {""}},
      {long_line + "\r\n" + long_line + "y\r\nz", {long_line, long_line + "y", "z"}},
      {long_line + "\n" + long_line + "y\nz\n", {long_line, long_line + "y", "z"}},
      {std::string("hi\xcd\xc4\0\r\n", 7), {std::string("hi\xcd\xc4\0", 5)}},
      // Control bytes 8 to 15 other than CR and LF stay in the line.
      {std::string(20, '\t') + "\x08\x0b\x0c\x0e\x0f\x09x\ny\t\r",
       {std::string(20, '\t') + "\x08\x0b\x0c\x0e\x0f\x09x", "y\t"}},
  };
  // Small buffers and short reads put every CR LF across a block boundary.
  const std::size_t buffers[] = {1, 2, 3, 4, 5, std::size_t{64} * 1024};
  // Chunks below the buffer size make reads come back short while more data follows, so a short
  // read must not pass for the end of the file.
  const std::size_t chunks[] = {1, 2, 3, 1000};
  for (const auto& c : cases) {
    for (std::size_t buffer : buffers) {
      for (std::size_t chunk : chunks) {
        EXPECT_EQ(c.lines, ReadAll(c.data, buffer, chunk))
            << testing::PrintToString(c.data) << " buffer " << buffer << " chunk " << chunk;
        EXPECT_EQ(c.lines, ReadUntilAtEnd(c.data, buffer, chunk))
            << testing::PrintToString(c.data) << " buffer " << buffer << " chunk " << chunk;
      }
    }
  }
}

// Lines read as views, each looked at only after AtEnd, which refills the
// buffer when a line used up its block: the view must still hold the line.
TEST(DosTextReader, ViewsOutliveAtEnd) {
  const std::string long_line(300, 'x');
  // Lines of every length up to 40: the line end falls on every place of
  // the reader's groups of bytes.
  std::string every_length;
  std::vector<std::string> every_length_lines;
  for (std::size_t length = 0; length <= 40; ++length) {
    // Neighbouring lines use different letters, so a view whose bytes were overwritten by the next
    // block shows up as wrong text. Length 27, for example, is 27 times 'b'.
    every_length_lines.push_back(std::string(length, static_cast<char>('a' + length % 26)));
    // The ends rotate through CR LF, CR and LF. Only the first line is empty, so a lone CR is
    // never followed directly by an LF, which would merge two ends into one and lose a line.
    every_length += every_length_lines.back() + (length % 3 == 0   ? "\r\n"
                                                 : length % 3 == 1 ? "\r"
                                                                   : "\n");
  }
  const struct {
    std::string data;
    std::vector<std::string> lines;
  } cases[] = {
      {"ab\r\ncd\r\nef\r\n", {"ab", "cd", "ef"}},
      {"ab\rcd\ref", {"ab", "cd", "ef"}},
      {"a\nb\r\n\r\nc\n", {"a", "b", "", "c"}},
      {"ab\ncd\n\nef", {"ab", "cd", "", "ef"}},
      {"ab\r\ncd\x1a"
       "behind\r\n",
       {"ab", "cd"}},
      {long_line + "\r\n" + long_line + "y\rz", {long_line, long_line + "y", "z"}},
      {every_length, every_length_lines},
  };
  const std::size_t buffers[] = {1, 2, 3, 4, 5, std::size_t{64} * 1024};
  const std::size_t chunks[] = {1, 2, 3, 1000};
  for (const auto& c : cases) {
    for (std::size_t buffer : buffers) {
      for (std::size_t chunk : chunks) {
        DosTextReader reader(std::make_unique<ChunkedInput>(c.data, chunk), nullptr, buffer);
        std::vector<std::string> lines;
        std::string_view line;
        while (reader.ReadLine(line)) {
          // Called for its side effect; the result does not matter. With a buffer of 4, "ab\r\n"
          // fills the block, and looking for the next line may load "cd\r\n" over it before the
          // view is copied below.
          reader.AtEnd();
          lines.emplace_back(line);
        }
        EXPECT_EQ("", line);
        EXPECT_EQ(c.lines, lines) << testing::PrintToString(c.data) << " buffer " << buffer
                                  << " chunk " << chunk;
      }
    }
  }
}

TEST(DosTextReader, FailedReadThrowsItsFailure) {
  const struct { int code; } cases[] = {{platform::kDiskReadError}, {platform::kAccessDenied}};
  for (const auto& c : cases) {
    // The first read delivers exactly "ab\r\n" and the second fails. The complete line must come
    // out before the failure does.
    DosTextReader reader(std::make_unique<ChunkedInput>("ab\r\ncd\r\n", 4, 2, c.code), nullptr, 4);
    std::string line;
    ASSERT_TRUE(reader.ReadLine(line));
    EXPECT_EQ("ab", line);
    try {
      reader.ReadLine(line);
      ADD_FAILURE() << "no error for code " << c.code;
    } catch (const platform::RunTimeError& error) {
      EXPECT_EQ(c.code, error.code());
      // Stops the test here when there is no failure, since the next line dereferences it.
      ASSERT_TRUE(error.failure());
      EXPECT_EQ("C:\\TEST.TXT", error.failure()->path);
    }
  }
}

TEST(DosTextReader, UserBreakStopsTheNextRead) {
  platform::FakeBreakSignal user_break;
  // One read can deliver all 6 bytes, so the break has to be noticed even though "b" needs nothing
  // more from the file.
  DosTextReader reader(std::make_unique<ChunkedInput>("a\r\nb\r\n", 100), &user_break);
  std::string line;
  ASSERT_TRUE(reader.ReadLine(line));
  user_break.requested = true;
  EXPECT_THROW(reader.ReadLine(line), UserBreak);
}

// Records every write; the write numbered `fail_write` (from 1), the sync
// or the close fail when told to.
class RecordingOutput : public platform::OutputFile {
 public:
  // The bytes go to the caller's string, which must outlive this object; the tests can then look
  // at them after the writer is gone.
  explicit RecordingOutput(std::string& bytes) : bytes_(bytes) {}
  platform::FileStatus Write(const char* data, std::size_t size) override {
    // The failing write is counted but leaves no bytes behind, and the writes after it succeed
    // again.
    if (++writes == fail_write) return TestStatus(fail_code);
    bytes_.append(data, size);
    return {};
  }
  platform::FileStatus Sync() override { return TestStatus(sync_code); }
  platform::FileStatus StartWriteBack() override {
    // Noted before the status is returned, so a start that fails is recorded as well.
    write_backs.push_back(bytes_.size());
    return TestStatus(write_back_code);
  }
  platform::FileStatus Close() override { return TestStatus(close_code); }

  int writes = 0;
  int fail_write = 0;
  int fail_code = platform::kDiskWriteError;
  int sync_code = 0;
  int write_back_code = 0;
  int close_code = 0;
  std::vector<std::size_t> write_backs;  // the bytes written at each StartWriteBack

 private:
  std::string& bytes_;
};

TEST(DosTextWriter, WritesCrLfLines) {
  const std::string long_text(100, 'L');
  // With a buffer of 1 the CR and LF can never sit in it together, and the 100-character text
  // exceeds all sizes but the last.
  for (std::size_t buffer : {1, 3, 16, 64 * 1024}) {
    std::string bytes;
    DosTextWriter writer(std::make_unique<RecordingOutput>(bytes), buffer);
    writer.WriteLine("abc");
    writer.Write("x\xcd");
    writer.Write("");
    writer.EndLine();
    writer.WriteLine(long_text);
    writer.EndLine();
    writer.Close();
    EXPECT_EQ("abc\r\nx\xcd\r\n" + long_text + "\r\n\r\n", bytes) << "buffer " << buffer;
  }
}

// The count of lines written is what a reader of the file counts.
TEST(DosTextWriter, CountsTheLinesAReaderFinds) {
  const struct {
    const char* name;
    std::vector<std::string> lines;
  } cases[] = {
      {"none", {}},
      {"one empty line", {""}},
      {"text and empty lines", {"a", "", "b", ""}},
      {"a line longer than the buffer", {std::string(40, 'L'), "x"}},
  };
  for (const auto& c : cases) {
    std::string bytes;
    DosTextWriter writer(std::make_unique<RecordingOutput>(bytes), 16);
    for (const std::string& line : c.lines) {
      // Two writes per line show that LinesWritten counts line ends, not calls to Write. The 40
      // characters go as 20 and 20, each more than the buffer of 16.
      writer.Write(line.substr(0, line.size() / 2));
      writer.Write(line.substr(line.size() / 2));
      writer.EndLine();
    }
    EXPECT_EQ(static_cast<std::int64_t>(c.lines.size()), writer.LinesWritten()) << c.name;
    writer.Close();
    DosTextReader reader(std::make_unique<ChunkedInput>(bytes, 7));
    std::int64_t read = 0;
    std::string line;
    while (!reader.AtEnd() && reader.ReadLine(line)) ++read;
    EXPECT_EQ(writer.LinesWritten(), read) << c.name;
  }
}

// The write-back starts at the first hand-over of bytes to the file that
// reaches another multiple of the interval, and never without an
// interval. Ten lines of 10 bytes through a buffer of 8 reach the file in
// pieces of 8 and 2 bytes: at 8, 10, 18, 20 ... 98 and 100 bytes.
TEST(DosTextWriter, StartsWriteBackEveryInterval) {
  // For an interval of 16 the hand-over at 18 bytes is the first past 16, 38 the first past 32,
  // and 48 hits its multiple exactly. The last case passes 30, 60 and 90 in one hand-over and
  // still starts only once.
  const struct {
    std::size_t buffer;
    std::int64_t every;
    std::vector<std::size_t> starts;  // the bytes written at each start
  } cases[] = {
      {8, 0, {}},
      {8, 16, {18, 38, 48, 68, 80, 98}},
      {8, 20, {20, 40, 60, 80, 100}},
      {8, 100, {100}},
      {8, 101, {}},
      {1000, 30, {100}},  // one hand-over of all 100 bytes
  };
  for (const auto& c : cases) {
    std::string bytes;
    auto output = std::make_unique<RecordingOutput>(bytes);
    // Moving the unique_ptr leaves the object in place, so this reference stays good as long as
    // the writer keeps the output.
    RecordingOutput& recorded = *output;
    DosTextWriter writer(std::move(output), c.buffer);
    writer.StartWriteBackEvery(c.every);
    for (int line = 0; line < 10; ++line) writer.WriteLine("12345678");  // 100 bytes
    writer.Flush();
    EXPECT_EQ(c.starts, recorded.write_backs) << c.buffer << " " << c.every;
    writer.Close();
  }
}

TEST(DosTextWriter, AFailedWriteBackThrowsItsCode) {
  std::string bytes;
  auto output = std::make_unique<RecordingOutput>(bytes);
  output->write_back_code = platform::kDiskWriteError;
  DosTextWriter writer(std::move(output), 4);
  writer.StartWriteBackEvery(4);
  try {
    writer.WriteLine("longer than the buffer");
    ADD_FAILURE() << "the failure was not reported";
  } catch (const platform::RunTimeError& error) {
    EXPECT_EQ(platform::kDiskWriteError, error.code());
  }
  // No CR LF follows the text: the exception left Write, so WriteLine never got to EndLine.
  EXPECT_EQ("longer than the buffer", bytes);  // the bytes were written before
}

TEST(DosTextWriter, DestructorKeepsBufferedLines) {
  // Declared outside the inner block, because the temporary writer is destroyed at the end of its
  // statement and its destructor still has to deliver these 6 bytes.
  std::string bytes;
  { DosTextWriter(std::make_unique<RecordingOutput>(bytes)).WriteLine("kept"); }
  EXPECT_EQ("kept\r\n", bytes);
}

TEST(DosTextWriter, FailuresThrowTheirFailure) {
  enum Step { kWrite, kSync, kClose };
  const struct {
    Step failing;
    int code;
  } cases[] = {{kWrite, platform::kDiskWriteError},
               {kWrite, platform::kAccessDenied},
               {kSync, platform::kDiskWriteError},
               {kClose, platform::kDiskWriteError}};
  for (const auto& c : cases) {
    std::string bytes;
    auto output = std::make_unique<RecordingOutput>(bytes);
    if (c.failing == kWrite) {
      output->fail_write = 1;
      output->fail_code = c.code;
    }
    if (c.failing == kSync) output->sync_code = c.code;
    if (c.failing == kClose) output->close_code = c.code;
    DosTextWriter writer(std::move(output));
    // Stands outside the try because "line\r\n" fits the default buffer; the file sees its first
    // write only when Sync flushes.
    writer.WriteLine("line");
    try {
      writer.Sync();
      writer.Close();
      ADD_FAILURE() << "no error, step " << c.failing;
    } catch (const platform::RunTimeError& error) {
      EXPECT_EQ(c.code, error.code()) << "step " << c.failing;
      ASSERT_TRUE(error.failure()) << "step " << c.failing;
      EXPECT_EQ("C:\\TEST.TXT", error.failure()->path) << "step " << c.failing;
    }
  }
}

}  // namespace
}  // namespace common

namespace common {
namespace {

TEST(OpenText, OpensOrThrowsTheOpenCode) {
  platform::FakeFileSystem files;
  files.SetFile("C:\\MAIL\\IN.LOG", "one\r\ntwo");
  // Differs from the stored name in case and slashes, and must still find the file.
  std::unique_ptr<DosTextReader> reader = OpenTextOrThrow(files, "c:/mail/in.log", nullptr);
  std::string line;
  ASSERT_TRUE(reader->ReadLine(line));
  EXPECT_EQ("one", line);
  try {
    OpenTextOrThrow(files, "C:\\MAIL\\NONE.LOG", nullptr);
    ADD_FAILURE() << "opened a missing file";
  } catch (const platform::RunTimeError& error) {
    EXPECT_EQ(platform::kFileNotFound, error.code());
  }
}

}  // namespace
}  // namespace common
