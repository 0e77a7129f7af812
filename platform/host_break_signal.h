// The user break of a POSIX host: SIGINT, SIGTERM, SIGHUP and SIGQUIT set
// one process-wide flag (the handler does nothing else). The handlers stay
// installed after Disarm, so a second break during the end of a run does
// not cut that end short; it is simply no longer acted upon.
#ifndef PLATFORM_HOST_BREAK_SIGNAL_H_
#define PLATFORM_HOST_BREAK_SIGNAL_H_

#include "platform/process.h"

namespace platform {

class HostBreakSignal : public BreakSignal {
 public:
  // Installs the handlers and clears the flag; ignores SIGPIPE, so a
  // closed output shows as a failed write rather than a silent death.
  HostBreakSignal();
};

}  // namespace platform

#endif  // PLATFORM_HOST_BREAK_SIGNAL_H_
