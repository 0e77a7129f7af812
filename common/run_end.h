// How a run ends early. Both programs catch these at the top level only:
// an orderly stop is exit code 1, a user break 255, and a
// platform::RunTimeError carries its own code.
#ifndef COMMON_RUN_END_H_
#define COMMON_RUN_END_H_

#include <cstdint>
#include <new>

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

// Throws RunTimeError(kArithmeticOverflow).
[[noreturn]] void ThrowArithmeticOverflow();

// a + b, or a RunTimeError(kArithmeticOverflow) when the sum leaves the
// signed 32-bit range: no count ever wraps. Inline, as the scans add on
// every line and every table row.
inline std::int32_t AddChecked(std::int32_t a, std::int32_t b) {
  std::int32_t sum;
  if (__builtin_add_overflow(a, b, &sum)) [[unlikely]]
    ThrowArithmeticOverflow();
  return sum;
}

// Runs a program's main sequence and returns the exit code its end calls
// for: 0 when it returns, 1 after an orderly stop, 255 after a user break,
// a run-time error's own code, kOutOfMemory when memory ran out. The exit
// handler then reports that code.
template <typename MainSequence>
int RunToExitCode(MainSequence&& main_sequence) {
  try {
    main_sequence();
    return kExitOk;
  } catch (const OrderlyStop&) {
    return kExitOrderlyStop;
  } catch (const UserBreak&) {
    return kExitUserBreak;
  } catch (const platform::RunTimeError& failure) {
    return failure.code();
  } catch (const std::bad_alloc&) {
    return platform::kOutOfMemory;
  }
}

}  // namespace common

#endif  // COMMON_RUN_END_H_
