#include "common/run_end.h"

namespace common {

std::int32_t AddChecked(std::int32_t a, std::int32_t b) {
  std::int32_t sum;
  if (__builtin_add_overflow(a, b, &sum))
    throw platform::RunTimeError(platform::kArithmeticOverflow);
  return sum;
}

}  // namespace common
