// Reading one input: the fields of a line of standard input, and the
// operands of the commands on timecode values. Each reader takes exactly
// the bytes it is given (no terminator is needed or read) and says why it
// rejects a text.
#ifndef TCCONV_TOOLS_OPERANDS_H
#define TCCONV_TOOLS_OPERANDS_H

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "tcconv.hpp"

namespace tcconv_cli {

// The line without its newline, a CR before it and the blanks around it.
std::string_view TrimLine(std::string_view line);

// Splits a trimmed line into fields.size() fields. One field is the whole
// line. Two fields stand apart by blanks; a label may keep its type
// letter after one space ("01:00:00;00 D 5"), which is told apart from a
// field only by the count of fields the line must hold.
bool SplitFields(std::string_view line, std::span<std::string_view> fields,
                 std::string* why);

// A full label of the type under the strict rule, ':' before the frames
// also allowed with `colons`.
std::optional<tcconv::Timecode> ParseLabel(std::string_view text,
                                           tcconv::Type type, bool colons,
                                           std::string* why);

// A signed number of frames: decimal with an optional sign, or 0x hex, in
// the signed 32-bit range; or a label of the type, optionally signed,
// meaning its count.
bool ParseAmount(std::string_view text, tcconv::Type type, bool colons,
                 int64_t* frames, std::string* why);

// A frame rate: N or N/D, each a positive decimal of at most 32 bits.
bool ParseRate(std::string_view text, tcconv::Rate* rate, std::string* why);

}  // namespace tcconv_cli

#endif  // TCCONV_TOOLS_OPERANDS_H
