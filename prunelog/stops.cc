/*
 * Records why a run failed on standard error, in the error file and on the screen, and gives up
 * the temporary log. FatalStop draws its lines first, then calls WriteErrorFile, discards the
 * temporary log and throws, so control does not return to its caller. ExitHandler passes
 * prunelog's own reporting and clean-up to common::EndRun as callbacks. A stop that also goes
 * through ExitHandler calls DiscardTempLog twice; the second call finds TempLogFile already reset.
 */
#include "prunelog/stops.h"

#include <optional>
#include <string>

#include "common/abnormal_end.h"
#include "common/diagnostics.h"
#include "common/error_file.h"
#include "common/run_end.h"
#include "platform/dos_path.h"
#include "prunelog/banner.h"
#include "prunelog/temp_log.h"

namespace prunelog {

void WriteErrorFile(PrunelogRun& run, const common::StopMessage& message) {
  common::ReportProblem(run.platform.diagnostics, kProgramName, message.diagnostic);
  common::ErrorFileEntry file(run.platform.files, run.ErrorFile);
  file.WriteLine(message.text + ": " + run.stamp.TodayDate + " - " + run.stamp.NowTime);
  if (run.arguments.empty()) {
    file.WriteLine("No command line option entered");
    file.WriteLine("Example: PRUNELOG [path]logfile.ext");
  } else {
    const std::string& path = run.arguments.front();
    const std::string shown = platform::UpperCase(path).substr(0, kShownPathWidth);
    file.WriteLine("Command Line: PRUNELOG " + shown);
    // Opening the log is the test for its existence. It needs the path as typed; shown is
    // upper-cased and cut to kShownPathWidth, so it serves for display alone.
    auto test = run.platform.files.OpenForReading(path);
    if (test.file == nullptr) {
      file.WriteLine("File not found: " + shown);
      file.WriteLine("Is this a valid [path]log file?");
    } else {
      test.file->Close();
      file.WriteLine(shown + (run.LogReplaced ? " was rewritten" : " was not altered in any way"));
    }
  }
  common::ReportUnwrittenErrorFile(run.platform.diagnostics, kProgramName, file.Finish());
}

void FatalStop(PrunelogRun& run, const common::StopMessage& message) {
  common::Screen& screen = run.screen;
  screen.GoTo(1, run.StatusRow);
  screen.WriteLineColored(10, "   " + message.text);
  std::string terminated = "   Program Terminated!";
  // The text is 22 characters long, so 43 blanks follow it and the coloured bar is 65 wide.
  terminated.resize(65, ' ');
  screen.WriteLineColored(140, terminated);
  screen.GoTo(1, run.StatusRow + 2);
  DrawPrunelogBanner(screen);
  WriteErrorFile(run, message);
  DiscardTempLog(run);
  throw common::OrderlyStop{message};
}

int ExitHandler(PrunelogRun& run, const common::RunEnd& end) {
  // The lambdas capture run by reference, so run has to outlive the EndRun call.
  return common::EndRun(
      run.platform, run.screen, run.SavedTextAttr, end,
      {.report_abnormal_end =
           [&run](int code, const std::string& problem) {
             common::ReportAbnormalEnd(
                 run.platform, run.screen, run.stamp, run.StatusRow,
                 {.program = kProgramName,
                  .error_file = run.ErrorFile,
                  .clearing = common::AbnormalEndClearing::kFirstInScreenColourThenOwn,
                  .draw_banner = [](common::Screen& screen) { DrawPrunelogBanner(screen); }},
                 code, problem);
           },
       // No end of a run leaves its LOG.$$$ behind: the log is whole without it.
       .close_working_files = [&run] { DiscardTempLog(run); }});
}

}  // namespace prunelog
