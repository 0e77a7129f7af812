// Prunelog, the log clean-up program: it folds every message table older
// than today into two summary tables and rewrites the log as those tables
// plus today's lines. RunPrunelog runs the whole program on a platform and
// returns its exit code (0 complete, 1 orderly stop, 255 user break,
// otherwise the run-time error code). Never calls exit().
#ifndef PRUNELOG_PRUNELOG_H_
#define PRUNELOG_PRUNELOG_H_

#include <string>
#include <vector>

#include "platform/platform.h"

namespace prunelog {

// `arguments` are the command-line arguments after the program name.
int RunPrunelog(platform::Platform& platform, const std::vector<std::string>& arguments);

}  // namespace prunelog

#endif  // PRUNELOG_PRUNELOG_H_
