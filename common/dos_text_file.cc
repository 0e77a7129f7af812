#include "common/dos_text_file.h"

#include <cstring>
#include <utility>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "common/run_end.h"
#include "platform/error_code.h"

namespace common {
namespace {

constexpr char kEndOfText = 26;

// The first CR or LF in [from, to), or nullptr. Lines are short: sixteen
// bytes compared at a time in line beat a library call per line. One
// comparison finds both ends: every byte from 8 to 15 has bits 3 and up
// as CR and LF do, so it becomes 15 when its three low bits are set; the
// rare tab or other control byte among them is looked at and passed over.
const char* FindLineEnd(const char* from, const char* to) {
#ifdef __SSE2__
  const __m128i low_bits = _mm_set1_epi8(0x07);
  const __m128i candidate = _mm_set1_epi8(0x0F);
  for (; to - from >= 16; from += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
    auto found = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_or_si128(bytes, low_bits), candidate)));
    while (found != 0) {
      const char* at = from + __builtin_ctz(found);
      if (*at == '\r' || *at == '\n') return at;
      found &= found - 1;
    }
  }
#endif
  for (; from != to; ++from) {
    if (*from == '\r' || *from == '\n') return from;
  }
  return nullptr;
}

}  // namespace

DosTextReader::DosTextReader(std::unique_ptr<platform::InputFile> file,
                             const platform::BreakSignal* user_break, std::size_t buffer_size)
    : file_(std::move(file)), user_break_(user_break), buffer_(buffer_size > 0 ? buffer_size : 1) {}

DosTextReader::~DosTextReader() { Close(); }

bool DosTextReader::Fill() {
  if (end_of_data_ || !file_) return false;
  const platform::BytesRead got = file_->Read(buffer_.data(), buffer_.size());
  platform::ThrowIfFailed(got.status);
  position_ = 0;
  filled_ = got.count;
  taken_in_ += static_cast<std::int64_t>(got.count);
  if (filled_ == 0) {
    end_of_data_ = true;
    return false;
  }
  // A byte 26 ends the text: cutting the block there means no other code
  // has to look for it, and nothing behind it is ever read.
  if (const void* stop = std::memchr(buffer_.data(), kEndOfText, filled_)) {
    filled_ = static_cast<std::size_t>(static_cast<const char*>(stop) - buffer_.data());
    end_of_data_ = true;
    ended_at_byte_26_ = true;
  }
  return filled_ > 0;
}

void DosTextReader::EndLineAt(std::size_t end) {
  position_ = end + 1;
  skip_line_feed_ = buffer_[end] == '\r';
  if (skip_line_feed_ && position_ < filled_) {
    if (buffer_[position_] == '\n') ++position_;
    skip_line_feed_ = false;
  }
}

bool DosTextReader::ReadLine(std::string_view& line) {
  if (user_break_ != nullptr && user_break_->Requested()) throw UserBreak{};
  // Most lines end inside the block with more of it behind their line
  // end: they need none of the block-end rules, nor any call.
  const char* const start = buffer_.data() + position_;
  const char* const end = buffer_.data() + filled_;
  if (const char* found = FindLineEnd(start, end); found != nullptr && end - found > 2) {
    line = std::string_view(start, static_cast<std::size_t>(found - start));
    const bool crlf = found[0] == '\r' && found[1] == '\n';
    position_ = static_cast<std::size_t>(found - buffer_.data()) + (crlf ? 2 : 1);
    return true;
  }
  return ReadLineAtBlockEnd(line);
}

bool DosTextReader::ReadLineAtBlockEnd(std::string_view& line) {
  line = {};
  if (AtEnd()) return false;
  const char* start = buffer_.data() + position_;
  const char* found = FindLineEnd(start, buffer_.data() + filled_);
  if (found == nullptr) {
    line = ReadSpanningLine();
    return true;
  }
  const auto length = static_cast<std::size_t>(found - start);
  EndLineAt(position_ + length);
  line = std::string_view(start, length);
  // AtEnd refills the buffer when the block is used up, and the caller
  // may still look at the line then.
  if (position_ == filled_) line = held_line_.assign(line);
  return true;
}

