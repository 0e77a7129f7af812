#include "prunelog/prunelog.h"

namespace prunelog {

// Placeholder until the program lands.
int RunPrunelog(platform::Platform&, const std::vector<std::string>&) { return 0; }

}  // namespace prunelog
