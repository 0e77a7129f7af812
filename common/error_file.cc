#include "common/error_file.h"

#include <utility>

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

}  // namespace common
