#include "common/abnormal_end.h"

#include <cstddef>
#include <string>
#include <vector>

#include "common/run_end.h"

namespace common {

namespace {

struct ReportRow {
  int color;
  std::string text;
};

}  // namespace

void ReportAbnormalEnd(platform::Platform& platform, Screen& screen, const Stamp& stamp,
                       int status_row, const AbnormalEndLook& look, int exit_code,
                       const std::string& problem) {
  std::vector<ReportRow> rows = {{14, "Abnormal Exit"}};
  if (exit_code == kExitUserBreak) {
    rows.push_back({12, "User Termination"});
  } else {
    rows.push_back({12, "Error: " + std::to_string(exit_code)});
    rows.push_back({14, "Please make note of this error and report it!"});
  }

  screen.GoTo(1, status_row);
  const bool first_colored_first =
      look.clearing == AbnormalEndClearing::kFirstInOwnColourThenColourAbove;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // The clear takes the colour set at that moment: before the row's own
    // colour is set, it is the one above (or the screen's).
    const bool colored_first = (i == 0) == first_colored_first;
    if (colored_first) screen.SetColor(rows[i].color);
    screen.ClearToEndOfRow();
    if (!colored_first) screen.SetColor(rows[i].color);
    screen.Write(rows[i].text);
    screen.EndLine();
  }
  screen.ClearToEndOfRow();
  look.draw_banner(screen);
  screen.Flush();
  RecordAbnormalEnd(platform, look.program, look.error_file, stamp, exit_code, problem);
}

}  // namespace common
