/*
 * Turns drawing calls into console operations. Colour state lives in the console's attribute, so a
 * colour set here lasts for later writes. Writing, ending a line and clearing first poll the break
 * signal and may throw UserBreak with nothing output; colour, cursor and positioning calls do not
 * poll, which lets EndRun restore the console once the signal is disarmed.
 */
#include "common/screen.h"

#include "common/run_end.h"

namespace common {
namespace {

constexpr platform::TextAttribute kBackgroundBits = 0x70;

}  // namespace

Screen::Screen(platform::Console& console, const platform::BreakSignal& user_break)
    : console_(console), user_break_(user_break) {}

void Screen::DetectDisplay() { color_display_ = !console_.IsMonochrome(); }

void Screen::HideCursor() { console_.SetCursorVisible(false); }

void Screen::RestoreCursor() { console_.SetCursorVisible(true); }

void Screen::SetColor(int color) {
  if (!color_display_) return;
  // Bits outside the background are dropped, so blinking must be requested each time: 0x1E with
  // colour 140 becomes 0x10, then 0x1C, plus the blink bit.
  auto attribute = static_cast<platform::TextAttribute>(console_.Attribute() & kBackgroundBits);
  attribute |= static_cast<platform::TextAttribute>(color & 0x0F);
  if (color >= 16) attribute |= platform::kBlinkBit;
  console_.SetAttribute(attribute);
}

void Screen::CheckBreak() const {
  if (user_break_.Requested()) throw UserBreak{};
}

void Screen::Write(std::string_view text) {
  CheckBreak();
  console_.Write(text);
}

void Screen::EndLine() {
  CheckBreak();
  console_.EndLine();
}

void Screen::WriteColored(int color, std::string_view text) {
  SetColor(color);
  Write(text);
}

void Screen::WriteLineColored(int color, std::string_view text) {
  SetColor(color);
  Write(text);
  EndLine();
}

void Screen::WriteMarked(std::string_view text) {
  SetColor(15);
  while (!text.empty()) {
    const std::size_t mark = text.find_first_of("()");
    if (mark != 0) {
      // Without a further mark, `mark` is npos and substr takes the whole rest, which ends the
      // loop.
      const std::string_view plain = text.substr(0, mark);
      Write(plain);
      text.remove_prefix(plain.size());
      continue;
    }
    const bool opening = text[0] == '(';
    WriteColored(14, text.substr(0, 1));
    // Nesting is not counted: in "(a(b)c)" the "c" is already white.
    SetColor(opening ? 11 : 15);
    text.remove_prefix(1);
  }
}

void Screen::GoTo(int column, int row) { console_.MoveCursor(column, row); }

void Screen::ClearToEndOfRow() {
  CheckBreak();
  console_.ClearToEndOfRow();
}

void Screen::ClearScreen() {
  CheckBreak();
  console_.ClearScreen();
}

int Screen::CursorRow() const { return console_.CursorRow(); }

int Screen::CursorColumn() const { return console_.CursorColumn(); }

platform::TextAttribute Screen::TextAttribute() const { return console_.Attribute(); }

void Screen::SetTextAttribute(platform::TextAttribute attribute) {
  console_.SetAttribute(attribute);
}

void Screen::Flush() { console_.Flush(); }

}  // namespace common
