// Files as both programs see them: named by DOS path texts ("C:\MAIL\X.LOG",
// "..\X.CFG", or a host path such as "/srv/bbs/x.log"), opened, read,
// written, removed and replaced. Every operation returns its outcome; the
// caller decides whether a failure is reported in the program's own words
// or ends the run (platform::ThrowIfFailed).
//
// A failure comes back as a FileStatus (platform/file_status.h): its code
// (platform/error_code.h), and the host path and the system's reason for
// the one line a person reads on standard error.
#ifndef PLATFORM_FILE_SYSTEM_H_
#define PLATFORM_FILE_SYSTEM_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_status.h"

namespace platform {

// What a Read took in: `count` bytes (0 at the end of the file), or the
// failure.
struct BytesRead {
  std::size_t count = 0;
  FileStatus status;
};

class InputFile {
 public:
  virtual ~InputFile() = default;
  // Reads up to `size` bytes.
  virtual BytesRead Read(char* buffer, std::size_t size) = 0;
  // A closed file is not used again.
  virtual FileStatus Close() = 0;
  // Whether some process holds this file open for writing: kNone means
  // nothing more can reach it but through a new open; kUnknown where the
  // host cannot tell.
  enum class Writers { kNone, kSome, kUnknown };
  virtual Writers OpenWriters() { return Writers::kUnknown; }
  // OpenWriters that keeps the writers out on kNone: the file stays leased
  // until ReleaseReadLease (or Close). A process that opens it for writing
  // meanwhile waits in its open until the lease is released, and
  // ReadLeaseBroken says that one came. kSome and kUnknown take no lease.
  virtual Writers TakeReadLease() { return Writers::kUnknown; }
  // True when an open for writing has come since TakeReadLease answered
  // kNone.
  virtual bool ReadLeaseBroken() { return false; }
  // Gives the lease back; an open that waits for it goes on.
  virtual void ReleaseReadLease() {}
};

class OutputFile {
 public:
  virtual ~OutputFile() = default;
  // Writes all `size` bytes or fails.
  virtual FileStatus Write(const char* data, std::size_t size) = 0;
  // Flushes the written bytes to the disk (fsync).
  virtual FileStatus Sync() = 0;
  // Asks the system to start writing the bytes written so far out to the
  // disk, without waiting for it, so that a later Sync has less to wait
  // for. Succeeds also where the host has no such service; a file without
  // the service does nothing.
  virtual FileStatus StartWriteBack() { return {}; }
  virtual FileStatus Close() = 0;
};

// Which file a name stands for: two names with one identity are one file
// (a hard link, or a symbolic link resolved).
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// An opened file or the reason it did not open.
template <typename File>
struct Opened {
  std::unique_ptr<File> file;  // null when !status.ok()
  FileStatus status;
};

// A file made under a name the file system chose, or the reason it was not.
struct MadeFile {
  std::unique_ptr<OutputFile> file;  // null when !status.ok()
  std::string path;                  // its name, for Replace and Remove
  FileStatus status;
};

// A directory made under a name the file system chose, or the reason it
// was not.
struct MadeDirectory {
  std::string path;  // its name, with a trailing separator
  FileStatus status;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  virtual Opened<InputFile> OpenForReading(std::string_view path) = 0;
  // Creates the file, or empties an existing one.
  virtual Opened<OutputFile> Create(std::string_view path) = 0;
  // Unlinks any file of that name, then creates it afresh (temporary files:
  // a leftover's permissions or links never carry over).
  virtual Opened<OutputFile> CreateFresh(std::string_view path) = 0;
  // Opens an existing file for appending; fails with kFileNotFound when it
  // does not exist (it is never created or emptied here).
  virtual Opened<OutputFile> OpenForAppending(std::string_view path) = 0;
  // Makes a new, empty file in the directory of `target`'s real file (the
  // file a symbolic link leads to; `target`'s own directory when there is
  // none yet), under a name no other file has: created exclusively, never
  // over an existing file, so no other run can own it. The temporary file
  // of a replacement: Replace(made.path, target) or Remove(made.path).
  virtual MadeFile CreateBeside(std::string_view target) = 0;
  // The same for a directory, named as CreateBeside names its files.
  virtual MadeDirectory CreateDirectoryBeside(std::string_view target) = 0;

  // True when the path names an existing file or directory entry.
  virtual bool Exists(std::string_view path) = 0;
  // True when the path names an existing regular file.
  virtual bool IsRegularFile(std::string_view path) = 0;
  virtual FileStatus Remove(std::string_view path) = 0;
  // Removes the directory `path` and the files in it (one level: a
  // directory of this program's own temporaries holds nothing else).
  virtual FileStatus RemoveDirectory(std::string_view path) = 0;
  // Gives `path` the new name `new_path` in the same directory, failing
  // with kAccessDenied when that name is taken: no file is ever lost to it.
  virtual FileStatus RenameWithoutReplacing(std::string_view path, std::string_view new_path) = 0;
  // The names of the entries of `directory` ("" the current directory, or
  // a directory part that ends with its separator), "." and ".." left out;
  // empty when it cannot be read.
  virtual std::vector<std::string> DirectoryEntries(std::string_view directory) = 0;
  // Puts the complete file `replacement` in the place of `target` in one
  // step: flushes it, gives it the target's permissions (and owner where
  // allowed), renames it over the target's real path (the target of a
  // symbolic link) and flushes the directory. The target is never missing
  // or half-written. When `target` does not exist this is a plain rename.
  virtual FileStatus Replace(std::string_view replacement, std::string_view target) = 0;

  // The identity of the file `path` names, through symbolic links when
  // `through_links`, else of the directory entry itself; nullopt when there
  // is no such file.
  virtual std::optional<FileIdentity> Identity(std::string_view path, bool through_links) = 0;
  // Success when the user may open the existing file `path` for writing,
  // as the sysop means it: the system grants it, and a user whom permission
  // bits do not bind (root) still finds a write bit set; otherwise the
  // failure an open for writing would meet (kAccessDenied, kFileNotFound ...).
  virtual FileStatus CheckWritable(std::string_view path) = 0;

  // Size in bytes of the file, -1 when there is no such file.
  virtual std::int64_t FileSize(std::string_view path) = 0;
  // Free bytes of drive `drive` (0 = the file system holding the directory
  // of `path`, the current directory for a bare name; 1 = A:, 2 = B: ...,
  // the mapped directory). -1 when the drive does not answer.
  virtual std::int64_t FreeSpace(int drive, std::string_view path) = 0;

  // The host path `path` resolves to, as a person is shown it; for a drive
  // that is not mapped, the text and the variable that is missing:
  // "C:\X.LOG (DOS_DRIVE_C is not set)".
  virtual std::string ShownPath(std::string_view path) = 0;
};

}  // namespace platform

#endif  // PLATFORM_FILE_SYSTEM_H_
