// How a run ends, early or not. Both programs catch what ends a run at the
// top level only (an orderly stop is exit code 1, a user break 255, a
// platform::RunTimeError carries its own code) and then pass through
// EndRun, the exit handler they share.
#ifndef COMMON_RUN_END_H_
#define COMMON_RUN_END_H_

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "common/screen.h"
#include "common/stamp.h"
#include "common/stop_message.h"
#include "platform/error_code.h"
#include "platform/platform.h"

namespace common {

inline constexpr int kExitOk = 0;
inline constexpr int kExitOrderlyStop = 1;
inline constexpr int kExitUserBreak = 255;

// Thrown after a stop has shown its message and written its error-file
// entry (FatalStop, the usage and load-error screens); it carries that
// message.
struct OrderlyStop {
  StopMessage message;
};

// Thrown where a user break is noticed (console writes, line reads).
struct UserBreak {};

// Throws RunTimeError(kArithmeticOverflow).
[[noreturn]] void ThrowArithmeticOverflow();

// a + b, or a RunTimeError(kArithmeticOverflow) when the sum leaves the
// signed 32-bit range: no count ever wraps. Inline, as the scans add on
// every line and every table row.
inline std::int32_t AddChecked(std::int32_t a, std::int32_t b) {
  std::int32_t sum;
  if (__builtin_add_overflow(a, b, &sum)) [[unlikely]]
    ThrowArithmeticOverflow();
  return sum;
}

// How a run's main sequence ended: the exit code its end calls for and,
// for a run-time error of a file operation, that operation's failure.
struct RunEnd {
  int exit_code = kExitOk;
  std::optional<platform::FileFailure> failure;
};

// The exit code for the exception being handled; call it only inside a
// catch block. 1 for an orderly stop, 255 for a user break, a run-time
// error's own code, kOutOfMemory when memory ran out, and
// kRangeCheckError for any other exception (the standard library's range
// and length failures), so that no end of a run skips the exit handler.
int CodeOfCurrentException();
// The same with the failure a run-time error carries.
RunEnd EndOfCurrentException();

// Runs a program's main sequence and returns the end it calls for: exit
// code 0 when it returns, otherwise EndOfCurrentException. The exit
// handler then reports that end.
template <typename MainSequence>
RunEnd RunToEnd(MainSequence&& main_sequence) {
  try {
    main_sequence();
    return {};
  } catch (...) {
    return EndOfCurrentException();
  }
}

// What a program does at its end besides what every end does.
struct ProgramEnd {
  // Reports an end with a code above 1: the program's own rows and banner
  // on the screen, then RecordAbnormalEnd. `problem` is the line for
  // standard error.
  std::function<void(int exit_code, const std::string& problem)> report_abnormal_end;
  // Closes and gives up what the run still holds open; a failure there
  // changes nothing.
  std::function<void()> close_working_files;
};

// The exit handler of both programs: returns the code the program ends
// with. User breaks are no longer acted on; an exit code above 1 is
// reported (ProgramEnd::report_abnormal_end, with the failed file's host
// path and the system's reason that `end` carries); the working files are
// closed; the console gets `saved_attribute` and its normal cursor back and
// its line ended. No exception leaves it and the console is always
// restored: a failure of the report ends the program with that failure's
// code (CodeOfCurrentException), one while closing is ignored.
int EndRun(platform::Platform& platform, Screen& screen, platform::TextAttribute saved_attribute,
           const RunEnd& end, const ProgramEnd& program_end);

// The report of an abnormal end that both programs share, once its screen
// is drawn: `problem` on standard error behind `program`'s name, and the
// termination entry for `exit_code` in the error file `error_file` (a
// file that cannot be written adds a line saying so on standard error).
void RecordAbnormalEnd(platform::Platform& platform, std::string_view program,
                       std::string_view error_file, const Stamp& stamp, int exit_code,
                       const std::string& problem);

}  // namespace common

#endif  // COMMON_RUN_END_H_
