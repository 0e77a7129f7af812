// Standard error of a POSIX host. When it is the terminal the screen is
// drawn on, a line written in the middle of the run would land inside the
// screen: such lines are held until Release, which the platform calls once
// the console is restored, so they come out below the banner. Otherwise
// every line goes out at once.
#ifndef PLATFORM_HOST_DIAGNOSTIC_STREAM_H_
#define PLATFORM_HOST_DIAGNOSTIC_STREAM_H_

#include <string>
#include <string_view>

#include "platform/diagnostic_stream.h"

namespace platform {

class HostDiagnosticStream : public DiagnosticStream {
 public:
  // `fd` is the descriptor written to (standard error); `hold` keeps the
  // lines until Release.
  HostDiagnosticStream(int fd, bool hold) : fd_(fd), holding_(hold) {}
  ~HostDiagnosticStream() override { Release(); }

  void WriteLine(std::string_view line) override;
  // Writes the held lines; from now on lines go out at once.
  void Release();

 private:
  int fd_;
  bool holding_;
  std::string held_;
};

// True when descriptors `a` and `b` are one terminal device.
bool IsSameTerminal(int a, int b);

}  // namespace platform

#endif  // PLATFORM_HOST_DIAGNOSTIC_STREAM_H_
