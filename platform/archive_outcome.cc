#include <string>

#include "platform/process.h"

namespace platform {

std::string ArchiveOutcomeText(const ArchiveOutcome& outcome) {
  if (!outcome.started) return "zip could not be started";
  if (!outcome.exited_normally) return "zip was killed by a signal";
  return "zip exited with status " + std::to_string(outcome.exit_code);
}

}  // namespace platform
