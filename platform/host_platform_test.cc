/*
 * Checks which console face HostPlatform picks by putting a pipe or a pseudo-terminal in the place
 * of stdout, drawing one boxed word and reading back the bytes that arrive. DrawThroughHost does
 * the drawing for each test, and the locale and terminal variables must be set before it, because
 * the choice is made while the host is constructed.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>
#include <thread>

#include "platform/platform.h"
#include "platform/test_directory.h"

namespace platform {
namespace {

// Puts `fd` in the place of stdout for the life of the object.
class StdoutSwap {
 public:
  // The old stdout is saved first, then text still buffered by stdio is flushed to it, so that
  // none of it lands in `fd`.
  explicit StdoutSwap(int fd) : saved_(::dup(STDOUT_FILENO)) {
    std::fflush(stdout);
    ::dup2(fd, STDOUT_FILENO);
  }
  ~StdoutSwap() {
    // Text buffered during the swap belongs to the replacement, so it has to leave before the
    // descriptor is put back.
    std::fflush(stdout);
    ::dup2(saved_, STDOUT_FILENO);
    ::close(saved_);
  }

 private:
  int saved_;
};

std::string ReadAvailable(int fd) {
  std::string text;
  char buffer[4096];
  pollfd wait{fd, POLLIN, 0};
  // Reading ends after 100 ms of silence, at end of file or on an error, so a pseudo-terminal that
  // stays open does not block the test.
  while (::poll(&wait, 1, 100) > 0) {
    const ssize_t count = ::read(fd, buffer, sizeof buffer);
    if (count <= 0) break;
    text.append(buffer, count);
  }
  return text;
}

// Draws one boxed word through a HostPlatform with stdout on `fd`.
void DrawThroughHost(int fd) {
  // The swap is declared before the host so that it is destroyed after it: the host's destructor
  // finishes the console, and that output must still go to `fd`.
  StdoutSwap swap(fd);
  HostPlatform host;
  Console& console = host.platform().console;
  console.SetCursorVisible(false);
  console.SetAttribute(0x0A);
  console.Write("\xB3 box \xB3");
  console.EndLine();
}

// The locale variables for a UTF-8 terminal, or (`utf8` false) for one
// in the C locale's ASCII, whatever the test itself was started with.
class ScopedLocale {
 public:
  // LC_ALL outranks LC_CTYPE, which outranks LANG. For UTF-8, LC_ALL alone decides; for ASCII the
  // first two are cleared so that LANG counts.
  explicit ScopedLocale(bool utf8)
      : all_("LC_ALL", utf8 ? "C.UTF-8" : nullptr),
        ctype_("LC_CTYPE", nullptr),
        lang_("LANG", utf8 ? nullptr : "C") {}

 private:
  ScopedVariable all_, ctype_, lang_;
};

TEST(HostPlatform, NotATerminalGivesATranscript) {
  for (const bool utf8 : {true, false}) {
    ScopedLocale locale(utf8);
    int fds[2];
    ASSERT_EQ(0, ::pipe(fds));
    DrawThroughHost(fds[1]);
    ::close(fds[1]);
    EXPECT_EQ(utf8 ? "│ box │\n" : "| box |\n", ReadAvailable(fds[0])) << utf8;
    ::close(fds[0]);
  }
}

struct Pty {
  Pty() {
    master = ::posix_openpt(O_RDWR | O_NOCTTY);
    ::grantpt(master);
    ::unlockpt(master);
    // The test keeps this end open itself, so the output can still be read from the master after
    // StdoutSwap has dropped its copy.
    slave = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
  }
  ~Pty() {
    ::close(slave);
    ::close(master);
  }
  int master, slave;
};

TEST(HostPlatform, ATerminalThatAnswersGetsTheTerminalFace) {
  for (const bool utf8 : {true, false}) {
    ScopedLocale locale(utf8);
    ScopedVariable term("TERM", "xterm");
    ScopedVariable no_color("NO_COLOR", nullptr);
    Pty pty;
    std::string sent;
    // The answer has to come from another thread, because the HostPlatform constructor waits for
    // it inside DrawThroughHost. `sent` needs no lock: the main thread touches it only after the
    // join.
    std::thread terminal([&] {
      char buffer[256];
      while (sent.find("\x1b[6n") == std::string::npos) {
        pollfd wait{pty.master, POLLIN, 0};
        if (::poll(&wait, 1, 2000) <= 0) return;  // never asked: the test fails below
        const ssize_t count = ::read(pty.master, buffer, sizeof buffer);
        if (count <= 0) return;
        sent.append(buffer, count);
      }
      ::write(pty.master, "\x1b[4;1R", 6);
    });
    DrawThroughHost(pty.slave);
    terminal.join();
    sent += ReadAvailable(pty.master);
    EXPECT_NE(std::string::npos, sent.find("\x1b[?25l"));
    const std::string box = utf8 ? "│ box │" : "| box |";
    // The terminal reported row 4, so drawing starts at row 4, column 1. Attribute 0x0A appears as
    // 92, bright green.
    EXPECT_NE(std::string::npos, sent.find("\x1b[4;1H\x1b[0;92m" + box + "\x1b[0m")) << sent;
    // The two closing sequences are 4 and 6 bytes long, hence the last 10.
    EXPECT_EQ("\x1b[0m\x1b[?25h", sent.substr(sent.size() - 10)) << "colours and cursor back";
  }
}

TEST(HostPlatform, SilentOrDumbTerminalsGetATranscript) {
  ScopedLocale locale(true);
  for (const char* term_value : {"xterm", "dumb"}) {
    ScopedVariable term("TERM", term_value);
    Pty pty;
    DrawThroughHost(pty.slave);
    const std::string sent = ReadAvailable(pty.master);
    // The terminal's line discipline turns "\n" into "\r\n". Only the end is compared, since the
    // unanswered query comes first on "xterm".
    const std::string expected_end = "│ box │\r\n";
    ASSERT_GE(sent.size(), expected_end.size()) << term_value;
    EXPECT_EQ(expected_end, sent.substr(sent.size() - expected_end.size())) << term_value;
    if (std::string(term_value) == "dumb") {
      EXPECT_EQ(std::string::npos, sent.find('\x1b')) << "not even the query";
    }
  }
}

}  // namespace
}  // namespace platform
