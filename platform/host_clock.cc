/*
 * Breaks the system time into local calendar fields, rebased on the way: tm_year 124 and tm_mon 0
 * become 2024 and 1.
 */
#include "platform/host_clock.h"

#include <ctime>

namespace platform {

LocalTime HostClock::Now() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (::localtime_r(&now, &local) == nullptr) return LocalTime{};
  return LocalTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_wday,
                   local.tm_hour,        local.tm_min,     local.tm_sec};
}

}  // namespace platform
