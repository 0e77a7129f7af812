// Date, time and number texts shared by both programs: the clock stamp of
// a run and numbers grouped with thousands commas.
#ifndef COMMON_STAMP_H_
#define COMMON_STAMP_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/clock.h"

namespace common {

// The clock stamp of a run, taken once at start-up.
struct Stamp {
  std::string TodayDate;  // MM-DD-YY
  std::string TodayName;  // "Sunday" ... "Saturday"
  std::string NowTime;    // HH:MM on a 12-hour clock + "a" or "p", e.g. 09:15a
};

Stamp StampNow(const platform::LocalTime& now);

// An "HH:MM" time of the 24-hour clock on the 12-hour clock with "a" or
// "p": "13:45" gives "01:45p", "12:30" "12:30p", "00:15" "00:15a". The
// hour may be padded with spaces (" 9:05" gives " 9:05a"); a text of
// another length, such as a time cut short by the end of its line, is
// returned as it is.
std::string TwelveHourTime(std::string_view time);

// The decimal text of `value` with a comma before every group of three
// digits from the right: 1234567 gives 1,234,567, -1234 gives -1,234. Every
// value is shown exactly; no comma follows the minus sign.
std::string GroupThousands(std::int64_t value);

}  // namespace common

#endif  // COMMON_STAMP_H_
