/*
 * Checks the stamp, the 12-hour conversion and the digit grouping through tables of inputs and
 * exact expected texts, chosen around the points where the output changes form.
 */
#include "common/stamp.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace common {
namespace {

TEST(StampNow, Table) {
  const struct {
    // Year, month, day, weekday counted from Sunday as 0, hour, minute, second. The seconds never
    // reach the stamp. The rows use each weekday name once or more and both sides of noon and of
    // 13:00.
    platform::LocalTime now;
    const char* date;
    const char* name;
    const char* time;
  } cases[] = {
      {{2000, 1, 1, 6, 0, 7, 0}, "01-01-00", "Saturday", "00:07a"},
      {{1995, 12, 21, 4, 9, 15, 30}, "12-21-95", "Thursday", "09:15a"},
      {{2003, 7, 4, 5, 11, 59, 0}, "07-04-03", "Friday", "11:59a"},
      {{1995, 10, 30, 1, 12, 0, 0}, "10-30-95", "Monday", "12:00p"},
      {{1995, 10, 1, 0, 12, 59, 0}, "10-01-95", "Sunday", "12:59p"},
      {{1995, 2, 28, 2, 13, 0, 0}, "02-28-95", "Tuesday", "01:00p"},
      {{2024, 2, 29, 4, 23, 59, 59}, "02-29-24", "Thursday", "11:59p"},
      {{1995, 12, 20, 3, 0, 0, 0}, "12-20-95", "Wednesday", "00:00a"},
  };
  for (const auto& c : cases) {
    const Stamp stamp = StampNow(c.now);
    EXPECT_EQ(c.date, stamp.TodayDate) << c.date << " " << c.time;
    EXPECT_EQ(c.name, stamp.TodayName) << c.date;
    EXPECT_EQ(c.time, stamp.NowTime) << c.date << " " << c.time;
  }
}

TEST(TwelveHourTime, Table) {
  const struct {
    // A blank-padded hour keeps its blank, while "14:3" and the empty text are not five characters
    // long and come back without a suffix.
    const char* time;
    const char* twelve_hour;
  } cases[] = {
      {"13:45", "01:45p"}, {"12:30", "12:30p"}, {"00:15", "00:15a"},
      {"09:05", "09:05a"}, {"23:59", "11:59p"}, {"11:59", "11:59a"},
      {" 9:05", " 9:05a"}, {"14:3", "14:3"},    {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(c.twelve_hour, TwelveHourTime(c.time)) << c.time;
}

TEST(GroupThousands, Table) {
  const struct {
    // Values on both sides of a group boundary, such as 999 and 1000. -100 and -999 fill a whole
    // group and must not gain a comma after the sign. The smallest 64-bit value has a magnitude
    // that does not fit the signed type.
    std::int64_t value;
    const char* text;
  } cases[] = {
      {0, "0"},
      {7, "7"},
      {999, "999"},
      {1000, "1,000"},
      {1234567, "1,234,567"},
      {123456789, "123,456,789"},
      {2147483647, "2,147,483,647"},
      {-1, "-1"},
      {-100, "-100"},
      {-999, "-999"},
      {-1000, "-1,000"},
      {-1234, "-1,234"},
      {-123456, "-123,456"},
      {-2147483648LL, "-2,147,483,648"},
      {std::numeric_limits<std::int64_t>::min(), "-9,223,372,036,854,775,808"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.text, GroupThousands(c.value)) << c.value;
}

}  // namespace
}  // namespace common
