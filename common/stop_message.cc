/*
 * Builds the short and the full form of a message, the short one by cutting the joined text, so a
 * long path can push out what follows it.
 */
#include "common/stop_message.h"

#include "platform/dos_path.h"

namespace common {

// The screen row and the error file's line hold 79 characters.
constexpr std::size_t kShownWidth = 79;

StopMessage MakeStopMessage(std::string_view message) {
  return {std::string(message.substr(0, kShownWidth)), std::string(message)};
}

StopMessage MakeStopMessage(platform::FileSystem& files, std::string_view before,
                            std::string_view path, std::string_view after) {
  StopMessage message =
      MakeStopMessage(std::string(before).append(platform::UpperCase(path)).append(after));
  // Replaces the diagnostic made above, which holds the upper-cased path.
  message.diagnostic = std::string(before).append(files.ShownPath(path)).append(after);
  return message;
}

}  // namespace common
