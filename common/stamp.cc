/*
 * Turns a local clock reading into date, weekday and 12-hour texts, and integers into
 * comma-grouped text. StampNow builds a 24-hour "HH:MM" first and passes it through
 * TwelveHourTime, which also serves texts from elsewhere.
 */
#include "common/stamp.h"

#include <array>
#include <charconv>
#include <cstdio>

namespace common {
namespace {

constexpr std::array<const char*, 7> kDayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                  "Thursday", "Friday", "Saturday"};

std::string TwoDigits(int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d", value);
  return text;
}

}  // namespace

Stamp StampNow(const platform::LocalTime& now) {
  Stamp stamp;
  // The year's last two digits: 1995 gives 95, 2003 gives 03.
  stamp.TodayDate =
      TwoDigits(now.month) + "-" + TwoDigits(now.day) + "-" + TwoDigits(now.year % 100);
  // A weekday outside 0-6 falls back to Sunday, which keeps the array index in range.
  const int day = now.day_of_week >= 0 && now.day_of_week <= 6 ? now.day_of_week : 0;
  stamp.TodayName = kDayNames[day];

  stamp.NowTime = TwelveHourTime(TwoDigits(now.hour) + ":" + TwoDigits(now.minute));
  return stamp;
}

std::string TwelveHourTime(std::string_view time) {
  std::string result(time);
  if (result.size() != 5) return result;
  int hour = 0;
  std::size_t first = 0;
  while (first < 2 && result[first] == ' ') ++first;
  // from_chars does not skip blanks, hence the loop above. With no digits to read, hour stays 0
  // and the suffix is "a".
  std::from_chars(result.data() + first, result.data() + 2, hour);
  result += hour >= 12 ? 'p' : 'a';
  if (hour > 12) {
    const int afternoon = hour - 12;
    result[0] = static_cast<char>('0' + afternoon / 10);
    result[1] = static_cast<char>('0' + afternoon % 10);
  }
  return result;
}

// Digits are written backwards from the buffer's end, a comma going in only once another digit is
// due after a full three.
std::string GroupThousands(std::int64_t value) {
  // Work on the magnitude as unsigned so that the most negative value is
  // shown exactly too.
  std::uint64_t magnitude =
      value < 0 ? ~static_cast<std::uint64_t>(value) + 1 : static_cast<std::uint64_t>(value);
  // The longest text is 26 characters: a sign, 19 digits and 6 commas.
  char digits[32];
  int count = 0;
  char* end = digits + sizeof digits;
  char* out = end;
  // The body runs at least once, so 0 gives "0".
  do {
    if (count > 0 && count % 3 == 0) *--out = ',';
    *--out = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
    ++count;
  } while (magnitude != 0);
  if (value < 0) *--out = '-';
  return std::string(out, end);
}

}  // namespace common
