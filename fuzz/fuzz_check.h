// What every fuzz target shares: a failed invariant aborts with its
// message, so libFuzzer keeps the input as a crash and the corpus replay
// fails with the reason. The helpers read DOS text from memory.
#ifndef FUZZ_FUZZ_CHECK_H_
#define FUZZ_FUZZ_CHECK_H_

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

[[noreturn]] inline void Fail(std::string_view what) {
  std::fprintf(stderr, "invariant broken: %.*s\n", static_cast<int>(what.size()), what.data());
  std::abort();
}

inline void Check(bool holds, std::string_view what) {
  if (!holds) Fail(what);
}

// The lines of a DOS text, as common::DosTextReader reads them.
std::vector<std::string> DosLines(std::string_view text);

// `lines`, each followed by CR LF: what a copy of them writes.
std::string JoinDosLines(const std::vector<std::string>& lines, std::size_t first = 0);

}  // namespace fuzz

#endif  // FUZZ_FUZZ_CHECK_H_
