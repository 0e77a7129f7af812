// What carrying the appends over costs when a log is replaced: the time of
// ReplaceLogCarryingAppends against a plain FileSystem::Replace of the same
// new log over the same old log, with no writer (the cost every run pays).
// The old log is read to its end first, as a run reads it (not timed).
//
// Usage: log_tail_bench LOG REPEATS
//   LOG      a log file (the 200 MB bench log); it is left as it was.
// Prints the fastest time of each way in milliseconds and their difference:
// the flushes to disk that both ways make vary by a millisecond from one
// run to the next, far more than the tail copy costs, and the fastest run
// of each is the one those flushes disturbed least.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/dos_text_file.h"
#include "common/log_replacement.h"
#include "platform/error_code.h"
#include "platform/platform.h"

namespace {

constexpr const char* kTarget = "log_tail_bench.log";
constexpr const char* kReplacement = "log_tail_bench.new";

double Fastest(const std::vector<double>& values) {
  return *std::min_element(values.begin(), values.end());
}

// A fresh name for the old log, read to its end, and a new log of 1 MB.
common::DosTextReader::ReadToEnd Prepare(platform::FileSystem& files, const char* log) {
  ::unlink(kTarget);
  if (::link(log, kTarget) != 0) std::exit(1);
  common::DosTextReader reader(files.OpenForReading(kTarget).file);
  std::string_view line;
  while (reader.ReadLine(line)) {
  }
  auto created = files.CreateFresh(kReplacement);
  const std::string block(std::size_t{1024} * 1024, 'x');
  created.file->Write(block.data(), block.size());
  created.file->Close();
  return reader.Release();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: log_tail_bench LOG REPEATS\n");
    return 2;
  }
  const int repeats = std::max(1, std::atoi(argv[2]));
  platform::HostPlatform host;
  platform::Platform& platform = host.platform();
  platform::FileSystem& files = platform.files;
  common::Screen screen(platform.console, platform.user_break);
  std::vector<double> plain, carrying;
  for (int i = 0; i < repeats; ++i) {
    for (const bool carry : {false, true}) {
      common::DosTextReader::ReadToEnd old_log = Prepare(files, argv[1]);
      const auto start = std::chrono::steady_clock::now();
      if (carry) {
        common::ReplaceLogCarryingAppends(platform, {screen, 1, 1, "log_tail_bench"}, kReplacement,
                                          kTarget, std::move(old_log));
      } else {
        platform::ThrowIfFailed(files.Replace(kReplacement, kTarget));
      }
      const std::chrono::duration<double, std::milli> took =
          std::chrono::steady_clock::now() - start;
      (carry ? carrying : plain).push_back(took.count());
    }
  }
  ::unlink(kTarget);
  std::printf("%.3f %.3f %.3f\n", Fastest(plain), Fastest(carrying),
              Fastest(carrying) - Fastest(plain));
  return 0;
}
