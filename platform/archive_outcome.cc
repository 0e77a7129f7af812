/*
 * Puts a program's outcome into words, testing started before exited_normally, so a status is
 * given only for a normal exit.
 */
#include <string>

#include "platform/process.h"

namespace platform {

std::string ArchiveOutcomeText(const ArchiveOutcome& outcome, std::string_view program) {
  const std::string name(program);
  if (!outcome.started) return name + " could not be started";
  if (!outcome.exited_normally) return name + " was killed by a signal";
  return name + " exited with status " + std::to_string(outcome.exit_code);
}

}  // namespace platform
