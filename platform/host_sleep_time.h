// A wait in milliseconds as the timespec that nanosleep takes, for the
// host's pauses, sleeps and lock retries.
#ifndef PLATFORM_HOST_SLEEP_TIME_H_
#define PLATFORM_HOST_SLEEP_TIME_H_

#include <ctime>

namespace platform {

// `milliseconds` >= 0.
inline timespec SleepTime(int milliseconds) {
  return {milliseconds / 1000, static_cast<long>(milliseconds % 1000) * 1'000'000L};
}

}  // namespace platform

#endif  // PLATFORM_HOST_SLEEP_TIME_H_
