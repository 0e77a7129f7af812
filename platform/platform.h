// The host layer: every service the programs use from the system, each
// behind a small interface (console, files, clock, process, archiver, user
// break, standard error, log locks). Nothing outside this folder reaches
// the host directly.
//
// `Platform` bundles references to one set of services; HostPlatform below
// owns the host's set, FakePlatform (fake_platform.h) the set for tests.
#ifndef PLATFORM_PLATFORM_H_
#define PLATFORM_PLATFORM_H_

#include <memory>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/diagnostic_stream.h"
#include "platform/file_system.h"
#include "platform/log_lock.h"
#include "platform/process.h"

namespace platform {

struct Platform {
  Console& console;
  FileSystem& files;
  Clock& clock;
  Environment& environment;
  Archiver& archiver;
  BreakSignal& user_break;
  DiagnosticStream& diagnostics;
  LogLocks& log_locks = NoLogLocks();
};

// The real services of this host. The console face is chosen here: a
// terminal when stdout is one (TERM not "dumb") and answers the cursor
// position query within 300 ms, a transcript otherwise; either shows the
// box characters in UTF-8 when the locale's character set is UTF-8, in
// ASCII otherwise. Installs the break signal handlers. The destructor
// finishes the console: on a terminal it paints what is pending, restores
// SGR 0 and shows the cursor; a transcript prints its rows then, and after
// it the standard-error lines held back because they would have broken the
// screen.
class HostPlatform {
 public:
  HostPlatform();
  ~HostPlatform();
  Platform& platform() { return *platform_; }

 private:
  struct Services;
  std::unique_ptr<Services> services_;
  std::unique_ptr<Platform> platform_;
};

}  // namespace platform

#endif  // PLATFORM_PLATFORM_H_
