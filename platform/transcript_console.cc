#include "platform/transcript_console.h"

#include "platform/cp437.h"

namespace platform {

TranscriptConsole::TranscriptConsole(int fd, int rows, bool monochrome, GlyphSet glyphs)
    : ConsoleFace(rows, 1, monochrome), fd_(fd), glyphs_(glyphs) {}

TranscriptConsole::~TranscriptConsole() { TranscriptConsole::Finish(); }

std::string TranscriptConsole::Transcript() const {
  std::string text;
  for (const std::string& row : scrolled_off()) {
    AppendCp437(text, row, glyphs_);
    text += '\n';
  }
  // Rows below the last one written hold nothing; a cursor parked there
  // would only add empty lines.
  for (int row = 1; row <= LastWrittenRow(); ++row) {
    AppendCp437(text, RowText(row), glyphs_);
    text += '\n';
  }
  return text;
}

void TranscriptConsole::Finish() {
  if (finished_) return;
  finished_ = true;
  // Nothing is left to report a failed transcript to: the run is over.
  WriteAllToDescriptor(fd_, Transcript());
}

}  // namespace platform
