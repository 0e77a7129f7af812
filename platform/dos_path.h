// DOS path texts taken apart without touching a disk. Both "\" and "/"
// separate directories; a drive is a letter and ":" at the start.
#ifndef PLATFORM_DOS_PATH_H_
#define PLATFORM_DOS_PATH_H_

#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct DosPathParts {
  std::string directory;  // up to and including the last "\", "/" or drive ":"
  std::string name;       // what follows, up to the first dot
  std::string extension;  // that dot and the rest
};

DosPathParts SplitDosPath(std::string_view path);
// The directory part alone ("" for a bare name).
std::string DosDirectoryPart(std::string_view path);
bool HasDirectoryPart(std::string_view path);
// 1 for "A:...", 3 for "C:..." (a lower-case letter counts as its upper
// case); 0 when the path names no drive: the second character is not ":"
// or the first is not a letter ("1:X.LOG" is a file name).
int DosDriveNumber(std::string_view path);
// a-z become A-Z; every other byte, codes above 127 included, stays.
std::string UpperCase(std::string_view text);
bool IsDirectorySeparator(char c);
// The components of `path` split at "\\" and "/": "." and empty ones
// (doubled separators) dropped, ".." taking the one before it away.
std::vector<std::string> FoldedComponents(std::string_view path);

}  // namespace platform

#endif  // PLATFORM_DOS_PATH_H_
