// The directories of the system and its packages, told apart from a
// host path's text alone: a program of ours never leaves a file there that
// it only fell back to (its own directory, the current one).
#ifndef PLATFORM_SYSTEM_DIRECTORY_H_
#define PLATFORM_SYSTEM_DIRECTORY_H_

#include <string_view>

namespace platform {

// True when the absolute host directory `host_directory` is the root or
// lies under /usr, /bin, /sbin, /lib or /etc, compared component by
// component ("/usr/local/bin/" is, "/usrdata/" is not; "." and ".." are
// followed). "" (a directory the system could not name) and a relative
// path are not.
bool IsSystemDirectory(std::string_view host_directory);

}  // namespace platform

#endif  // PLATFORM_SYSTEM_DIRECTORY_H_
