#include "common/conference_table.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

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

// Names are short (a table row's has at most 15 bytes), so they are mixed
// eight bytes at a time, the last eight (or four, or three single bytes)
// read as a whole even where they overlap bytes already mixed; the top
// bits of the last product pick the slot.
std::uint64_t NameHash(std::string_view name) {
  constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15;
  const char* const data = name.data();
  const std::size_t size = name.size();
  std::uint64_t hash = size * kMultiplier;
  std::uint64_t tail = 0;
  if (size >= 8) {
    for (std::size_t at = 0; at + 8 < size; at += 8) {
      std::uint64_t word;
      std::memcpy(&word, data + at, sizeof word);
      hash = (hash ^ word) * kMultiplier;
    }
    std::memcpy(&tail, data + size - 8, sizeof tail);
  } else if (size >= 4) {
    std::uint32_t first, last;
    std::memcpy(&first, data, sizeof first);
    std::memcpy(&last, data + size - 4, sizeof last);
    tail = std::uint64_t{first} << 32 | last;
  } else if (size > 0) {
    tail = std::uint64_t{static_cast<unsigned char>(data[0])} << 16 |
           std::uint64_t{static_cast<unsigned char>(data[size / 2])} << 8 |
           static_cast<unsigned char>(data[size - 1]);
  }
  return (hash ^ tail) * kMultiplier;
}

}  // namespace

std::size_t ConferenceTable::SlotOf(std::string_view name) const {
  constexpr std::size_t kMask = kIndexSlots - 1;
  // Fewer than half the slots are ever in use, so an empty one is found.
  for (std::size_t slot = NameHash(name) >> (64 - kIndexBits);; slot = (slot + 1) & kMask) {
    const int number = index_[slot];
    if (number == 0 || entries_[static_cast<std::size_t>(number) - 1].ConfName == name) return slot;
  }
}

int ConferenceTable::Find(std::string_view name) const { return index_[SlotOf(name)]; }

int ConferenceTable::FindOrAdd(std::string_view name, bool& added) {
  added = false;
  const std::size_t slot = SlotOf(name);
  if (index_[slot] != 0) return index_[slot];
  if (ConfCount() >= kTableEntries) return 0;
  entries_.push_back(ConferenceEntry{std::string(name), 0, 0});
  index_[slot] = static_cast<std::int16_t>(ConfCount());
  added = true;
  return ConfCount();
}

void ConferenceTable::Clear() {
  entries_.clear();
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
  // A name already in the index keeps its first entry, as a first-match
  // search would.
  for (int number = 1; number <= ConfCount(); ++number) {
    const std::size_t slot = SlotOf(Entry(number).ConfName);
    if (index_[slot] == 0) index_[slot] = static_cast<std::int16_t>(number);
  }
}

void SortConferences(std::vector<ConferenceEntry>& entries) {
  const int count = static_cast<int>(entries.size());
  if (count < 2) return;
  // Entry numbers from 1, as the conference table numbers its entries.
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
