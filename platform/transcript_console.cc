#include "platform/transcript_console.h"

#include "platform/cp437.h"

namespace platform {

TranscriptConsole::TranscriptConsole(int fd, int rows, bool monochrome)
    : ConsoleFace(rows, 1, monochrome), fd_(fd) {}

TranscriptConsole::~TranscriptConsole() { TranscriptConsole::Finish(); }

std::string TranscriptConsole::Transcript() const {
  std::string text;
  for (const std::string& row : scrolled_off()) {
    AppendCp437AsUtf8(text, row);
    text += '\n';
  }
  // Rows below the last one written hold nothing; a cursor parked there
  // would only add empty lines.
  for (int row = 1; row <= LastWrittenRow(); ++row) {
    AppendCp437AsUtf8(text, RowText(row));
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
