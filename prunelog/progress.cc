/*
 * Counts with an overflow check and redraws whenever a countdown runs out.
 */
#include "prunelog/progress.h"

#include <string>

#include "common/run_end.h"

namespace prunelog {

void LineCounter::Advance() {
  run_.LineCount = common::AddChecked(run_.LineCount, 1);
  if (--until_show_ == 0) Show();
}

void LineCounter::Show() {
  // Any call restarts the countdown, not just Advance's.
  until_show_ = kShowEvery;
  run_.screen.GoTo(33, run_.StatusRow);
  run_.screen.Write(std::to_string(run_.LineCount));
}

}  // namespace prunelog