std::string_view DosTextReader::ReadSpanningLine() {
  held_line_.assign(buffer_.data() + position_, filled_ - position_);
  position_ = filled_;
  // The last line of a file may have no line end.
  while (Fill()) {
    const char* found = FindLineEnd(buffer_.data(), buffer_.data() + filled_);
    if (found != nullptr) {
      const auto length = static_cast<std::size_t>(found - buffer_.data());
      held_line_.append(buffer_.data(), length);
      EndLineAt(length);
      return held_line_;
    }
    held_line_.append(buffer_.data(), filled_);
    position_ = filled_;
  }
  last_line_unended_ = !ended_at_byte_26_;
  return held_line_;
}

bool DosTextReader::NoLineInNextBlock() {
  if (!Fill()) return true;
  if (skip_line_feed_) {
    // The CR that ended the last line was the last byte of its block.
    skip_line_feed_ = false;
    if (buffer_[position_] == '\n') ++position_;
    if (position_ == filled_ && !Fill()) return true;
  }
  return false;
}

platform::FileStatus DosTextReader::Close() {
  if (!file_) return {};
  platform::FileStatus status = file_->Close();
  file_.reset();
  end_of_data_ = true;
  position_ = filled_ = 0;
  return status;
}

DosTextReader::ReadToEnd DosTextReader::Release() {
  ReadToEnd handed{std::move(file_), ended_at_byte_26_, {}, taken_in_};
  end_of_data_ = true;
  position_ = filled_ = 0;
  return handed;
}

DosTextWriter::DosTextWriter(std::unique_ptr<platform::OutputFile> file, std::size_t buffer_size)
    : file_(std::move(file)), buffer_(buffer_size > 0 ? buffer_size : 1) {}

DosTextWriter::~DosTextWriter() {
  if (!file_) return;
  // Called when an error ends the run before Close: keep what was written
  // as far as possible, but a second failure must not throw from here.
  if (used_ > 0) file_->Write(buffer_.data(), used_);
  file_->Close();
}

void DosTextWriter::Write(std::string_view text) {
  if (!file_) throw platform::RunTimeError(platform::kDiskWriteError);
  if (text.size() > buffer_.size() - used_) {
    Flush();
    if (text.size() >= buffer_.size()) {
      WriteToFile(text.data(), text.size());
      return;
    }
  }
  std::memcpy(buffer_.data() + used_, text.data(), text.size());
  used_ += text.size();
}

void DosTextWriter::Flush() {
  if (!file_) throw platform::RunTimeError(platform::kDiskWriteError);
  if (used_ == 0) return;
  const std::size_t size = std::exchange(used_, 0);
  WriteToFile(buffer_.data(), size);
}

void DosTextWriter::WriteToFile(const char* data, std::size_t size) {
  platform::ThrowIfFailed(file_->Write(data, size));
  bytes_in_file_ += static_cast<std::int64_t>(size);
  if (write_back_every_ > 0 && bytes_in_file_ / write_back_every_ > write_backs_) {
    write_backs_ = bytes_in_file_ / write_back_every_;
    platform::ThrowIfFailed(file_->StartWriteBack());
  }
}

void DosTextWriter::Sync() {
  Flush();
  platform::ThrowIfFailed(file_->Sync());
}

void DosTextWriter::Close() {
  if (!file_) return;
  Flush();
  const platform::FileStatus status = file_->Close();
  file_.reset();
  platform::ThrowIfFailed(status);
}

std::unique_ptr<DosTextReader> OpenTextOrThrow(platform::FileSystem& files, std::string_view path,
                                               const platform::BreakSignal* user_break) {
  platform::Opened<platform::InputFile> opened = files.OpenForReading(path);
  platform::ThrowIfFailed(opened.status);
  if (!opened.file) throw platform::RunTimeError(platform::kFileNotFound);
  return std::make_unique<DosTextReader>(std::move(opened.file), user_break);
}

}  // namespace common
