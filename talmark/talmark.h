// Talmark's entry point: runs the whole program on a platform and returns
// its exit code (0 complete, 1 orderly stop, 255 user break, otherwise the
// run-time error code). Never calls exit().
#ifndef TALMARK_TALMARK_H_
#define TALMARK_TALMARK_H_

#include <string>
#include <vector>

#include "platform/platform.h"

namespace talmark {

// `arguments` are the command-line arguments after the program name.
int RunTalmark(platform::Platform& platform, const std::vector<std::string>& arguments);

}  // namespace talmark

#endif  // TALMARK_TALMARK_H_
