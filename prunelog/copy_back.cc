#include "prunelog/copy_back.h"

#include <string>
#include <string_view>

#include "common/run_end.h"
#include "platform/error_code.h"
#include "prunelog/log_files.h"
#include "prunelog/progress.h"

namespace prunelog {

void CopyBack(PrunelogRun& run) {
  common::Screen& screen = run.screen;
  run.EndLineCount = 0;
  screen.SetColor(11);
  screen.GoTo(33, run.StatusRow);
  screen.Write("       Rewriting Current Log");
  screen.ClearToEndOfRow();

  CloseLogQuietly(run);
  run.TempLogFile->Sync();
  run.TempLogFile->Close();
  run.TempLogFile.reset();
  auto temp =
      common::OpenTextOrThrow(run.platform.files, run.TempLogPath, &run.platform.user_break);
  screen.SetColor(14);
  run.LineCount = 0;

  LineCounter progress(run);
  std::string_view line;
  while (!temp->AtEnd()) {
    progress.Advance();
    run.EndLineCount = common::AddChecked(run.EndLineCount, 1);
    temp->ReadLine(line);
  }
  progress.Show();
  platform::ThrowIfFailed(temp->Close());

  platform::ThrowIfFailed(run.platform.files.Replace(run.TempLogPath, run.TrimLogPath));
  run.TempLogCreated = false;

  screen.GoTo(33, run.StatusRow);
  screen.Write("Whew! ");
  screen.ClearToEndOfRow();
  screen.Flush();
  run.platform.environment.Pause(500);
}

}  // namespace prunelog
