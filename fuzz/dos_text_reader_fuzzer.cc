// Reads the input as a DOS text file in chunks whose sizes come from the
// input, through a reader buffer whose size does too: the lines, re-joined
// with the ends they had, must give back the input up to its first byte
// 26; no line holds a CR or an LF; AtEnd agrees with ReadLine; a failed read ends
// the reading with its code.
//
// Input: byte 0 the reader's buffer size (1-64), byte 1 the number of
// chunk sizes n (0-7), bytes 2..n+1 the chunk sizes (0 = the read fails
// with a disk read error once), the rest the file.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "common/dos_text_file.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/outcome_dump.h"
#include "platform/error_code.h"

namespace {

using fuzz::Check;

// Hands out the content `chunks` bytes at a time, round robin; a chunk
// size of 0 is a failed read.
class ChunkedFile : public platform::InputFile {
 public:
  ChunkedFile(std::string content, std::vector<std::size_t> chunks)
      : content_(std::move(content)), chunks_(std::move(chunks)) {}

  platform::BytesRead Read(char* buffer, std::size_t size) override {
    std::size_t chunk = size;
    if (!chunks_.empty()) chunk = chunks_[reads_++ % chunks_.size()];
    if (chunk == 0 && !failed_) {
      failed_ = true;
      return {0, platform::FileStatus::WithoutText(platform::kDiskReadError)};
    }
    if (chunk == 0) chunk = 1;
    const std::size_t count = std::min({size, chunk, content_.size() - position_});
    std::memcpy(buffer, content_.data() + position_, count);
    position_ += count;
    return {count, {}};
  }
  platform::FileStatus Close() override { return {}; }

  bool failed() const { return failed_; }

 private:
  std::string content_;
  std::vector<std::size_t> chunks_;
  std::size_t reads_ = 0;
  std::size_t position_ = 0;
  bool failed_ = false;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::size_t buffer_size = data[0] % 64 + 1;
  const std::size_t chunk_count = std::min<std::size_t>(data[1] % 8, size - 2);
  std::vector<std::size_t> chunks(data + 2, data + 2 + chunk_count);
  const std::string content(reinterpret_cast<const char*>(data) + 2 + chunk_count,
                            size - 2 - chunk_count);
  const std::string text = content.substr(0, content.find('\x1a'));

  auto owned = std::make_unique<ChunkedFile>(content, chunks);
  const ChunkedFile& file = *owned;
  common::DosTextReader reader(std::move(owned), nullptr, buffer_size);

  // Walks the text as the lines are read: each line must stand at the
  // position reached, followed by its end (CR LF, CR, LF, or the text's
  // end).
  std::size_t position = 0;
  std::string line;
  fuzz::OutcomeDump dump;
  try {
    for (;;) {
      const bool at_end = reader.AtEnd();
      Check(reader.AtEnd() == at_end, "AtEnd changes when asked twice");
      const bool got = reader.ReadLine(line);
      Check(got == !at_end, "AtEnd disagrees with ReadLine");
      if (!got) {
        Check(line.empty(), "a line returned at the end");
        break;
      }
      dump.Add("line", line);
      Check(line.find_first_of("\r\n") == std::string::npos, "a line holds a CR or an LF");
      Check(text.compare(position, line.size(), line) == 0, "a line differs from the text");
      position += line.size();
      if (position < text.size()) {
        const char ending = text[position];
        Check(ending == '\r' || ending == '\n',
              "a line ends without a line end before the text's end");
        ++position;
        if (ending == '\r' && position < text.size() && text[position] == '\n') ++position;
      }
    }
  } catch (const platform::RunTimeError& error) {
    dump.Add("run-time error", std::to_string(error.code()));
    Check(file.failed(), "a run-time error without a failed read");
    Check(error.code() == platform::kDiskReadError, "a failed read reported with another code");
    return 0;
  }
  Check(position == text.size(), "the lines do not cover the text");
  return 0;
}
