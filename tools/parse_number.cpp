/*
 * Turns command-line and batch text into integers, or into a reason for refusing it. The number
 * readers strip a sign or hex prefix themselves and leave the digits to ReadDigits, which checks
 * the range in 64 bits; narrowing to 32 bits comes only after that check. They set the result only
 * on success, and the reason only on failure. ParseHexBytes works apart from ReadDigits, by fixed
 * positions in the text.
 */
#include "parse_number.h"

#include "tcconv.h"

namespace tcconv_cli {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool IsDecimal(char c) { return c >= '0' && c <= '9'; }

// Quotes a visible ASCII character and spells out the rest, blanks included: a space gives byte
// 0x20. The unsigned cast keeps bytes from 0x80 up from indexing the table with a negative number.
std::string Shown(char c) {
  const auto byte = static_cast<unsigned char>(c);
  if (byte >= 0x21 && byte < 0x7F) return std::string("'") + c + "'";
  static const char kUpperHex[] = "0123456789ABCDEF";
  return std::string("byte 0x") + kUpperHex[byte >> 4] + kUpperHex[byte & 0xF];
}

bool HasHexPrefix(std::string_view text) {
  return text.size() >= 2 && text[0] == '0' &&
         (text[1] == 'x' || text[1] == 'X');
}

// Digits only, accumulated in 64 bits so that a value past max is seen
// before it could wrap; stops accumulating once it is past. One reader
// per base, as batch input reads a number a line.
template <int kBase>
bool ReadDigits(std::string_view digits, uint64_t max, uint64_t* value,
                std::string* why) {
  if (digits.empty()) {
    *why = kBase == 16 ? "no hex digits after 0x" : "empty";
    return false;
  }
  uint64_t v = 0;
  if (kBase == 10 && ReadPlainDecimal(digits, &v) && v <= max) {
    *value = v;
    return true;
  }
  // ReadPlainDecimal stores its sum even when it returns false, so v must start again from zero.
  v = 0;
  for (char c : digits) {
    const int d = kBase == 16 ? HexDigit(c) : (IsDecimal(c) ? c - '0' : -1);
    if (d < 0) {
      *why =
          Shown(c) + (kBase == 16 ? " is not a hex digit" : " is not a digit");
      return false;
    }
    // Once v is past max the loop goes on only to check characters, so 99999999999x is refused for
    // its x, not for its size.
    if (v <= max) v = v * kBase + static_cast<uint64_t>(d);
  }
  if (v > max) {
    *why = "does not fit: the largest is " + std::to_string(max);
    return false;
  }
  *value = v;
  return true;
}

// Hex after "0x" or "0X", else decimal.
bool ReadNumber(std::string_view text, uint64_t max, uint64_t* value,
                std::string* why) {
  if (HasHexPrefix(text))
    return ReadDigits<16>(text.substr(2), max, value, why);
  return ReadDigits<10>(text, max, value, why);
}

}  // namespace

// Reached from ParseUnsigned when its plain-digit path fails. It can still succeed: for hex, or
// for more than 19 digits with enough leading zeros.
bool ParseUnsignedOrSay(std::string_view text, uint32_t max, uint32_t* value,
                        std::string* why) {
  if (text.empty()) {
    *why = "empty";
    return false;
  }
  if (text[0] == '-' || text[0] == '+') {
    *why = "a sign is not allowed";
    return false;
  }
  uint64_t v = 0;
  if (!ReadNumber(text, max, &v, why)) return false;
  *value = static_cast<uint32_t>(v);
  return true;
}

bool ParseSigned(std::string_view text, int32_t* value, std::string* why) {
  if (text.empty()) {
    *why = "empty";
    return false;
  }
  bool negative = false;
  if (text[0] == '-' || text[0] == '+') {
    negative = text[0] == '-';
    text.remove_prefix(1);
    if (HasHexPrefix(text)) {
      *why = "a hex value takes no sign";
      return false;
    }
  }
  uint64_t v = 0;
  // The negative range reaches one further than the positive one.
  const uint64_t max = negative ? 2147483648u : 2147483647u;
  if (!ReadNumber(text, max, &v, why)) {
    // ReadDigits would name the bare magnitude, 2147483648 for a negative number, so its message
    // is replaced by one giving the signed range. Other reasons pass through.
    if (why->rfind("does not fit", 0) == 0)
      *why = "does not fit a signed 32-bit count (-2147483648 to 2147483647)";
    return false;
  }
  *value = negative ? static_cast<int32_t>(-static_cast<int64_t>(v))
                    : static_cast<int32_t>(v);
  return true;
}

bool ParseHexWord(std::string_view text, uint32_t* value, std::string* why) {
  if (HasHexPrefix(text)) text.remove_prefix(2);
  // Leading zeros count, so 000000001 is refused. Eight digits at most cannot exceed the limit
  // passed below.
  if (text.size() > 8) {
    *why = "more than 8 hex digits";
    return false;
  }
  uint64_t v = 0;
  if (!ReadDigits<16>(text, 0xFFFFFFFFu, &v, why)) return false;
  *value = static_cast<uint32_t>(v);
  return true;
}

bool ParseHexBytes(std::string_view text, unsigned char bytes[4],
                   std::string* why) {
  const bool spaced = text.size() == 11;
  if (text.size() != 8 && !spaced) {
    *why = "expected four bytes in hex, as 01 02 03 04 or 01020304";
    return false;
  }
  for (int k = 0; k < 4; ++k) {
    // Pairs start at 0, 3, 6, 9 when spaced and at 0, 2, 4, 6 when not, so the last digit read is
    // the last character of the text.
    const size_t at = static_cast<size_t>(k) * (spaced ? 3 : 2);
    if (spaced && k > 0 && text[at - 1] != ' ') {
      *why = "expected four bytes in hex, as 01 02 03 04 or 01020304";
      return false;
    }
    const int hi = HexDigit(text[at]);
    const int lo = HexDigit(text[at + 1]);
    if (hi < 0 || lo < 0) {
      *why = Shown(hi < 0 ? text[at] : text[at + 1]) + " is not a hex digit";
      return false;
    }
    bytes[k] = static_cast<unsigned char>(hi * 16 + lo);
  }
  return true;
}

}  // namespace tcconv_cli
