/*
 * Writes the direction and bulletin name over the cleared end of the status row.
 */
#include "talmark/pass_label.h"

#include <string>

namespace talmark {

void ShowPassLabel(TalmarkRun& run, const PassState& pass) {
  common::Screen& screen = run.screen;
  // Clearing starts at the progress column, so old progress text goes too.
  screen.GoTo(kProgressColumn, run.StatusRow);
  screen.ClearToEndOfRow();
  screen.GoTo(35, run.StatusRow);
  screen.WriteColored(15, std::string(common::DirectionName(pass.Direction)) + ": ");
  screen.SetColor(12);
  screen.Write(pass.IsExport() ? run.config.ExportBulletinName : run.config.ImportBulletinName);
  screen.SetColor(14);
}

}  // namespace talmark
