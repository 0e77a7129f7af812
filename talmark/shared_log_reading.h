// How the two passes read a log they share, as the tests and the fuzz
// target choose it: the program reads such a log once (RunTalmark), and
// reading it pass by pass is what that one read is compared against.
#ifndef TALMARK_SHARED_LOG_READING_H_
#define TALMARK_SHARED_LOG_READING_H_

#include <string>
#include <vector>

#include "platform/platform.h"

namespace talmark {

enum class SharedLogReading {
  kOnce,        // one read for both: the import pass's scan beside the export pass's
  kPassByPass,  // each pass reads it through itself, as it reads a log of its own
};

// RunTalmark, with a log both passes read read as `shared_log` says.
int RunTalmarkReading(platform::Platform& platform, const std::vector<std::string>& arguments,
                      SharedLogReading shared_log);

}  // namespace talmark

#endif  // TALMARK_SHARED_LOG_READING_H_
