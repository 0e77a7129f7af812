// For tests: the message an orderly stop reported, caught where a step
// ends with one.
#ifndef COMMON_CAUGHT_STOP_H_
#define COMMON_CAUGHT_STOP_H_

#include <string>

#include "common/run_end.h"

namespace common {

// The text (StopMessage::text) of the orderly stop that `step` ends with;
// "(no orderly stop)" when it returns. Any other exception passes on.
template <typename Step>
std::string CaughtStopText(Step&& step) {
  try {
    step();
  } catch (const OrderlyStop& stop) {
    return stop.message.text;
  }
  return "(no orderly stop)";
}

}  // namespace common

#endif  // COMMON_CAUGHT_STOP_H_
