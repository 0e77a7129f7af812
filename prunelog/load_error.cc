/*
 * Builds the screen for a command line that gives no usable log, records the error and ends the
 * run by throwing. An empty TrimLogPath means that no name was given; it decides both the
 * diagnostic and whether a path line is shown. The banner comes last on the screen, before the
 * error entry is written.
 */
#include "prunelog/load_error.h"

#include <optional>
#include <string>

#include "common/diagnostics.h"
#include "common/run_end.h"
#include "prunelog/banner.h"
#include "prunelog/stops.h"

namespace prunelog {

void WriteCentered(common::Screen& screen, int row, std::string_view text) {
  screen.GoTo(1, row);
  screen.ClearToEndOfRow();
  // A text of 24 characters starts at column 28 and ends at column 51.
  screen.GoTo(40 - static_cast<int>(text.size()) / 2, row);
  screen.Write(text);
  screen.EndLine();
}

void ShowLoadError(PrunelogRun& run, const platform::FileStatus& open) {
  common::Screen& screen = run.screen;
  screen.ClearScreen();
  screen.SetColor(11);
  WriteCentered(screen, 2, "Prunelog (Fen-Post) Program Load Error");
  common::StopMessage message = common::MakeStopMessage("Command line error");
  // Standard error says what was wrong: no name, or why the log did not open.
  const platform::FileFailure* failure = open.failure();
  if (run.TrimLogPath.empty()) {
    message.diagnostic += ": no log file named";
  } else {
    // Without a recorded failure the diagnostic falls back to the path alone.
    message.diagnostic += ": " + (failure ? common::FailureText(*failure)
                                          : run.platform.files.ShownPath(run.TrimLogPath));
  }

  screen.GoTo(17, 4);
  screen.WriteColored(12, "Syntax: ");
  screen.WriteColored(15, "PRUNELOG ");
  screen.WriteColored(13, "[path]");
  screen.WriteColored(15, "FEN-POST.LOG");

  // The path line, when shown, takes row 6 and pushes the notes down to row 8.
  int row = 6;
  if (!run.TrimLogPath.empty()) {
    const std::string shown = run.ShownLogPath();
    // 27 is the length of the label below, so label and path are centred as one text.
    screen.GoTo(40 - (27 + static_cast<int>(shown.size())) / 2, 6);
    screen.WriteColored(12, "File not found or invalid: ");
    screen.WriteColored(140, shown);
    row = 8;
  }

  screen.SetColor(14);
  WriteCentered(screen, row, "Where FEN-POST.LOG is your valid Fen-Post log");
  WriteCentered(screen, row + 2, "Where path is optional full path to FEN-POST.LOG if");
  WriteCentered(screen, row + 3, "not in current directory");

  screen.GoTo(15, row + 5);
  screen.WriteColored(14, "Errors written to ");
  screen.WriteColored(10, kErrorFileName);
  screen.WriteLineColored(14, " in current directory");
  screen.EndLine();

  DrawPrunelogBanner(screen, /*centred=*/true);
  run.StatusRow = screen.CursorRow();
  WriteErrorFile(run, message);
  // Carries the same message as the error file entry.
  throw common::OrderlyStop{message};
}

}  // namespace prunelog
