// tc2Frame over every encoding: the input is a type word, a word of bits
// to flip among those tc2Frame ignores, then the timecode. Text is handed
// over in a block of at most 15 characters (without a NUL when it fills
// them), the binary forms in a block of exactly 4 bytes.
#include <cstdint>
#include <cstring>

#include "fuzz_support.h"
#include "tcconv.h"

namespace {

using tcconv_fuzz::Block;
using tcconv_fuzz::Input;

constexpr uint32_t kSelector = TC_FMT_MASK;
constexpr uint32_t kCode = TC_TYPE_MASK;
// Everything tc2Frame reads; all other bits must change nothing.
constexpr uint32_t kReadBits = kCode | kSelector | TC_REVERSE | TC_FRAME_PAIRS |
                               TC_FIELDS | TC_PACKED_SHIFTED;
constexpr size_t kTextLimit = 15;

bool HasSum(uint32_t code) {
  switch (code) {
    case 1:
    case 2:
    case 4:
    case 8:
    case 16:
    case 32:
    case 34:
    case 64:
    case 68:
    case 128:
    case 132:
      return true;
    default:
      return false;
  }
}

bool IsBinary(uint32_t selector) {
  return selector == TC_FMT_BCD || selector == TC_FMT_BYTES ||
         selector == TC_FMT_PACKED;
}

int32_t Read(const Block& original, uint32_t tctype, uint32_t* count) {
  Block copy(original.size, 0);
  std::memcpy(copy.data(), original.bytes.get(), original.size);
  return tc2Frame(copy.data(), tctype, count);
}

// The one BCD byte that the reader masks and writes back, and the bits it
// keeps; the other three bytes are written back as they were.
void BcdMask(uint32_t tctype, size_t& index, uint8_t& keep) {
  const uint32_t code = tctype & kCode;
  const bool reverse = (tctype & TC_REVERSE) != 0;
  if ((tctype & TC_FRAME_PAIRS) != 0) {
    index = reverse ? 0 : 3;
    keep = 0x3F;
    return;
  }
  index = 0;
  const bool wide =
      code == 16 || code == 32 || code == 34 || code == 64 || code == 68;
  keep = wide ? 0x7F : 0x3F;
}

// Four fields between 0 and 60 mean the same in every encoding that holds
// them: as eight digits of text, as plain bytes, as BCD digits (while every
// tens digit fits the reader's mask) and as a packed word (while the hours
// fit five bits; the packed reader never reverses and has no type-0
// default, so those cases are left out).
void CheckReadersAgree(const uint8_t* raw, size_t size, uint32_t tctype) {
  if (size < 4) return;
  uint8_t f[4];
  for (int i = 0; i < 4; ++i) {
    f[i] = raw[i];
    if (f[i] > 60) return;
  }
  const uint32_t flags = tctype & ~kSelector;
  uint32_t out = 0;

  char digits[9];
  for (int i = 0; i < 4; ++i) {
    digits[2 * i] = static_cast<char>('0' + f[i] / 10);
    digits[2 * i + 1] = static_cast<char>('0' + f[i] % 10);
  }
  digits[8] = 0;
  Block text = tcconv_fuzz::StringBlock(digits);
  const int32_t from_text = tc2Frame(text.data(), flags | TC_FMT_TEXT, &out);

  Block bytes(4, 0);
  std::memcpy(bytes.data(), f, 4);
  const int32_t from_bytes = tc2Frame(bytes.data(), flags | TC_FMT_BYTES, &out);
  TCCONV_FUZZ_CHECK(from_bytes == from_text, tctype,
                    static_cast<uint32_t>(from_bytes));

  if (f[0] < 40 && f[1] < 40 && f[2] < 40 && f[3] < 40) {
    Block bcd(4, 0);
    for (size_t i = 0; i < 4; ++i)
      bcd.bytes[i] = static_cast<char>((f[i] / 10) * 16 + f[i] % 10);
    const int32_t from_bcd = tc2Frame(bcd.data(), flags | TC_FMT_BCD, &out);
    TCCONV_FUZZ_CHECK(from_bcd == from_text, tctype,
                      static_cast<uint32_t>(from_bcd));
  }

  if ((tctype & TC_REVERSE) == 0 && (tctype & kCode) != 0 && f[0] < 32) {
    uint32_t w = (uint32_t{f[0]} << 19) | (uint32_t{f[1]} << 13) |
                 (uint32_t{f[2]} << 6) | f[3];
    if ((tctype & TC_PACKED_SHIFTED) != 0) w <<= 7;
    Block packed(4, 0);
    std::memcpy(packed.data(), &w, 4);
    const int32_t from_packed =
        tc2Frame(packed.data(), flags | TC_FMT_PACKED, &out);
    TCCONV_FUZZ_CHECK(from_packed == from_text, tctype,
                      static_cast<uint32_t>(from_packed));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input in(data, size);
  const uint32_t tctype = in.Word();
  const uint32_t flip = in.Word() & ~kReadBits;
  const uint32_t selector = tctype & kSelector;
  const uint32_t code = tctype & kCode;
  const bool binary = IsBinary(selector);

  Block original =
      binary ? Block(4, 0)
             : tcconv_fuzz::TextBlock(in.Rest(), in.RestSize(), kTextLimit);
  if (binary)
    std::memcpy(original.data(), in.Rest(),
                in.RestSize() < 4 ? in.RestSize() : 4);

  auto count = std::make_unique<uint32_t>(0x5A5A5A5Au);
  Block timecode(original.size, 0);
  std::memcpy(timecode.data(), original.bytes.get(), original.size);
  const int32_t result = tc2Frame(timecode.data(), tctype, count.get());

  // The result is -1 or a count in [0, 2^31), and the output word holds it.
  TCCONV_FUZZ_CHECK(result >= -1, tctype, static_cast<uint32_t>(result));
  TCCONV_FUZZ_CHECK(*count == static_cast<uint32_t>(result), tctype, *count);
  const bool no_sum = code == 0 ? selector == TC_FMT_PACKED : !HasSum(code);
  TCCONV_FUZZ_CHECK((result == -1) == no_sum, tctype,
                    static_cast<uint32_t>(result));

  // Only the BCD reader writes to the timecode, and only its masked byte.
  if (selector == TC_FMT_BCD) {
    size_t index = 0;
    uint8_t keep = 0;
    BcdMask(tctype, index, keep);
    for (size_t i = 0; i < 4; ++i) {
      const uint8_t want = i == index
                               ? static_cast<uint8_t>(original.At(i) & keep)
                               : original.At(i);
      TCCONV_FUZZ_CHECK(timecode.At(i) == want, tctype,
                        static_cast<uint32_t>(i));
    }
  } else {
    TCCONV_FUZZ_CHECK(
        std::memcmp(timecode.data(), original.data(), original.size) == 0,
        tctype, static_cast<uint32_t>(original.size));
  }

  // Bits tc2Frame does not read change nothing.
  uint32_t other = 0;
  TCCONV_FUZZ_CHECK(Read(original, tctype ^ flip, &other) == result, tctype,
                    flip);

  // TC_FIELDS doubles every count and leaves -1 alone.
  const int32_t frames = Read(original, tctype & ~TC_FIELDS, &other);
  const int32_t fields = Read(original, tctype | TC_FIELDS, &other);
  TCCONV_FUZZ_CHECK(frames == -1 ? fields == -1 : fields == 2 * frames, tctype,
                    static_cast<uint32_t>(fields));

  // A missing timecode reads as 0 whatever the type word.
  TCCONV_FUZZ_CHECK(tc2Frame(nullptr, tctype, count.get()) == 0 && *count == 0,
                    tctype, *count);

  const size_t after_words = size < 8 ? 0 : size - 8;
  CheckReadersAgree(data + (size - after_words), after_words, tctype);
  return 0;
}
