#include "common/log_replacement.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "common/diagnostics.h"
#include "common/log_locks.h"
#include "common/run_end.h"
#include "platform/dos_path.h"
#include "platform/error_code.h"

namespace common {
namespace {

// The wait's row ends before the screen's last column, as the lock's does.
constexpr int kLastColumn = 80;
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
  // `offset`: the old log's position, where the copy goes on.
  TailCopy(platform::InputFile& old_log, platform::OutputFile& new_log, std::string unended_line,
           std::int64_t offset)
      : old_log_(old_log),
        new_log_(new_log),
        block_(kReadBlock),
        pending_(std::move(unended_line)),
        offset_(offset) {}

  // Reads the old log to its present end (kBlocksPerRound blocks at most)
  // and appends the whole lines. Returns true when any byte came.
  bool CarryAvailable() {
    bool came = false;
    for (int blocks = 0; blocks < kBlocksPerRound; ++blocks) {
      const platform::BytesRead got = old_log_.Read(block_.data(), block_.size());
      platform::ThrowIfFailed(got.status);
      if (got.count == 0) break;
      came = true;
      offset_ += static_cast<std::int64_t>(got.count);
      pending_.append(block_.data(), got.count);
      const std::size_t whole =
          pending_.size() > kLongestHeldLine ? pending_.size() : WholeLinesIn(pending_);
      Append(std::string_view(pending_).substr(0, whole));
      pending_.erase(0, whole);
    }
    return came;
  }

  // Reads and drops the old log's bytes up to its present end.
  void PassOverAvailable() {
    for (platform::BytesRead got; (got = old_log_.Read(block_.data(), block_.size())).count > 0;) {
      offset_ += static_cast<std::int64_t>(got.count);
    }
  }

  // Makes the appends so far durable.
  void Sync() {
    if (unsynced_) platform::ThrowIfFailed(new_log_.Sync());
    unsynced_ = false;
  }

  // Writes a line still unfinished, ended, and makes the appends durable.
  void Finish() {
    if (!pending_.empty()) {
      if (pending_.back() != '\r' && pending_.back() != '\n') pending_ += "\r\n";
      Append(pending_);
      pending_.clear();
    }
    Sync();
  }

  std::int64_t lines() const { return lines_; }
  // The old log's position: every byte before it is in the new log.
  std::int64_t offset() const { return offset_; }

 private:
  void Append(std::string_view bytes) {
    if (bytes.empty()) return;
    platform::ThrowIfFailed(new_log_.Write(bytes.data(), bytes.size()));
    lines_ += LineEndsIn(bytes);
    unsynced_ = true;
  }

