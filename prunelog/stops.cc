#include "prunelog/stops.h"

#include <new>
#include <optional>
#include <string>

#include "common/diagnostics.h"
#include "common/error_file.h"
#include "common/run_end.h"
#include "platform/dos_path.h"
#include "platform/error_code.h"
#include "prunelog/banner.h"
#include "prunelog/log_files.h"

namespace prunelog {

void WriteErrorFile(PrunelogRun& run) {
  common::ReportProblem(run.platform.diagnostics, kProgramName, run.StopDiagnostic);
  common::ErrorFileEntry file(run.platform.files, kErrorFileName);
  file.WriteLine(run.StopMessage + ": " + run.stamp.TodayDate + " - " + run.stamp.NowTime);
  if (run.arguments.empty()) {
    file.WriteLine("No command line option entered");
    file.WriteLine("Example: PRUNELOG [path]logfile.ext");
  } else {
    const std::string path =
        run.TrimLogPath.empty() ? platform::UpperCase(run.arguments.front()) : run.TrimLogPath;
    const std::string shown = path.substr(0, kShownPathWidth);
    file.WriteLine("Command Line: PRUNELOG " + shown);
    auto test = run.platform.files.OpenForReading(path);
    if (test.file == nullptr) {
      file.WriteLine("File not found: " + shown);
      file.WriteLine("Is this a valid [path]log file?");
    } else {
      test.file->Close();
      file.WriteLine(shown + " was not altered in any way");
    }
  }
  common::ReportUnwrittenErrorFile(run.platform.diagnostics, kProgramName, file.Finish());
}

void FatalStop(PrunelogRun& run) {
  common::Screen& screen = run.screen;
  screen.GoTo(1, run.StatusRow);
  screen.WriteLineColored(10, "   " + run.StopMessage);
  std::string terminated = "   Program Terminated!";
  terminated.resize(65, ' ');
  screen.WriteLineColored(140, terminated);
  screen.GoTo(1, run.StatusRow + 2);
  DrawPrunelogBanner(screen);
  CloseLogQuietly(run);
  WriteErrorFile(run);
  DiscardTempLog(run);
  throw common::OrderlyStop{};
}

namespace {

void ReportAbnormalEnd(PrunelogRun& run, int exit_code, const std::string& problem) {
  common::Screen& screen = run.screen;
  screen.GoTo(1, run.StatusRow);
  screen.ClearToEndOfRow();
  screen.WriteLineColored(14, "Abnormal Exit");
  screen.SetColor(12);
  screen.ClearToEndOfRow();
  if (exit_code == common::kExitUserBreak) {
    screen.Write("User Termination");
    screen.EndLine();
  } else {
    screen.Write("Error: " + std::to_string(exit_code));
    screen.EndLine();
    screen.SetColor(14);
    screen.ClearToEndOfRow();
    screen.Write("Please make note of this error and report it!");
    screen.EndLine();
  }
  screen.ClearToEndOfRow();
  DrawPrunelogBanner(screen);
  run.StatusRow = screen.CursorRow();
  screen.Flush();

  common::ReportProblem(run.platform.diagnostics, kProgramName, problem);
  common::ReportUnwrittenErrorFile(
      run.platform.diagnostics, kProgramName,
      common::WriteTerminationEntry(run.platform.files, kErrorFileName, run.stamp, exit_code));
}

}  // namespace

int ExitHandler(PrunelogRun& run, int exit_code) {
  run.platform.user_break.Disarm();
  int code = exit_code;
  if (exit_code > common::kExitOrderlyStop) {
    // Named before any other file operation, so the latest failure is
    // still the one that ended the run. An error file that cannot be
    // written does not change the exit code; it is reported instead.
    const std::string problem =
        common::RunTimeErrorText(exit_code, run.platform.files.LastFailure());
    try {
      ReportAbnormalEnd(run, exit_code, problem);
    } catch (const std::bad_alloc&) {
      code = platform::kOutOfMemory;
    }
  }
  CloseLogQuietly(run);
  // No end of a run leaves its LOG.$$$ behind: the log is whole without it.
  DiscardTempLog(run);
  run.screen.SetTextAttribute(run.SavedTextAttr);
  run.screen.RestoreCursor();
  run.screen.EndLine();
  run.screen.Flush();
  return code;
}

}  // namespace prunelog
