// The outcome of a file operation: success, or the failure with the text a
// person reads about it (the host path, the system's reason) beside its
// code. A failure travels with the value the operation returns, never
// through a record kept on the side.
#ifndef PLATFORM_FILE_STATUS_H_
#define PLATFORM_FILE_STATUS_H_

#include <memory>
#include <string>
#include <utility>

namespace platform {

// What a failed operation was about.
struct FileFailure {
  std::string path;    // the host path (ShownPath of the name it was given)
  std::string reason;  // the system's reason, "No space left on device"
  int code = 0;        // the code of platform/error_code.h the operation failed with
};

// Success holds nothing, so an operation that succeeds allocates nothing;
// copies of a failure share its text.
class FileStatus {
 public:
  FileStatus() = default;  // success
  explicit FileStatus(FileFailure failure)
      : code_(failure.code), failure_(std::make_shared<const FileFailure>(std::move(failure))) {}
  // A failure with `code` (not 0) that names no file: the host gave no
  // path or reason for it.
  static FileStatus WithoutText(int code) {
    FileStatus status;
    status.code_ = code;
    return status;
  }

  bool ok() const { return code_ == 0; }
  // 0 on success, else the failure's code.
  int code() const { return code_; }
  // The failure's path and reason; null on success and for a failure
  // WithoutText.
  const FileFailure* failure() const { return failure_.get(); }

 private:
  int code_ = 0;
  std::shared_ptr<const FileFailure> failure_;
};

}  // namespace platform

#endif  // PLATFORM_FILE_STATUS_H_
