/*
 * Runs the program from start-up to exit code. The export pass reads the log first and its result
 * picks the ending: a message alone, or a second pass over the log that folds it, followed by the
 * change report. StatusRow is shared by these steps and moves along with them, so their order
 * matters.
 */
#include "prunelog/prunelog.h"

#include <algorithm>
#include <new>
#include <string>

#include "common/dos_text_file.h"
#include "common/run_end.h"
#include "platform/error_code.h"
#include "prunelog/change_report.h"
#include "prunelog/prunelog_run.h"
#include "prunelog/scan_pass.h"
#include "prunelog/start_up.h"
#include "prunelog/stops.h"

namespace prunelog {
namespace {

void RunMainSequence(PrunelogRun& run) {
  common::Screen& screen = run.screen;
  LogChange change;
  OpenedLog log = TrimStartUp(run);
  change.StartSize = log.StartSize;
  // Taken now, because ReportChange moves StatusRow down by 5 later.
  const int banner_bottom = run.StatusRow + 5;

  const ExportPassResult exported = ScanExportPass(run, *log.reader);
  switch (exported.end) {
    case PassEnd::kOnlyToday:
      screen.GoTo(kProgressColumn, run.StatusRow);
      screen.SetColor(12);
      screen.Write("Only Today's data in log");
      break;
    case PassEnd::kMonthChange:
      screen.GoTo(3, run.StatusRow);
      screen.WriteColored(12, "Log Rollover required: ");
      screen.WriteColored(14, run.ShownLogPath());
      screen.ClearToEndOfRow();
      break;
    case PassEnd::kFolded: {
      // The export pass has already read from this reader; the import pass gets a new one that
      // starts at the top of the log.
      log.reader.reset();
      log.reader =
          common::OpenTextOrThrow(run.platform.files, run.TrimLogPath, &run.platform.user_break);
      screen.GoTo(kProgressColumn, run.StatusRow);
      screen.ClearToEndOfRow();
      // The table is shared by both passes, so the export counts must be gone before the import
      // pass adds its own.
      run.table.ZeroCounts();
      const ImportPassResult imported = ScanImportPass(run, *log.reader, exported.findings);
      change.StartLineCount = imported.StartLineCount;
      change.EndLineCount = imported.EndLineCount;

      screen.GoTo(3, run.StatusRow);
      screen.WriteColored(15, "All finished working on ");
      screen.WriteColored(12, run.ShownLogPath());
      screen.ClearToEndOfRow();
      if (change.EndLineCount > 0) {
        change.EndSize = LogSize(run);
        ReportChange(run, change);
      }
      break;
    }
  }
  run.StatusRow = screen.CursorRow();
  // The exit handler ends this row, and a POSIX shell writes its prompt
  // right there: the row must not lie inside the banner.
  screen.GoTo(1, std::max(run.StatusRow + 4, banner_bottom));
}

}  // namespace

int RunPrunelog(platform::Platform& platform, const std::vector<std::string>& arguments) {
  PrunelogRun run(platform, arguments);
  // The run object outlives the main sequence, so ExitHandler can still use its state however the
  // sequence ended.
  return ExitHandler(run, common::RunToEnd([&run] { RunMainSequence(run); }));
}

}  // namespace prunelog
