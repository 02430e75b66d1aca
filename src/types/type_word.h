// Decoding of the tctype word: type code, encoding selector, flags and
// IRIG subtype. Every operation decodes the word through these helpers.
#ifndef TCCONV_SRC_TYPES_TYPE_WORD_H
#define TCCONV_SRC_TYPES_TYPE_WORD_H

#include <array>
#include <cstddef>
#include <cstdint>

#include "tcconv.h"

namespace tcconv {

inline constexpr uint32_t kTypeCodeMask = TC_TYPE_MASK;
inline constexpr uint32_t kSelectorMask = TC_FMT_MASK;

// The type code, bits 0-7, compared as a whole 8-bit value.
constexpr uint32_t TypeCode(uint32_t tctype) { return tctype & kTypeCodeMask; }

// The encodings that both converters choose between. The selector is one
// 4-bit value: only the three exact values name a binary form, so 0x300,
// 0x600 and a word without selector bits all mean text.
enum class Encoding : uint8_t { kText, kBcd, kBytes, kPacked };

// The encoding of each 4-bit selector value.
inline constexpr Encoding kEncodingOfSelector[16] = {
    Encoding::kText,   Encoding::kText, Encoding::kBcd,  Encoding::kText,
    Encoding::kBytes,  Encoding::kText, Encoding::kText, Encoding::kText,
    Encoding::kPacked, Encoding::kText, Encoding::kText, Encoding::kText,
    Encoding::kText,   Encoding::kText, Encoding::kText, Encoding::kText};

constexpr Encoding EncodingOf(uint32_t tctype) {
  return kEncodingOfSelector[(tctype & kSelectorMask) >> 8];
}
static_assert(EncodingOf(TC_FMT_BCD) == Encoding::kBcd &&
              EncodingOf(TC_FMT_BYTES) == Encoding::kBytes &&
              EncodingOf(TC_FMT_PACKED) == Encoding::kPacked &&
              EncodingOf(TC_FMT_BCD | TC_FMT_TEXT) == Encoding::kText &&
              EncodingOf(TC_FMT_BCD | TC_FMT_BYTES) == Encoding::kText &&
              EncodingOf(0) == Encoding::kText);

// The words without flags, up to the packed form of code 255: each is its
// own index into the fast-path tables of both converters.
inline constexpr uint32_t kPlainWords = (TC_FMT_PACKED | kTypeCodeMask) + 1;
static_assert(((kPlainWords - 1) & ~(kSelectorMask | kTypeCodeMask)) == 0,
              "a word below kPlainWords sets no flag");

constexpr bool HasFlag(uint32_t tctype, uint32_t flag) {
  return (tctype & flag) != 0;
}

// 1 when the word counts video fields, else 0: the shift between a field
// count and a frame count.
constexpr uint32_t FieldShift(uint32_t tctype) {
  return HasFlag(tctype, TC_FIELDS) ? 1u : 0u;
}

// The IRIG subtype, 0-15, bits 24-27.
constexpr uint32_t IrigSubtype(uint32_t tctype) {
  return (tctype >> 24) & 0xFu;
}

// The row number of every type code in a table of rows, each with a
// `code` member; a code without a row gets the number of rows, which
// stands for the table's default.
template <typename Row, std::size_t kRows>
constexpr std::array<uint8_t, 256> BuildCodeIndex(
    const std::array<Row, kRows>& rows) {
  static_assert(kRows < 256, "row numbers are 8 bits");
  std::array<uint8_t, 256> index{};
  for (uint8_t& entry : index) entry = static_cast<uint8_t>(kRows);
  for (std::size_t i = 0; i < kRows; ++i)
    index[rows[i].code & kTypeCodeMask] = static_cast<uint8_t>(i);
  return index;
}

}  // namespace tcconv

#endif  // TCCONV_SRC_TYPES_TYPE_WORD_H
