#include "common/error_file.h"

#include <string>
#include <utility>

#include "common/run_end.h"
#include "platform/error_code.h"

namespace common {

std::unique_ptr<DosTextWriter> OpenErrorFileForEntry(platform::FileSystem& files,
                                                     std::string_view path) {
  // Only a file that is not there is created: one that exists but does not
  // open (no permission, a directory) must never be emptied.
  if (!files.Exists(path)) {
    platform::Opened<platform::OutputFile> created = files.Create(path);
    platform::ThrowIfFailed(created.error);
    if (!created.file) throw platform::RunTimeError(platform::kDiskWriteError);
    auto writer = std::make_unique<DosTextWriter>(std::move(created.file));
    writer->WriteLine(kErrorSeparator);
    return writer;
  }
  platform::Opened<platform::OutputFile> appending = files.OpenForAppending(path);
  platform::ThrowIfFailed(appending.error);
  if (!appending.file) throw platform::RunTimeError(platform::kDiskWriteError);
  return std::make_unique<DosTextWriter>(std::move(appending.file));
}

void WriteTerminationEntry(platform::FileSystem& files, std::string_view path, const Stamp& stamp,
                           int exit_code) {
  auto file = OpenErrorFileForEntry(files, path);
  file->WriteLine("Termination Error: " + stamp.TodayDate + " - " + stamp.NowTime);
  if (exit_code == kExitUserBreak) {
    file->WriteLine("User Termination");
  } else {
    file->WriteLine("Program Error: " + std::to_string(exit_code));
    file->WriteLine("This information should be reported to author");
    file->WriteLine("with as much detail as is possible...");
  }
  file->WriteLine(kErrorSeparator);
  file->Close();
}

}  // namespace common
