/*
 * Writes two blocks, bytes first and then lines, each with a start value, an end value, a rule and
 * the difference. One number width, taken from the byte sizes, sets the rule and the right edge of
 * both blocks. ReportChange works out the padding and the wording, while the two line helpers rely
 * on the 14 columns that the labels fill.
 */
#include "prunelog/change_report.h"

#include <algorithm>
#include <string>

namespace prunelog {
namespace {

std::string PadLeft(std::string text, std::size_t width) {
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

}  // namespace

void WriteRuleLine(common::Screen& screen, int width) {
  screen.SetColor(15);
  screen.Write(std::string(14, ' ') + std::string(width, common::kBoxDoubleHorizontal));
  screen.EndLine();
}

void WriteDifferenceLine(common::Screen& screen, std::int64_t value, int width) {
  std::string text = std::to_string(value);
  // The blank put in front completes the 14 label columns: for 931 and width 3, PadLeft gives 16
  // characters, the blank makes 17, and the digits end under the rule's end.
  text = std::string(1, ' ') + PadLeft(text, static_cast<std::size_t>(width) + 13);
  screen.WriteColored(11, text);
  screen.SetColor(10);
}

void ReportChange(PrunelogRun& run, const LogChange& change) {
  common::Screen& screen = run.screen;
  // The banner's five rows lie below the status row, so 2 becomes 7 and the line end moves the
  // cursor to row 8.
  run.StatusRow += 5;
  screen.GoTo(1, run.StatusRow);
  screen.EndLine();

  std::string start_lines = std::to_string(change.StartLineCount);
  std::string end_lines = std::to_string(change.EndLineCount);
  // Both counts get the same length here, so one fill serves them both further down.
  const std::size_t lines_width = std::max(start_lines.size(), end_lines.size());
  start_lines = PadLeft(start_lines, lines_width);
  end_lines = PadLeft(end_lines, lines_width);

  const std::string start_size = std::to_string(change.StartSize);
  const std::string end_size = std::to_string(change.EndSize);
  // Both pairs must match: an equal size with other line counts still gets the full report, with
  // "0 byte change".
  if (change.StartLineCount == change.EndLineCount && change.StartSize == change.EndSize) {
    screen.WriteColored(13, "  No change in LOG file");
    screen.ClearToEndOfRow();
    return;
  }

  const std::string size_fill(
      end_size.size() < start_size.size() ? start_size.size() - end_size.size() : 0, ' ');
  screen.WriteColored(15, "  Start Size: ");
  screen.WriteLineColored(14, start_size);
  screen.WriteColored(15, "    End Size: " + size_fill);
  screen.WriteLineColored(14, end_size);
  const int width = static_cast<int>(std::max(start_size.size(), end_size.size()));
  WriteRuleLine(screen, width);
  const std::int64_t start_bytes = change.StartSize;
  const std::int64_t end_bytes = change.EndSize;
  WriteDifferenceLine(
      screen, start_bytes > end_bytes ? start_bytes - end_bytes : end_bytes - start_bytes, width);
  screen.Write(start_bytes > end_bytes   ? " bytes smaller"
               : end_bytes > start_bytes ? " bytes larger"
                                         : " byte change");
  screen.EndLine();
  screen.EndLine();

  // Widens the counts to the byte column: sizes 987 and 56 give width 3, so counts padded to two
  // digits get one more blank.
  const std::string lines_fill(
      start_lines.size() < static_cast<std::size_t>(width) ? width - start_lines.size() : 0, ' ');
  screen.WriteColored(15, "  Start Size: ");
  screen.WriteLineColored(14, lines_fill + start_lines);
  screen.WriteColored(15, "    End Size: ");
  screen.WriteLineColored(14, lines_fill + end_lines);
  WriteRuleLine(screen, width);
  // Widened to 64 bits before the subtraction, so the difference of two 32-bit counts can't
  // overflow.
  const std::int64_t start_count = change.StartLineCount;
  const std::int64_t end_count = change.EndLineCount;
  WriteDifferenceLine(
      screen, start_count > end_count ? start_count - end_count : end_count - start_count, width);
  screen.Write(start_count > end_count   ? " lines shorter"
               : end_count > start_count ? " lines longer"
                                         : " line change");
}

}  // namespace prunelog
