/*
 * Writes a text straight to a standard descriptor and turns the outcome into an exit code, with a
 * failed stdout reported on stderr.
 */
#include "platform/information_output.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/console_face.h"
#include "platform/error_code.h"

namespace platform {

int PrintAnswer(std::string_view program, std::string_view text, bool refusal) {
  if (refusal) {
    // There is nowhere left to report a stderr that takes nothing.
    WriteAllToDescriptor(STDERR_FILENO, text);
    return 1;
  }
  if (WriteAllToDescriptor(STDOUT_FILENO, text)) return 0;
  // Saved at once, because building the message and writing it may change errno before the code is
  // derived from it.
  const int error_number = errno;
  const std::string line =
      std::string(program) + ": standard output: " + std::strerror(error_number) + "\n";
  WriteAllToDescriptor(STDERR_FILENO, line);
  return ErrorCodeFromErrno(error_number, true);
}

}  // namespace platform
