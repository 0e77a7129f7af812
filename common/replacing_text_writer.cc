#include "common/replacing_text_writer.h"

#include <utility>

#include "platform/error_code.h"

namespace common {
namespace {

using Start = ReplacingTextWriter::Start;

platform::Opened<ReplacingTextWriter> OpenInPlace(platform::FileSystem& files,
                                                  std::string_view target, Start start,
                                                  bool exists) {
  platform::Opened<platform::OutputFile> opened =
      start == Start::kOldContent && exists ? files.OpenForAppending(target) : files.Create(target);
  platform::Opened<ReplacingTextWriter> writer;
  writer.error = opened.error;
  if (opened.error == 0) {
    writer.file = std::make_unique<ReplacingTextWriter>(files, std::move(opened.file), "",
                                                        std::string(target));
  }
  return writer;
}

}  // namespace

platform::Opened<ReplacingTextWriter> ReplacingTextWriter::Open(platform::FileSystem& files,
                                                                std::string_view target,
                                                                Start start) {
  const bool exists = files.Exists(target);
  // A rename would put a regular file where the device or pipe was.
  if (exists && !files.IsRegularFile(target)) return OpenInPlace(files, target, start, exists);
  if (exists) {
    // A rename over the file would bypass its own permissions: a bulletin
    // the run may not write stays as it is, as a failed create leaves it.
    platform::Opened<platform::OutputFile> probe = files.OpenForAppending(target);
    if (probe.error != 0) return {nullptr, probe.error};
    probe.file->Close();
  }
  platform::MadeFile made = files.CreateBeside(target);
  if (made.error == platform::kAccessDenied) return OpenInPlace(files, target, start, exists);
  if (made.error != 0) return {nullptr, made.error};
  auto writer = std::make_unique<ReplacingTextWriter>(files, std::move(made.file),
                                                      std::move(made.path), std::string(target));
  if (start == Start::kOldContent && exists) {
    platform::Opened<platform::InputFile> old = files.OpenForReading(target);
    if (old.error != 0) {
      writer->Abandon();
      return OpenInPlace(files, target, start, exists);
    }
    // Byte for byte, line ends and all: the old text is not this run's to
    // change.
    char buffer[16 * 1024];
    for (;;) {
      const std::int64_t got = old.file->Read(buffer, sizeof buffer);
      if (got < 0) throw platform::RunTimeError(static_cast<int>(-got));
      if (got == 0) break;
      writer->text().Write(std::string_view(buffer, static_cast<std::size_t>(got)));
    }
    platform::ThrowIfFailed(old.file->Close());
  }
  return {std::move(writer), 0};
}

ReplacingTextWriter::ReplacingTextWriter(platform::FileSystem& files,
                                         std::unique_ptr<platform::OutputFile> file,
                                         std::string temporary, std::string target)
    : files_(files),
      text_(std::make_unique<DosTextWriter>(std::move(file))),
      temporary_(std::move(temporary)),
      target_(std::move(target)) {}

ReplacingTextWriter::~ReplacingTextWriter() { Abandon(); }

void ReplacingTextWriter::Commit() {
  try {
    if (InPlace()) {
      text_->Close();
    } else {
      text_->Sync();
      text_->Close();
      platform::ThrowIfFailed(files_.Replace(temporary_, target_));
      temporary_.clear();
    }
  } catch (...) {
    Abandon();
    throw;
  }
  text_.reset();
}

void ReplacingTextWriter::Abandon() {
  if (text_) {
    try {
      text_->Close();
    } catch (const platform::RunTimeError&) {
      // Nothing of the text is kept; a target written in place keeps what
      // reached it.
    }
    text_.reset();
  }
  if (!temporary_.empty()) {
    files_.Remove(temporary_);
    temporary_.clear();
  }
}

}  // namespace common
