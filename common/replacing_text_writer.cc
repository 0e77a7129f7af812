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
  writer.status = opened.status;
  if (opened.status.ok()) {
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
    if (!probe.status.ok()) return {nullptr, probe.status};
    probe.file->Close();
  }
  platform::MadeFile made = files.CreateBeside(target);
  if (made.status.code() == platform::kAccessDenied) {
    return OpenInPlace(files, target, start, exists);
  }
  if (!made.status.ok()) return {nullptr, made.status};
  auto writer = std::make_unique<ReplacingTextWriter>(files, std::move(made.file),
                                                      std::move(made.path), std::string(target));
  if (start == Start::kOldContent && exists) {
    platform::Opened<platform::InputFile> old = files.OpenForReading(target);
    if (!old.status.ok()) {
      writer->Abandon();
      return OpenInPlace(files, target, start, exists);
    }
    // Byte for byte, line ends and all: the old text is not this run's to
    // change.
    char buffer[16 * 1024];
    for (;;) {
      const platform::BytesRead got = old.file->Read(buffer, sizeof buffer);
      platform::ThrowIfFailed(got.status);
      if (got.count == 0) break;
      writer->text().Write(std::string_view(buffer, got.count));
    }
    platform::ThrowIfFailed(old.file->Close());
  }
  return {std::move(writer), {}};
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
