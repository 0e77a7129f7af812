/*
 * Mirrors the screen model on a terminal and asks a terminal for its cursor row and size. The
 * hooks for rows and scrolls only mark what has changed; Paint later turns the marks into one
 * string of escape sequences, which Send writes to the descriptor. Write paints when the interval
 * has passed, Flush paints at once, and Finish paints a last time, after which Send drops
 * everything. The two query functions need only a descriptor, not a console.
 */
#include "platform/terminal_console.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>

#include "platform/cga_colour.h"
#include "platform/cp437.h"

namespace platform {
namespace {

std::int64_t SteadyMilliseconds() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void AppendPosition(std::string& out, int row, int column) {
  out += "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H";
}

}  // namespace

std::string SgrSequence(TextAttribute attribute) {
  if (attribute == kDefaultAttribute) return "\x1b[0m";
  // Bits 0-3 are the foreground and bits 4-6 the background. 0x1E is foreground 14 on background
  // 1, sent as 90 + kCgaAnsiColour[6] and 40 + kCgaAnsiColour[1].
  const int foreground = attribute & 0x0F;
  const int background = (attribute >> 4) & 0x07;
  // The leading 0 clears what was set before, so a blink or background of the previous cell does
  // not carry over.
  std::string sgr = "\x1b[0;";
  sgr += std::to_string(foreground < 8 ? 30 + kCgaAnsiColour[foreground]
                                       : 90 + kCgaAnsiColour[foreground - 8]);
  if (background != 0) sgr += ";" + std::to_string(40 + kCgaAnsiColour[background]);
  if (attribute & kBlinkBit) sgr += ";5";
  return sgr + "m";
}

TerminalConsole::TerminalConsole(int fd, int rows, int start_row, bool monochrome, int width,
                                 MillisecondClock clock, GlyphSet glyphs)
    : ConsoleFace(rows, start_row, monochrome),
      fd_(fd),
      width_(std::clamp(width, 1, kScreenColumns)),
      clock_(clock ? std::move(clock) : MillisecondClock(SteadyMilliseconds)),
      glyphs_(glyphs),
      dirty_(static_cast<std::size_t>(Rows()) + 1, false) {}

// Finish has to run while this class's members still exist, since Paint uses them. After an
// explicit Finish it does nothing.
TerminalConsole::~TerminalConsole() { TerminalConsole::Finish(); }

void TerminalConsole::RowChanged(int row) {
  dirty_[static_cast<std::size_t>(row)] = true;
  any_dirty_ = true;
}

void TerminalConsole::Scrolled() {
  // The terminal's rows move with the model's once the scroll is replayed,
  // so rows waiting to be painted move up with them.
  const int rows = Rows();
  // After as many scrolls as there are rows, nothing of the old picture is left, so the count
  // stops there and every row is repainted.
  if (pending_scrolls_ < rows) ++pending_scrolls_;
  if (pending_scrolls_ >= rows) {
    std::fill(dirty_.begin() + 1, dirty_.end(), true);
  } else {
    // A mark on row 5 moves to row 4. The bottom row's mark is cleared here and set again by the
    // RowChanged call that follows in ScrollUp.
    std::copy(dirty_.begin() + 2, dirty_.end(), dirty_.begin() + 1);
    dirty_[static_cast<std::size_t>(rows)] = false;
  }
  any_dirty_ = true;
}

void TerminalConsole::CursorVisibilityChanged(bool visible) {
  Send(visible ? "\x1b[?25h" : "\x1b[?25l");
}

void TerminalConsole::Write(std::string_view text) {
  ConsoleFace::Write(text);
  // Text of backspaces alone changes no cell, so nothing is painted and the moved cursor shows at
  // the next paint.
  if (!any_dirty_) return;
  const std::int64_t now = clock_();
  // The first change is painted whatever the clock says. Changes that come too soon after a paint
  // stay marked until a later Write, Flush or Finish.
  if (!painted_once_ || now - last_paint_ >= kRepaintInterval) Paint();
}

void TerminalConsole::Flush() {
  if (!finished_) Paint();
}

void TerminalConsole::Finish() {
  if (finished_) return;
  Paint();
  Send("\x1b[0m\x1b[?25h");
  // Set last, because Send drops all output once this is true.
  finished_ = true;
}

void TerminalConsole::Paint() {
  std::string out;
  const int rows = Rows();
  if (pending_scrolls_ > 0) {
    out += "\x1b[0m";
    // A line feed scrolls the terminal only from its bottom row; higher up it would just move the
    // cursor down.
    AppendPosition(out, rows, 1);
    out.append(static_cast<std::size_t>(pending_scrolls_), '\n');
    pending_scrolls_ = 0;
  }
  if (any_dirty_) {
    // Every painted stretch starts from SGR 0 and returns to it, so the
    // terminal never keeps a colour between paints.
    TextAttribute current = kDefaultAttribute;
    out += "\x1b[0m";
    for (int row = 1; row <= rows; ++row) {
      if (!dirty_[static_cast<std::size_t>(row)]) continue;
      dirty_[static_cast<std::size_t>(row)] = false;
      AppendPosition(out, row, 1);
      for (int column = 1; column <= width_; ++column) {
        const Cell& cell = At(column, row);
        const TextAttribute shown = IsMonochrome() ? kDefaultAttribute : cell.attribute;
        if (shown != current) {
          out += SgrSequence(shown);
          current = shown;
        }
        out += Cp437Glyph(static_cast<unsigned char>(cell.character), glyphs_);
      }
    }
    if (current != kDefaultAttribute) out += "\x1b[0m";
    any_dirty_ = false;
  }
  // The model's cursor may stand beyond a narrow terminal's edge, so it is shown in the last
  // visible column. This goes out even when no row is dirty, since the cursor alone may have
  // moved.
  AppendPosition(out, CursorRow(), std::min(CursorColumn(), width_));
  Send(out);
  last_paint_ = clock_();
  painted_once_ = true;
}

void TerminalConsole::Send(const std::string& out) {
  if (output_failed_ || finished_) return;
  // A terminal that is gone (hangup) takes no more output; the run itself
  // goes on to its end and its exit code.
  if (!WriteAllToDescriptor(fd_, out)) output_failed_ = true;
}

std::optional<int> QueryCursorRow(int tty_fd, int timeout_ms) {
  const pid_t foreground = ::tcgetpgrp(tty_fd);
  if (foreground != -1 && foreground != ::getpgrp()) return std::nullopt;
  termios saved{};
  if (::tcgetattr(tty_fd, &saved) != 0) return std::nullopt;
  termios raw = saved;
  // Without ICANON the answer can be read though no newline ends it, and without ECHO it does not
  // appear on the screen.
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
  // With both at 0, read returns at once with whatever is there; the waiting is left to poll.
  raw.c_cc[VMIN] = 0;
  raw.c_cc[VTIME] = 0;
  if (::tcsetattr(tty_fd, TCSANOW, &raw) != 0) return std::nullopt;

  std::optional<int> row;
  if (WriteAllToDescriptor(tty_fd, "\x1b[6n")) {
    const std::int64_t deadline = SteadyMilliseconds() + timeout_ms;
    std::string answer;
    // Each way out of this loop is a break, so the saved mode is put back after a timeout or a
    // read error too.
    for (;;) {
      // Worked out anew in each round, so signals and answers arriving in pieces do not lengthen
      // the wait.
      const std::int64_t left = deadline - SteadyMilliseconds();
      if (left <= 0) break;
      pollfd wait{tty_fd, POLLIN, 0};
      const int ready = ::poll(&wait, 1, static_cast<int>(left));
      if (ready < 0 && errno == EINTR) continue;
      if (ready <= 0) break;
      char buffer[64];
      const ssize_t count = ::read(tty_fd, buffer, sizeof buffer);
      if (count < 0 && errno == EINTR) continue;
      if (count <= 0) break;
      answer.append(buffer, static_cast<std::size_t>(count));
      // The answer is ESC [ row ; column R; anything typed before it is
      // passed over.
      const std::size_t end = answer.find('R');
      // The answer has not arrived whole yet, so more is read and appended.
      if (end == std::string::npos) continue;
      const std::size_t start = answer.rfind("\x1b[", end);
      if (start != std::string::npos) {
        // atoi stops at the semicolon: ESC[12;1R gives 12.
        const int value = std::atoi(answer.c_str() + start + 2);
        if (value > 0) row = value;
      }
      break;
    }
  }
  ::tcsetattr(tty_fd, TCSANOW, &saved);
  return row;
}

TerminalSize QueryTerminalSize(int fd) {
  winsize size{};
  if (::ioctl(fd, TIOCGWINSZ, &size) != 0) return {};
  return {size.ws_row, size.ws_col};
}

}  // namespace platform
