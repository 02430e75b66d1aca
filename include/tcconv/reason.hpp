// tcconv/reason.hpp: the words of a refusal. A reason is a FixedString
// that the checks fill; these appenders write the pieces every reason
// shares: a type as messages name it, a quoted character or input, two
// digits of a field, bytes and words in hex, a fraction.
#ifndef TCCONV_REASON_HPP
#define TCCONV_REASON_HPP

#include <stddef.h>
#include <stdint.h>

#include <string_view>

#include "tcconv/calls.hpp"
#include "tcconv/type_facts.hpp"

namespace tcconv {

// Why a text, a count or an encoded timecode was refused: room for the
// longest reason with a 13-character text and 10-digit counts.
using Reason = FixedString<192>;

namespace detail {

// "df", or "type 3" for a code that names no type.
template <size_t N>
void AppendTypeLabel(FixedString<N>& out, uint32_t code) noexcept {
  const TypeFacts* row = FindTypeFacts(code);
  if (row != nullptr) {
    out.Append(row->name);
  } else {
    out.Append("type ").AppendNumber(code);
  }
}

template <size_t N>
void AppendQuoted(FixedString<N>& out, char c) noexcept {
  out.Append('\'').Append(c).Append('\'');
}

// The input as a reason quotes it: printable ASCII as it is, any other
// byte as '?', cut after 24 characters with "...".
template <size_t N>
void AppendQuotedInput(FixedString<N>& out, std::string_view text) noexcept {
  constexpr size_t kShown = 24;
  out.Append('\'');
  for (size_t i = 0; i < text.size() && i < kShown; ++i) {
    const char c = text[i];
    out.Append(c >= 0x20 && c < 0x7F ? c : '?');
  }
  if (text.size() > kShown) out.Append("...");
  out.Append('\'');
}

template <size_t N>
void AppendTwo(FixedString<N>& out, uint32_t v) noexcept {
  out.Append(static_cast<char>('0' + v / 10 % 10))
      .Append(static_cast<char>('0' + v % 10));
}

template <size_t N>
void AppendHexByte(FixedString<N>& out, uint8_t b) noexcept {
  constexpr char kHex[] = "0123456789ABCDEF";
  out.Append(kHex[b >> 4]).Append(kHex[b & 0xF]);
}

template <size_t N>
void AppendBytes(FixedString<N>& out, const Bytes4& bytes) noexcept {
  for (size_t i = 0; i < 4; ++i) {
    if (i != 0) out.Append(' ');
    AppendHexByte(out, bytes[i]);
  }
}

template <size_t N>
void AppendWord(FixedString<N>& out, uint32_t word) noexcept {
  out.Append("0x");
  for (int shift = 24; shift >= 0; shift -= 8)
    AppendHexByte(out, static_cast<uint8_t>(word >> shift));
}

// A fraction as a reason names it: N or N/D.
template <size_t N>
void AppendRational(FixedString<N>& out, int64_t num, int64_t den) noexcept {
  if (num < 0) out.Append('-');
  out.AppendNumber(num < 0 ? 0 - static_cast<uint64_t>(num)
                           : static_cast<uint64_t>(num));
  if (den != 1) {
    out.Append('/');
    if (den < 0) out.Append('-');
    out.AppendNumber(den < 0 ? 0 - static_cast<uint64_t>(den)
                             : static_cast<uint64_t>(den));
  }
}

inline void SetNoCount(Reason& reason, uint32_t code) noexcept {
  AppendTypeLabel(reason, code);
  reason.Append(" has no frame count");
}

}  // namespace detail

// A type code as messages name it: "df", or "type 3" for a code that
// names no type.
inline FixedString<16> TypeLabel(uint32_t code) noexcept {
  FixedString<16> label;
  detail::AppendTypeLabel(label, code);
  return label;
}

// Why a value cannot be passed where a C call takes a signed 32-bit
// integer (tc2Range's count): it lies outside -2147483648..2147483647.
// Empty when it fits.
inline Reason WhyNotInt32(std::string_view what, int64_t value) noexcept {
  Reason reason;
  if (value >= INT32_MIN && value <= INT32_MAX) return reason;
  reason.Append(what).Append(' ');
  if (value < 0) reason.Append('-');
  reason
      .AppendNumber(value < 0 ? 0 - static_cast<uint64_t>(value)
                              : static_cast<uint64_t>(value))
      .Append(" is outside -2147483648..2147483647");
  return reason;
}

}  // namespace tcconv

#endif  // TCCONV_REASON_HPP
