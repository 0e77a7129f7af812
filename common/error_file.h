// The error files of both programs: DOS text files that only ever grow.
// Writing an entry never ends a run: a file that cannot be written (a
// directory the user may not write, a full disk) gives the entry up and
// says why, and the caller reports that on standard error.
#ifndef COMMON_ERROR_FILE_H_
#define COMMON_ERROR_FILE_H_

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "common/dos_text_file.h"
#include "common/stamp.h"
#include "platform/file_system.h"

namespace common {

// 63 asterisks: the first line of a new error file and the end of every entry.
inline constexpr std::string_view kErrorSeparator =
    "***************************************************************";

// One entry being added to the error file `path`. A file that does not
// exist is created with the separator as its first line; an existing file
// is only appended to, never emptied. After the first failure nothing more
// is written, and Finish returns that failure. An empty `path` (no error
// file: standard error alone takes the entries) writes nothing and fails
// nothing. `files` must outlive it.
class ErrorFileEntry {
 public:
  ErrorFileEntry(platform::FileSystem& files, std::string_view path);
  void WriteLine(std::string_view line);
  // Writes the separator that ends the entry and closes the file. Returns
  // the failure that kept the entry from the file, nullopt when it is
  // there whole.
  std::optional<platform::FileFailure> Finish();

 private:
  // Runs `step`; on a failure keeps it and gives the file up.
  template <typename Step>
  void Attempt(Step&& step);

  std::string path_;  // as shown
  std::unique_ptr<DosTextWriter> file_;
  std::optional<platform::FileFailure> failure_;
};

// The error file `path` in `host_directory`, a directory the run did not
// choose but fell back to (the program's own, the current one): `path`,
// or "" (no error file) when that is a system directory
// (platform::IsSystemDirectory), where a file would outlive the package
// that put the program there.
std::string FallbackErrorFile(std::string_view host_directory, std::string path);

// Appends the exit handler's entry for an abnormal end with `exit_code` to
// the error file `path`: the dated first line, "User Termination" for a
// user break or "Program Error: " + code with the request to report it,
// and the separator. Returns the failure that kept it from the file.
std::optional<platform::FileFailure> WriteTerminationEntry(platform::FileSystem& files,
                                                           std::string_view path,
                                                           const Stamp& stamp, int exit_code);

}  // namespace common

#endif  // COMMON_ERROR_FILE_H_
