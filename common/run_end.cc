#include "common/run_end.h"

#include <new>

#include "common/diagnostics.h"
#include "common/error_file.h"

namespace common {

// Out of line, so that the inline AddChecked stays small.
void ThrowArithmeticOverflow() { throw platform::RunTimeError(platform::kArithmeticOverflow); }

int CodeOfCurrentException() {
  try {
    throw;
  } catch (const OrderlyStop&) {
    return kExitOrderlyStop;
  } catch (const UserBreak&) {
    return kExitUserBreak;
  } catch (const platform::RunTimeError& failure) {
    return failure.code();
  } catch (const std::bad_alloc&) {
    return platform::kOutOfMemory;
  } catch (...) {
    return platform::kRangeCheckError;
  }
}

int EndRun(platform::Platform& platform, Screen& screen, platform::TextAttribute saved_attribute,
           int exit_code, const ProgramEnd& program_end) {
  platform.user_break.Disarm();
  int code = exit_code;
  if (exit_code > kExitOrderlyStop) {
    try {
      // Named before any other file operation, so the latest failure is
      // still the one that ended the run.
      const std::string problem = RunTimeErrorText(exit_code, platform.files.LastFailure());
      program_end.report_abnormal_end(exit_code, problem);
    } catch (...) {
      code = CodeOfCurrentException();
    }
  }
  try {
    program_end.close_working_files();
  } catch (...) {
    // The run is over and the log is whole; what failed to close is lost.
  }
  // Nothing here can throw: the console's operations report no failure, and
  // the break that a line end checks for is no longer acted on.
  screen.SetTextAttribute(saved_attribute);
  screen.RestoreCursor();
  screen.EndLine();
  screen.Flush();
  return code;
}

void RecordAbnormalEnd(platform::Platform& platform, std::string_view program,
                       std::string_view error_file, const Stamp& stamp, int exit_code,
                       const std::string& problem) {
  ReportProblem(platform.diagnostics, program, problem);
  ReportUnwrittenErrorFile(platform.diagnostics, program,
                           WriteTerminationEntry(platform.files, error_file, stamp, exit_code));
}

}  // namespace common
