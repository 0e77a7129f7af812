#include "platform/host_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "platform/dos_path.h"
#include "platform/error_code.h"
#include "platform/host_path.h"
#include "platform/temporary_names.h"

namespace platform {
namespace {

// The host path a file was opened on, so that a failure on the file
// carries its name.
struct FileOrigin {
  std::string host_path;
  FileStatus Fail(int error_number, bool writing) const {
    return HostFailure(ErrorCodeFromErrno(error_number, writing), host_path, error_number);
  }
};

FileStatus CloseDescriptor(int fd, bool writing, const FileOrigin& origin) {
  // On Linux the descriptor is gone even when close reports EINTR.
  if (::close(fd) != 0 && errno != EINTR) return origin.Fail(errno, writing);
  return {};
}

class HostInputFile : public InputFile {
 public:
  HostInputFile(int fd, FileOrigin origin) : fd_(fd), origin_(std::move(origin)) {}
  ~HostInputFile() override {
    if (fd_ >= 0) ::close(fd_);
  }

  BytesRead Read(char* buffer, std::size_t size) override {
    for (;;) {
      const ssize_t count = ::read(fd_, buffer, size);
      if (count >= 0) return {static_cast<std::size_t>(count), {}};
      if (errno != EINTR) return {0, origin_.Fail(errno, false)};
    }
  }

  FileStatus Close() override {
    const int fd = fd_;
    fd_ = -1;
    return fd < 0 ? FileStatus() : CloseDescriptor(fd, false, origin_);
  }

  Writers OpenWriters() override {
    return fd_ < 0 ? Writers::kUnknown : platform::OpenWriters(fd_);
  }
  Writers TakeReadLease() override {
    return fd_ < 0 ? Writers::kUnknown : platform::TakeReadLease(fd_);
  }
  bool ReadLeaseBroken() override { return fd_ >= 0 && platform::ReadLeaseBroken(fd_); }
  void ReleaseReadLease() override {
    if (fd_ >= 0) platform::ReleaseReadLease(fd_);
  }

 private:
  int fd_;
  FileOrigin origin_;
};

class HostOutputFile : public OutputFile {
 public:
  HostOutputFile(int fd, FileOrigin origin) : fd_(fd), origin_(std::move(origin)) {}
  ~HostOutputFile() override {
    if (fd_ >= 0) ::close(fd_);
  }

  FileStatus Write(const char* data, std::size_t size) override {
    while (size > 0) {
      const ssize_t count = ::write(fd_, data, size);
      if (count < 0) {
        if (errno == EINTR) continue;
        return origin_.Fail(errno, true);
      }
      data += count;
      size -= static_cast<std::size_t>(count);
      written_ += count;
    }
    return {};
  }

  FileStatus Sync() override {
    // Devices and pipes (/dev/null, a FIFO) have nothing to flush.
    if (::fsync(fd_) != 0 && errno != EINVAL && errno != EROFS) return origin_.Fail(errno, true);
    return {};
  }

  // From where the last call left off to the end of the file (length 0):
  // what this file wrote since, or more for a file opened for appending.
  // A kernel or file system without the call, and devices and pipes, are
  // left to the final fsync.
  FileStatus StartWriteBack() override {
#ifdef SYNC_FILE_RANGE_WRITE
    if (::sync_file_range(fd_, write_back_from_, 0, SYNC_FILE_RANGE_WRITE) != 0 &&
        errno != ENOSYS && errno != EINVAL && errno != ESPIPE) {
      return origin_.Fail(errno, true);
    }
#endif
    write_back_from_ = written_;
    return {};
  }

  FileStatus Close() override {
    const int fd = fd_;
    fd_ = -1;
    return fd < 0 ? FileStatus() : CloseDescriptor(fd, true, origin_);
  }

