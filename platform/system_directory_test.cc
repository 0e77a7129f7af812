/*
 * Runs a table of paths through IsSystemDirectory, setting near misses such as "/usrdata/bin/"
 * beside true matches.
 */
#include "platform/system_directory.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(IsSystemDirectory, WholeComponentsOnly) {
  const struct {
    const char* directory;
    bool system;
  } cases[] = {
      {"/", true},
      {"/usr/bin/", true},
      {"/usr/local/bin/", true},
      {"/bin", true},
      {"/sbin/", true},
      {"/lib/x86_64-linux-gnu/", true},
      {"/etc/talmark/", true},
      {"//usr//bin/", true},
      {"/srv/../usr/bin/", true},
      {"/usrdata/bin/", false},
      {"/libexec/", false},
      {"/srv/bbs/", false},
      {"/home/bbs/usr/", false},
      {"/usr/../srv/bbs/", false},
      {"", false},
      {"bin/", false},
      {"C:\\WORK\\", false},
  };
  // EXPECT_EQ does not end the test, so the rows after a failing one are still checked, and the
  // streamed directory tells which failed.
  for (const auto& c : cases) EXPECT_EQ(c.system, IsSystemDirectory(c.directory)) << c.directory;
}

}  // namespace
}  // namespace platform
