// A console face: the screen model shown on a real output device (the
// terminal, or a transcript printed at the end). Finish brings the device
// to its final state once; the destructor calls it when nobody did.
#ifndef PLATFORM_CONSOLE_FACE_H_
#define PLATFORM_CONSOLE_FACE_H_

#include <string_view>

#include "platform/cp437.h"
#include "platform/screen_model.h"

namespace platform {

class ConsoleFace : public ScreenModel {
 public:
  using ScreenModel::ScreenModel;
  // Paints or prints what is pending and restores the device (colours,
  // cursor). Later calls do nothing.
  virtual void Finish() = 0;
};

// True when colours must never change: NO_COLOR set and not empty, or
// TERM=dumb. The values are passed in (null = not set).
bool MonochromeFromEnvironment(const char* no_color, const char* term);

// The glyph set of the locale in force: UTF-8 when `codeset` (its character
// set, nl_langinfo(CODESET)) is UTF-8, ASCII otherwise. When the locale the
// environment names is not installed (`codeset` null), its name
// `locale_name` (the first of LC_ALL, LC_CTYPE, LANG that is set; null
// when none is) tells: a terminal set up for en_US.UTF-8 shows UTF-8 even
// where that locale was never generated.
GlyphSet GlyphSetFromLocale(const char* codeset, const char* locale_name);

// The glyph set of the sysop's terminal: GlyphSetFromLocale for the
// locale the environment names (LC_ALL, LC_CTYPE, LANG). The process's own
// locale stays as it was.
GlyphSet GlyphSetOfHostLocale();

// True when standard output is a terminal that shows colours: a terminal,
// and not monochrome (MonochromeFromEnvironment of NO_COLOR and TERM).
bool StandardOutputTakesColour();

// Writes all of `data` to `fd`, retrying after interruptions. False on a
// failure (the output is then given up).
bool WriteAllToDescriptor(int fd, std::string_view data);

}  // namespace platform

#endif  // PLATFORM_CONSOLE_FACE_H_