 private:
  int fd_;
  FileOrigin origin_;
  off_t written_ = 0;          // the bytes this file has written
  off_t write_back_from_ = 0;  // where the next StartWriteBack starts
};

std::string HostDirectoryOf(const std::string& host_path) {
  const std::size_t slash = host_path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return host_path.substr(0, slash);
}

bool IsDirectory(const std::string& host_path) {
  struct stat status;
  return ::stat(host_path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// The code for an open that failed with `error_number`.
int OpenError(int error_number, const std::string& host_path, bool writing) {
  if (error_number == ENOENT && !IsDirectory(HostDirectoryOf(host_path))) return kPathNotFound;
  return ErrorCodeFromErrno(error_number, writing);
}

// The failure of an open of `host_path` that failed with `error_number`.
FileStatus OpenFailure(int error_number, const std::string& host_path, bool writing) {
  return HostFailure(OpenError(error_number, host_path, writing), host_path, error_number);
}

// The failure of a name that does not resolve (a drive that is not mapped).
FileStatus UnresolvedFailure(std::string_view path, int code) {
  return HostFailure(code, std::string(path), 0);
}

Opened<OutputFile> OpenOutput(std::string_view path, int flags, bool fresh) {
  const HostPath host = ResolveHostPath(path);
  if (host.error != 0) return {nullptr, UnresolvedFailure(path, host.error)};
  if (fresh && ::unlink(host.path.c_str()) != 0 && errno != ENOENT) {
    return {nullptr, OpenFailure(errno, host.path, true)};
  }
  const int fd = ::open(host.path.c_str(), flags | O_WRONLY | O_CLOEXEC, 0666);
  if (fd < 0) return {nullptr, OpenFailure(errno, host.path, true)};
  return {std::make_unique<HostOutputFile>(fd, FileOrigin{host.path}), {}};
}

int SyncDirectory(const std::string& directory) {
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return ErrorCodeFromErrno(errno, true);
  int code = 0;
  if (::fsync(fd) != 0 && errno != EINVAL) code = ErrorCodeFromErrno(errno, true);
  ::close(fd);
  return code;
}

std::int64_t FreeBytes(const std::string& host_directory) {
  struct statvfs status;
  if (::statvfs(host_directory.c_str(), &status) != 0) return -1;
  return static_cast<std::int64_t>(status.f_bavail) * static_cast<std::int64_t>(status.f_frsize);
}

}  // namespace

namespace {

// The real file a temporary beside `host_path` is named after: the file a
// symbolic link leads to, or the name itself when there is none yet.
std::string RealPath(const std::string& host_path) {
  char resolved[PATH_MAX];
  if (::realpath(host_path.c_str(), resolved) != nullptr) return resolved;
  return host_path;
}

// The process id sets this run's names apart from every other run's; the
// count, from this run's own earlier names and from a leftover of a dead
// run that had the same id.
std::string NextTemporaryName(const std::string& real) {
  static std::atomic<unsigned> made_count{0};
  return TemporaryName(real, static_cast<int>(::getpid()), ++made_count);
}

}  // namespace

MadeFile HostFileSystem::CreateBeside(std::string_view target) {
  const HostPath host = ResolveHostPath(target);
  if (host.error != 0) return {nullptr, "", UnresolvedFailure(target, host.error)};
  const std::string real = RealPath(host.path);
  // O_EXCL makes sure the file is this run's.
  for (int attempt = 0; attempt < 1000; ++attempt) {
    std::string path = NextTemporaryName(real);
    const int fd = ::open(path.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
    // A failed write names the file the sysop knows, not its stand-in.
    if (fd >= 0)
      return {std::make_unique<HostOutputFile>(fd, FileOrigin{real}), std::move(path), {}};
    if (errno != EEXIST) return {nullptr, "", OpenFailure(errno, path, true)};
  }
  return {nullptr, "", FileStatus::WithoutText(kAccessDenied)};
}

MadeDirectory HostFileSystem::CreateDirectoryBeside(std::string_view target) {
  const HostPath host = ResolveHostPath(target);
  if (host.error != 0) return {"", UnresolvedFailure(target, host.error)};
  const std::string real = RealPath(host.path);
  for (int attempt = 0; attempt < 1000; ++attempt) {
    std::string path = NextTemporaryName(real);
    if (::mkdir(path.c_str(), 0700) == 0) return {path + "/", {}};
    if (errno != EEXIST) return {"", OpenFailure(errno, path, true)};
  }
  return {"", FileStatus::WithoutText(kAccessDenied)};
}

Opened<InputFile> HostFileSystem::OpenForReading(std::string_view path) {
  const HostPath host = ResolveHostPath(path);
  if (host.error != 0) return {nullptr, UnresolvedFailure(path, host.error)};
  const int fd = ::open(host.path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {nullptr, OpenFailure(errno, host.path, false)};
  struct stat status;
  if (::fstat(fd, &status) == 0 && S_ISDIR(status.st_mode)) {
    ::close(fd);
    return {nullptr, HostFailure(kAccessDenied, host.path, EISDIR)};
  }
  // Logs are read front to back in one go: a larger read-ahead when they
  // are not in the page cache yet. Only a hint; a failure changes nothing.
  ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
  return {std::make_unique<HostInputFile>(fd, FileOrigin{host.path}), {}};
}

Opened<OutputFile> HostFileSystem::Create(std::string_view path) {
  return OpenOutput(path, O_CREAT | O_TRUNC, false);
}

Opened<OutputFile> HostFileSystem::CreateFresh(std::string_view path) {
  return OpenOutput(path, O_CREAT | O_EXCL, true);
}

Opened<OutputFile> HostFileSystem::OpenForAppending(std::string_view path) {
  return OpenOutput(path, O_APPEND, false);
}

bool HostFileSystem::Exists(std::string_view path) {
  const HostPath host = ResolveHostPath(path);
  struct stat status;
  return host.error == 0 && ::lstat(host.path.c_str(), &status) == 0;
}

bool HostFileSystem::IsRegularFile(std::string_view path) {
  const HostPath host = ResolveHostPath(path);
  struct stat status;
  return host.error == 0 && ::stat(host.path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

FileStatus HostFileSystem::Remove(std::string_view path) {
  const HostPath host = ResolveHostPath(path);
  if (host.error != 0) return UnresolvedFailure(path, host.error);
  if (::unlink(host.path.c_str()) != 0) return OpenFailure(errno, host.path, true);
  return {};
}

FileStatus HostFileSystem::RemoveDirectory(std::string_view path) {
  const HostPath host = ResolveHostPath(path);
  if (host.error != 0) return UnresolvedFailure(path, host.error);
  std::string directory = host.path;
  while (directory.size() > 1 && directory.back() == '/') directory.pop_back();
  for (const std::string& name : DirectoryEntries(path)) {
    const std::string file = directory + "/" + name;
    if (::unlink(file.c_str()) != 0 && errno != ENOENT) return OpenFailure(errno, file, true);
  }
  if (::rmdir(directory.c_str()) != 0) return OpenFailure(errno, directory, true);
  return {};
}

FileStatus HostFileSystem::RenameWithoutReplacing(std::string_view path,
                                                  std::string_view new_path) {
  const HostPath from = ResolveHostPath(path);
  if (from.error != 0) return UnresolvedFailure(path, from.error);
  const HostPath to = ResolveHostPath(new_path);
  if (to.error != 0) return UnresolvedFailure(new_path, to.error);
  if (::renameat2(AT_FDCWD, from.path.c_str(), AT_FDCWD, to.path.c_str(), RENAME_NOREPLACE) == 0) {
    return {};
  }
  if (errno != EINVAL && errno != ENOSYS) {
    return HostFailure(errno == EEXIST ? kAccessDenied : ErrorCodeFromErrno(errno, true), to.path,
                       errno);
  }
  // A file system without the flag: a second name that cannot exist yet,
  // then the first name goes.
  if (::link(from.path.c_str(), to.path.c_str()) != 0) {
    return HostFailure(errno == EEXIST ? kAccessDenied : ErrorCodeFromErrno(errno, true), to.path,
                       errno);
  }
  if (::unlink(from.path.c_str()) != 0) return OpenFailure(errno, from.path, true);
  return {};
}

std::vector<std::string> HostFileSystem::DirectoryEntries(std::string_view directory) {
  std::vector<std::string> names;
  const HostPath host = ResolveHostDirectory(directory);
  if (host.error != 0) return names;
  DIR* stream = ::opendir(host.path.c_str());
  if (stream == nullptr) return names;
  while (const dirent* entry = ::readdir(stream)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  ::closedir(stream);
  return names;
}

namespace {

int ReplaceFile(std::string_view replacement, std::string_view target) {
  const HostPath from = ResolveHostPath(replacement);
  if (from.error != 0) return from.error;
  const HostPath to = ResolveHostPath(target);
  if (to.error != 0) return to.error;

  const int fd = ::open(from.path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return OpenError(errno, from.path, false);
  int code = 0;
  if (::fsync(fd) != 0 && errno != EINVAL) code = ErrorCodeFromErrno(errno, true);

  // Through symbolic links to the file itself, so a linked log stays linked.
  std::string real_target = to.path;
  char resolved[PATH_MAX];
  struct stat target_status;
  const bool target_exists = ::stat(to.path.c_str(), &target_status) == 0;
  if (target_exists && ::realpath(to.path.c_str(), resolved) != nullptr) real_target = resolved;
  if (code == 0 && target_exists) {
    // Only root may give a file away; for everyone else the owner simply
    // stays the one running the program. The mode comes after the owner,
    // as a change of owner drops set-id bits.
    if (::fchown(fd, target_status.st_uid, target_status.st_gid) != 0 && errno != EPERM) {
      code = ErrorCodeFromErrno(errno, true);
    }
    if (code == 0 && ::fchmod(fd, target_status.st_mode & 07777) != 0) {
      code = ErrorCodeFromErrno(errno, true);
    }
  } else if (code == 0) {
    // A new file gets the mode a file created here gets, whatever made the
    // replacement (zip makes its archive 0600).
    const mode_t mask = ::umask(0);
    ::umask(mask);
    if (::fchmod(fd, 0666 & ~mask) != 0) code = ErrorCodeFromErrno(errno, true);
  }
  ::close(fd);
  if (code != 0) return code;
  if (::rename(from.path.c_str(), real_target.c_str()) != 0) return ErrorCodeFromErrno(errno, true);
  return SyncDirectory(HostDirectoryOf(real_target));
}

}  // namespace

FileStatus HostFileSystem::Replace(std::string_view replacement, std::string_view target) {
  const int code = ReplaceFile(replacement, target);
  if (code == 0) return {};
  // The reason is that of the system call that failed last.
  const int error_number = errno;
  const HostPath host = ResolveHostPath(target);
  if (host.error != 0) return UnresolvedFailure(target, code);
  return HostFailure(code, host.path, error_number);
}

std::int64_t HostFileSystem::FileSize(std::string_view path) {
  const HostPath host = ResolveHostPath(path);
  struct stat status;
  if (host.error != 0 || ::stat(host.path.c_str(), &status) != 0 || S_ISDIR(status.st_mode)) {
    return -1;
  }
  return static_cast<std::int64_t>(status.st_size);
}

std::int64_t HostFileSystem::FreeSpace(int drive, std::string_view path) {
  if (drive != 0) {
    const std::string directory = MappedDriveDirectory(drive);
    return directory.empty() ? -1 : FreeBytes(directory);
  }
  const HostPath host = ResolveHostDirectory(DosDirectoryPart(path));
  if (host.error != 0) return -1;
  return FreeBytes(host.path);
}

std::string HostFileSystem::ShownPath(std::string_view path) {
  const HostPath host = ResolveHostPath(path);
  if (host.error == 0) return AbsoluteHostPath(host.path);
  return PrintablePath(path) + " (" + UnresolvedPathNote(path) + ")";
}

FileStatus HostFailure(int code, const std::string& host_path, int error_number) {
  // Error number 0 marks a name that does not resolve (a drive that is not
  // mapped, a byte 0, an empty name): the reason says which, and the name
  // stays the text it was given. A host path is shown absolute.
  if (error_number == 0) {
    return FileStatus(FileFailure{PrintablePath(host_path), UnresolvedPathNote(host_path), code});
  }
  return FileStatus(FileFailure{AbsoluteHostPath(host_path), std::strerror(error_number), code});
}

}  // namespace platform
