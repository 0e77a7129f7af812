/*
 * Keeps a line count and sends the console only the digits that changed. AdvanceBy moves the
 * number, CatchUpDigits renders it and lowers `first_unshown_`, and Show draws from there and
 * resets the mark.
 */
#include "common/line_counter.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string_view>

namespace common {

void LineCounter::Restart(int row, std::int32_t count) {
  row_ = row;
  count_ = digits_count_ = count;
  length_ =
      static_cast<std::size_t>(std::to_chars(digits_, digits_ + kDigits, count).ptr - digits_);
  redraw_ = true;
}

void LineCounter::CatchUpDigits() {
  if (digits_count_ == count_) return;
  char digits[kDigits] = {};
  const std::size_t length =
      static_cast<std::size_t>(std::to_chars(digits, digits + kDigits, count_).ptr - digits);
  std::size_t changed = 0;
  // From 1299 to 1301 the first difference is at index 1, so "301" is drawn; from 99 to 100 the
  // length differs and everything is.
  if (!redraw_ && length == length_) {
    changed =
        static_cast<std::size_t>(std::mismatch(digits, digits + length, digits_).first - digits);
  }
  std::copy_n(digits, length, digits_);
  length_ = length;
  digits_count_ = count_;
  redraw_ = false;
  // The minimum keeps digits marked by an earlier catch-up that were not drawn yet.
  first_unshown_ = std::min(first_unshown_, changed);
}

void LineCounter::AdvanceBy(std::int64_t lines) {
  if (lines <= 0) return;
  constexpr std::int64_t kLargest = std::numeric_limits<std::int32_t>::max();
  const std::int64_t sum = count_ + lines;
  const auto reached = static_cast<std::int32_t>(std::min(sum, kLargest));
  if (reached != count_) {
    count_ = reached;
    if (lines >= until_show_) {
      Show();
    } else {
      until_show_ -= static_cast<int>(lines);
    }
  }
  // Thrown last, when the capped count is already stored.
  if (sum > kLargest) ThrowArithmeticOverflow();
}

void LineCounter::Show() {
  until_show_ = show_every_;
  CatchUpDigits();
  if (first_unshown_ >= length_) return;
  screen_.GoTo(column_ + static_cast<int>(first_unshown_), row_);
  screen_.console().Write(std::string_view(digits_ + first_unshown_, length_ - first_unshown_));
  first_unshown_ = kAllShown;
}

}  // namespace common
