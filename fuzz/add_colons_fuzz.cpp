// tc2AddColons with any text: the input is a type word, then the digits
// (up to the first NUL). The text sits in a block of exactly n + 1 bytes,
// the output in one of exactly n + (n - 1) / 2 + 1 bytes, or 12 under
// TC_FULL when that is more.
#include <cstdint>
#include <cstring>

#include "fuzz_support.h"
#include "tcconv.h"

namespace {

using tcconv_fuzz::Block;
using tcconv_fuzz::Input;

constexpr uint32_t kCode = TC_TYPE_MASK;
constexpr uint8_t kGuard = 0xAA;
constexpr char kFullPrefill[] = "00:00:00:00";  // 11 characters and a NUL

char TypeSeparator(uint32_t code) {
  switch (code) {
    case 1:
      return '-';
    case 4:
    case 32:
    case 34:
      return ';';
    case 8:
    case 16:
    case 69:
      return '.';
    case 68:
      return '^';
    case 128:
      return '_';
    case 132:
      return '+';
    default:
      return ':';
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input in(data, size);
  const uint32_t tctype = in.Word();
  Block digits =
      tcconv_fuzz::TextBlock(in.Rest(), in.RestSize(), in.RestSize() + 1);
  const size_t n = digits.size - 1;
  const size_t separators = n == 0 ? 0 : (n - 1) / 2;
  const size_t length = n + separators;
  const bool full = (tctype & TC_FULL) != 0;
  const size_t bytes = full && length + 1 < 12 ? 12 : length + 1;

  Block out(bytes, kGuard);
  TCCONV_FUZZ_CHECK(tc2AddColons(out.data(), digits.data(), tctype) == 0,
                    tctype, static_cast<uint32_t>(n));
  TCCONV_FUZZ_CHECK(out.At(length) == 0, tctype, static_cast<uint32_t>(n));

  // From the end: pairs of input characters, the type separator before the
  // last pair and ':' between the others; an odd length starts with one.
  const char separator = TypeSeparator(tctype & kCode);
  size_t o = length;
  size_t i = n;
  size_t copied = 0;
  while (i > 0) {
    if (copied == 2) {
      --o;
      const char want = o + 3 == length ? separator : ':';
      TCCONV_FUZZ_CHECK(out.bytes[o] == want, tctype, static_cast<uint32_t>(o));
      copied = 0;
    }
    --o;
    --i;
    TCCONV_FUZZ_CHECK(out.bytes[o] == digits.bytes[i], tctype,
                      static_cast<uint32_t>(o));
    ++copied;
  }
  TCCONV_FUZZ_CHECK(o == 0, tctype, static_cast<uint32_t>(o));

  // Under TC_FULL the prefill shows after the NUL, up to byte 11.
  if (full)
    for (size_t k = length + 1; k < 12; ++k)
      TCCONV_FUZZ_CHECK(out.bytes[k] == kFullPrefill[k], tctype,
                        static_cast<uint32_t>(k));

  // Only the type code and TC_FULL are read.
  const uint32_t other = tctype ^ ~(kCode | TC_FULL);
  Block again(bytes, kGuard);
  tc2AddColons(again.data(), digits.data(), other);
  TCCONV_FUZZ_CHECK(std::memcmp(again.data(), out.data(), bytes) == 0, tctype,
                    other);
  return 0;
}
