#include "common/conference_table.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "common/byte_words.h"

namespace common {
namespace {

// Keys are held in a text of 80 characters: bytes beyond it never count.
constexpr std::size_t kKeyWidth = 80;

char KeyByte(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string KeyOf(std::string_view name) {
  std::string key(name.substr(0, kKeyWidth));
  for (char& c : key) c = KeyByte(c);
  return key;
}

// <0, 0 or >0 as the key of `name` sorts before, with or after `key` (an
// upper-cased key): bytes compare as unsigned values, a prefix first.
int CompareKey(std::string_view name, std::string_view key) {
  name = name.substr(0, kKeyWidth);
  const std::size_t common_length = std::min(name.size(), key.size());
  for (std::size_t k = 0; k < common_length; ++k) {
    const auto a = static_cast<unsigned char>(KeyByte(name[k]));
    const auto b = static_cast<unsigned char>(key[k]);
    if (a != b) return a < b ? -1 : 1;
  }
  if (name.size() == key.size()) return 0;
  return name.size() < key.size() ? -1 : 1;
}

}  // namespace

std::size_t ConferenceTable::SlotOf(const NameKey& key, std::string_view name) const {
  constexpr std::size_t kMask = kIndexSlots - 1;
  // Fewer than half the slots are ever in use, so an empty one is found.
  for (std::size_t slot = FirstSlot(key);; slot = (slot + 1) & kMask) {
    const int number = index_[slot];
    if (number == 0) return slot;
    const auto at = static_cast<std::size_t>(number) - 1;
    if (keys_[at] == key && (!key.IsLong() || entries_[at].ConfName == name)) return slot;
  }
}

int ConferenceTable::Find(std::string_view name) const {
  return index_[SlotOf(NameKey::Of(name), name)];
}

int ConferenceTable::FindOrAddFurther(const NameKey& key, std::string_view name, bool& added) {
  const std::size_t slot = SlotOf(key, name);
  if (index_[slot] != 0) return index_[slot];
  if (ConfCount() >= kTableEntries) return 0;
  entries_.push_back(ConferenceEntry{std::string(name), 0, 0});
  keys_.push_back(key);
  index_[slot] = static_cast<std::int16_t>(ConfCount());
  added = true;
  return ConfCount();
}

void ConferenceTable::Clear() {
  entries_.clear();
  keys_.clear();
  std::fill(index_.begin(), index_.end(), 0);
}

void ConferenceTable::ZeroCounts() {
  for (ConferenceEntry& entry : entries_) entry.TotalCount = entry.TodayCount = 0;
}

void ConferenceTable::Sort() {
  SortConferences(entries_);
  RebuildIndex();
}

void ConferenceTable::RebuildIndex() {
  std::fill(index_.begin(), index_.end(), 0);
  keys_.clear();
  for (const ConferenceEntry& entry : entries_) keys_.push_back(NameKey::Of(entry.ConfName));
  // A name already in the index keeps its first entry, as a first-match
  // search would.
  for (int number = 1; number <= ConfCount(); ++number) {
    const std::string_view name = Entry(number).ConfName;
    const std::size_t slot = SlotOf(keys_[static_cast<std::size_t>(number) - 1], name);
    if (index_[slot] == 0) index_[slot] = static_cast<std::int16_t>(number);
  }
}

void SortConferences(std::vector<ConferenceEntry>& entries) {
  const int count = static_cast<int>(entries.size());
  if (count < 2) return;
  // Entries numbered from 1, as in the table: the middle entry of a range
  // is the pivot, and with it the order of names that sort alike depends
  // on that numbering.
  auto name = [&entries](int number) -> std::string_view { return entries[number - 1].ConfName; };
  std::vector<std::pair<int, int>> stack;
  stack.reserve(static_cast<std::size_t>(count));
  stack.emplace_back(1, count);
  while (!stack.empty()) {
    auto [low, high] = stack.back();
    stack.pop_back();
    do {
      int i = low;
      int j = high;
      const std::string pivot = KeyOf(name((low + high) / 2));
      do {
        while (CompareKey(name(i), pivot) < 0) ++i;
        while (CompareKey(name(j), pivot) > 0) --j;
        if (i <= j) {
          std::swap(entries[i - 1], entries[j - 1]);
          ++i;
          --j;
        }
      } while (i <= j);
      if (i < high) stack.emplace_back(i, high);
      high = j;
    } while (low < high);
  }
}

}  // namespace common
