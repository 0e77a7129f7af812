// The error files of both programs: DOS text files that only ever grow.
#ifndef COMMON_ERROR_FILE_H_
#define COMMON_ERROR_FILE_H_

#include <memory>
#include <string_view>

#include "common/dos_text_file.h"
#include "common/stamp.h"
#include "platform/file_system.h"

namespace common {

// 63 asterisks: the first line of a new error file and the end of every entry.
inline constexpr std::string_view kErrorSeparator =
    "***************************************************************";

// Opens the error file `path` for one more entry. A file that does not
// exist is created with the separator as its first line; an existing file
// is only appended to, never emptied. Any failure throws
// platform::RunTimeError.
std::unique_ptr<DosTextWriter> OpenErrorFileForEntry(platform::FileSystem& files,
                                                     std::string_view path);

// Appends the exit handler's entry for an abnormal end with `exit_code` to
// the error file `path`: the dated first line, "User Termination" for a
// user break or "Program Error: " + code with the request to report it,
// and the separator. Failures throw platform::RunTimeError.
void WriteTerminationEntry(platform::FileSystem& files, std::string_view path, const Stamp& stamp,
                           int exit_code);

}  // namespace common

#endif  // COMMON_ERROR_FILE_H_
