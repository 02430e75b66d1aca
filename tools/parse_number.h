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

// Decimal, or hex after "0x"/"0X", 0 to max. No sign, no blanks.
bool ParseUnsigned(std::string_view text, uint32_t max, uint32_t* value,
                   std::string* why);

// Decimal with an optional "-" or "+", or non-negative hex after "0x",
// within the signed 32-bit range.
bool ParseSigned(std::string_view text, int32_t* value, std::string* why);

// A 32-bit word in hex: 1 to 8 hex digits, "0x" optional.
bool ParseHexWord(std::string_view text, uint32_t* value, std::string* why);

// Four bytes in hex, as "01 02 03 04" (single spaces) or "01020304".
bool ParseHexBytes(std::string_view text, unsigned char bytes[4],
                   std::string* why);

// The clock form of an IRIG time of day, HH:MM:SS with an optional
// fraction of one to three digits, packed as the IRIG time value that
// tc2String takes for the IRIG type (TC_IRIG_TIME).
bool ParseIrigClock(std::string_view text, uint32_t* value, std::string* why);

}  // namespace tcconv_cli

#endif  // TCCONV_TOOLS_PARSE_NUMBER_H
