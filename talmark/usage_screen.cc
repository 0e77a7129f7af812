/*
 * Draws the help rows from top to bottom as coloured pieces, records the option error and ends the
 * run by throwing. The pieces rely on the cursor: WriteColored and WriteMarked stay on the row,
 * WriteLineColored ends it, so moving or dropping one shifts what follows. The error entry is
 * written after the drawing and before the throw.
 */
#include "talmark/usage_screen.h"

#include <string>
#include <string_view>

#include "common/run_end.h"
#include "talmark/display_format.h"
#include "talmark/stops.h"

namespace talmark {

namespace {

// A configuration line's row: its marked sample, then what it is for.
void MarkedRow(common::Screen& screen, std::string_view sample, std::string_view meaning) {
  // In the drawn rows the parentheses come out in 14, the number between them in 11 and the rest
  // of the sample in 15.
  screen.WriteMarked(sample);
  screen.WriteLineColored(14, meaning);
}

// The std::string copies are there because + does not join a literal and a string_view.
void FormatRow(common::Screen& screen, const DisplayFormatRow& row) {
  screen.WriteColored(15, "    " + std::string(row.word));
  screen.WriteLineColored(14, " " + std::string(row.usage_meaning));
}

}  // namespace

void UsageScreen(TalmarkRun& run, std::string_view problem) {
  common::Screen& screen = run.screen;
  // The rows count on starting at row 1, wherever the cursor stood before.
  screen.ClearScreen();
  common::StopMessage message = common::MakeStopMessage("Command line/configuration option error");
  // The problem goes into the diagnostic alone, so the entry in the error file reads the same
  // whatever was wrong.
  if (!problem.empty()) message.diagnostic.append(": ").append(problem);

  // 142 is 0x80 | 14: colour 14 with the blink bit set.
  screen.WriteColored(142, "Syntax: ");
  screen.WriteColored(15, "TALMARK TALMARK.CFG");
  screen.WriteColored(14, " (");
  screen.WriteColored(11, "any file name");
  screen.WriteColored(14, "). ");
  screen.WriteLineColored(10, "Format as follows:");

  MarkedRow(screen, "(1) My BBS: ", "Name of your system for the bulletin titles, 60 characters!");
  MarkedRow(screen, "(2) Any text: ", "This line is read and not used.");
  MarkedRow(screen,
            "(3) Network: ", "Network name (Intelec, etc.), case sensitive, 18 characters!");
  MarkedRow(screen, "(4) C:\\FPOST1.LOG: ", "Full path and name for Mail Export Log.");
  MarkedRow(screen, "(5) C:\\BLT1: ", "Full path and name for Export bulletin.");
  MarkedRow(screen, "(6) C:\\FPOST2.LOG: ", "Full path and name for Mail Import Log.");
  screen.WriteLineColored(11,
                          "    Lines #4 and #6 can be same if Export/Import logs are in one file.");
  MarkedRow(screen, "(7) C:\\BLT2: ", "Full path and name for Import bulletin.");
  MarkedRow(screen, "(8) C:\\BLT3: ", "Full path and name for last mail transfer bulletin.");
  MarkedRow(screen, "(9) Format: ", "Must be one of the following:");
  // One row for each known format, so a format added to the table moves the rows below it down.
  for (const DisplayFormatRow& row : DisplayFormats()) FormatRow(screen, row);

  screen.WriteMarked("(10) Text Tone ");
  screen.WriteColored(14, "Bright or Normal.");
  screen.WriteLineColored(12, " Default=BRIGHT");

  // The archiver and the home directory of this host, in the colours of
  // the words they stand for.
  screen.WriteColored(15, "    zip");
  screen.WriteColored(14, " must be somewhere in your path (");
  screen.WriteColored(11, "used for rollovers");
  screen.WriteLineColored(14, ").");

  // Begins in the yellow row 19 ended with.
  screen.Write("    Any errors are written to ");
  screen.WriteColored(15, "TALMARK.ERR");
  screen.WriteColored(14, " in the home directory (");
  screen.WriteColored(15, "TALMARK");
  screen.WriteLineColored(14, ")!");

  screen.WriteColored(11, "Talmark v2-A");
  screen.WriteColored(6, " | ");
  screen.WriteColored(6, "Fen-Post Version ");
  screen.WriteColored(6, "| ");
  screen.WriteLineColored(10, "for POSIX hosts");

  // Draws nothing; it sets the colour for whatever is written next.
  screen.SetColor(15);
  // Must come before the throw: the orderly stop ends with code 1, for which ExitHandler reports
  // nothing. FatalStop would not do here, because it adds its message and the banner to the
  // screen.
  WriteErrorFile(run, message);
  throw common::OrderlyStop{message};
}

}  // namespace talmark
