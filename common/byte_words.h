// Short runs of bytes read as 64-bit words, so that a log field of up to
// 16 bytes is compared, trimmed or parsed with a few word operations
// instead of a loop over its bytes. A word holds its bytes in memory order
// from the lowest byte up (little-endian order on every host), and no
// function reads a byte outside the range it is given.
#ifndef COMMON_BYTE_WORDS_H_
#define COMMON_BYTE_WORDS_H_

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace common {

// Eight bytes from `bytes`, bytes[0] in the lowest byte.
inline std::uint64_t LoadWord(const char* bytes) {
  std::uint64_t word;
  std::memcpy(&word, bytes, sizeof word);
  if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
  return word;
}

// Four bytes from `bytes`, bytes[0] in the lowest byte.
inline std::uint32_t LoadHalfWord(const char* bytes) {
  std::uint32_t word;
  std::memcpy(&word, bytes, sizeof word);
  if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap32(word);
  return word;
}

// `byte` in every byte of a word.
constexpr std::uint64_t EveryByte(std::uint8_t byte) { return 0x0101010101010101u * byte; }

// The lowest `count` bytes (0..8) of a word set, the others clear. No
// branch: a row's name has a length of its own on every line.
constexpr std::uint64_t LowBytes(std::size_t count) {
  return ~(~std::uint64_t{0} << (4 * count) << (4 * count));
}

// The `size` bytes at `bytes` (0..8 of them) in the low bytes of a word,
// the bytes above them 0. Reads no byte beyond the `size`.
inline std::uint64_t LoadShortWord(const char* bytes, std::size_t size) {
  if (size >= 8) return LoadWord(bytes);
  if (size >= 4) {
    // Two four-byte reads that overlap when there are fewer than eight.
    return LoadHalfWord(bytes) | std::uint64_t{LoadHalfWord(bytes + size - 4)} << (8 * (size - 4));
  }
  if (size == 0) return 0;
  // One, two or three bytes: the first, the middle and the last.
  const auto byte = [bytes](std::size_t at) {
    return std::uint64_t{static_cast<unsigned char>(bytes[at])} << (8 * at);
  };
  return byte(0) | byte(size / 2) | byte(size - 1);
}

// The position (0..7) of the lowest and of the highest byte of `word` that
// is not 0; `word` must not be 0.
inline int LowestSetByte(std::uint64_t word) { return std::countr_zero(word) / 8; }
inline int HighestSetByte(std::uint64_t word) { return (63 - std::countl_zero(word)) / 8; }

}  // namespace common

#endif  // COMMON_BYTE_WORDS_H_
