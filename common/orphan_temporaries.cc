/*
 * Clears temporaries in two ways: a directory's entries by the process id in their names, once
 * that process is gone, and a single given path after checking that it isn't the log.
 */
#include "common/orphan_temporaries.h"

#include <optional>
#include <string>

#include "common/temporary_log.h"
#include "platform/temporary_names.h"

namespace common {

void RemoveOrphanTemporaries(platform::FileSystem& files, platform::Environment& environment,
                             std::string_view directory) {
  for (const std::string& name : files.DirectoryEntries(directory)) {
    const std::optional<int> owner = platform::TemporaryOwner(name);
    if (!owner || environment.ProcessRunning(*owner)) continue;
    // Entries are bare names joined without a separator, so `directory` must end in one or be
    // empty.
    const std::string path = std::string(directory) + name;
    if (files.IsRegularFile(path)) {
      files.Remove(path);
    } else if (files.Exists(path)) {
      files.RemoveDirectory(path);
    }
  }
}

void RemoveLeftoverTemporaryLog(platform::FileSystem& files, std::string_view log,
                                std::string_view temporary) {
  if (!files.IsRegularFile(temporary) || LogIsTheTemporaryFile(files, log, temporary)) return;
  files.Remove(temporary);
}

}  // namespace common
