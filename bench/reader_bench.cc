// Prints how fast the log reader goes through a file, each figure also as
// a ratio to a read loop that finds every line end: plain read() calls
// of the reader's block size, DosTextReader::ReadLine alone (copying each
// line into a string, and handing it out as a view, as the scans read),
// and the view with the table-row parsing and conference lookups of a
// scan. Each figure is the best of three passes over a file that is
// already in the page cache.
//   reader_bench FILE
// With --line-ends it is instead a floor for the scripts to time: each FILE
// read once in 64 KB blocks, every line end found (memchr for LF: each line
// of a generated log ends in CR LF), the number of lines printed.
//   reader_bench --line-ends FILE...
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "common/conference_table.h"
#include "common/dos_text_file.h"
#include "common/log_format.h"
#include "platform/host_file_system.h"

namespace {

struct Pass {
  double seconds = 0;
  std::int64_t lines = 0;
  std::int64_t bytes = 0;
};

template <typename Body>
Pass BestOfThree(Body body) {
  Pass best;
  for (int round = 0; round < 3; ++round) {
    const auto start = std::chrono::steady_clock::now();
    Pass pass = body();
    pass.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (round == 0 || pass.seconds < best.seconds) best = pass;
  }
  return best;
}

Pass RawReads(const char* path) {
  Pass pass;
  const int fd = ::open(path, O_RDONLY);
  if (fd < 0) return pass;
  std::vector<char> buffer(std::size_t{64} * 1024);
  for (ssize_t got; (got = ::read(fd, buffer.data(), buffer.size())) > 0;) pass.bytes += got;
  ::close(fd);
  return pass;
}

// The lines of `path` as the least a reader must do finds them.
std::int64_t LineEnds(const char* path) {
  const int fd = ::open(path, O_RDONLY);
  if (fd < 0) return -1;
  std::vector<char> buffer(std::size_t{64} * 1024);
  std::int64_t lines = 0;
  for (ssize_t got; (got = ::read(fd, buffer.data(), buffer.size())) > 0;) {
    const char* at = buffer.data();
    const char* const end = at + got;
    while ((at = static_cast<const char*>(
                std::memchr(at, '\n', static_cast<std::size_t>(end - at)))) != nullptr) {
      ++lines;
      ++at;
    }
  }
  ::close(fd);
  return lines;
}

std::unique_ptr<common::DosTextReader> Open(const char* path) {
  platform::HostFileSystem files;
  return common::OpenTextOrThrow(files, path, nullptr);
}

template <typename Line>
Pass ReadLines(const char* path) {
  Pass pass;
  auto reader = Open(path);
  Line line;
  while (reader->ReadLine(line)) {
    ++pass.lines;
    pass.bytes += static_cast<std::int64_t>(line.size());
  }
  return pass;
}

// Every line is taken as an import table row: the parse and the lookup
// the scan does for each row, without its table-end rules.
Pass ReadAndCount(const char* path) {
  Pass pass;
  auto reader = Open(path);
  common::ConferenceTable table;
  std::string_view line;
  while (reader->ReadLine(line)) {
    ++pass.lines;
    const common::TableRow row =
        common::ParseTableRow(common::Parsed(line), common::Direction::kImport);
    bool added = false;
    if (const int number = table.FindOrAdd(row.name, added); number != 0) {
      table.Entry(number).TotalCount += row.count;
    }
  }
  pass.bytes = table.ConfCount();
  return pass;
}

// One figure and its ratio to `floor`, the read loop that finds every line
// end.
void Print(const char* what, const Pass& pass, std::int64_t file_bytes, const Pass& floor) {
  std::printf("%-22s %7.3f s  %8.0f MB/s", what, pass.seconds,
              static_cast<double>(file_bytes) / 1e6 / pass.seconds);
  if (pass.lines > 0) {
    std::printf("  %6.1f ns/line", pass.seconds * 1e9 / static_cast<double>(pass.lines));
  } else {
    std::printf("  %14s", "");
  }
  std::printf("  %5.2fx line ends\n", pass.seconds / floor.seconds);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::string_view(argv[1]) == "--line-ends") {
    for (int k = 2; k < argc; ++k) {
      const std::int64_t lines = LineEnds(argv[k]);
      if (lines < 0) {
        std::fprintf(stderr, "reader_bench: %s does not open\n", argv[k]);
        return 1;
      }
      std::printf("%lld %s\n", static_cast<long long>(lines), argv[k]);
    }
    return 0;
  }
  if (argc != 2) {
    std::fprintf(stderr, "usage: reader_bench FILE | reader_bench --line-ends FILE...\n");
    return 2;
  }
  const char* path = argv[1];
  const Pass raw = BestOfThree([&] { return RawReads(path); });
  if (raw.bytes == 0) {
    std::fprintf(stderr, "reader_bench: %s is empty or does not open\n", path);
    return 1;
  }
  const Pass line_ends = BestOfThree([&] { return Pass{0, LineEnds(path), 0}; });
  const Pass lines = BestOfThree([&] { return ReadLines<std::string>(path); });
  const Pass views = BestOfThree([&] { return ReadLines<std::string_view>(path); });
  const Pass counted = BestOfThree([&] { return ReadAndCount(path); });
  std::printf("file: %lld bytes, %lld lines\n", static_cast<long long>(raw.bytes),
              static_cast<long long>(lines.lines));
  Print("read() 64 KB blocks", raw, raw.bytes, line_ends);
  Print("line ends (memchr)", line_ends, raw.bytes, line_ends);
  Print("ReadLine, string", lines, raw.bytes, line_ends);
  Print("ReadLine, view", views, raw.bytes, line_ends);
  Print("view + row lookup", counted, raw.bytes, line_ends);
  return 0;
}
