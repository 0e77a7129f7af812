// A conference name as a fixed-width key of two words, so that a lookup
// compares names without a call to memcmp. A name of up to 15 bytes is
// held whole, its length in the top byte: two such names are equal exactly
// when their keys are. A longer name keeps its first 15 bytes and a mark in
// the top byte; equal keys then still need the names compared (the slower
// path).
#ifndef COMMON_NAME_KEY_H_
#define COMMON_NAME_KEY_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "common/byte_words.h"

namespace common {

struct NameKey {
  std::uint64_t head = 0;  // bytes 0-7, 0 beyond the name
  std::uint64_t tail = 0;  // bytes 8-14, 0 beyond the name; the length or kLongName in byte 7

  static constexpr std::size_t kWholeBytes = 15;
  static constexpr std::uint64_t kLongName = 0xFF;

  static NameKey Of(std::string_view name) {
    const char* const data = name.data();
    const std::size_t size = name.size();
    NameKey key;
    if (size <= 8) {
      key.head = LoadShortWord(data, size);
      key.tail = std::uint64_t{size} << 56;
    } else if (size <= kWholeBytes) {
      key.head = LoadWord(data);
      // The last eight bytes, moved down so that only those beyond the
      // first eight remain.
      key.tail = LoadWord(data + size - 8) >> (8 * (16 - size)) | std::uint64_t{size} << 56;
    } else {
      key.head = LoadWord(data);
      key.tail = (LoadWord(data + 8) & LowBytes(7)) | kLongName << 56;
    }
    return key;
  }
  bool IsLong() const { return tail >> 56 == kLongName; }
  friend bool operator==(const NameKey& a, const NameKey& b) {
    return ((a.head ^ b.head) | (a.tail ^ b.tail)) == 0;
  }
};

}  // namespace common

#endif  // COMMON_NAME_KEY_H_
