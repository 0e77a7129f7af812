// The running line count of a pass on the progress row. The count grows by
// one per line; its decimal digits are brought up to date only when they
// are to be shown, and the screen gets the digits that changed every
// `show_every` lines and whenever Show is called, so a scan never waits
// for the screen, nor for the digits. A pass's reading holds a
// LineCountShownAtEnd, which calls Show however the reading ends (normally,
// by a failure, a break or a stop): what is on the screen is then what
// drawing every line would have left there.
#ifndef COMMON_LINE_COUNTER_H_
#define COMMON_LINE_COUNTER_H_

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <exception>

#include "common/run_end.h"
#include "common/screen.h"

namespace common {

class LineCounter {
 public:
  // Draws at `column` of the row given to Restart, in the current colour,
  // straight to the console: it is also drawn while a break ends a pass.
  LineCounter(Screen& screen, int column, int show_every)
      : screen_(screen), column_(column), show_every_(show_every), until_show_(show_every) {}

  // Counts on from `count` (>= 0) on `row`; the next line counted draws
  // the count whole.
  void Restart(int row, std::int32_t count = 0);
  // Count() + 1; an overflow throws RunTimeError (215) and leaves the count.
  void Advance() {
    count_ = AddChecked(count_, 1);
    if (--until_show_ == 0) Show();
  }
  // Advance() `lines` times over (lines >= 0), for lines counted
  // elsewhere: the count and the screen end as those calls would leave
  // them, also when the sum leaves the range (the count then stops at the
  // largest it can hold and RunTimeError (215) is thrown).
  void AdvanceBy(std::int64_t lines);
  // Draws the digits not yet on the screen.
  void Show();
  // Something else drew over the count: the next line counted draws it
  // whole.
  void Redraw() {
    CatchUpDigits();
    redraw_ = true;
  }
  // Something else took the count's place for good (a pass that gives up
  // writes its last word there): the digits not yet shown never will be,
  // and the next line counted draws the count whole.
  void CoveredOver() {
    Redraw();
    first_unshown_ = kAllShown;
  }
  std::int32_t Count() const { return count_; }

 private:
  static constexpr std::size_t kDigits = 16;
  static constexpr std::size_t kAllShown = kDigits;

  // Brings the digits up to the count, marking as unshown what the lines
  // counted since changed: the digits from the first that differs on, or
  // all of them after a redraw or when the count grew a digit. The count
  // only grows, so the first digit that differs is the first that changed
  // on the way.
  void CatchUpDigits();

  Screen& screen_;
  const int column_;
  const int show_every_;
  int row_ = 1;
  std::int32_t count_ = 0;
  std::int32_t digits_count_ = 0;  // the count the digits stand for
  char digits_[kDigits] = {'0'};   // digits_count_ in decimal, length_ digits
  std::size_t length_ = 1;
  bool redraw_ = true;
  std::size_t first_unshown_ = kAllShown;  // digits from here on are not on the screen yet
  int until_show_;
};

// Shows `counter`'s count when it goes out of scope, however the scope is
// left, so that no end of a reading leaves digits unshown. A stop that
// draws its message over the row comes after the count is shown: Show
// then draws nothing. Show only moves the cursor and writes to the console
// (neither checks the break), and whatever goes wrong there stays in the
// destructor, which never throws: a failure being unwound stays the one
// that ends the run.
class LineCountShownAtEnd {
 public:
  explicit LineCountShownAtEnd(LineCounter& counter) : counter_(counter) {}
  ~LineCountShownAtEnd() {
    try {
      counter_.Show();
    } catch (...) {  // NOLINT(bugprone-empty-catch): see above
    }
  }
  LineCountShownAtEnd(const LineCountShownAtEnd&) = delete;
  LineCountShownAtEnd& operator=(const LineCountShownAtEnd&) = delete;

 private:
  LineCounter& counter_;
};

}  // namespace common

#endif  // COMMON_LINE_COUNTER_H_
