// tcconv/spellings.hpp: the ways a type may be spelt where one is named,
// and a type given as a number.
//
// A type is named by its name in any case ("df", "DF") or by the rate
// editors call it: 24, 25, 30, 50, 60, 23.976 (or 23.98), and 29.97 and
// 59.94 for drop frame, as most editing tools take them; the drop rule may
// be spelt out (29.97df, 29.97ndf, 59.94df, 23.98df). 30 names ndf, the
// type of 30 labels a second without drop: its real rate stays 30000/1001,
// so material that truly runs at 30 frames a second needs a rate of 30
// where real time matters.
#ifndef TCCONV_SPELLINGS_HPP
#define TCCONV_SPELLINGS_HPP

#include <stddef.h>
#include <stdint.h>

#include <optional>
#include <string_view>

#include "tcconv/calls.hpp"
#include "tcconv/rates.hpp"
#include "tcconv/reason.hpp"
#include "tcconv/type_facts.hpp"

namespace tcconv {

struct TypeSpelling {
  std::string_view spelling;  // lower case; matched in any case
  Type type;
};

// Every spelling besides the names of kTypeFacts, grouped by type in the
// order of that table.
inline constexpr TypeSpelling kTypeSpellings[] = {
    {"24", Type::kFilm},
    {"30", Type::kNdf},
    {"29.97ndf", Type::kNdf},
    {"29.97", Type::kDf},
    {"29.97df", Type::kDf},
    {"25", Type::kPal},
    {"50", Type::kPal720p},
    {"59.94", Type::kDf720p},
    {"59.94df", Type::kDf720p},
    {"60", Type::kNdf720p},
    {"23.976", Type::kFilm2398},
    {"23.98", Type::kFilm2398},
    {"23.98df", Type::kFilm2398Df},
};

namespace detail {

constexpr char LowerAscii(char c) noexcept {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Whether `text` is `lower` in any case.
constexpr bool SameSpelling(std::string_view text,
                            std::string_view lower) noexcept {
  if (text.size() != lower.size()) return false;
  for (size_t i = 0; i < text.size(); ++i)
    if (LowerAscii(text[i]) != lower[i]) return false;
  return true;
}

// Whether every spelling maps to a type of the table and no spelling is
// also a name, so that a text names one type.
constexpr bool SpellingsAreDistinct() noexcept {
  for (const TypeSpelling& s : kTypeSpellings) {
    if (FindTypeFacts(static_cast<uint32_t>(s.type)) == nullptr) return false;
    for (const TypeFacts& row : kTypeFacts)
      if (SameSpelling(s.spelling, row.name)) return false;
    size_t same = 0;
    for (const TypeSpelling& t : kTypeSpellings)
      same += SameSpelling(s.spelling, t.spelling) ? 1u : 0u;
    if (same != 1) return false;
  }
  return true;
}
static_assert(SpellingsAreDistinct(), "a spelling names two types");

// Whether no rate spelling written in digits alone is also a named type's
// code, so that a number names one type.
constexpr bool NumbersAreDistinct() noexcept {
  for (const TypeSpelling& s : kTypeSpellings) {
    uint32_t value = 0;
    bool digits = true;
    for (char c : s.spelling) {
      digits = digits && c >= '0' && c <= '9';
      value = value * 10 + static_cast<uint32_t>(c - '0');
    }
    if (digits && FindTypeFacts(value) != nullptr) return false;
  }
  return true;
}
static_assert(NumbersAreDistinct(), "a rate spelling is also a type's code");

}  // namespace detail

namespace detail {

// A rate spelling split where trailing zeros of its decimal places end:
// "29.970df" is "29.97" and "df", "25.0" is "25" and "". A text without
// decimal places, or whose places are not all digits, is all head.
struct SpellingParts {
  std::string_view head, tail;
};
constexpr SpellingParts WithoutTrailingZeros(std::string_view text) noexcept {
  const size_t dot = text.find('.');
  if (dot == std::string_view::npos) return {text, {}};
  size_t end = dot + 1;
  while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
  if (end == dot + 1) return {text, {}};  // "25." keeps its mark
  size_t cut = end;
  while (text[cut - 1] == '0') --cut;
  if (cut == dot + 1) --cut;  // no places left: the mark goes too
  return {text.substr(0, cut), text.substr(end)};
}

// Whether head + tail is `lower` in any case.
constexpr bool SameSpelling(SpellingParts parts,
                            std::string_view lower) noexcept {
  return lower.size() == parts.head.size() + parts.tail.size() &&
         SameSpelling(parts.head, lower.substr(0, parts.head.size())) &&
         SameSpelling(parts.tail, lower.substr(parts.head.size()));
}

}  // namespace detail

// The type that a name (any case) or a rate spelling names; a spelling's
// decimal places may end in zeros ("25.0", "29.970").
constexpr std::optional<Type> TypeFromSpelling(std::string_view text) noexcept {
  for (const TypeFacts& row : kTypeFacts)
    if (detail::SameSpelling(text, row.name)) return row.type;
  const detail::SpellingParts parts = detail::WithoutTrailingZeros(text);
  for (const TypeSpelling& s : kTypeSpellings)
    if (detail::SameSpelling(parts, s.spelling)) return s.type;
  return std::nullopt;
}

// The type of a type given as a number, in its decimal text as the
// caller's language writes it ("4", "25", "29.97", "25.0"): a whole
// number that is a named type's code is that type (4 is df); a rate
// spelling is the type it names (25 is pal, 29.97 df, 25.0 pal). Any other
// number names no type: a code without a name of its own is reached only
// as a type word.
constexpr std::optional<Type> TypeFromNumber(std::string_view text) noexcept {
  const detail::SpellingParts parts = detail::WithoutTrailingZeros(text);
  if (parts.tail.empty() && !parts.head.empty() && parts.head.size() <= 3) {
    uint32_t code = 0;
    bool digits = true;
    for (char c : parts.head) {
      digits = digits && c >= '0' && c <= '9';
      code = code * 10 + static_cast<uint32_t>(c - '0');
    }
    if (digits)
      if (const TypeFacts* row = FindTypeFacts(code)) return row->type;
  }
  for (const TypeSpelling& s : kTypeSpellings)
    if (detail::SameSpelling(parts, s.spelling)) return s.type;
  return std::nullopt;
}

// Calls visit(spelling) for each rate spelling of the type, in table order.
template <typename Visit>
constexpr void ForEachSpellingOf(Type type, Visit visit) {
  for (const TypeSpelling& s : kTypeSpellings)
    if (s.type == type) visit(s.spelling);
}

// A reason that lists the choices: room for every name and spelling and
// a quoted input.
using ListReason = FixedString<320>;

namespace detail {

// "; expected a name in any case (film, ndf, ...) or a rate (24, 30,
// ...)": the choices that both refusals of a type list.
inline void AppendTypeChoices(ListReason& reason) noexcept {
  reason.Append("; expected a name in any case (");
  bool first = true;
  for (const TypeFacts& row : kTypeFacts) {
    if (!first) reason.Append(", ");
    reason.Append(row.name);
    first = false;
  }
  reason.Append(") or a rate (");
  first = true;
  for (const TypeSpelling& s : kTypeSpellings) {
    if (!first) reason.Append(", ");
    reason.Append(s.spelling);
    first = false;
  }
  reason.Append(')');
}

}  // namespace detail

// "unknown type 'x'; expected a name in any case (film, ndf, ...) or a
// rate (24, 30, ...)": the one message for a type that is spelt no known
// way.
inline ListReason WhyNotSpelling(std::string_view text) noexcept {
  ListReason reason;
  reason.Append("unknown type ");
  detail::AppendQuotedInput(reason, text);
  detail::AppendTypeChoices(reason);
  return reason;
}

// "no type given; expected a name ...": the message where a call that
// needs a type was given none.
inline ListReason WhyNoType() noexcept {
  ListReason reason;
  reason.Append("no type given");
  detail::AppendTypeChoices(reason);
  return reason;
}

struct SpellingResult {
  std::optional<Type> type;
  ListReason reason;  // empty when a type was found
  explicit operator bool() const noexcept { return type.has_value(); }
};

inline SpellingResult ParseTypeSpelling(std::string_view text) noexcept {
  SpellingResult result;
  result.type = TypeFromSpelling(text);
  if (!result.type) result.reason = WhyNotSpelling(text);
  return result;
}

// TypeFromNumber with the refusal of a number that names no type.
inline SpellingResult ParseTypeNumber(std::string_view text) noexcept {
  SpellingResult result;
  result.type = TypeFromNumber(text);
  if (!result.type) result.reason = WhyNotSpelling(text);
  return result;
}

static_assert(TypeFromSpelling("DF") == Type::kDf);
static_assert(TypeFromSpelling("29.97") == Type::kDf);
static_assert(TypeFromSpelling("23.98DF") == Type::kFilm2398Df);
static_assert(TypeFromSpelling("29.970") == Type::kDf);
static_assert(TypeFromSpelling("25.0") == Type::kPal);
static_assert(TypeFromSpelling("23.9800DF") == Type::kFilm2398Df);
static_assert(!TypeFromSpelling("25.").has_value());
static_assert(!TypeFromSpelling("48").has_value());
static_assert(TypeFromNumber("4") == Type::kDf);
static_assert(TypeFromNumber("4.0") == Type::kDf);
static_assert(TypeFromNumber("25") == Type::kPal);
static_assert(TypeFromNumber("59.940") == Type::kDf720p);
static_assert(!TypeFromNumber("48").has_value());
static_assert(!TypeFromNumber("0").has_value());
static_assert(!TypeFromNumber("df").has_value());

}  // namespace tcconv

#endif  // TCCONV_SPELLINGS_HPP
