// Run-time error codes of both programs, in the DOS style: a failed file
// operation that the program does not test where it happens, an arithmetic
// overflow or a range failure ends the run with one of these codes. They
// stay clear of 1 (orderly stop) and 255 (user break).
#ifndef PLATFORM_ERROR_CODE_H_
#define PLATFORM_ERROR_CODE_H_

#include <optional>
#include <stdexcept>

#include "platform/file_status.h"

namespace platform {

inline constexpr int kFileNotFound = 2;      // ENOENT on open
inline constexpr int kPathNotFound = 3;      // ENOTDIR, a missing directory
inline constexpr int kTooManyOpenFiles = 4;  // EMFILE, ENFILE
inline constexpr int kAccessDenied = 5;      // EACCES, EPERM, EROFS, EISDIR
inline constexpr int kDiskReadError = 100;   // any other failed read
inline constexpr int kDiskWriteError = 101;  // any other failed write, flush or close
inline constexpr int kRangeCheckError = 201;
inline constexpr int kOutOfMemory = 203;
inline constexpr int kArithmeticOverflow = 215;  // a 32-bit count leaving its range

// Maps an errno value to a code of the table above. `writing` selects the
// fallback for errors that name no particular cause (101 when writing,
// 100 when reading).
int ErrorCodeFromErrno(int error_number, bool writing);

// A failure that ends the run through the exit handler with `code()` as
// the exit code. One of a file operation carries its FileFailure, for the
// line on standard error; one without a file (an overflow, a range check)
// carries none.
class RunTimeError : public std::runtime_error {
 public:
  explicit RunTimeError(int code);
  explicit RunTimeError(FileFailure failure);
  int code() const { return code_; }
  // The failed file operation; nullopt for a failure that is no file's.
  const std::optional<FileFailure>& failure() const { return failure_; }

 private:
  int code_;
  std::optional<FileFailure> failure_;
};

// Throws the RunTimeError of `status` unless it is ok().
[[noreturn]] void ThrowFailure(const FileStatus& status);
inline void ThrowIfFailed(const FileStatus& status) {
  if (!status.ok()) [[unlikely]]
    ThrowFailure(status);
}

}  // namespace platform

#endif  // PLATFORM_ERROR_CODE_H_
