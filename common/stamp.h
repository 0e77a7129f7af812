// Date, time and number texts shared by both programs: the clock stamp of
// a run and numbers grouped with thousands commas.
#ifndef COMMON_STAMP_H_
#define COMMON_STAMP_H_

#include <cstdint>
#include <string>

#include "platform/clock.h"

namespace common {

// The clock stamp of a run, taken once at start-up.
struct Stamp {
  std::string TodayDate;  // MM-DD-YY
  std::string TodayName;  // "Sunday" ... "Saturday"
  std::string NowTime;    // HH:MM on a 12-hour clock + "a" or "p", e.g. 09:15a
};

Stamp StampNow(const platform::LocalTime& now);

// The decimal text of `value` with a comma before every group of three
// digits from the right: 1234567 gives 1,234,567, -1234 gives -1,234. Every
// value is shown exactly; no comma follows the minus sign.
std::string GroupThousands(std::int64_t value);

}  // namespace common

#endif  // COMMON_STAMP_H_
