// The running line count of a pass at column 33 of StatusRow. The count in
// run.LineCount grows on every line; the screen gets it every few thousand
// lines and whenever Show is called, so the display costs the scan nothing
// while the count still keeps moving on a large log.
#ifndef PRUNELOG_PROGRESS_H_
#define PRUNELOG_PROGRESS_H_

#include <cstdint>

#include "prunelog/prunelog_run.h"

namespace prunelog {

class LineCounter {
 public:
  explicit LineCounter(PrunelogRun& run) : run_(run) {}

  // LineCount + 1; an overflow throws RunTimeError (215).
  void Advance();
  // Writes LineCount at column 33 of StatusRow in the current colour.
  void Show();

 private:
  static constexpr std::int32_t kShowEvery = 4096;

  PrunelogRun& run_;
  std::int32_t until_show_ = 1;  // the first line is shown at once
};

}  // namespace prunelog

#endif  // PRUNELOG_PROGRESS_H_
