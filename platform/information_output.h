// Printing what the command line asks for before any run (help, version,
// the refusal of an unknown option): the text goes out as it is, before
// any console is set up (no cursor query, no escape byte).
#ifndef PLATFORM_INFORMATION_OUTPUT_H_
#define PLATFORM_INFORMATION_OUTPUT_H_

#include <string_view>

namespace platform {

// Writes `text` and returns the exit code. A refusal goes to stderr, and
// the code is 1. Anything else goes to stdout, and the code is 0, or, when
// stdout does not take it (a full disk, a closed pipe), the error code of
// the write (101 for most) after one line on stderr, `program` + ": " +
// the system's reason.
int PrintAnswer(std::string_view program, std::string_view text, bool refusal);

}  // namespace platform

#endif  // PLATFORM_INFORMATION_OUTPUT_H_
