/*
 * Cuts DOS path texts apart by their characters alone. The split, the directory part and the test
 * for one all rest on a single rule, the length of the directory part, so they agree on where the
 * file name begins. Letters are compared by their ASCII ranges, which keeps the result independent
 * of the locale.
 */
#include "platform/dos_path.h"

namespace platform {

bool IsDirectorySeparator(char c) { return c == '\\' || c == '/'; }

namespace {

// Only a letter before the colon names a drive: "1:X.LOG" is a file name.
bool HasDrive(std::string_view path) {
  if (path.size() < 2 || path[1] != ':') return false;
  const char letter = path[0];
  return (letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z');
}

// Length of the directory part: through the last separator or the drive
// colon, whichever comes later.
std::size_t DirectoryLength(std::string_view path) {
  std::size_t length = HasDrive(path) ? 2 : 0;
  // Scans backwards but not into the drive prefix: "C:\MAIL\X" has its last separator at index 7
  // and gives 8, "C:X" finds none and keeps 2.
  for (std::size_t i = path.size(); i > length; --i) {
    if (IsDirectorySeparator(path[i - 1])) return i;
  }
  return length;
}

}  // namespace

DosPathParts SplitDosPath(std::string_view path) {
  const std::size_t directory_length = DirectoryLength(path);
  const std::string_view file = path.substr(directory_length);
  const std::size_t dot = file.find('.');
  DosPathParts parts;
  parts.directory = std::string(path.substr(0, directory_length));
  parts.name = std::string(file.substr(0, dot));
  // Without a dot the name above took the whole rest, since substr accepts npos as a length; as a
  // start position npos would throw, hence the test.
  if (dot != std::string_view::npos) parts.extension = std::string(file.substr(dot));
  return parts;
}

std::string DosDirectoryPart(std::string_view path) {
  return std::string(path.substr(0, DirectoryLength(path)));
}

bool HasDirectoryPart(std::string_view path) { return DirectoryLength(path) > 0; }

int DosDriveNumber(std::string_view path) {
  if (!HasDrive(path)) return 0;
  char letter = path[0];
  if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
  return letter - 'A' + 1;
}

std::string UpperCase(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

std::vector<std::string> FoldedComponents(std::string_view path) {
  std::vector<std::string> components;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = start;
    while (end < path.size() && !IsDirectorySeparator(path[end])) ++end;
    const std::string_view component = path.substr(start, end - start);
    if (component == "..") {
      // A ".." with nothing before it is dropped, so "..\X" gives just "X".
      if (!components.empty()) components.pop_back();
    } else if (!component.empty() && component != ".") {
      components.emplace_back(component);
    }
    start = end + 1;
  }
  return components;
}

}  // namespace platform
