// The month archive of a rollover, made as one step that either puts the
// whole archive in place or changes nothing. The archive is built in a
// directory of the run's own beside it (FileSystem::CreateDirectoryBeside):
// a copy of the archive already there, when it reads whole, and the files
// added to it one by one, the archiver's own temporaries in that directory
// too. It is accepted only when every archiver run ended well and every
// member holds what was added; then it is flushed and renamed over the
// archive's name, and the directory is flushed (FileSystem::Replace). The
// work directory is removed at every end, also when a failure unwinds.
#ifndef TALMARK_MONTH_ARCHIVE_H_
#define TALMARK_MONTH_ARCHIVE_H_

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace talmark {

// A file to add, and how much of it the member must hold: its first
// `at_least` bytes or more, and never a byte that differs from the file.
// A file the mail program appends to may have grown while the archiver
// read it; a bulletin is held whole (`at_least` its size).
struct ArchivedFile {
  std::string path;
  std::int64_t at_least = 0;
};

struct MonthArchiveResult {
  // Empty when the archive is in place. Otherwise the file whose adding
  // failed (its index in the files given) and why, for a person:
  // "zip exited with status 12", "the archive does not hold /srv/bbs/x.log whole".
  std::string failure;
  std::size_t failed_file = 0;
  // The name an archive that could not be read was given, beside it, before
  // a fresh one was built; empty when there was none.
  std::string set_aside;
  bool succeeded() const { return failure.empty(); }
};

// Builds `archive` (a DOS path with its ".ZIP") from what it holds and
// `files`, in that order, as above. An existing archive that does not read
// whole is never deleted: it is renamed to `archive` + ".UNREADABLE" (or
// ".UNREADABLE2" ... when that name is taken) and a new one is begun.
// Failed file operations throw platform::RunTimeError after the work
// directory is removed; the archive then stays as it was.
MonthArchiveResult BuildMonthArchive(platform::Platform& platform, const std::string& archive,
                                     const std::vector<ArchivedFile>& files);

}  // namespace talmark

#endif  // TALMARK_MONTH_ARCHIVE_H_
