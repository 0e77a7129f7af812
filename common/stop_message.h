// The message of a stop or of an error-file entry, as a value the stop
// takes, in the two forms it is shown in: `text`, cut to its 79 characters
// and naming a file by its DOS text in upper case, for the screen and the
// error file; `diagnostic`, whole and naming a file by the host path it
// resolves to, in the case written, for standard error.
#ifndef COMMON_STOP_MESSAGE_H_
#define COMMON_STOP_MESSAGE_H_

#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace common {

struct StopMessage {
  std::string text;
  std::string diagnostic;  // the line standard error shows for it
};

// `message` in both forms.
StopMessage MakeStopMessage(std::string_view message);
// A message that names the file `path` between `before` and `after`: the
// text shows it upper-cased, the diagnostic the host path it resolves to
// (FileSystem::ShownPath).
StopMessage MakeStopMessage(platform::FileSystem& files, std::string_view before,
                            std::string_view path, std::string_view after = {});

}  // namespace common

#endif  // COMMON_STOP_MESSAGE_H_
