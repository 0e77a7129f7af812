#include "common/log_replacement.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/error_code.h"

namespace common {
namespace {

constexpr std::size_t kReadBlock = std::size_t{64} * 1024;
// One round or poll reads at most this many blocks (16 MB), so that even a
// writer faster than the copy cannot keep it in one round for ever.
constexpr int kBlocksPerRound = 256;
// A "line" longer than this is not one the mail program writes; it is
// carried over in pieces rather than held in memory.
constexpr std::size_t kLongestHeldLine = std::size_t{1024} * 1024;

// The number of lines that `bytes` ends, CR LF, CR and LF each ending one.
std::int64_t LineEndsIn(std::string_view bytes) {
  std::int64_t lines = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n'))) {
      ++lines;
    }
  }
  return lines;
}

// The length of the part of `bytes` made of whole lines. A CR as the last
// byte may still get its LF, so it does not end a line yet.
std::size_t WholeLinesIn(std::string_view bytes) {
  std::size_t end = bytes.size();
  if (end > 0 && bytes[end - 1] == '\r') --end;
  while (end > 0 && bytes[end - 1] != '\n' && bytes[end - 1] != '\r') --end;
  return end;
}

// Carries the old log's new bytes into the new log.
class TailCopy {
 public:
  // `unended_line`: the old log's last line as the reader met it, without
  // a line end; the bytes that reach the old log next go on with it.
  TailCopy(platform::InputFile& old_log, platform::OutputFile& new_log, std::string unended_line)
      : old_log_(old_log),
        new_log_(new_log),
        block_(kReadBlock),
        pending_(std::move(unended_line)) {}

  // Reads the old log to its present end (kBlocksPerRound blocks at most)
  // and appends the whole lines. Returns true when any byte came.
  bool CarryAvailable() {
    bool came = false;
    for (int blocks = 0; blocks < kBlocksPerRound; ++blocks) {
      const std::int64_t got = old_log_.Read(block_.data(), block_.size());
      if (got < 0) throw platform::RunTimeError(static_cast<int>(-got));
      if (got == 0) break;
      came = true;
      pending_.append(block_.data(), static_cast<std::size_t>(got));
      const std::size_t whole =
          pending_.size() > kLongestHeldLine ? pending_.size() : WholeLinesIn(pending_);
      Append(std::string_view(pending_).substr(0, whole));
      pending_.erase(0, whole);
    }
    return came;
  }

  // Reads and drops the old log's bytes up to its present end.
  void PassOverAvailable() {
    while (old_log_.Read(block_.data(), block_.size()) > 0) {
    }
  }

  // Writes a line still unfinished, ended, and makes the appends durable.
  void Finish() {
    if (!pending_.empty()) {
      if (pending_.back() != '\r' && pending_.back() != '\n') pending_ += "\r\n";
      Append(pending_);
      pending_.clear();
    }
    if (lines_ > 0) platform::ThrowIfFailed(new_log_.Sync());
  }

  std::int64_t lines() const { return lines_; }

 private:
  void Append(std::string_view bytes) {
    if (bytes.empty()) return;
    platform::ThrowIfFailed(new_log_.Write(bytes.data(), bytes.size()));
    lines_ += LineEndsIn(bytes);
  }

  platform::InputFile& old_log_;
  platform::OutputFile& new_log_;
  std::vector<char> block_;
  std::string pending_;  // the start of a line whose end has not come yet
  std::int64_t lines_ = 0;
};

}  // namespace

std::int64_t ReplaceLogCarryingAppends(platform::FileSystem& files,
                                       platform::Environment& environment,
                                       std::string_view replacement, std::string_view target,
                                       DosTextReader::ReadToEnd old_log) {
  if (old_log.file == nullptr) throw platform::RunTimeError(platform::kDiskReadError);
  // Opened before the rename, the descriptor goes on naming the new log
  // whatever happens to the names afterwards.
  platform::Opened<platform::OutputFile> opened = files.OpenForAppending(replacement);
  platform::ThrowIfFailed(opened.error);
  TailCopy tail(*old_log.file, *opened.file, std::move(old_log.unended_line));

  if (old_log.ended_at_byte_26) tail.PassOverAvailable();
  for (int round = 0; round < kCatchUpRounds && tail.CarryAvailable(); ++round) {
  }
  platform::ThrowIfFailed(files.Replace(replacement, target));

  // Once no writer holds the old file, every byte it will ever get is in
  // it: reading on to its end takes the last of them. A writer known to hold
  // it is followed to the bound however quiet it is (a stalled process is
  // not a finished one); silence ends the wait only where nobody can tell.
  int quiet = 0;
  for (int poll = 1;; ++poll) {
    const platform::InputFile::Writers writers = old_log.file->OpenWriters();
    if (writers == platform::InputFile::Writers::kNone) {
      while (tail.CarryAvailable()) {
      }
      break;
    }
    quiet = tail.CarryAvailable() ? 0 : quiet + 1;
    const bool silent = writers == platform::InputFile::Writers::kUnknown && quiet >= kQuietPolls;
    if (silent || poll == kMaxPolls) break;
    environment.Sleep(kPollMilliseconds);
  }
  tail.Finish();
  platform::ThrowIfFailed(opened.file->Close());
  old_log.file->Close();
  return tail.lines();
}

}  // namespace common
