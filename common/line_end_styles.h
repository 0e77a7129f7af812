// For tests: DOS text made of lines, each followed by CR LF, and rewritten
// with the line ends another editor or tool would have used, so that a
// reader can be shown to give the same lines whatever the ends.
#ifndef COMMON_LINE_END_STYLES_H_
#define COMMON_LINE_END_STYLES_H_

#include <string>
#include <string_view>
#include <vector>

namespace common {

// The lines, each followed by CR LF.
inline std::string DosText(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

enum class LineEnds {
  kCrLf,
  kLf,
  kCr,
  // CR LF, LF and CR in turn (a CR is always followed by a CR LF line, so
  // no CR meets an LF that ends an empty line).
  kMixed,
  // LF, with a byte 26 after the last one and lines behind it.
  kLfThenEndOfText,
};

struct LineEndStyle {
  const char* name;
  LineEnds ends;
};
inline constexpr LineEndStyle kLineEndStyles[] = {
    {"CR LF", LineEnds::kCrLf},
    {"LF", LineEnds::kLf},
    {"CR", LineEnds::kCr},
    {"mixed", LineEnds::kMixed},
    {"LF, byte 26", LineEnds::kLfThenEndOfText},
};

// `crlf_text`, whose every line ends with CR LF, with the line ends of `ends`.
inline std::string WithLineEnds(std::string_view crlf_text, LineEnds ends) {
  std::string text;
  int line = 0;
  for (std::size_t at = 0; at < crlf_text.size();) {
    const std::size_t end = crlf_text.find("\r\n", at);
    text += crlf_text.substr(at, end - at);
    if (end == std::string_view::npos) break;
    switch (ends) {
      case LineEnds::kCrLf:
        text += "\r\n";
        break;
      case LineEnds::kCr:
        text += "\r";
        break;
      case LineEnds::kMixed:
        text += line % 3 == 0 ? "\r\n" : line % 3 == 1 ? "\n" : "\r";
        break;
      case LineEnds::kLf:
      case LineEnds::kLfThenEndOfText:
        text += "\n";
        break;
    }
    ++line;
    at = end + 2;
  }
  if (ends == LineEnds::kLfThenEndOfText) text += "\x1a  12-30-99  23:59  not read\n1 X 9\n";
  return text;
}

}  // namespace common

#endif  // COMMON_LINE_END_STYLES_H_
