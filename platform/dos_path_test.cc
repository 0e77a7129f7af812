/*
 * Checks path splitting, drive numbers and upper-casing against literal texts, with no disk
 * involved. Table rows print their path when they fail.
 */
#include "platform/dos_path.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(SplitDosPath, Table) {
  const struct {
    const char* path;
    const char* directory;
    const char* name;
    const char* extension;
  } cases[] = {
      {"C:\\MAIL\\FPOST1.LOG", "C:\\MAIL\\", "FPOST1", ".LOG"},
      {"FPOST1.LOG", "", "FPOST1", ".LOG"},
      {"C:FPOST1.LOG", "C:", "FPOST1", ".LOG"},
      {"..\\X.CFG", "..\\", "X", ".CFG"},
      {"/srv/bbs/x.log", "/srv/bbs/", "x", ".log"},
      {"C:\\MAIL/sub\\BLT1", "C:\\MAIL/sub\\", "BLT1", ""},
      {"C:\\MAIL\\", "C:\\MAIL\\", "", ""},
      {"C:", "C:", "", ""},
      {"1:X.LOG", "", "1:X", ".LOG"},
      {"A.B.C", "", "A", ".B.C"},
      {"\\DIR.X\\NAME", "\\DIR.X\\", "NAME", ""},
      {"", "", "", ""},
  };
  for (const auto& c : cases) {
    const DosPathParts parts = SplitDosPath(c.path);
    EXPECT_EQ(c.directory, parts.directory) << c.path;
    EXPECT_EQ(c.name, parts.name) << c.path;
    EXPECT_EQ(c.extension, parts.extension) << c.path;
    EXPECT_EQ(c.directory, DosDirectoryPart(c.path)) << c.path;
    // The expected directory also settles what HasDirectoryPart must answer: true exactly when
    // that text is not empty.
    EXPECT_EQ(*c.directory != '\0', HasDirectoryPart(c.path)) << c.path;
  }
}

// "@" and "[" are the ASCII neighbours of "A" and "Z", so these rows catch a letter range that is
// one too wide at either end.
TEST(DosDriveNumber, Table) {
  const struct {
    const char* path;
    int drive;
  } cases[] = {
      {"A:\\X", 1}, {"C:\\MAIL\\X.LOG", 3}, {"c:x", 3}, {"Z:", 26},
      {"X.LOG", 0}, {"\\MAIL\\X", 0},       {"C", 0},   {"", 0},
      {"@:", 0},    {"1:X.LOG", 0},         {"[:", 0},  {"\x82:X", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(c.drive, DosDriveNumber(c.path)) << c.path;
}

// The bytes 0x82 and 0xE1 are negative where char is signed, and must still come through
// unchanged.
TEST(UpperCase, OnlyAsciiLetters) {
  EXPECT_EQ("ABC XYZ 09-\\:\x82\xE1", UpperCase("abc XyZ 09-\\:\x82\xE1"));
}

}  // namespace
}  // namespace platform
