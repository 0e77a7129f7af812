// The host's local time (time and localtime_r, so the TZ variable and
// faketime apply).
#ifndef PLATFORM_HOST_CLOCK_H_
#define PLATFORM_HOST_CLOCK_H_

#include "platform/clock.h"

namespace platform {

class HostClock : public Clock {
 public:
  LocalTime Now() override;
};

}  // namespace platform

#endif  // PLATFORM_HOST_CLOCK_H_
