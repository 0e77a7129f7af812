/*
 * Checks the bulletin page as one string, looking for exact fragments that must or must not
 * appear, and the UTF-8 repair through a table of inputs and results.
 */
#include "talmark/bulletin_page.h"

#include <gtest/gtest.h>

#include <string>

namespace talmark {
namespace {

TEST(BulletinPage, SectionsOfEscapedSpans) {
  // The first row changes colour once and so gives two spans. The empty row gives only a newline,
  // and the colour carries over to the third. The second bulletin has no rows, and its name is
  // markup.
  const std::string page =
      BulletinPage({{"BLT1.TXT", BulletinCells("@X1Fa<b>&\xcd@X0Ac\r\n\r\n\"'")},
                    {"<script>alert(1)</script>", {}}});
  EXPECT_EQ(0u,
            page.find("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"));
  EXPECT_NE(std::string::npos,
            page.find("<section>\n<h2>BLT1.TXT</h2>\n"
                      "<pre><span class=\"f15 b1\">a&lt;b&gt;&amp;═</span>"
                      "<span class=\"f10 b0\">c</span>\n\n"
                      "<span class=\"f10 b0\">&quot;&#39;</span>\n</pre>\n</section>\n"));
  EXPECT_NE(std::string::npos,
            page.find("<h2>&lt;script&gt;alert(1)&lt;/script&gt;</h2>\n<pre></pre>\n"));
  EXPECT_EQ(std::string::npos, page.find("<script"));
  EXPECT_NE(std::string::npos, page.find(".f14 { color: #FFFF55; }"));
  EXPECT_NE(std::string::npos, page.find(".b6 { background: #AA5500; }"));
  // Foreground classes run to 15, background classes only to 7.
  EXPECT_EQ(std::string::npos, page.find(".b8"));
  EXPECT_EQ(std::string::npos, page.find("url("));
}

TEST(ValidUtf8, ReplacesEveryByteOutsideAWellFormedCharacter) {
  const std::string r = "\xEF\xBF\xBD";
  const struct {
    std::string text, valid;
  } cases[] = {
      {"BLT1.TXT", "BLT1.TXT"},
      {"caf\xc3\xa9 \xe2\x95\x90 \xf0\x9f\x98\x80", "caf\xc3\xa9 \xe2\x95\x90 \xf0\x9f\x98\x80"},
      {"BLT\xcd.TXT", "BLT" + r + ".TXT"},
      {"\xc0\xaf", r + r},                  // overlong
      {"\xed\xa0\x80", r + r + r},          // surrogate
      {"\xf4\x90\x80\x80", r + r + r + r},  // above U+10FFFF
      {"\xe2\x95", r + r},                  // cut short
      {"\xe2\x95x", r + r + "x"},
  };
  // A failed sequence drops one byte at a time, so the x after the two broken bytes survives.
  for (const auto& c : cases) EXPECT_EQ(c.valid, ValidUtf8(c.text)) << c.text;
}

}  // namespace
}  // namespace talmark
