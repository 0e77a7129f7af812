// The abnormal-end report both programs give, with what differs between
// them as its arguments: a few rows from the status row ("Abnormal Exit",
// then "User Termination" for a user break, or the error code and a plea
// to report it), the program's banner below them, then the entry in the
// error file and the line on standard error (RecordAbnormalEnd).
#ifndef COMMON_ABNORMAL_END_H_
#define COMMON_ABNORMAL_END_H_

#include <functional>
#include <string>
#include <string_view>

#include "common/screen.h"
#include "common/stamp.h"
#include "platform/platform.h"

namespace common {

// The colour in which each of the report's rows is cleared before its text
// is written, and so the colour of its blanks.
enum class AbnormalEndClearing {
  // The first row in its own colour, every later row in the colour of the
  // row above it (talmark).
  kFirstInOwnColourThenColourAbove,
  // The first row in the colour the screen had, every later row in its own
  // colour (prunelog).
  kFirstInScreenColourThenOwn,
};

// What differs between the programs' reports.
struct AbnormalEndLook {
  std::string_view program;  // the name that begins the line on standard error
  std::string error_file;    // "" for none
  AbnormalEndClearing clearing;
  // Draws the program's banner from the cursor, on the row below the
  // report's last row, which is cleared first.
  std::function<void(Screen&)> draw_banner;
};

// Draws the report of an end with `exit_code` (above 1) from column 1 of
// `status_row`, flushes the screen and records `problem` and the entry
// (RecordAbnormalEnd). The cursor stays where the banner left it.
void ReportAbnormalEnd(platform::Platform& platform, Screen& screen, const Stamp& stamp,
                       int status_row, const AbnormalEndLook& look, int exit_code,
                       const std::string& problem);

}  // namespace common

#endif  // COMMON_ABNORMAL_END_H_
