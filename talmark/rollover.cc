#include "talmark/rollover.h"

namespace talmark {

// Placeholder until the rollover lands.
RolloverResult RollOverLog(TalmarkRun&, const std::string&) { return RolloverResult::kArchiveFailed; }

}  // namespace talmark
