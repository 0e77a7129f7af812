#include "prunelog/log_rewrite.h"

#include <cstdint>
#include <string>
#include <utility>

#include "common/log_replacement.h"
#include "prunelog/stops.h"

namespace prunelog {

std::int32_t ReplaceLogWithTrimmed(PrunelogRun& run, common::DosTextReader& log,
                                   std::string unended_line) {
  common::Screen& screen = run.screen;
  screen.SetColor(11);
  screen.GoTo(kProgressColumn, run.StatusRow);
  screen.Write("       Rewriting Current Log");
  screen.ClearToEndOfRow();

  const std::int64_t written = run.TempLogFile->LinesWritten();
  run.TempLogFile->Sync();
  run.TempLogFile->Close();
  run.TempLogFile.reset();
  screen.SetColor(14);

  // Every line of LOG.$$$ came through its writer: the lines the scan read
  // and the summaries' lines, none of which holds a line end.
  common::LineCounter& progress = run.LineCount;
  progress.Restart(run.StatusRow);
  common::LogReplacement replacement;
  {
    const common::LineCountShownAtEnd shown(progress);
    progress.AdvanceBy(written);

    // The import pass read the log to its end; lines the mail program
    // appended since then join the new log behind today's lines.
    common::DosTextReader::ReadToEnd old_log = log.Release();
    old_log.unended_line = std::move(unended_line);
    replacement = common::ReplaceLogCarryingAppends(
        run.platform, {screen, run.StatusRow, kProgressColumn, kProgramName}, run.TempLogPath,
        run.TrimLogPath, std::move(old_log));
    if (replacement.outcome != common::LogReplaced::kNotReplaced) run.TempLogMade = {};
    progress.AdvanceBy(replacement.lines_carried);
  }
  if (replacement.outcome != common::LogReplaced::kReplaced) {
    run.LogReplaced = replacement.outcome == common::LogReplaced::kWriterStayed;
    FatalStop(run, common::ReplacementStop(run.platform.files, replacement, run.TrimLogPath));
  }

  screen.GoTo(kProgressColumn, run.StatusRow);
  screen.Write("Whew! ");
  screen.ClearToEndOfRow();
  screen.Flush();
  run.platform.environment.Pause(500);
  return progress.Count();
}

}  // namespace prunelog
