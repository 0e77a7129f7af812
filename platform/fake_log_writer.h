// A stand-in for the mail program in in-process tests: it appends numbered
// lines to a log on the fake file system at one chosen kind of moment, as
// the mail program would then. Test code only.
//   kReadAtEnd    whenever a read finds the end of a file: one line by name
//                 (open, append, close);
//   kArchiverRun  at each archiver run: one line by name;
//   kBeforeRename just before the log is replaced: one line by name;
//   kAfterRename  just after it: one line by name (reaching the new log),
//                 and one through a descriptor opened before the rename
//                 (reaching the old file), and at the next read that finds
//                 an end one more through it before it is closed.
// At most kMostLines lines, so a writer at every read still ends.
#ifndef PLATFORM_FAKE_LOG_WRITER_H_
#define PLATFORM_FAKE_LOG_WRITER_H_

#include <memory>
#include <string>
#include <vector>

#include "platform/fake_platform.h"

namespace platform {

class FakeLogWriter {
 public:
  enum class Window { kReadAtEnd, kArchiverRun, kBeforeRename, kAfterRename };
  static constexpr int kMostLines = 100;

  // `line_text(n)` is the n-th line (from 1), without its line end.
  FakeLogWriter(FakeFileSystem& files, std::string log_path, Window window,
                std::string (*line_text)(int))
      : files_(files), log_key_(FakeFileSystem::Key(log_path)), line_text_(line_text) {
    files_.on_moment = [this, window](FakeFileSystem::Moment moment, const std::string& key) {
      using Moment = FakeFileSystem::Moment;
      switch (window) {
        case Window::kReadAtEnd:
          if (moment == Moment::kReadAtEnd) AppendByName();
          break;
        case Window::kArchiverRun:
          if (moment == Moment::kArchiverRun) AppendByName();
          break;
        case Window::kBeforeRename:
          if (moment == Moment::kBeforeReplace && key == log_key_) AppendByName();
          break;
        case Window::kAfterRename:
          if (moment == Moment::kBeforeReplace && key == log_key_) {
            held_ = std::move(files_.OpenForAppending(log_key_).file);
          } else if (moment == Moment::kAfterReplace && key == log_key_ && held_) {
            AppendByName();
            AppendThroughHeld();
            held_for_next_read_ = true;
          } else if (moment == Moment::kReadAtEnd && held_for_next_read_) {
            held_for_next_read_ = false;
            AppendThroughHeld();
            held_->Close();
            held_.reset();
          }
          break;
      }
    };
  }
  ~FakeLogWriter() { files_.on_moment = nullptr; }
  FakeLogWriter(const FakeLogWriter&) = delete;
  FakeLogWriter& operator=(const FakeLogWriter&) = delete;

  const std::vector<std::string>& written() const { return written_; }

 private:
  std::string NextLine() {
    written_.push_back(line_text_(static_cast<int>(written_.size()) + 1));
    return written_.back() + "\r\n";
  }
  void AppendByName() {
    if (written_.size() >= kMostLines) return;
    Opened<OutputFile> file = files_.OpenForAppending(log_key_);
    if (file.file == nullptr) return;
    const std::string line = NextLine();
    file.file->Write(line.data(), line.size());
    file.file->Close();
  }
  void AppendThroughHeld() {
    const std::string line = NextLine();
    held_->Write(line.data(), line.size());
  }

  FakeFileSystem& files_;
  const std::string log_key_;
  std::string (*line_text_)(int);
  std::unique_ptr<OutputFile> held_;
  bool held_for_next_read_ = false;
  std::vector<std::string> written_;
};

// Has `bytes` reach the log `log_path` by name just before the log is
// replaced, as a mail program finishing a line it had begun would. The
// hook stays on `files` until a test clears it.
inline void AppendJustBeforeReplace(FakeFileSystem& files, std::string log_path,
                                    std::string bytes) {
  files.on_moment = [&files, key = FakeFileSystem::Key(log_path), bytes](
                        FakeFileSystem::Moment moment, const std::string& replaced) {
    if (moment != FakeFileSystem::Moment::kBeforeReplace || replaced != key) return;
    Opened<OutputFile> log = files.OpenForAppending(key);
    if (log.file == nullptr) return;
    log.file->Write(bytes.data(), bytes.size());
    log.file->Close();
  };
}

// What a log makes of the lines a writer appended: the log without one copy
// of each line (with its CR LF), and the lines it lacks or holds more than
// once.
struct AppendedLines {
  std::string rest;
  std::vector<std::string> lost, doubled;
};
inline AppendedLines AccountForAppends(const std::string& log,
                                       const std::vector<std::string>& lines) {
  AppendedLines result{log, {}, {}};
  for (const std::string& line : lines) {
    const std::string whole = line + "\r\n";
    const std::size_t at = result.rest.find(whole);
    if (at == std::string::npos) {
      result.lost.push_back(line);
      continue;
    }
    result.rest.erase(at, whole.size());
    if (result.rest.find(whole) != std::string::npos) result.doubled.push_back(line);
  }
  return result;
}

}  // namespace platform

#endif  // PLATFORM_FAKE_LOG_WRITER_H_
