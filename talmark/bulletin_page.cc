#include "talmark/bulletin_page.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cp437.h"

namespace talmark {
namespace {

constexpr const char* kPalette[16] = {
    "#000000", "#0000AA", "#00AA00", "#00AAAA", "#AA0000", "#AA00AA", "#AA5500", "#AAAAAA",
    "#555555", "#5555FF", "#55FF55", "#55FFFF", "#FF5555", "#FF55FF", "#FFFF55", "#FFFFFF"};

// DejaVu Sans Mono (fonts-dejavu-core) and the others draw the box
// characters over the font's whole height, 1.16 of its size in DejaVu: at
// a line height just below it blocks and verticals join, and the
// background of a row does not cover the descenders of the row above.
constexpr std::string_view kFonts =
    "\"DejaVu Sans Mono\", \"Liberation Mono\", \"Noto Sans Mono\", Consolas, \"Courier New\", "
    "monospace";

std::string Style() {
  std::string style = "body { background: #000000; color: #AAAAAA; margin: 1em; }\n";
  style += "h2, pre { font-family: " + std::string(kFonts) + "; font-size: 16px; }\n";
  style += "h2 { font-weight: normal; margin: 1em 0 0.5em; }\n";
  style += "pre { line-height: 1.15; margin: 0; }\n";
  for (int colour = 0; colour < 16; ++colour) {
    const std::string number = std::to_string(colour);
    style += ".f" + number + " { color: " + kPalette[colour] + "; }\n";
    if (colour < 8) style += ".b" + number + " { background: " + kPalette[colour] + "; }\n";
  }
  return style;
}

void AppendEscaped(std::string& out, std::string_view text) {
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += c;
    }
  }
}

void AppendRows(std::string& out, const std::vector<CellRow>& rows) {
  for (const CellRow& row : rows) {
    for (std::size_t i = 0; i < row.size();) {
      const Cell& first = row[i];
      out += "<span class=\"f" + std::to_string(first.foreground) + " b" +
             std::to_string(first.background) + "\">";
      for (; i < row.size() && row[i].foreground == first.foreground &&
             row[i].background == first.background;
           ++i) {
        AppendEscaped(out, platform::Cp437Glyph(row[i].character, platform::GlyphSet::kUtf8));
      }
      out += "</span>";
    }
    out += '\n';
  }
}

// The length of the well-formed UTF-8 character at the start of `text`, 0
// when there is none (overlong forms, surrogates and values above
// U+10FFFF are not well-formed).
std::size_t Utf8Length(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xbf;  // the range of the second byte
  if (lead >= 0xc2 && lead <= 0xdf) {
    length = 2;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    length = 3;
    if (lead == 0xe0) low = 0xa0;
    if (lead == 0xed) high = 0x9f;
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    length = 4;
    if (lead == 0xf0) low = 0x90;
    if (lead == 0xf4) high = 0x8f;
  } else {
    return 0;
  }
  if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (byte(i) < 0x80 || byte(i) > 0xbf) return 0;
  }
  return length;
}

}  // namespace

std::string ValidUtf8(std::string_view text) {
  std::string valid;
  while (!text.empty()) {
    const std::size_t length = Utf8Length(text);
    valid += length > 0 ? text.substr(0, length) : "\xEF\xBF\xBD";
    text.remove_prefix(length > 0 ? length : 1);
  }
  return valid;
}

std::string BulletinPage(const std::vector<PageBulletin>& bulletins) {
  std::string page =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<title>Bulletins</title>\n<style>\n" +
      Style() + "</style>\n</head>\n<body>\n";
  for (const PageBulletin& bulletin : bulletins) {
    page += "<section>\n<h2>";
    AppendEscaped(page, ValidUtf8(bulletin.name));
    page += "</h2>\n<pre>";
    AppendRows(page, bulletin.rows);
    page += "</pre>\n</section>\n";
  }
  page += "</body>\n</html>\n";
  return page;
}

}  // namespace talmark
