// The per-conference table both programs count into: up to 1501 entries
// numbered from 1, in the order their names first appeared, each with its
// total and today count. Lookups go through an index beside the table; the
// result is always the entry a first-exact-match search would find.
// Names change only through FindOrAdd, Clear and Sort (which keep the index
// right); Entry gives write access for the counts.
#ifndef COMMON_CONFERENCE_TABLE_H_
#define COMMON_CONFERENCE_TABLE_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/name_key.h"
#include "common/run_end.h"

namespace common {

inline constexpr int kTableEntries = 1501;
// A scan stops reading once this many entries are in use.
inline constexpr int kScanLimit = 1500;

struct ConferenceEntry {
  std::string ConfName;
  std::int32_t TotalCount = 0;
  std::int32_t TodayCount = 0;

  // Adds `total` to TotalCount and `today` to TodayCount. An overflow
  // throws RunTimeError (215): TotalCount's is met first, and the count
  // that overflows keeps its value. Inline, as the scans add every table
  // row.
  void AddCounts(std::int32_t total, std::int32_t today) {
    TotalCount = AddChecked(TotalCount, total);
    TodayCount = AddChecked(TodayCount, today);
  }
  // Adds the counts of `counted`, an entry of a table counted apart.
  void AddCounts(const ConferenceEntry& counted) {
    AddCounts(counted.TotalCount, counted.TodayCount);
  }
};

class ConferenceTable {
 public:
  int ConfCount() const { return static_cast<int>(entries_.size()); }
  // Entries 1..ConfCount().
  ConferenceEntry& Entry(int number) { return entries_[number - 1]; }
  const ConferenceEntry& Entry(int number) const { return entries_[number - 1]; }

  // The entry number of `name`, 0 when it is not in use.
  int Find(std::string_view name) const;
  // The entry number of `name`, adding it after the last entry in use when
  // it is new (`added` tells). Returns 0, adding nothing, when the name is
  // new and all 1501 entries are in use.
  int FindOrAdd(std::string_view name, bool& added) {
    return FindOrAdd(NameKey::Of(name), name, added);
  }
  // The same for a name whose key is at hand (a table row's, ParseTableRow).
  // Inline: the scans look up every table row, and mostly find the name in
  // the first slot they look at.
  int FindOrAdd(const NameKey& key, std::string_view name, bool& added) {
    added = false;
    const int number = index_[FirstSlot(key)];
    if (number != 0 && keys_[static_cast<std::size_t>(number) - 1] == key && !key.IsLong()) {
      return number;
    }
    return FindOrAddFurther(key, name, added);
  }

  // Every entry out of use.
  void Clear();
  // Every count 0; names and ConfCount stay.
  void ZeroCounts();
  // Sorts the entries by name, case-insensitively (SortConferences).
  void Sort();

 private:
  // The index: open addressing with linear probing over 4096 slots, each
  // 0 (empty) or an entry number. With at most 1501 in use a lookup mostly
  // looks at one slot and compares one key.
  static constexpr int kIndexBits = 12;
  static constexpr std::size_t kIndexSlots = std::size_t{1} << kIndexBits;

  // Where the search for a key begins: its hash's top bits.
  static std::size_t FirstSlot(const NameKey& key) {
    constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15;
    return static_cast<std::size_t>(((key.head * kMultiplier) ^ key.tail) * kMultiplier >>
                                    (64 - kIndexBits));
  }
  // FindOrAdd beyond the first slot.
  int FindOrAddFurther(const NameKey& key, std::string_view name, bool& added);
  // The slot that holds `name` (whose key is `key`), or the empty slot
  // where it would go.
  std::size_t SlotOf(const NameKey& key, std::string_view name) const;
  void RebuildIndex();

  std::vector<ConferenceEntry> entries_;
  std::vector<NameKey> keys_;  // the key of each entry's name, entry k at k - 1
  std::vector<std::int16_t> index_ = std::vector<std::int16_t>(kIndexSlots, 0);
};

// Sorts `entries` by key (the name with a-z upper-cased), comparing bytes
// as unsigned values, a prefix first. A non-recursive quicksort with an
// explicit stack of (low, high) pairs that always goes on with the left
// part; not stable: equal keys end in the order these steps give.
void SortConferences(std::vector<ConferenceEntry>& entries);

}  // namespace common

#endif  // COMMON_CONFERENCE_TABLE_H_
