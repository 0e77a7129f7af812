// The process around a program: its environment, its own location, fixed
// pauses, the archiver it runs, and the user break.
#ifndef PLATFORM_PROCESS_H_
#define PLATFORM_PROCESS_H_

#include <csignal>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace platform {

class Environment {
 public:
  virtual ~Environment() = default;
  // The variable's value; nullopt when it is not set.
  virtual std::optional<std::string> Variable(std::string_view name) = 0;
  // The directory that holds the running program, with a trailing "/":
  // asked of the system first, then searched for `program_file` in the
  // current directory and along PATH. "" when not found.
  virtual std::string ProgramDirectory(std::string_view program_file) = 0;
  // The current directory as an absolute host path ending with "/"; "" when
  // the system cannot name it.
  virtual std::string CurrentDirectory() = 0;
  virtual void Pause(int milliseconds) = 0;
  // Waits `milliseconds` whatever the console (Pause is for the operator
  // and may be left out; this is for the work, such as polling a file).
  virtual void Sleep(int milliseconds) = 0;
  // False when no process with this id runs on this host any more: what
  // carries its id in a name is no live run's.
  virtual bool ProcessRunning(int process_id) = 0;
};

// How an archiver run ended.
struct ArchiveOutcome {
  bool started = false;          // false: the archiver could not be started
  bool exited_normally = false;  // false: it was killed by a signal
  int exit_code = 0;
  bool succeeded() const { return started && exited_normally && exit_code == 0; }
};

// How a failed run of `program` ended, as a person is told: "zip exited
// with status 12", "zip could not be started", "zip was killed by a signal".
std::string ArchiveOutcomeText(const ArchiveOutcome& outcome, std::string_view program = "zip");

class Archiver {
 public:
  virtual ~Archiver() = default;
  // Adds `file` to the archive `archive` (DOS path texts; the archive name
  // carries its ".ZIP"), with best compression, output discarded. The
  // archiver's own temporary files go into `work_directory`, a directory
  // of the run's own, so that a killed run's leftovers are found.
  virtual ArchiveOutcome Add(std::string_view archive, std::string_view file,
                             std::string_view work_directory) = 0;
  // Reads every member of `archive` through: succeeded() when the archive
  // is whole and readable.
  virtual ArchiveOutcome Test(std::string_view archive) = 0;
  // The bytes of the member that Add made of `file` in `archive`, as a
  // file to read. Close returns kDiskReadError when the member could not
  // be extracted whole (no such member, a damaged archive).
  virtual Opened<InputFile> OpenMember(std::string_view archive, std::string_view file) = 0;
};

// The user break (SIGINT, SIGTERM, SIGHUP, SIGQUIT). Console writes and
// line reads ask it; the exit handler disarms it. Requested reads a flag
// the subclass owns (the host's signal flag, a test's field) with no call,
// since the log reader asks on every line.
class BreakSignal {
 public:
  virtual ~BreakSignal() = default;
  BreakSignal(const BreakSignal&) = delete;
  BreakSignal& operator=(const BreakSignal&) = delete;

  // True when a break arrived and the signal is still armed.
  bool Requested() const { return armed_ && *flag_ != 0; }
  // From now on breaks are not acted upon.
  void Disarm() { armed_ = false; }

 protected:
  // `flag` (non-zero: a break arrived) must outlive the signal.
  explicit BreakSignal(const volatile std::sig_atomic_t& flag) : flag_(&flag) {}

 private:
  const volatile std::sig_atomic_t* flag_;
  bool armed_ = true;
};

}  // namespace platform

#endif  // PLATFORM_PROCESS_H_
