#include "common/line_counter.h"

#include <charconv>
#include <string_view>

namespace common {

void LineCounter::Restart(int row, std::int32_t count) {
  row_ = row;
  count_ = count;
  length_ =
      static_cast<std::size_t>(std::to_chars(digits_, digits_ + kDigits, count).ptr - digits_);
  redraw_ = true;
}

void LineCounter::Show() {
  until_show_ = show_every_;
  if (first_unshown_ >= length_) return;
  screen_.GoTo(column_ + static_cast<int>(first_unshown_), row_);
  screen_.console().Write(std::string_view(digits_ + first_unshown_, length_ - first_unshown_));
  first_unshown_ = kAllShown;
}

}  // namespace common
