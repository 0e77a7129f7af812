// Prints what the log lock costs a run: taking and giving up the lock of a
// log's directory (resolving the path, the real path, opening the
// directory, flock, close), against one read() pass over the log, which no
// run can beat; the ratio of the two bounds the lock's share of a run from
// above. Best of three rounds each.
//   lock_bench FILE
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "platform/host_log_lock.h"

namespace {

constexpr int kLocks = 10'000;

template <typename Body>
double BestOfThree(Body body) {
  double best = 0;
  for (int round = 0; round < 3; ++round) {
    const auto start = std::chrono::steady_clock::now();
    if (!body()) return -1;
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (round == 0 || seconds < best) best = seconds;
  }
  return best;
}

bool TakeAndGiveUp(platform::HostLogLocks& locks, const char* path) {
  for (int i = 0; i < kLocks; ++i) {
    platform::Opened<platform::DirectoryLock> lock = locks.LockFor(path);
    if (lock.status.code() != 0 || lock.file->TryLock() != platform::LockTry::kTaken) return false;
  }
  return true;
}

bool ReadThrough(const char* path) {
  const int fd = ::open(path, O_RDONLY);
  if (fd < 0) return false;
  std::vector<char> buffer(std::size_t{64} * 1024);
  std::int64_t bytes = 0;
  for (ssize_t got; (got = ::read(fd, buffer.data(), buffer.size())) > 0;) bytes += got;
  ::close(fd);
  return bytes > 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: lock_bench FILE\n");
    return 2;
  }
  const char* path = argv[1];
  platform::HostLogLocks locks;
  const double locking = BestOfThree([&] { return TakeAndGiveUp(locks, path); });
  const double reading = BestOfThree([&] { return ReadThrough(path); });
  if (locking < 0 || reading < 0) {
    std::fprintf(stderr, "lock_bench: %s does not open or cannot be locked\n", path);
    return 1;
  }
  const double lock_seconds = locking / kLocks;
  std::printf("lock taken and given up:   %8.2f us\n", lock_seconds * 1e6);
  std::printf("one read() pass of the log: %8.3f s\n", reading);
  std::printf("lock / read pass:           %8.6f %%\n", 100 * lock_seconds / reading);
  return 0;
}
