// What the host says about a file before a log is replaced: which file a
// name stands for, whether the user may write it, and whether a process
// still holds it open for writing; and the lease that keeps writers out
// from that check to the rename.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "platform/error_code.h"
#include "platform/host_file_system.h"
#include "platform/host_path.h"

namespace platform {

std::optional<FileIdentity> HostFileSystem::Identity(std::string_view path, bool through_links) {
  const HostPath host = ResolveHostPath(path);
  if (host.error != 0) return std::nullopt;
  struct stat status;
  const int result =
      through_links ? ::stat(host.path.c_str(), &status) : ::lstat(host.path.c_str(), &status);
  if (result != 0) return std::nullopt;
  return FileIdentity{static_cast<std::uint64_t>(status.st_dev),
                      static_cast<std::uint64_t>(status.st_ino)};
}

FileStatus HostFileSystem::CheckWritable(std::string_view path) {
  const HostPath host = ResolveHostPath(path);
  if (host.error != 0) return HostFailure(host.error, std::string(path), 0);
  struct stat status;
  if (::stat(host.path.c_str(), &status) != 0) {
    return HostFailure(ErrorCodeFromErrno(errno, true), host.path, errno);
  }
  // The effective user's rights, as an open would check them (a read-only
  // mount, an ACL, the mode bits for an ordinary user).
  if (::faccessat(AT_FDCWD, host.path.c_str(), W_OK, AT_EACCESS) != 0) {
    return HostFailure(ErrorCodeFromErrno(errno, true), host.path, errno);
  }
  // Root passes every mode check; a sysop who took all write bits away
  // still means the log to stay as it is, as root's execute right also
  // needs some execute bit.
  if (::geteuid() == 0 && (status.st_mode & 0222) == 0) {
    return HostFailure(kAccessDenied, host.path, EACCES);
  }
  return {};
}

InputFile::Writers TakeReadLease(int fd) {
  // A read lease is granted only while no one has the file open for
  // writing (EAGAIN otherwise); a file of another owner or a file system
  // without leases refuses it for other reasons, and then nobody can tell.
  // An open for writing breaks it: the opener waits until the lease is
  // released, and the notice comes as SIGURG, which a process ignores
  // unless it asks for it, and not as SIGIO, which would end the program.
  if (::fcntl(fd, F_SETSIG, SIGURG) != 0) return InputFile::Writers::kUnknown;
  if (::fcntl(fd, F_SETLEASE, F_RDLCK) != 0) {
    return errno == EAGAIN ? InputFile::Writers::kSome : InputFile::Writers::kUnknown;
  }
  return InputFile::Writers::kNone;
}

// A lease being broken reads as the type it is to become (F_UNLCK).
bool ReadLeaseBroken(int fd) { return ::fcntl(fd, F_GETLEASE) != F_RDLCK; }

void ReleaseReadLease(int fd) { ::fcntl(fd, F_SETLEASE, F_UNLCK); }

InputFile::Writers OpenWriters(int fd) {
  const InputFile::Writers writers = TakeReadLease(fd);
  if (writers == InputFile::Writers::kNone) ReleaseReadLease(fd);
  return writers;
}

}  // namespace platform
