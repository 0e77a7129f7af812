// The load-error screen: shown instead of a run when the command line
// names no log or a log that does not open.
#ifndef PRUNELOG_LOAD_ERROR_H_
#define PRUNELOG_LOAD_ERROR_H_

#include <string_view>

#include "common/screen.h"
#include "platform/file_status.h"
#include "prunelog/prunelog_run.h"

namespace prunelog {

// Clears `row`, writes `text` in the current colour from column
// 40 - length / 2 and ends the line.
void WriteCentered(common::Screen& screen, int row, std::string_view text);
// Clears the screen, shows the syntax (and the path that did not open when
// TrimLogPath is set), draws the banner centred, writes the error-file
// entry "Command line error" and throws common::OrderlyStop. Standard
// error names `open`'s failure: why TrimLogPath did not open.
[[noreturn]] void ShowLoadError(PrunelogRun& run, const platform::FileStatus& open);

}  // namespace prunelog

#endif  // PRUNELOG_LOAD_ERROR_H_
