// A stand-in for the mail program in the whole-program tests: appends
// numbered lines in the log's format to a log while talmark or prunelog
// runs on it, and prints how many it wrote.
//
// Usage: log_writer MODE LOG DATE SECONDS
//   MODE     "reopen": each line opened by name, appended and closed, as
//            fast as it can, until SIGTERM (or SECONDS have passed);
//            "held": the log opened once and held, one line a millisecond,
//            closed after SECONDS (or at SIGTERM): a mail session that
//            keeps its log open, for as long as a test wants.
//   DATE     MM-DD-YY written on every line.
// Line n reads "  DATE  22:14  Fen-Post writer line NNNNNNNN" + CR LF.
// Prints the number of lines written on standard output.
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {

volatile std::sig_atomic_t stop = 0;

void OnTerm(int) { stop = 1; }

bool WriteLine(int fd, const std::string& date, long number) {
  char line[96];
  const int size = std::snprintf(line, sizeof line, "  %s  22:14  Fen-Post writer line %08ld\r\n",
                                 date.c_str(), number);
  return ::write(fd, line, static_cast<std::size_t>(size)) == size;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: log_writer reopen|held LOG DATE SECONDS\n");
    return 2;
  }
  const std::string mode = argv[1], path = argv[2], date = argv[3];
  const auto until = std::chrono::steady_clock::now() +
                     std::chrono::milliseconds(static_cast<long>(std::atof(argv[4]) * 1000));
  struct sigaction action {};
  action.sa_handler = OnTerm;
  ::sigaction(SIGTERM, &action, nullptr);

  long written = 0;
  if (mode == "held") {
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND);
    if (fd < 0) return 1;
    while (stop == 0 && std::chrono::steady_clock::now() < until) {
      if (!WriteLine(fd, date, written + 1)) return 1;
      ++written;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ::close(fd);
  } else {
    while (stop == 0 && std::chrono::steady_clock::now() < until) {
      const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND);
      if (fd < 0) return 1;
      const bool ok = WriteLine(fd, date, written + 1);
      ::close(fd);
      if (!ok) return 1;
      ++written;
    }
  }
  std::printf("%ld\n", written);
  return 0;
}
