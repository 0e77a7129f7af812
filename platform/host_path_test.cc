/*
 * Runs ResolveHostPath against real files in a temporary directory, with drive variables set for
 * the life of each test. One table covers the names that resolve, by relative path, by drive and
 * from the root; the refusals are checked by their error code.
 */
#include "platform/host_path.h"

#include <gtest/gtest.h>

#include "platform/error_code.h"
#include "platform/test_directory.h"

namespace platform {
namespace {

TEST(ResolveHostPath, MatchesExistingNamesIgnoringCase) {
  TestDirectory dir;
  dir.WriteFile("mail/fpost1.log", "");
  // Three names that differ only in case need a file system that tells case apart. For "EXACT.Log"
  // all three match, and EXACT.log wins because 'X' sorts before 'x' and 'E' before 'e'.
  dir.WriteFile("Mixed/Exact.LOG", "");
  dir.WriteFile("Mixed/EXACT.log", "");
  dir.WriteFile("Mixed/exact.log", "");
  const std::string& root = dir.path();
  ScopedVariable drive_c("DOS_DRIVE_C", root.c_str());
  // The closing slash checks that joining a drive directory to a name does not double the
  // separator.
  ScopedVariable drive_d("DOS_DRIVE_D", (root + "/mail/").c_str());
  ScopedVariable drive_e("DOS_DRIVE_E", nullptr);

  const struct {
    std::string dos;
    std::string host;
  } cases[] = {
      {"MAIL\\FPOST1.LOG", "mail/fpost1.log"},
      {"mail/FPOST1.log", "mail/fpost1.log"},
      {"MIXED\\EXACT.log", "Mixed/EXACT.log"},  // the exact spelling wins
      {"MIXED\\EXACT.Log", "Mixed/EXACT.log"},  // else the first in byte order
      {"MAIL\\NEW\\X.TXT", "mail/NEW/X.TXT"},   // missing names stay as written
      {".\\MAIL\\..\\MAIL\\FPOST1.LOG", "./mail/../mail/fpost1.log"},
      {"C:\\MAIL\\FPOST1.LOG", root + "/mail/fpost1.log"},
      {"C:MAIL\\FPOST1.LOG", root + "/mail/fpost1.log"},
      {"c:/mail//fpost1.LOG", root + "/mail/fpost1.log"},
      {"D:FPOST1.LOG", root + "/mail/fpost1.log"},
      {"C:\\MAIL\\", root + "/mail/"},
      {"C:", root + "/"},
      {root + "/MAIL/FPOST1.LOG", root + "/mail/fpost1.log"},
      {"-X.LOG", "-X.LOG"},
  };
  for (const auto& c : cases) {
    const HostPath resolved = ResolveHostPath(c.dos);
    EXPECT_EQ(0, resolved.error) << c.dos;
    EXPECT_EQ(c.host, resolved.path) << c.dos;
  }
  EXPECT_EQ(kPathNotFound, ResolveHostPath("E:\\X.LOG").error);
}

// The system would cut such a path at the byte 0 and reach another file.
TEST(ResolveHostPath, PathHoldingByteZeroNamesNoFile) {
  TestDirectory dir;
  dir.WriteFile("mail/fpost1.log", "");
  using namespace std::string_literals;
  // The s suffix keeps the bytes after the 0, which a plain literal turned into a std::string
  // would lose. Failures print the size, since the text itself would not show the byte.
  for (const std::string& dos : {"MAIL\\FPOST1.LOG\0junk"s, "MAIL\0\\FPOST1.LOG"s, "\0"s}) {
    const HostPath resolved = ResolveHostPath(dos);
    EXPECT_EQ(kPathNotFound, resolved.error) << dos.size();
    EXPECT_EQ("", resolved.path) << dos.size();
  }
}

}  // namespace
}  // namespace platform
