#include "talmark/stops.h"

#include <optional>
#include <string>

#include "common/abnormal_end.h"
#include "common/diagnostics.h"
#include "common/error_file.h"
#include "common/run_end.h"
#include "common/temporary_log.h"
#include "platform/dos_path.h"
#include "talmark/banner.h"

namespace talmark {

namespace {

// TALMARK.ERR in HomeDir, or in the current directory while HomeDir is
// empty. Both of these, but not a directory TALMARK names, are fallbacks:
// "" (no error file) when they are system directories.
std::string ErrorFilePath(const TalmarkRun& run) {
  const std::string path = run.HomeDir + std::string(kErrorFileName);
  if (run.HomeDir.empty()) {
    return common::FallbackErrorFile(run.platform.environment.CurrentDirectory(), path);
  }
  return run.HomeDirIsFallback ? common::FallbackErrorFile(run.HomeDir, path) : path;
}

}  // namespace

// The run is ending or the file is given up, so a failure to close has
// nothing left to spoil.
void CloseWorkingFiles(TalmarkRun& run) {
  common::DiscardTemporaryFile(run.platform.files, run.TemporaryLog);
}

void WriteErrorFile(TalmarkRun& run, const common::StopMessage& message) {
  common::ReportProblem(run.platform.diagnostics, kProgramName, message.diagnostic);
  common::ErrorFileEntry file(run.platform.files, ErrorFilePath(run));
  file.WriteLine("Error on: " + run.stamp.TodayDate + " - " + run.stamp.NowTime);
  file.WriteLine(run.config.NetworkName.empty() ? "Network Name Unknown!" : run.config.NetworkName);
  file.WriteLine(message.text);
  if (run.arguments.empty()) {
    file.WriteLine("No configuration file used, example: TALMARK TALMARK.CFG");
  } else {
    const std::string shown = platform::UpperCase(run.arguments[0]).substr(0, 79);
    file.WriteLine("Command Line: TALMARK " + shown);
    // The name as typed, from the current directory: the entry tells the
    // sysop whether the file given on the command line is there at all.
    auto probe = run.platform.files.OpenForReading(run.arguments[0]);
    if (!probe.status.ok()) {
      file.WriteLine("File not found: " + shown + "! Is this a valid configuration file?");
    } else {
      probe.file->Close();
      file.WriteLine("Vital! Check contents of " + shown + " for valid entries!");
    }
  }
  common::ReportUnwrittenErrorFile(run.platform.diagnostics, kProgramName, file.Finish());
}

void FatalStop(TalmarkRun& run, const common::StopMessage& message) {
  common::Screen& screen = run.screen;
  screen.GoTo(1, run.StatusRow);
  screen.WriteLineColored(14, "   " + message.text);
  screen.WriteLineColored(140, "   Program Terminated!                                           ");
  DrawBanner(screen);
  CloseWorkingFiles(run);
  WriteErrorFile(run, message);
  throw common::OrderlyStop{message};
}

int ExitHandler(TalmarkRun& run, const common::RunEnd& end) {
  return common::EndRun(
      run.platform, run.screen, run.SavedTextAttr, end,
      {.report_abnormal_end =
           [&run](int code, const std::string& problem) {
             common::ReportAbnormalEnd(
                 run.platform, run.screen, run.stamp, run.StatusRow,
                 {.program = kProgramName,
                  .error_file = ErrorFilePath(run),
                  .clearing = common::AbnormalEndClearing::kFirstInOwnColourThenColourAbove,
                  // The banner's last row is cleared behind it.
                  .draw_banner =
                      [](common::Screen& screen) {
                        DrawBanner(screen);
                        screen.ClearToEndOfRow();
                      }},
                 code, problem);
           },
       .close_working_files = [&run] { CloseWorkingFiles(run); }});
}

}  // namespace talmark
