// The FileSystem of a POSIX host: DOS path texts resolved with
// ResolveHostPath (host_path.h), errno values mapped to the codes of
// error_code.h. Create opens with O_CREAT|O_TRUNC; CreateFresh unlinks
// first and then creates with O_EXCL; OpenForAppending never creates;
// CreateBeside names its file after the real file, the process id and a
// count ("blt1.txt.4711-1.$$$").
// A name on an unmapped drive fails with kPathNotFound, an empty name with
// kFileNotFound; ENOENT on an open is kPathNotFound when the directory is
// missing, kFileNotFound otherwise.
// Opening a directory for reading fails with kAccessDenied. Every failure
// carries its host path and strerror text (FileStatus); that path, like
// ShownPath, is absolute (AbsoluteHostPath), so a line on standard error
// says where the program looked.
#ifndef PLATFORM_HOST_FILE_SYSTEM_H_
#define PLATFORM_HOST_FILE_SYSTEM_H_

#include "platform/file_system.h"

namespace platform {

class HostFileSystem : public FileSystem {
 public:
  Opened<InputFile> OpenForReading(std::string_view path) override;
  Opened<OutputFile> Create(std::string_view path) override;
  Opened<OutputFile> CreateFresh(std::string_view path) override;
  Opened<OutputFile> OpenForAppending(std::string_view path) override;
  MadeFile CreateBeside(std::string_view target) override;
  MadeDirectory CreateDirectoryBeside(std::string_view target) override;
  bool Exists(std::string_view path) override;
  bool IsRegularFile(std::string_view path) override;
  FileStatus Remove(std::string_view path) override;
  FileStatus RemoveDirectory(std::string_view path) override;
  FileStatus RenameWithoutReplacing(std::string_view path, std::string_view new_path) override;
  std::vector<std::string> DirectoryEntries(std::string_view directory) override;
  FileStatus Replace(std::string_view replacement, std::string_view target) override;
  std::optional<FileIdentity> Identity(std::string_view path, bool through_links) override;
  FileStatus CheckWritable(std::string_view path) override;
  std::int64_t FileSize(std::string_view path) override;
  std::int64_t FreeSpace(int drive, std::string_view path) override;
  std::string ShownPath(std::string_view path) override;
};

// The failure with `code` on `host_path` whose system error was
// `error_number` (0: `host_path` is a name that does not resolve, such as
// one on a drive that is not mapped).
FileStatus HostFailure(int code, const std::string& host_path, int error_number);

// For the open file `fd` (read-only), as InputFile says them: whether a
// process holds the file open for writing (a read lease can be had on it
// when none does), and the lease kept from the check on
// (host_file_checks.cc).
InputFile::Writers OpenWriters(int fd);
InputFile::Writers TakeReadLease(int fd);
bool ReadLeaseBroken(int fd);
void ReleaseReadLease(int fd);

}  // namespace platform

#endif  // PLATFORM_HOST_FILE_SYSTEM_H_
