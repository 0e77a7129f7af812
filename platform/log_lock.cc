/*
 * Supplies a LogLocks that refuses every directory with kPathNotFound and returns at once when
 * asked to wait.
 */
#include "platform/log_lock.h"

#include "platform/error_code.h"

namespace platform {
namespace {

class NeverLocked : public LogLocks {
 public:
  Opened<DirectoryLock> LockFor(std::string_view) override {
    return {nullptr, FileStatus::WithoutText(kPathNotFound)};
  }
  void WaitBeforeRetry(int) override {}
};

}  // namespace

LogLocks& NoLogLocks() {
  // Built on first use and shared by all callers, which is harmless as it holds no state.
  static NeverLocked locks;
  return locks;
}

}  // namespace platform
