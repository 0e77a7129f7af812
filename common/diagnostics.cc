/*
 * Builds the problem lines and the wording for the end of a run. Each line goes out through
 * ReportProblem, which puts the program's name in front. FailureText words a failed file operation
 * alike for ReportUnwrittenErrorFile and RunTimeErrorText; the latter turns to CodeMeaning when no
 * failure matches the exit code.
 */
#include "common/diagnostics.h"

#include "common/run_end.h"
#include "platform/error_code.h"

namespace common {
namespace {

// A code without its own case gets the general text; RunTimeErrorText appends the number, which
// still tells such codes apart.
std::string_view CodeMeaning(int code) {
  switch (code) {
    case platform::kFileNotFound:
      return "file not found";
    case platform::kPathNotFound:
      return "path not found";
    case platform::kTooManyOpenFiles:
      return "too many open files";
    case platform::kAccessDenied:
      return "access denied";
    case platform::kDiskReadError:
      return "disk read error";
    case platform::kDiskWriteError:
      return "disk write error";
    case platform::kRangeCheckError:
      return "range check error";
    case platform::kOutOfMemory:
      return "out of memory";
    case platform::kArithmeticOverflow:
      return "arithmetic overflow";
    default:
      return "run-time error";
  }
}

}  // namespace

void ReportProblem(platform::DiagnosticStream& stream, std::string_view program,
                   std::string_view text) {
  std::string line(program);
  line += ": ";
  line += text;
  stream.WriteLine(line);
}

void ReportUnwrittenErrorFile(platform::DiagnosticStream& stream, std::string_view program,
                              const std::optional<platform::FileFailure>& failure) {
  if (failure)
    ReportProblem(stream, program, "cannot write the error file " + FailureText(*failure));
}

std::string FailureText(const platform::FileFailure& failure) {
  return failure.path + ": " + failure.reason;
}

std::string RunTimeErrorText(int exit_code, const std::optional<platform::FileFailure>& failure) {
  // Comes first, so a user break is reported without code or path even when `failure` holds an
  // earlier file error.
  if (exit_code == kExitUserBreak) return "User Termination";
  const std::string code_text = " (error " + std::to_string(exit_code) + ")";
  // A code that came from a file operation is its failure's code; any
  // other (an overflow, memory) names no file.
  if (failure && failure->code == exit_code) return FailureText(*failure) + code_text;
  return std::string(CodeMeaning(exit_code)) + code_text;
}

}  // namespace common
