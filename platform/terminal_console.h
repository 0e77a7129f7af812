// The console face for a real terminal: the screen model mirrored with
// ECMA-48 sequences. Model row 1 is the terminal's top row; only rows the
// run changes are painted, so what the shell showed above the start row
// stays. Updates are gathered and painted at most about 30 times a second
// (on a Write that finds the interval passed, and on every Flush), so
// console output never slows the caller down; scrolls are replayed as line
// feeds at the bottom row before the rows are painted.
//
// Attributes become SGR: the start attribute kDefaultAttribute is SGR 0
// (the terminal's own colours), background 0 is the terminal's default
// background, foreground 8-15 the bright colours (90-97), bit 7 blink.
// A monochrome console never sends a colour. Characters are code page 437
// bytes sent in the terminal's glyph set (cp437.h). Finish (or the destructor) paints what is
// pending, restores SGR 0, shows the cursor and leaves it where the model's is.
#ifndef PLATFORM_TERMINAL_CONSOLE_H_
#define PLATFORM_TERMINAL_CONSOLE_H_

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/console_face.h"
#include "platform/cp437.h"

namespace platform {

class TerminalConsole : public ConsoleFace {
 public:
  // Milliseconds of a steady clock; tests pass one of their own.
  using MillisecondClock = std::function<std::int64_t()>;

  // Paints on `fd` (not owned) a screen of `rows` rows with the cursor at
  // column 1 of `start_row`. `width` is the terminal's width: a narrower
  // terminal shows the first `width` columns.
  TerminalConsole(int fd, int rows, int start_row, bool monochrome, int width = kScreenColumns,
                  MillisecondClock clock = {}, GlyphSet glyphs = GlyphSet::kUtf8);
  ~TerminalConsole() override;

  void Write(std::string_view text) override;
  void Flush() override;
  void Finish() override;

  static constexpr std::int64_t kRepaintInterval = 33;  // milliseconds

 protected:
  void RowChanged(int row) override;
  void Scrolled() override;
  void CursorVisibilityChanged(bool visible) override;

 private:
  void Paint();
  void Send(const std::string& out);

  int fd_;
  int width_;
  MillisecondClock clock_;
  GlyphSet glyphs_;
  std::vector<bool> dirty_;  // by row, index 0 unused
  bool any_dirty_ = false;
  int pending_scrolls_ = 0;
  std::int64_t last_paint_ = 0;
  bool painted_once_ = false;
  bool output_failed_ = false;
  bool finished_ = false;
};

// Asks the terminal on `tty_fd` where its cursor is (ESC[6n), with the
// terminal in raw mode for at most `timeout_ms` milliseconds and restored
// afterwards. The cursor's row, or nullopt when the terminal does not
// answer in time, or when this process is not in the terminal's
// foreground (changing its mode would stop the process).
std::optional<int> QueryCursorRow(int tty_fd, int timeout_ms);

// The terminal's rows and columns (TIOCGWINSZ); 0 for what is unknown.
struct TerminalSize {
  int rows = 0;
  int columns = 0;
};
TerminalSize QueryTerminalSize(int fd);

// The SGR sequence of an attribute, as the terminal face sends it.
std::string SgrSequence(TextAttribute attribute);

}  // namespace platform

#endif  // PLATFORM_TERMINAL_CONSOLE_H_
