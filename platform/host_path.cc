/*
 * ResolveHostPath picks a starting directory (a mapped drive, the host root or none), then extends
 * one string component by component, and what it has built so far is the directory MatchEntry
 * searches next. The drive lookup feeds it, and the other functions put a refused or relative path
 * into words for people. Nothing is cached: the environment, the current directory and the
 * directory entries are read anew on each call.
 */
#include "platform/host_path.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <memory>
#include <optional>

#include "platform/dos_path.h"
#include "platform/error_code.h"

namespace platform {
namespace {

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && UpperCase(a) == UpperCase(b);
}

// The entry of `directory` that `component` names: itself when it exists
// as written, else the first (in byte order) that differs only in the case
// of letters.
std::optional<std::string> MatchEntry(const std::string& directory, std::string_view component) {
  // An empty `directory` means no component has been added yet, so the search is in the current
  // directory while the caller's result stays relative.
  const std::string dir = directory.empty() ? "." : directory;
  std::string exact = dir;
  if (exact.back() != '/') exact += '/';
  exact += component;
  struct stat status;
  // lstat does not follow links, so a link counts as an existing entry even when its target is
  // missing.
  if (::lstat(exact.c_str(), &status) == 0) return std::string(component);

  std::unique_ptr<DIR, int (*)(DIR*)> listing(::opendir(dir.c_str()), ::closedir);
  // A directory that is missing or cannot be read gives no match, and the caller then keeps the
  // name as written.
  if (!listing) return std::nullopt;
  std::optional<std::string> best;
  while (const dirent* entry = ::readdir(listing.get())) {
    const std::string_view name = entry->d_name;
    // readdir promises no order, so the whole listing is scanned for the smallest match. The name
    // is copied because the next readdir may overwrite the entry.
    if (SameIgnoringCase(name, component) && (!best || name < *best)) best = std::string(name);
  }
  return best;
}

}  // namespace

std::string MappedDriveDirectory(int drive) {
  if (drive < 1 || drive > 26) return "";
  // Drive 3 gives 'A' + 3 - 1 = 'C', so DOS_DRIVE_C is read. An unset variable and an empty one
  // give the same answer.
  const std::string variable = std::string("DOS_DRIVE_") + static_cast<char>('A' + drive - 1);
  const char* value = std::getenv(variable.c_str());
  return value == nullptr ? "" : value;
}

std::string UnresolvedPathNote(std::string_view dos_path) {
  if (dos_path.empty()) return "the name is empty";
  if (dos_path.find('\0') != std::string_view::npos) return "the name holds a byte 0";
  const char letter = dos_path.empty() ? '?' : UpperCase(dos_path.substr(0, 1))[0];
  return std::string("DOS_DRIVE_") + letter + " is not set";
}

std::string PrintablePath(std::string_view dos_path) {
  if (dos_path.empty()) return "\"\"";
  std::string shown;
  for (const char c : dos_path) {
    if (c == '\0') {
      shown += "^@";
    } else {
      shown += c;
    }
  }
  return shown;
}

HostPath ResolveHostDirectory(std::string_view dos_directory) {
  return dos_directory.empty() ? HostPath{".", 0} : ResolveHostPath(dos_directory);
}

HostPath ResolveHostPath(std::string_view dos_path) {
  // The system reads a path only up to its first byte 0, so such a text
  // would name another file than the one written: it names none.
  if (dos_path.find('\0') != std::string_view::npos) return {"", kPathNotFound};
  // An empty name (an empty configuration line) would otherwise stand for
  // the current directory.
  if (dos_path.empty()) return {"", kFileNotFound};
  std::string result;
  std::string_view rest = dos_path;
  // With DOS_DRIVE_C=/srv/bbs, "C:MAIL" starts from "/srv/bbs/" with "MAIL" left to walk.
  // "C:\MAIL" leaves "\MAIL", whose leading separator the loop skips as an empty component, so
  // both give the same path.
  if (rest.size() >= 2 && rest[1] == ':' && IsAsciiLetter(rest[0])) {
    result = MappedDriveDirectory(DosDriveNumber(rest));
    if (result.empty()) return {"", kPathNotFound};
    if (result.back() != '/') result += '/';
    rest.remove_prefix(2);
  } else if (!rest.empty() && IsDirectorySeparator(rest.front())) {
    result = "/";
  }

  bool matching = true;
  std::size_t start = 0;
  while (start < rest.size()) {
    std::size_t end = start;
    while (end < rest.size() && !IsDirectorySeparator(rest[end])) ++end;
    const std::string_view component = rest.substr(start, end - start);
    start = end + 1;
    // Doubled and leading separators yield empty components, which add nothing.
    if (component.empty()) continue;
    std::string name(component);
    // Once `matching` is false it stays false, which also saves listing directories for the rest
    // of the path.
    if (matching && component != "." && component != "..") {
      if (std::optional<std::string> entry = MatchEntry(result, component)) {
        name = std::move(*entry);
      } else {
        // Nothing below a missing name can exist either.
        matching = false;
      }
    }
    if (!result.empty() && result.back() != '/') result += '/';
    result += name;
  }
  // The loop drops a closing separator, so "MAIL\" has become "mail" here and gets its "/" back. A
  // lone "\" is already "/" and gets no second one.
  if (!rest.empty() && IsDirectorySeparator(rest.back()) && !result.empty() &&
      result.back() != '/') {
    result += '/';
  }
  return {result, 0};
}

std::string CurrentHostDirectory() {
  char buffer[PATH_MAX];
  if (::getcwd(buffer, sizeof buffer) == nullptr) return "";
  std::string directory = buffer;
  if (directory.back() != '/') directory += '/';
  return directory;
}

std::string AbsoluteHostPath(std::string_view host_path) {
  if (host_path.empty() || host_path.front() == '/') return std::string(host_path);
  std::string shown = CurrentHostDirectory();
  if (shown.empty()) return std::string(host_path);
  while (host_path.starts_with("./")) host_path.remove_prefix(2);
  return shown.append(host_path);
}

}  // namespace platform
