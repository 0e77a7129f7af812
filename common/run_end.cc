#include "common/run_end.h"

namespace common {

// Out of line, so that the inline AddChecked stays small.
void ThrowArithmeticOverflow() { throw platform::RunTimeError(platform::kArithmeticOverflow); }

}  // namespace common
