// Strict readers for the numbers on the command line and in batch input.
// Each rejects empty text, signs where none is allowed, trailing junk and
// values that do not fit, and says which of these it met: nothing is
// truncated or wrapped.
#ifndef TCCONV_TOOLS_PARSE_NUMBER_H
#define TCCONV_TOOLS_PARSE_NUMBER_H

#include <cstdint>
#include <string>
#include <string_view>

namespace tcconv_cli {

// Digits alone, 1 to 19 of them (too few to wrap 64 bits), read with one
// test a digit: the common batch line. False for any other text, which
// the readers below then explain.
inline bool ReadPlainDecimal(std::string_view text, uint64_t* value) {
  if (text.empty() || text.size() > 19) return false;
  uint64_t v = 0;
  bool all_digits = true;
  for (char c : text) {
    const auto d = static_cast<uint32_t>(static_cast<unsigned char>(c) - '0');
    all_digits = all_digits && d <= 9;
    v = v * 10 + d;
  }
  *value = v;
  return all_digits;
}

bool ParseUnsignedOrSay(std::string_view text, uint32_t max, uint32_t* value,
                        std::string* why);

// Decimal, or hex after "0x"/"0X", 0 to max. No sign, no blanks. Inline
// for plain digits.
inline bool ParseUnsigned(std::string_view text, uint32_t max, uint32_t* value,
                          std::string* why) {
  uint64_t v = 0;
  if (ReadPlainDecimal(text, &v) && v <= max) {
    *value = static_cast<uint32_t>(v);
    return true;
  }
  return ParseUnsignedOrSay(text, max, value, why);
}

// Decimal with an optional "-" or "+", or non-negative hex after "0x",
// within the signed 32-bit range.
bool ParseSigned(std::string_view text, int32_t* value, std::string* why);

// A 32-bit word in hex: 1 to 8 hex digits, "0x" optional.
bool ParseHexWord(std::string_view text, uint32_t* value, std::string* why);

// Four bytes in hex, as "01 02 03 04" (single spaces) or "01020304".
bool ParseHexBytes(std::string_view text, unsigned char bytes[4],
                   std::string* why);

}  // namespace tcconv_cli

#endif  // TCCONV_TOOLS_PARSE_NUMBER_H
