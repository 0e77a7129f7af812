// The error files of both programs: DOS text files that only ever grow.
#ifndef COMMON_ERROR_FILE_H_
#define COMMON_ERROR_FILE_H_

#include <memory>
#include <string_view>

#include "common/dos_text_file.h"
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

}  // namespace common

#endif  // COMMON_ERROR_FILE_H_
