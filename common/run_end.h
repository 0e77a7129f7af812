// How a run ends early. Both programs catch these at the top level only:
// an orderly stop is exit code 1, a user break 255, and a
// platform::RunTimeError carries its own code.
#ifndef COMMON_RUN_END_H_
#define COMMON_RUN_END_H_

#include <cstdint>

#include "platform/error_code.h"

namespace common {

inline constexpr int kExitOk = 0;
inline constexpr int kExitOrderlyStop = 1;
inline constexpr int kExitUserBreak = 255;

// Thrown after a stop has shown its message and written its error-file
// entry (FatalStop, the usage and load-error screens).
struct OrderlyStop {};

// Thrown where a user break is noticed (console writes, line reads).
struct UserBreak {};

// a + b, or a RunTimeError(kArithmeticOverflow) when the sum leaves the
// signed 32-bit range: no count ever wraps.
std::int32_t AddChecked(std::int32_t a, std::int32_t b);

}  // namespace common

#endif  // COMMON_RUN_END_H_
