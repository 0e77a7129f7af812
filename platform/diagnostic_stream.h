// Standard error as both programs use it: one line for every problem a run
// meets (each error-file entry, a run-time error with the file and the
// system's reason), so that cron mails exactly the problems. The screen
// and the transcript never go here.
#ifndef PLATFORM_DIAGNOSTIC_STREAM_H_
#define PLATFORM_DIAGNOSTIC_STREAM_H_

#include <string_view>

namespace platform {

class DiagnosticStream {
 public:
  virtual ~DiagnosticStream() = default;
  // Writes `line` and a line end (LF). A stream that cannot be written is
  // given up silently: there is nowhere left to report that.
  virtual void WriteLine(std::string_view line) = 0;
};

}  // namespace platform

#endif  // PLATFORM_DIAGNOSTIC_STREAM_H_
