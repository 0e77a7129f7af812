// The console operations both programs draw with: coloured writes, the
// highlighted help text, positioning, the display kind and the cursor.
// Colours are the 16 CGA colours; 16 or more (128 + colour) blinks. On a
// monochrome display no colour is ever changed.
#ifndef COMMON_SCREEN_H_
#define COMMON_SCREEN_H_

#include <string_view>

#include "common/box_characters.h"
#include "platform/console.h"
#include "platform/process.h"

namespace common {

class Screen {
 public:
  // Every write checks `user_break` first and throws UserBreak.
  Screen(platform::Console& console, const platform::BreakSignal& user_break);

  // Reads the display kind once; sets ColorDisplay.
  void DetectDisplay();
  void HideCursor();
  // Shows the cursor again in its normal shape, the one every end of a
  // run gives back (the programs never ask for the block shape).
  void RestoreCursor();
  bool ColorDisplay() const { return color_display_; }

  // Foreground = colour % 16, blink bit = colour >= 16; the background is
  // kept. Nothing on a monochrome display.
  void SetColor(int color);
  void Write(std::string_view text);  // in the current colour
  void EndLine();
  void WriteColored(int color, std::string_view text);
  void WriteLineColored(int color, std::string_view text);
  // White text, "(" and ")" in yellow, what they enclose in light cyan.
  void WriteMarked(std::string_view text);

  void GoTo(int column, int row);
  void ClearToEndOfRow();
  void ClearScreen();
  int CursorRow() const;
  int CursorColumn() const;
  platform::TextAttribute TextAttribute() const;
  void SetTextAttribute(platform::TextAttribute attribute);
  void Flush();

  platform::Console& console() { return console_; }

 private:
  void CheckBreak() const;

  platform::Console& console_;
  const platform::BreakSignal& user_break_;
  bool color_display_ = true;
};

}  // namespace common

#endif  // COMMON_SCREEN_H_
