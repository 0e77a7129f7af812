// Finding Talmark's home directory: the directory the TALMARK environment
// variable names, else the directory that holds the program file, else the
// variable's value as it is. The configuration named without a
// directory and the error file live there.
#ifndef TALMARK_HOME_DIR_H_
#define TALMARK_HOME_DIR_H_

#include "talmark/talmark_run.h"

namespace talmark {

// Sets run.HomeDir (as found, ending with a directory separator; a whole
// host path, never cut) and run.HomeDirIsFallback. When neither source
// gives one, FatalStop with "TALMARK.EXE not in current DIR, PATH or
// Environment".
void FindHomeDir(TalmarkRun& run);

}  // namespace talmark

#endif  // TALMARK_HOME_DIR_H_
