#include "platform/host_diagnostic_stream.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

namespace platform {
namespace {

// What can be read from the pipe now, without waiting.
std::string Available(int fd) {
  std::string text;
  char buffer[256];
  ssize_t count;
  while ((count = ::read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, count);
  return text;
}

// Held lines appear only at Release, in order and whole; lines that are
// not held, and lines after the release, go out at once.
TEST(HostDiagnosticStream, HeldLinesWaitForRelease) {
  for (const bool hold : {false, true}) {
    int ends[2];
    ASSERT_EQ(0, ::pipe2(ends, O_NONBLOCK));
    {
      HostDiagnosticStream stream(ends[1], hold);
      stream.WriteLine("talmark: first");
      stream.WriteLine("talmark: second");
      EXPECT_EQ(hold ? "" : "talmark: first\ntalmark: second\n", Available(ends[0])) << hold;
      stream.Release();
      if (hold) {
        EXPECT_EQ("talmark: first\ntalmark: second\n", Available(ends[0]));
      }
      stream.WriteLine("talmark: third");
      EXPECT_EQ("talmark: third\n", Available(ends[0])) << hold;
    }
    ::close(ends[0]);
    ::close(ends[1]);
  }
}

TEST(IsSameTerminal, PipesAreNoTerminal) {
  int ends[2];
  ASSERT_EQ(0, ::pipe(ends));
  EXPECT_FALSE(IsSameTerminal(ends[0], ends[1]));
  ::close(ends[0]);
  ::close(ends[1]);
}

}  // namespace
}  // namespace platform
