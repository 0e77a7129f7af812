/*
 * Finishes the temporary log, reads it through once to count its lines, and then has it replace
 * the old log. Lines carried over from the old log are added to the same count, which becomes the
 * return value. The caller must have both TempLogFile and LogFile open.
 */
#include "prunelog/copy_back.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "common/log_replacement.h"
#include "platform/error_code.h"
#include "prunelog/log_files.h"

namespace prunelog {

std::int32_t CopyBack(PrunelogRun& run) {
  common::Screen& screen = run.screen;
  screen.SetColor(11);
  screen.GoTo(kProgressColumn, run.StatusRow);
  screen.Write("       Rewriting Current Log");
  screen.ClearToEndOfRow();

  // Synced and closed before it is opened again for reading, so that the count covers the complete
  // log.
  run.TempLogFile->Sync();
  run.TempLogFile->Close();
  run.TempLogFile.reset();
  auto temp =
      common::OpenTextOrThrow(run.platform.files, run.TempLogPath, &run.platform.user_break);
  screen.SetColor(14);

  common::LineCounter& progress = run.LineCount;
  progress.Restart(run.StatusRow);
  try {
    std::string_view line;
    while (!temp->AtEnd()) {
      progress.Advance();
      temp->ReadLine(line);
    }
    platform::ThrowIfFailed(temp->Close());

    // The import pass read the log to its end; lines the mail program
    // appended since then join the new log behind today's lines.
    common::DosTextReader::ReadToEnd old_log = run.LogFile->Release();
    run.LogFile.reset();
    const std::int64_t carried =
        common::ReplaceLogCarryingAppends(run.platform.files, run.platform.environment,
                                          run.TempLogPath, run.TrimLogPath, std::move(old_log));
    // The temporary file has now become the log; with the flag cleared, DiscardTempLog won't try
    // to remove it.
    run.TempLogCreated = false;
    for (std::int64_t carried_line = 0; carried_line < carried; ++carried_line) {
      progress.Advance();
    }
  } catch (...) {
    // Leaves the count reached on the screen before the error travels on.
    progress.Show();
    throw;
  }
  progress.Show();

  screen.GoTo(kProgressColumn, run.StatusRow);
  screen.Write("Whew! ");
  screen.ClearToEndOfRow();
  screen.Flush();
  run.platform.environment.Pause(500);
  return progress.Count();
}

}  // namespace prunelog
