/*
 * Builds temporary names that carry a process id and reads the id back. TemporaryOwner works from
 * the end of the name, so dots and dashes in the target itself do no harm.
 */
#include "platform/temporary_names.h"

#include <charconv>

namespace platform {
namespace {

constexpr std::string_view kSuffix = ".$$$";

bool AllDigits(std::string_view text) {
  // At most nine digits, 999999999, fit a 32-bit int, so the conversion of the id cannot overflow.
  if (text.empty() || text.size() > 9) return false;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

}  // namespace

std::string TemporaryName(std::string_view target, int process_id, unsigned count) {
  return std::string(target) + "." + std::to_string(process_id) + "-" + std::to_string(count) +
         std::string(kSuffix);
}

std::optional<int> TemporaryOwner(std::string_view name) {
  if (name.size() <= kSuffix.size() || !name.ends_with(kSuffix)) return std::nullopt;
  name.remove_suffix(kSuffix.size());
  const std::size_t dash = name.rfind('-');
  const std::size_t dot = name.rfind('.');
  // In "BLT1.TXT.4711-1" the last dot and the last dash enclose "4711". A dot at 0 would mean an
  // empty target.
  if (dash == std::string_view::npos || dot == std::string_view::npos || dot > dash || dot == 0) {
    return std::nullopt;
  }
  const std::string_view id = name.substr(dot + 1, dash - dot - 1);
  if (!AllDigits(id) || !AllDigits(name.substr(dash + 1))) return std::nullopt;
  int process_id = 0;
  std::from_chars(id.data(), id.data() + id.size(), process_id);
  if (process_id <= 0) return std::nullopt;
  return process_id;
}

}  // namespace platform
