// The archiver of a POSIX host: Info-ZIP zip, found on PATH and started
// directly (posix_spawnp, no shell) as
//   zip -q -9 -j -nw -b WORK_DIRECTORY ARCHIVE FILE
// with stdin, stdout and stderr on /dev/null; its unzip reads archives
// back (`unzip -tqq ARCHIVE` tests one, `unzip -p ARCHIVE MEMBER` gives a
// member's bytes through a pipe, the member's name matched literally). ARCHIVE and FILE are DOS
// path texts resolved to host paths (host_path.h); a relative host name
// that begins with "-" is passed as "./" + name, and -nw turns off zip's
// own wildcard matching, so no file name can act as an option or select
// other files.
//
// Outcome: `started` is false when the spawn itself fails, which is how a
// zip missing from PATH shows (posix_spawnp cannot start it), and also when
// a path lies on an unmapped drive (nothing is run then). Otherwise the run
// is waited for: `exited_normally` false when a signal ended it, and
// `exit_code` zip's exit status.
#ifndef PLATFORM_HOST_ARCHIVER_H_
#define PLATFORM_HOST_ARCHIVER_H_

#include <string>
#include <vector>

#include "platform/process.h"

namespace platform {

class HostArchiver : public Archiver {
 public:
  ArchiveOutcome Add(std::string_view archive, std::string_view file,
                     std::string_view work_directory) override;
  ArchiveOutcome Test(std::string_view archive) override;
  Opened<InputFile> OpenMember(std::string_view archive, std::string_view file) override;
};

// The argument vector of one run (for tests); empty when a path does not
// resolve.
std::vector<std::string> ArchiverArguments(std::string_view archive, std::string_view file,
                                           std::string_view work_directory);

// `name` as an unzip member pattern that matches exactly that name: the
// wildcard characters in brackets, a leading "-" too, so that it is never
// read as an option.
std::string LiteralMemberPattern(std::string_view name);

// Runs `arguments` (program name first, looked up on PATH) with stdin,
// stdout and stderr on /dev/null and waits for it.
ArchiveOutcome RunQuietly(const std::vector<std::string>& arguments);

}  // namespace platform

#endif  // PLATFORM_HOST_ARCHIVER_H_
