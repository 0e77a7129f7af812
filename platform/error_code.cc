#include "platform/error_code.h"

#include <cerrno>
#include <string>
#include <utility>

namespace platform {

int ErrorCodeFromErrno(int error_number, bool writing) {
  switch (error_number) {
    case 0:
      return 0;
    case ENOENT:
      return kFileNotFound;
    case ENOTDIR:
      return kPathNotFound;
    case EMFILE:
    case ENFILE:
      return kTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case EEXIST:  // a fresh create that found something it could not remove
      return kAccessDenied;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return kDiskWriteError;
    case ENOMEM:
      return kOutOfMemory;
    default:
      // EIO and every cause the table does not name: the direction of the
      // transfer decides.
      return writing ? kDiskWriteError : kDiskReadError;
  }
}

RunTimeError::RunTimeError(int code)
    : std::runtime_error("run-time error " + std::to_string(code)), code_(code) {}

RunTimeError::RunTimeError(FileFailure failure) : RunTimeError(failure.code) {
  failure_ = std::move(failure);
}

void ThrowFailure(const FileStatus& status) {
  if (status.failure() != nullptr) throw RunTimeError(*status.failure());
  throw RunTimeError(status.code());
}

}  // namespace platform
