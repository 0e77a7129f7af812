#include "prunelog/start_up.h"

#include <cstdint>
#include <optional>

#include "common/diagnostics.h"
#include "common/dos_text_file.h"
#include "common/log_locks.h"
#include "common/orphan_temporaries.h"
#include "common/temporary_log.h"
#include "platform/dos_path.h"
#include "platform/error_code.h"
#include "prunelog/banner.h"
#include "prunelog/load_error.h"
#include "prunelog/stops.h"

namespace prunelog {

std::int64_t LogSize(PrunelogRun& run) {
  const std::int64_t size = run.platform.files.FileSize(run.TrimLogPath);
  return size < 0 ? 0 : size;
}

namespace {

// The log, and LOG.$$$ beside it, are this run's alone until it ends: it
// reads, sizes and rewrites only a log that no other run is changing.
void LockLog(PrunelogRun& run) {
  common::LogLocking locking = common::TakeLogLocks(run.platform, run.screen, {run.TrimLogPath});
  run.LogLocks = std::move(locking.held);
  if (!locking.held_elsewhere.empty()) {
    FatalStop(
        run, common::MakeStopMessage(run.platform.files, common::kLogHeldMessage, run.TrimLogPath));
  }
}

}  // namespace

OpenedLog TrimStartUp(PrunelogRun& run) {
  common::Screen& screen = run.screen;
  // The clock is read once, first, so that every entry of the run (a break
  // at the first console write included) carries the start-up stamp.
  run.stamp = common::StampNow(run.platform.clock.Now());
  run.SavedTextAttr = screen.TextAttribute();
  screen.DetectDisplay();
  screen.HideCursor();
  run.StatusRow = screen.CursorRow();
  screen.EndLine();

  if (run.arguments.empty()) ShowLoadError(run, platform::FileStatus());
  run.TrimLogPath = run.arguments.front();
  run.TrimLogDir = platform::DosDirectoryPart(run.TrimLogPath);
  run.TrimLogDrive = platform::DosDriveNumber(run.TrimLogPath);
  run.TempLogPath = run.TrimLogDir + std::string(kTempLogName);

  LockLog(run);
  // A killed run's LOG.$$$ is no one's now that this run holds the lock.
  common::RemoveLeftoverTemporaryLog(run.platform.files, run.TrimLogPath, run.TempLogPath);
  auto opened = run.platform.files.OpenForReading(run.TrimLogPath);
  if (opened.file == nullptr) ShowLoadError(run, opened.status);
  auto log =
      std::make_unique<common::DosTextReader>(std::move(opened.file), &run.platform.user_break);

  const std::int64_t size = LogSize(run);
  if (run.platform.files.FreeSpace(run.TrimLogDrive, run.TrimLogPath) < size) {
    FatalStop(run,
              common::MakeStopMessage(run.platform.files,
                                      "No " + std::to_string(size) + " free Hard drive space for ",
                                      run.TrimLogPath));
  }
  if (size == 0) {
    common::StopMessage message = common::MakeStopMessage("Could Not get log file size");
    message.diagnostic += ": " + run.platform.files.ShownPath(run.TrimLogPath);
    FatalStop(run, message);
  }

  screen.WriteColored(15, "    Working! Please Wait!     ");
  screen.WriteLineColored(10, std::string(1, common::kBoxVertical));
  DrawPrunelogBanner(screen);
  run.StatusRow = screen.CursorRow() - 5;

  run.table.Clear();

  // A log that is itself LOG.$$$, by that name or through a link, would be
  // destroyed by creating the temporary file.
  if (common::LogIsTheTemporaryFile(run.platform.files, run.TrimLogPath, run.TempLogPath)) {
    common::StopMessage message = common::MakeStopMessage("Could not open temporary log file");
    message.diagnostic +=
        ": " + run.platform.files.ShownPath(run.TempLogPath) + " is the log itself";
    FatalStop(run, message);
  }
  // The new log would take the place of one the user may not write: the
  // run ends as the failed open for writing, before anything is written.
  platform::ThrowIfFailed(run.platform.files.CheckWritable(run.TrimLogPath));
  auto created = run.platform.files.CreateFresh(run.TempLogPath);
  if (created.file == nullptr) {
    common::StopMessage message = common::MakeStopMessage("Could not open temporary log file");
    if (const platform::FileFailure* failure = created.status.failure()) {
      message.diagnostic += ": " + common::FailureText(*failure);
    }
    FatalStop(run, message);
  }
  run.TempLogMade = common::NoteTemporaryFile(run.platform.files, run.TempLogPath);
  run.TempLogFile = std::make_unique<common::DosTextWriter>(std::move(created.file));
  run.TempLogFile->StartWriteBackEvery(kWriteBackEvery);
  return {size, std::move(log)};
}

}  // namespace prunelog
