// Escaping of arbitrary input bytes, for JSON output and for messages.
#ifndef TCCONV_TOOLS_JSON_TEXT_H
#define TCCONV_TOOLS_JSON_TEXT_H

#include <cstddef>
#include <string>
#include <string_view>

namespace tcconv_cli {

// Appends the bytes as a quoted JSON string. Well-formed UTF-8 passes
// through; quotes, backslashes, control bytes and every byte of a
// malformed sequence become escapes (a stray byte 0xNN as \u00NN), so the
// result is valid JSON whatever the input held.
void AppendJsonString(std::string* out, std::string_view bytes);

// At most this many bytes of an input are quoted in a message.
inline constexpr size_t kQuotedBytes = 60;

// The bytes in single quotes for a one-line message: printable ASCII as
// it is, a backslash doubled, every other byte as \xNN. A text longer than
// kQuotedBytes is cut there, marked "..." and followed by its length, as
// '0123...' (10485760 bytes), so a huge bad line never floods the
// terminal.
std::string QuoteForMessage(std::string_view bytes);

}  // namespace tcconv_cli

#endif  // TCCONV_TOOLS_JSON_TEXT_H
