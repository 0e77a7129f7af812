#include "platform/host_break_signal.h"

#include <signal.h>

namespace platform {
namespace {

// The one global of the programs: all a signal handler may safely touch.
volatile sig_atomic_t break_requested = 0;

void OnBreak(int) { break_requested = 1; }

}  // namespace

HostBreakSignal::HostBreakSignal() : BreakSignal(break_requested) {
  break_requested = 0;
  struct sigaction action {};
  action.sa_handler = OnBreak;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int signal_number : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    ::sigaction(signal_number, &action, nullptr);
  }
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  ::sigaction(SIGPIPE, &ignore, nullptr);
}

}  // namespace platform
