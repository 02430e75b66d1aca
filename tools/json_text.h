// Escaping of arbitrary input bytes, for JSON output and for messages.
#ifndef TCCONV_TOOLS_JSON_TEXT_H
#define TCCONV_TOOLS_JSON_TEXT_H

#include <string>
#include <string_view>

namespace tcconv_cli {

// Appends the bytes as a quoted JSON string. Well-formed UTF-8 passes
// through; quotes, backslashes, control bytes and every byte of a
// malformed sequence become escapes (a stray byte 0xNN as \u00NN), so the
// result is valid JSON whatever the input held.
void AppendJsonString(std::string* out, std::string_view bytes);

// The bytes in single quotes for a one-line message: printable ASCII as
// it is, every other byte as \xNN.
std::string QuoteForMessage(std::string_view bytes);

}  // namespace tcconv_cli

#endif  // TCCONV_TOOLS_JSON_TEXT_H
