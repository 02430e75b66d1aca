#include <array>
#include <bit>
#include <cstring>

#include "from_timecode/readers.h"
#include "types/sum_rows.h"
#include "types/type_word.h"

namespace tcconv {
namespace {

// The four bytes with byte 0 in the top byte, as digit pairs 1 to 4.
uint32_t LoadPairs(const char* bytes) {
  uint32_t word;
  std::memcpy(&word, bytes, sizeof word);
  if constexpr (std::endian::native == std::endian::little)
    word = __builtin_bswap32(word);
  return word;
}

void StorePairs(uint32_t pairs, char* bytes) {
  if constexpr (std::endian::native == std::endian::little)
    pairs = __builtin_bswap32(pairs);
  std::memcpy(bytes, &pairs, sizeof pairs);
}

// The types of 50 labels a second or more keep bit 6 of their hours byte
// as a digit bit in the BCD form: no drop-frame flag is expected there.
constexpr bool KeepsBit6OfByte0(uint32_t code) {
  const SumRow* row = FindSumRow(code);
  return row != nullptr && row->weights.per_second >= 50;
}
static_assert(KeepsBit6OfByte0(TC_TYPE_PAL_720P) &&
              KeepsBit6OfByte0(TC_TYPE_DF_720P_B) &&
              KeepsBit6OfByte0(TC_TYPE_HUNDREDTHS) &&
              !KeepsBit6OfByte0(TC_TYPE_DF) && !KeepsBit6OfByte0(0) &&
              !KeepsBit6OfByte0(TC_TYPE_IRIG));

// The flag bits 6 and 7 of byte 0 (pair 1) and of byte 3 (pair 4).
inline constexpr uint32_t kByte0Flags = 0xC0000000u;
inline constexpr uint32_t kByte0Color = 0x80000000u;
inline constexpr uint32_t kByte3Flags = 0x000000C0u;
// Bit 7 of every byte never counts as a digit bit.
inline constexpr uint32_t kDigitBits = 0x7F7F7F7Fu;

inline constexpr int8_t kLargestByteField = 60;

// What a byte read as the signed value v adds to the accumulator:
// 16 x q + r with q = v / 10 truncated toward zero and r = v - 10 x q,
// modulo 2^32. For 0-60 that is the BCD byte of v; a negative v subtracts,
// and the borrow reaches the pairs above it.
constexpr std::array<uint32_t, 256> BuildByteAmounts() {
  std::array<uint32_t, 256> amounts{};
  for (uint32_t b = 0; b < 256; ++b) {
    // The byte as a two's-complement 8-bit value.
    const int32_t v =
        b < 128 ? static_cast<int32_t>(b) : static_cast<int32_t>(b) - 256;
    const int32_t tens = v / 10;
    amounts[b] = static_cast<uint32_t>(16 * tens + (v - 10 * tens));
  }
  return amounts;
}
inline constexpr std::array<uint32_t, 256> kByteAmounts = BuildByteAmounts();
static_assert(kByteAmounts[60] == 0x60 && kByteAmounts[0xFF] == 0xFFFFFFFFu &&
              kByteAmounts[0x80] == static_cast<uint32_t>(-200));

}  // namespace

uint32_t ReadBcd(char* bytes, uint32_t tctype) {
  uint32_t pairs = LoadPairs(bytes);
  // One byte loses its flag bits; with frame pairs it is the frames byte.
  if (HasFlag(tctype, TC_FRAME_PAIRS)) {
    pairs &= ~(HasFlag(tctype, TC_REVERSE) ? kByte0Flags : kByte3Flags);
  } else {
    pairs &= ~(KeepsBit6OfByte0(TypeCode(tctype)) ? kByte0Color : kByte0Flags);
  }
  // Callers rely on this write-back to clear the flag bits of their copy.
  StorePairs(pairs, bytes);
  return PairValues(pairs & kDigitBits);
}

uint32_t ReadBytes(const char* bytes) {
  uint32_t pairs = 0;
  for (uint32_t k = 0; k < 4; ++k) {
    // Compared signed: 0x80-0xFF are negative and do not stop the reading.
    const auto v = static_cast<int8_t>(bytes[k]);
    if (v > kLargestByteField) break;
    pairs = pairs * 256 + kByteAmounts[static_cast<uint8_t>(v)];
  }
  return PairValues(pairs);
}

NamedFields ReadPacked(const char* word, uint32_t tctype) {
  uint32_t w;
  std::memcpy(&w, word, sizeof w);
  if (HasFlag(tctype, TC_PACKED_SHIFTED)) w >>= 7;
  // Frames in bits 0-5, seconds 6-11, minutes 13-18, hours 19-23; the
  // marker bit 12 and bits 24-31 are ignored.
  return {(w >> 19) & 0x1Fu, (w >> 13) & 0x3Fu, (w >> 6) & 0x3Fu, w & 0x3Fu};
}

}  // namespace tcconv
