/*
 * Compares file identities to recognise a run's temporary log, and removes it only while its name
 * still leads to the same file.
 */
#include "common/temporary_log.h"

#include <utility>

namespace common {

bool LogIsTheTemporaryFile(platform::FileSystem& files, std::string_view log,
                           std::string_view temporary) {
  const std::optional<platform::FileIdentity> identity = files.Identity(log, true);
  // Without the first test, two absent identities would compare equal.
  return identity && identity == files.Identity(temporary, false);
}

TemporaryFile NoteTemporaryFile(platform::FileSystem& files, std::string path) {
  std::optional<platform::FileIdentity> identity = files.Identity(path, false);
  return {std::move(path), identity};
}

void DiscardTemporaryFile(platform::FileSystem& files, TemporaryFile& made) {
  // Emptied first, so a second call does nothing.
  const TemporaryFile forgotten = std::exchange(made, {});
  if (forgotten.path.empty() || !forgotten.identity) return;
  if (files.Identity(forgotten.path, false) == forgotten.identity) files.Remove(forgotten.path);
}

}  // namespace common
