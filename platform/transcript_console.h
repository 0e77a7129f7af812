// The console face when the output is not a terminal (cron, a pipe, a
// file): nothing is sent during the run, not one escape byte ever. Finish
// (or the destructor) prints the rows the run drew as plain text lines in
// UTF-8: the rows scrolled off the top, oldest first, then the screen rows
// from row 1 to the last row written to (a run that drew nothing prints
// nothing), each with its trailing blanks removed, in the glyph set of the
// reader's terminal (cp437.h).
#ifndef PLATFORM_TRANSCRIPT_CONSOLE_H_
#define PLATFORM_TRANSCRIPT_CONSOLE_H_

#include <string>

#include "platform/console_face.h"
#include "platform/cp437.h"

namespace platform {

class TranscriptConsole : public ConsoleFace {
 public:
  // Prints to `fd` (not owned) at the end.
  TranscriptConsole(int fd, int rows, bool monochrome, GlyphSet glyphs = GlyphSet::kUtf8);
  ~TranscriptConsole() override;

  void Finish() override;
  // The text Finish prints.
  std::string Transcript() const;

 private:
  int fd_;
  GlyphSet glyphs_;
  bool finished_ = false;
};

}  // namespace platform

#endif  // PLATFORM_TRANSCRIPT_CONSOLE_H_