  platform::InputFile& old_log_;
  platform::OutputFile& new_log_;
  std::vector<char> block_;
  std::string pending_;  // the start of a line whose end has not come yet
  std::int64_t offset_;
  std::int64_t lines_ = 0;
  bool unsynced_ = false;  // appended since the last Sync
};

// "Waiting!" and the log that another program holds, on the status row, and
// the line on standard error that says how long the run waits for it.
void ShowWriterWait(platform::Platform& platform, const WaitNotice& notice,
                    std::string_view target) {
  notice.screen.GoTo(notice.column, notice.row);
  WriteWaiting(notice.screen, "Waiting!", " Another program holds " + platform::UpperCase(target),
               static_cast<std::size_t>(std::max(0, kLastColumn - notice.column)));
  notice.screen.ClearToEndOfRow();
  notice.screen.Flush();
  ReportProblem(platform.diagnostics, notice.program,
                "waiting up to " + std::to_string(kWriterWaitMilliseconds / 1000) +
                    " s for another program to close " + platform.files.ShownPath(target) +
                    ", which it holds open for writing");
}

// Waits until no process holds the old log open for writing and takes its
// lease, carrying over what reaches it meanwhile. Returns kNone with the
// lease held, kUnknown (nothing held) at once where the host cannot tell,
// or kSome when a writer still held it at the bound.
platform::InputFile::Writers LeaseOldLog(platform::Platform& platform, const WaitNotice& notice,
                                         std::string_view target, platform::InputFile& old_log,
                                         TailCopy& tail) {
  using Writers = platform::InputFile::Writers;
  int breaks = 0;
  bool shown = false;
  Writers writers = Writers::kSome;
  for (int poll = 0; poll <= kWriterWaitPolls; ++poll) {
    if (poll > 0) {
      if (poll == kWaitShownAfterPolls) {
        ShowWriterWait(platform, notice, target);
        shown = true;
      }
      platform.environment.Sleep(kPollMilliseconds);
      if (platform.user_break.Requested()) throw UserBreak{};
    }
    tail.CarryAvailable();
    writers = old_log.OpenWriters();
    if (writers == Writers::kNone) {
      // The lease is held to the rename, so what comes before it should
      // take no time: a writer that opens the log for each line must find
      // it free between two lines.
      tail.Sync();
      writers = old_log.TakeReadLease();
    }
    if (writers == Writers::kUnknown) break;
    if (writers == Writers::kNone) {
      // A writer that opens the log now waits in its open: the old log's
      // end is final while the lease holds.
      tail.CarryAvailable();
      if (!old_log.ReadLeaseBroken()) break;
      // One opened it in the meantime, and would write to the old log
      // after the rename: it goes on, and the rename waits for it. A writer
      // that comes back again and again opens the log for each line, closes
      // it at once and is followed after the rename; for it the rename does
      // not wait.
      if (++breaks == kBreaksOfAWriterPerLine) break;
      old_log.ReleaseReadLease();
      writers = Writers::kSome;
    }
  }
  // The wait is over: its notice goes, so that nothing of it is left
  // behind what the row shows next.
  if (shown) {
    notice.screen.GoTo(notice.column, notice.row);
    notice.screen.ClearToEndOfRow();
  }
  return writers;
}

// After the rename: carries over what still reaches the old file. Once no
// writer holds it, every byte it will ever get is in it: reading on to its
// end takes the last of them. A writer known to hold it is followed to the
// bound however quiet it is (a stalled process is not a finished one);
// silence ends the wait only where nobody can tell. Returns false when a
// writer still held it at the bound.
bool FollowOldLog(platform::Platform& platform, platform::InputFile& old_log, TailCopy& tail) {
  using Writers = platform::InputFile::Writers;
  int quiet = 0;
  for (int poll = 1;; ++poll) {
    const Writers writers = old_log.OpenWriters();
    if (writers == Writers::kNone) {
      while (tail.CarryAvailable()) {
      }
      return true;
    }
    quiet = tail.CarryAvailable() ? 0 : quiet + 1;
    if (writers == Writers::kUnknown && (quiet >= kQuietPolls || poll >= kMaxPolls)) return true;
    if (writers == Writers::kSome && poll >= kWriterWaitPolls) return false;
    platform.environment.Sleep(kPollMilliseconds);
    if (platform.user_break.Requested()) {
      tail.Finish();
      throw UserBreak{};
    }
  }
}

}  // namespace

LogReplacement ReplaceLogCarryingAppends(platform::Platform& platform, const WaitNotice& notice,
                                         std::string_view replacement, std::string_view target,
                                         DosTextReader::ReadToEnd old_log) {
  using Writers = platform::InputFile::Writers;
  if (old_log.file == nullptr) throw platform::RunTimeError(platform::kDiskReadError);
  platform::FileSystem& files = platform.files;
  // Opened before the rename, the descriptor goes on naming the new log
  // whatever happens to the names afterwards.
  platform::Opened<platform::OutputFile> opened = files.OpenForAppending(replacement);
  platform::ThrowIfFailed(opened.status);
  TailCopy tail(*old_log.file, *opened.file, std::move(old_log.unended_line), old_log.offset);

  if (old_log.ended_at_byte_26) tail.PassOverAvailable();
  for (int round = 0; round < kCatchUpRounds && tail.CarryAvailable(); ++round) {
  }
  const Writers before_rename = LeaseOldLog(platform, notice, target, *old_log.file, tail);
  if (before_rename == Writers::kSome) {
    opened.file->Close();
    old_log.file->Close();
    return {LogReplaced::kNotReplaced, 0, 0};
  }
  const platform::FileStatus replaced = files.Replace(replacement, target);
  if (before_rename == Writers::kNone) old_log.file->ReleaseReadLease();
  platform::ThrowIfFailed(replaced);

  const bool closed = FollowOldLog(platform, *old_log.file, tail);
  tail.Finish();
  platform::ThrowIfFailed(opened.file->Close());
  old_log.file->Close();
  if (!closed) return {LogReplaced::kWriterStayed, tail.lines(), tail.offset()};
  return {LogReplaced::kReplaced, tail.lines(), 0};
}

StopMessage ReplacementStop(platform::FileSystem& files, const LogReplacement& replacement,
                            std::string_view log_path) {
  const std::string seconds = std::to_string(kWriterWaitMilliseconds / 1000) + " s";
  StopMessage message;
  if (replacement.outcome == LogReplaced::kNotReplaced) {
    message = MakeStopMessage(files, "Another program still holds the log ", log_path);
    message.diagnostic +=
        " open for writing after " + seconds + "; it is left as it was, the next run tries again";
  } else {
    message = MakeStopMessage(
        files,
        "Lines from byte " + std::to_string(replacement.stayed_from) + " reached only the old log ",
        log_path);
    message.diagnostic += ": another program still held the replaced file open for writing " +
                          seconds + " after the rename";
  }
  return message;
}

}  // namespace common
