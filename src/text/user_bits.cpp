// User bits as text: eight upper-case hex digits, most significant first,
// and a lenient reader that skips whatever is not a hex digit.
#include <cstdint>

#include "tcconv.h"

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

// Eight hex digits of 32 bits, then the NUL: the caller's buffer.
constexpr int kWrittenDigits = 8;
static_assert(kWrittenDigits + 1 == TCCONV_USERBITS_SIZE);

// The value of a hex digit in either case, or -1. Bytes from 0x80 up are
// not digits whether plain char is signed or not.
constexpr int HexValue(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  if (u >= '0' && u <= '9') return u - '0';
  if (u >= 'A' && u <= 'F') return u - 'A' + 10;
  if (u >= 'a' && u <= 'f') return u - 'a' + 10;
  return -1;
}
static_assert(HexValue('f') == 15 && HexValue('G') == -1 &&
              HexValue('\xB0') == -1);

// At most this many characters after the prefix are looked at, skipped
// ones included, so the value never needs more than 32 bits.
constexpr int kWindow = 8;

}  // namespace

int32_t ub2String(uint32_t userbits, uint32_t /*tctype*/, char* out) {
  if (out == nullptr) return 0;
  for (int i = 0; i < kWrittenDigits; ++i)
    out[i] = kHexDigits[(userbits >> (28 - 4 * i)) & 0xFu];
  out[kWrittenDigits] = '\0';
  return 0;
}

uint32_t ub2Value(const char* text, uint32_t /*tctype*/, uint32_t* userbits) {
  const char* at = text != nullptr ? text : "";
  // One "0x" or "0X", and only at the very start.
  if (at[0] == '0' && (at[1] == 'x' || at[1] == 'X')) at += 2;
  uint32_t value = 0;
  for (int i = 0; i < kWindow && at[i] != '\0'; ++i) {
    const int digit = HexValue(at[i]);
    if (digit >= 0) value = (value << 4) | static_cast<uint32_t>(digit);
  }
  if (userbits != nullptr) *userbits = value;
  return value;
}
