/*
 * Checks the format codes and the two rule writers against literal bytes. The codes are compared
 * field by field for a set of formats, then the rules are written into a file of the fake platform
 * and read back whole. Layout is tested in the plain ASCII format, where the codes are empty and
 * only widths matter; a last test adds the codes back and checks their positions.
 */
#include "talmark/bulletin_format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <optional>
#include <string>

#include "platform/fake_platform.h"

namespace talmark {
namespace {

const std::string kEsc = "\x1b";
const std::string kD(1, static_cast<char>(205));  // code page 437 double line
const std::string kS(1, static_cast<char>(196));  // code page 437 single line

// Takes a string rather than a character so that the code page 437 constants above can be repeated
// too.
std::string Repeat(const std::string& text, int count) {
  std::string result;
  for (int i = 0; i < count; ++i) result += text;
  return result;
}

// The bytes `write` puts into a fresh file.
std::string Written(platform::FakePlatform& fake,
                    const std::function<void(common::DosTextWriter&)>& write) {
  common::DosTextWriter file(fake.files.Create("OUT.TXT").file);
  write(file);
  // The writer is closed before the content is read, so the comparison sees the finished file.
  file.Close();
  return *fake.files.File("OUT.TXT");
}

// At least one case for every row of the format table: a new format is
// one more case here.
TEST(CodesOf, CodesAndRulesOfEveryFormat) {
  const struct {
    const char* format;
    bool normal;
    std::string white, green;
    char double_char, single_char;
    std::string reset;
  } cases[] = {
      {"PCB", false, "@X0F", "@X0A", '\xcd', '\xc4', ""},
      {"PCB", true, "@X07", "@X02", '\xcd', '\xc4', ""},
      {"PCB2", false, "@X0F", "@X0A", '=', '-', ""},
      {"ANSI", false, kEsc + "[0;1;1m", kEsc + "[0;32;1m", '=', '-', kEsc + "[0;m"},
      {"ANSI2", true, kEsc + "[0;37;2m", kEsc + "[0;32;2m", '\xcd', '\xc4', kEsc + "[0;m"},
      {"ASCII", false, "", "", '=', '-', ""},
      {"ASCII2", true, "", "", '\xcd', '\xc4', ""},
  };
  // Walks the program's own table rather than the cases, so a row added there without a case fails
  // here with its word.
  for (const DisplayFormatRow& row : DisplayFormats()) {
    EXPECT_TRUE(std::any_of(std::begin(cases), std::end(cases),
                            [&row](const auto& c) { return c.format == row.word; }))
        << row.word << " has no case";
  }
  for (const auto& c : cases) {
    const std::optional<DisplayFormat> format = ParseDisplayFormat(c.format);
    // Ends the test here for an unknown word, because the next line dereferences the optional.
    ASSERT_TRUE(format.has_value()) << c.format;
    // Parsing a word and looking up its row must lead back to the same word, which catches an enum
    // value paired with the wrong row.
    EXPECT_EQ(c.format, RowOf(*format).word);
    const BulletinCodes codes = CodesOf(*format, c.normal);
    const std::string what = std::string(c.format) + (c.normal ? " normal" : " bright");
    EXPECT_EQ(c.white, codes.White) << what;
    EXPECT_EQ(c.green, codes.Green) << what;
    EXPECT_EQ(c.reset, codes.Reset) << what;
    // The length is written out as 79 instead of taken from kFullWidth, so a change to that
    // constant shows up as a failure.
    EXPECT_EQ(std::string(79, c.double_char), codes.DoubleRule) << what;
    EXPECT_EQ(std::string(79, c.single_char), codes.SingleRule) << what;
  }
}

// Joining the seven codes in field order makes two swapped colours visible in a single comparison.
// In the normal tone of PCB2 the last digit simply counts down from 7 to 1. This also goes through
// the Config overload, which the table test above doesn't use.
TEST(CodesOf, AllSevenCodes) {
  Config config;
  config.Format = DisplayFormat::kPcb2;
  config.NormalTone = true;
  BulletinCodes c = CodesOf(config);
  EXPECT_EQ("@X07@X06@X05@X04@X03@X02@X01",
            c.White + c.Yellow + c.Magenta + c.Red + c.Cyan + c.Green + c.Blue);
  config.Format = DisplayFormat::kAnsi;
  config.NormalTone = false;
  c = CodesOf(config);
  EXPECT_EQ(kEsc + "[0;1;1m" + kEsc + "[0;33;1m" + kEsc + "[0;35;1m" + kEsc + "[0;31;1m" + kEsc +
                "[0;36;1m" + kEsc + "[0;32;1m" + kEsc + "[0;34;1m",
            c.White + c.Yellow + c.Magenta + c.Red + c.Cyan + c.Green + c.Blue);
}

// The cases cover an even split (76 - 2 - 20 = 54, 27 on each side), an odd one (53, with the
// extra character on the right), an empty name (77, so 38 and 39), a name that fills the width
// exactly, and one too long. With 60 characters in a width of 48 the spare is -14, both runs are
// empty and the name is written uncut.
TEST(WriteNameRule, Table) {
  const struct {
    int width;
    std::string name;
    std::string line;
  } cases[] = {
      {76, std::string(20, 'N'),
       Repeat("=", 27) + "(" + std::string(20, 'N') + ")" + Repeat("=", 27)},
      {76, std::string(21, 'N'),
       Repeat("=", 26) + "(" + std::string(21, 'N') + ")" + Repeat("=", 27)},
      {79, "", Repeat("=", 38) + "()" + Repeat("=", 39)},
      {48, std::string(46, 'N'), "(" + std::string(46, 'N') + ")"},
      {48, std::string(60, 'N'), "(" + std::string(60, 'N') + ")"},
  };
  for (const auto& c : cases) {
    platform::FakePlatform fake;
    const BulletinCodes codes = CodesOf(DisplayFormat::kAscii, false);
    EXPECT_EQ(c.line + "\r\n",
              Written(fake, [&](auto& file) { WriteNameRule(codes, c.name, file, c.width); }))
        << "width " << c.width << ", name of " << c.name.size();
  }
}

// The right run is width - left - 14: 33 in the first case, 62 in the second, 0 in the third. In
// the last it is -6, which writes nothing, so the line comes out 54 characters wide instead of 48.
TEST(WriteFooterRule, Table) {
  const struct {
    int width, left;
    std::string line;
  } cases[] = {
      {48, 1, "=(Talmark v2-A)" + Repeat("=", 33)},
      {76, 0, "(Talmark v2-A)" + Repeat("=", 62)},
      {76, 62, Repeat("=", 62) + "(Talmark v2-A)"},
      {48, 40, Repeat("=", 40) + "(Talmark v2-A)"},
  };
  for (const auto& c : cases) {
    platform::FakePlatform fake;
    const BulletinCodes codes = CodesOf(DisplayFormat::kAscii, false);
    EXPECT_EQ(c.line + "\r\n",
              Written(fake, [&](auto& file) { WriteFooterRule(codes, file, c.width, c.left); }))
        << "width " << c.width << ", left " << c.left;
  }
}

// Every code byte of the two rules in a coded format, and the ANSI reset
// that only the ANSI formats write.
TEST(BulletinRules, CodedFormatsByteForByte) {
  // Widths are chosen to keep the lines short: 14 - 2 - 6 leaves three rule characters on each
  // side of the name, and 15 - 1 - 14 leaves none after the tag. The PCB footer therefore ends at
  // the parenthesis, while the ANSI2 one has its reset between the parenthesis and the line end.
  const struct {
    const char* format;
    std::string name_rule, footer;
  } cases[] = {
      {"PCB", "@X0A" + Repeat(kD, 3) + "(@X0CMy BBS@X0A)" + Repeat(kD, 3),
       "@X0A" + kD + "(@X0CTalmark v2-A@X0A)"},
      {"ANSI2",
       kEsc + "[0;32;1m" + Repeat(kD, 3) + "(" + kEsc + "[0;31;1mMy BBS" + kEsc + "[0;32;1m)" +
           Repeat(kD, 3),
       kEsc + "[0;32;1m" + kD + "(" + kEsc + "[0;31;1mTalmark v2-A" + kEsc + "[0;32;1m)" + kEsc +
           "[0;m"},
  };
  for (const auto& c : cases) {
    platform::FakePlatform fake;
    const BulletinCodes codes = CodesOf(ParseDisplayFormat(c.format).value(), false);
    EXPECT_EQ(c.name_rule + "\r\n" + c.footer + "\r\n",
              Written(fake,
                      [&](auto& file) {
                        WriteNameRule(codes, "My BBS", file, 14);
                        WriteFooterRule(codes, file, 15, 1);
                      }))
        << c.format;
  }
}

}  // namespace
}  // namespace talmark
