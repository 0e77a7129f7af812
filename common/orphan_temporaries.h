// What a killed run leaves behind, removed by the next run at its start:
// the temporaries that no live process can own. A bulletin's, the .TOT
// file's and a month archive's temporaries carry the id of the run that
// made them (platform/temporary_names.h) and are removed once that process
// is gone, whatever run finds them; the directory a month archive is built
// in goes with what it holds (the archiver's own temporaries among them).
// The temporary new log of a log's directory (MAIL.$$$, LOG.$$$) carries
// no id: only a run holding that directory's lock can own it, so it is
// removed by a run that holds the lock.
#ifndef COMMON_ORPHAN_TEMPORARIES_H_
#define COMMON_ORPHAN_TEMPORARIES_H_

#include <string_view>

#include "platform/file_system.h"
#include "platform/process.h"

namespace common {

// Removes the entries of `directory` (a DOS directory part, "" for the
// current directory) named as a temporary of a process that no longer
// runs. Failures are ignored: a leftover harms nothing but space.
void RemoveOrphanTemporaries(platform::FileSystem& files, platform::Environment& environment,
                             std::string_view directory);

// Removes `temporary`, the temporary new log of `log`'s directory, unless
// it is the log itself (by its name or through a link). Call it with the
// directory's lock held. Failures are ignored.
void RemoveLeftoverTemporaryLog(platform::FileSystem& files, std::string_view log,
                                std::string_view temporary);

}  // namespace common

#endif  // COMMON_ORPHAN_TEMPORARIES_H_
