#include "common/run_end.h"

#include <new>

#include "common/diagnostics.h"
#include "common/error_file.h"

namespace common {

// Out of line, so that the inline AddChecked stays small.
void ThrowArithmeticOverflow() { throw platform::RunTimeError(platform::kArithmeticOverflow); }

RunEnd EndOfCurrentException() {
  try {
    throw;
  } catch (const OrderlyStop&) {
    return {kExitOrderlyStop, std::nullopt};
  } catch (const UserBreak&) {
    return {kExitUserBreak, std::nullopt};
  } catch (const platform::RunTimeError& error) {
    RunEnd end{error.code(), std::nullopt};
    try {
      end.failure = error.failure();
    } catch (const std::bad_alloc&) {
      // Without memory for its text the failure still ends with its code.
    }
    return end;
  } catch (const std::bad_alloc&) {
    return {platform::kOutOfMemory, std::nullopt};
  } catch (...) {
    return {platform::kRangeCheckError, std::nullopt};
  }
}

int CodeOfCurrentException() { return EndOfCurrentException().exit_code; }

int EndRun(platform::Platform& platform, Screen& screen, platform::TextAttribute saved_attribute,
           const RunEnd& end, const ProgramEnd& program_end) {
  platform.user_break.Disarm();
  const int exit_code = end.exit_code;
  int code = exit_code;
  if (exit_code > kExitOrderlyStop) {
    try {
      const std::string problem = RunTimeErrorText(exit_code, end.failure);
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
