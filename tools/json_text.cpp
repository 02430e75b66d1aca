/*
 * Turns arbitrary bytes into text that can stand in JSON output or in a one-line message. The JSON
 * path walks the input by whole UTF-8 sequences, copying the well-formed ones and escaping the
 * bytes of the others one by one. The message path looks at single bytes and writes those outside
 * printable ASCII in hex. Both take their digits from the same lower-case table and keep no state
 * between calls.
 */
#include "json_text.h"

namespace tcconv_cli {
namespace {

constexpr char kHex[] = "0123456789abcdef";

void AppendUnicodeEscape(std::string* out, unsigned char byte) {
  out->append("\\u00");
  out->push_back(kHex[byte >> 4]);
  out->push_back(kHex[byte & 0xF]);
}

// Length of the well-formed UTF-8 sequence at the start of s, or 0. Rejects
// overlong forms, surrogates and code points past U+10FFFF.
size_t Utf8Length(std::string_view s) {
  // Read as unsigned char, since plain char may be signed and bytes from 0x80 up would then fail
  // the range tests below.
  const auto b = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
  const auto cont = [&](size_t i) {
    return i < s.size() && (b(i) & 0xC0) == 0x80;
  };
  // Reads the first byte without a check, so s must not be empty.
  const unsigned char lead = b(0);
  if (lead >= 0xC2 && lead <= 0xDF) return cont(1) ? 2 : 0;
  if (lead >= 0xE0 && lead <= 0xEF) {
    if (!cont(1) || !cont(2)) return 0;
    if (lead == 0xE0 && b(1) < 0xA0) return 0;   // overlong
    if (lead == 0xED && b(1) >= 0xA0) return 0;  // surrogate
    return 3;
  }
  if (lead >= 0xF0 && lead <= 0xF4) {
    if (!cont(1) || !cont(2) || !cont(3)) return 0;
    if (lead == 0xF0 && b(1) < 0x90) return 0;   // overlong
    if (lead == 0xF4 && b(1) >= 0x90) return 0;  // past U+10FFFF
    return 4;
  }
  return 0;
}

}  // namespace

void AppendJsonString(std::string* out, std::string_view bytes) {
  out->push_back('"');
  size_t i = 0;
  while (i < bytes.size()) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (c >= 0x80) {
      const size_t n = Utf8Length(bytes.substr(i));
      if (n == 0) {
        AppendUnicodeEscape(out, c);
        ++i;
      } else {
        out->append(bytes.substr(i, n));
        i += n;
      }
      continue;
    }
    switch (c) {
      case '"':
        out->append("\\\"");
        break;
      case '\\':
        out->append("\\\\");
        break;
      case '\n':
        out->append("\\n");
        break;
      case '\r':
        out->append("\\r");
        break;
      case '\t':
        out->append("\\t");
        break;
      default:
        if (c < 0x20 || c == 0x7F)
          AppendUnicodeEscape(out, c);
        else
          out->push_back(static_cast<char>(c));
    }
    ++i;
  }
  out->push_back('"');
}

std::string QuoteForMessage(std::string_view bytes) {
  const bool cut = bytes.size() > kQuotedBytes;
  std::string out = "'";
  // The cut may fall inside a UTF-8 sequence, which does not matter here, as each of its bytes is
  // written as \xNN on its own. Sixty such bytes make 240 characters.
  for (char ch : bytes.substr(0, kQuotedBytes)) {
    const auto c = static_cast<unsigned char>(ch);
    if (c >= 0x20 && c < 0x7F && c != '\\') {
      out.push_back(ch);
    } else if (c == '\\') {
      out.append("\\\\");
    } else {
      out.append("\\x");
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 0xF]);
    }
  }
  if (cut) out += "...";
  out.push_back('\'');
  if (cut) out += " (" + std::to_string(bytes.size()) + " bytes)";
  return out;
}

}  // namespace tcconv_cli
