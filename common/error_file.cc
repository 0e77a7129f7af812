/*
 * Adds entries to an error file while turning platform failures into a return value. Opening,
 * writing and closing run as steps through Attempt, which stores the first RunTimeError as a
 * failure and drops the file. Without a file the later calls write nothing, and Finish hands back
 * what was stored.
 */
#include "common/error_file.h"

#include <new>
#include <string>
#include <utility>

#include "common/run_end.h"
#include "platform/error_code.h"
#include "platform/system_directory.h"

namespace common {

template <typename Step>
void ErrorFileEntry::Attempt(Step&& step) {
  if (failure_) return;
  try {
    step();
  } catch (const platform::RunTimeError& error) {
    // A failure that is no file operation's own names the error file.
    failure_ = error.failure() ? *error.failure()
                               : platform::FileFailure{path_, "write failed", error.code()};
    // Destroys the writer, which closes silently, and leaves the null pointer that makes WriteLine
    // and Finish skip their work.
    file_.reset();
  }
}

ErrorFileEntry::ErrorFileEntry(platform::FileSystem& files, std::string_view path)
    : path_(path.empty() ? "" : files.ShownPath(path)) {
  if (path.empty()) return;
  Attempt([&] {
    // Only a file that is not there is created: one that exists but does
    // not open (no permission, a directory) must never be emptied.
    const bool fresh = !files.Exists(path);
    platform::Opened<platform::OutputFile> opened =
        fresh ? files.Create(path) : files.OpenForAppending(path);
    platform::ThrowIfFailed(opened.status);
    // A good status without a file has no failure of its own to report; Attempt then builds one
    // with `path_`.
    if (!opened.file) throw platform::RunTimeError(platform::kDiskWriteError);
    file_ = std::make_unique<DosTextWriter>(std::move(opened.file));
    if (fresh) file_->WriteLine(kErrorSeparator);
  });
}

void ErrorFileEntry::WriteLine(std::string_view line) {
  if (!file_) return;
  Attempt([&] { file_->WriteLine(line); });
}

std::optional<platform::FileFailure> ErrorFileEntry::Finish() {
  // Covers an empty path (nullopt), an earlier failure, and a second Finish, which must not add
  // another separator.
  if (!file_) return failure_;
  Attempt([&] {
    file_->WriteLine(kErrorSeparator);
    file_->Close();
    file_.reset();
  });
  return failure_;
}

std::string FallbackErrorFile(std::string_view host_directory, std::string path) {
  return platform::IsSystemDirectory(host_directory) ? "" : std::move(path);
}

std::optional<platform::FileFailure> WriteTerminationEntry(platform::FileSystem& files,
                                                           std::string_view path,
                                                           const Stamp& stamp, int exit_code) {
  ErrorFileEntry entry(files, path);
  entry.WriteLine("Termination Error: " + stamp.TodayDate + " - " + stamp.NowTime);
  if (exit_code == kExitUserBreak) {
    entry.WriteLine("User Termination");
  } else {
    entry.WriteLine("Program Error: " + std::to_string(exit_code));
    entry.WriteLine("This information should be reported to author");
    entry.WriteLine("with as much detail as is possible...");
  }
  return entry.Finish();
}

}  // namespace common
