// The local date and time, read once per run.
#ifndef PLATFORM_CLOCK_H_
#define PLATFORM_CLOCK_H_

namespace platform {

struct LocalTime {
  int year = 1995;      // four digits
  int month = 1;        // 1-12
  int day = 1;          // 1-31
  int day_of_week = 0;  // 0 = Sunday
  int hour = 0;         // 0-23
  int minute = 0;
  int second = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual LocalTime Now() = 0;
};

}  // namespace platform

#endif  // PLATFORM_CLOCK_H_
