#include "platform/console_face.h"

#include <langinfo.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>

namespace platform {

bool MonochromeFromEnvironment(const char* no_color, const char* term) {
  if (no_color != nullptr && no_color[0] != '\0') return true;
  return term != nullptr && std::strcmp(term, "dumb") == 0;
}

namespace {

// "UTF-8", "utf8", "UTF8" ...: the name of UTF-8 in any letter case, with
// or without its hyphen.
bool NamesUtf8(std::string_view name) {
  std::string folded;
  for (char c : name) {
    if (c == '-') continue;
    folded += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return folded == "utf8";
}

}  // namespace

GlyphSet GlyphSetFromLocale(const char* codeset, const char* locale_name) {
  if (codeset != nullptr) return NamesUtf8(codeset) ? GlyphSet::kUtf8 : GlyphSet::kAscii;
  // language_TERRITORY.CHARSET@modifier
  std::string_view name = locale_name != nullptr ? locale_name : "";
  const std::size_t dot = name.find('.');
  if (dot == std::string_view::npos) return GlyphSet::kAscii;
  name.remove_prefix(dot + 1);
  return NamesUtf8(name.substr(0, name.find('@'))) ? GlyphSet::kUtf8 : GlyphSet::kAscii;
}

namespace {

// The locale the environment names: the first of LC_ALL, LC_CTYPE and
// LANG that is set and not empty; null when none is.
const char* LocaleName() {
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && value[0] != '\0') return value;
  }
  return nullptr;
}

}  // namespace

GlyphSet GlyphSetOfHostLocale() {
  // The process goes back to the "C" locale it started in, so nothing else
  // it does changes with the locale.
  const std::string saved = std::setlocale(LC_CTYPE, nullptr);
  const char* codeset = std::setlocale(LC_CTYPE, "") != nullptr ? ::nl_langinfo(CODESET) : nullptr;
  const GlyphSet glyphs = GlyphSetFromLocale(codeset, LocaleName());
  std::setlocale(LC_CTYPE, saved.c_str());
  return glyphs;
}

bool StandardOutputTakesColour() {
  return ::isatty(STDOUT_FILENO) &&
         !MonochromeFromEnvironment(std::getenv("NO_COLOR"), std::getenv("TERM"));
}

bool WriteAllToDescriptor(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t written = ::write(fd, data.data(), data.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN) {
        // A non-blocking descriptor shared with the parent: wait until it
        // takes more.
        pollfd wait{fd, POLLOUT, 0};
        ::poll(&wait, 1, 1000);
        continue;
      }
      return false;
    }
    data.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace platform
