// The usage screen: clears the screen, shows the command line and the ten
// configuration lines, records "Command line/configuration option error"
// in the error file and ends the run in order (common::OrderlyStop).
#ifndef TALMARK_USAGE_SCREEN_H_
#define TALMARK_USAGE_SCREEN_H_

#include "talmark/talmark_run.h"

namespace talmark {

[[noreturn]] void UsageScreen(TalmarkRun& run, std::string_view problem = {});

}  // namespace talmark

#endif  // TALMARK_USAGE_SCREEN_H_
