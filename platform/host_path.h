// DOS path texts resolved to host paths. "\" and "/" both separate
// directories. "X:" stands for the host directory named by the environment
// variable DOS_DRIVE_X (for example DOS_DRIVE_C=/srv/bbs), so "C:\MAIL\A.LOG"
// and "C:MAIL\A.LOG" are both /srv/bbs/MAIL/A.LOG; a leading separator
// starts at the host root; any other path is relative to the current
// directory and stays relative. Each component is matched to an existing
// directory entry ignoring the case of ASCII letters (an exact match wins;
// of several others the one that sorts first); a component that does not
// exist is kept as written, and so is everything after it. "." and ".."
// are kept as they are. A trailing separator is kept. An empty text, and
// a path holding a byte 0, name no file: they do not resolve, so no host
// operation ever opens or creates what the part before the byte 0 (or the
// current directory) would name.
#ifndef PLATFORM_HOST_PATH_H_
#define PLATFORM_HOST_PATH_H_

#include <string>
#include <string_view>

namespace platform {

struct HostPath {
  std::string path;  // the host path; empty when error != 0
  int error = 0;     // kPathNotFound: the drive letter is not mapped, or a byte 0;
                     // kFileNotFound: the text is empty
};

HostPath ResolveHostPath(std::string_view dos_path);
// The same for a directory part (DosDirectoryPart), where "" is no empty
// name but the current directory, ".".
HostPath ResolveHostDirectory(std::string_view dos_directory);

// The host directory of drive `drive` (1 = A:, 3 = C:, ...) from its
// DOS_DRIVE_ variable; "" when it is not mapped.
std::string MappedDriveDirectory(int drive);

// Why a name that ResolveHostPath refuses does not answer: "the name is
// empty", "the name holds a byte 0", or for a drive that is not mapped
// "DOS_DRIVE_C is not set" for "C:\X.LOG".
std::string UnresolvedPathNote(std::string_view dos_path);

// The path as a diagnostic line shows it: a byte 0 as "^@", an empty text
// as "\"\"".
std::string PrintablePath(std::string_view dos_path);

// The current directory, absolute and ending with "/"; "" when the system
// cannot name it.
std::string CurrentHostDirectory();
// `host_path` as a person is shown where a program looked: a relative path
// gets the current directory in front (its leading "./" dropped), since
// cron and timers start a program in a directory of their own. An absolute
// path, and every path while the current directory has no name, stays.
std::string AbsoluteHostPath(std::string_view host_path);

}  // namespace platform

#endif  // PLATFORM_HOST_PATH_H_
