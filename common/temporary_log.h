// The temporary new log a run makes beside the log (MAIL.$$$, LOG.$$$),
// known by file identity rather than by name: a log that is that file
// (by its name or through a link) must not be destroyed by making it, and
// at the end of a run only the file this run made is removed, never one
// another run made under the same name.
#ifndef COMMON_TEMPORARY_LOG_H_
#define COMMON_TEMPORARY_LOG_H_

#include <optional>
#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace common {

// A temporary file this run made; an empty path: none.
struct TemporaryFile {
  std::string path;
  std::optional<platform::FileIdentity> identity;
};

// True when `log`, followed through links, is the directory entry
// `temporary` itself.
bool LogIsTheTemporaryFile(platform::FileSystem& files, std::string_view log,
                           std::string_view temporary);

// Notes `path`, just made by this run, with its identity.
TemporaryFile NoteTemporaryFile(platform::FileSystem& files, std::string path);

// Removes `made` when its name still stands for the file this run made,
// and forgets it; failures are ignored (the run is ending or giving it up).
void DiscardTemporaryFile(platform::FileSystem& files, TemporaryFile& made);

}  // namespace common

#endif  // COMMON_TEMPORARY_LOG_H_
