// The process environment of a POSIX host. ProgramDirectory asks
// /proc/self/exe first, then looks for the program file in the current
// directory and in each directory of PATH (":"-separated; an empty entry
// is the current directory); the first regular file wins. The answer is
// an absolute host directory ending with "/", or "" when nothing is found.
// Pause sleeps, flushing `console` first so the operator sees the line the
// pause is for; a user break cuts it short. Pauses only serve someone
// watching a terminal: when nobody is (`watched` false: cron, a pipe, a
// file) they only flush. Sleep always sleeps the time asked (it paces
// work, such as polling a file, not the operator's reading).
#ifndef PLATFORM_HOST_ENVIRONMENT_H_
#define PLATFORM_HOST_ENVIRONMENT_H_

#include "platform/console.h"
#include "platform/process.h"

namespace platform {

class HostEnvironment : public Environment {
 public:
  // `console` and `user_break` are not owned; either may be null.
  HostEnvironment(Console* console, const BreakSignal* user_break, bool watched = true)
      : console_(console), user_break_(user_break), watched_(watched) {}

  std::optional<std::string> Variable(std::string_view name) override;
  std::string ProgramDirectory(std::string_view program_file) override;
  std::string CurrentDirectory() override;
  void Pause(int milliseconds) override;
  void Sleep(int milliseconds) override;
  // kill(id, 0): a process another user owns still runs.
  bool ProcessRunning(int process_id) override;

 private:
  Console* console_;
  const BreakSignal* user_break_;
  bool watched_;
};

}  // namespace platform

#endif  // PLATFORM_HOST_ENVIRONMENT_H_
