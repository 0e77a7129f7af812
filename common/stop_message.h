// The message of a run's next stop or error-file entry, in the two forms
// it is shown in: StopMessage, cut to its 79 characters and naming a file
// by its DOS text in upper case, for the screen and the error file;
// StopDiagnostic, whole and naming a file by the host path it resolves to,
// in the case written, for standard error. Both run objects hold it.
#ifndef COMMON_STOP_MESSAGE_H_
#define COMMON_STOP_MESSAGE_H_

#include <string>
#include <string_view>

#include "platform/dos_path.h"
#include "platform/file_system.h"

namespace common {

class StopMessageTexts {
 public:
  explicit StopMessageTexts(platform::FileSystem& files) : files_(files) {}

  // Sets both texts from `message`.
  void SetStopMessage(std::string_view message) {
    StopMessage = message.substr(0, 79);
    StopDiagnostic = message;
  }
  // The same for a message that names the file `path` between `before`
  // and `after`: StopMessage shows it upper-cased, StopDiagnostic the host
  // path it resolves to.
  void SetStopMessage(std::string_view before, std::string_view path, std::string_view after = {}) {
    SetStopMessage(std::string(before).append(platform::UpperCase(path)).append(after));
    StopDiagnostic = std::string(before).append(files_.ShownPath(path)).append(after);
  }

  std::string StopMessage;
  std::string StopDiagnostic;  // the line standard error shows for it

 private:
  platform::FileSystem& files_;
};

}  // namespace common

#endif  // COMMON_STOP_MESSAGE_H_
