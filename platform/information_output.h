// Printing what --help and --version ask for: the text goes to stdout as
// it is, before any console is set up (no cursor query, no escape byte).
#ifndef PLATFORM_INFORMATION_OUTPUT_H_
#define PLATFORM_INFORMATION_OUTPUT_H_

#include <string_view>

namespace platform {

// Writes `text` to stdout and returns the exit code: 0, or, when stdout
// does not take it (a full disk, a closed pipe), the error code of the
// write (101 for most) after one line on stderr, `program` + ": " + the
// system's reason.
int PrintInformation(std::string_view program, std::string_view text);

}  // namespace platform

#endif  // PLATFORM_INFORMATION_OUTPUT_H_
