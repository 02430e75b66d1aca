// tcconv/spellings.hpp: the ways a type may be spelt where one is named,
// and a real frame rate given as a decimal number.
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

#include <cmath>
#include <cstdio>
#include <iterator>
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

}  // namespace detail

// The type that a name (any case) or a rate spelling names.
constexpr std::optional<Type> TypeFromSpelling(std::string_view text) noexcept {
  for (const TypeFacts& row : kTypeFacts)
    if (detail::SameSpelling(text, row.name)) return row.type;
  for (const TypeSpelling& s : kTypeSpellings)
    if (detail::SameSpelling(text, s.spelling)) return s.type;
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

// The rates that a decimal number near them stands for: the 1001-based
// rates of video, which no decimal writes exactly.
inline constexpr Rate kNearRates[] = {
    {24000, 1001}, {30000, 1001}, {48000, 1001}, {60000, 1001}, {120000, 1001},
};
// How far a decimal may stand from one of kNearRates.
inline constexpr double kNearRateTolerance = 0.01;

struct RateResult {
  std::optional<Rate> rate;
  ListReason reason;  // empty when a rate was found
  explicit operator bool() const noexcept { return rate.has_value(); }
};

// A real rate given as a decimal number: a whole number from 1 to
// 2^32 - 1 is that rate (30.0 is 30/1); any other is the rate of
// kNearRates within kNearRateTolerance of it (23.976 is 24000/1001).
// Anything else, and a number that is not finite and positive, is refused
// with the reason.
inline RateResult RateFromReal(double fps) noexcept {
  RateResult result;
  if (std::isfinite(fps) && fps >= 1 && fps <= 4294967295.0 &&
      fps == std::floor(fps)) {
    result.rate = Rate{static_cast<int64_t>(fps), 1};
    return result;
  }
  if (std::isfinite(fps)) {
    for (const Rate& r : kNearRates) {
      const double exact =
          static_cast<double>(r.num) / static_cast<double>(r.den);
      if (std::fabs(fps - exact) <= kNearRateTolerance) {
        result.rate = r;
        return result;
      }
    }
  }
  char number[32];
  std::snprintf(number, sizeof number, "%.9g", fps);
  result.reason.Append("rate ")
      .Append(number)
      .Append(" is neither a whole number of frames per second nor within ")
      .Append("0.01 of ");
  for (size_t i = 0; i < std::size(kNearRates); ++i) {
    if (i != 0)
      result.reason.Append(i + 1 == std::size(kNearRates) ? " or " : ", ");
    result.reason.AppendNumber(static_cast<uint64_t>(kNearRates[i].num))
        .Append('/')
        .AppendNumber(static_cast<uint64_t>(kNearRates[i].den));
  }
  return result;
}

static_assert(TypeFromSpelling("DF") == Type::kDf);
static_assert(TypeFromSpelling("29.97") == Type::kDf);
static_assert(TypeFromSpelling("23.98DF") == Type::kFilm2398Df);
static_assert(!TypeFromSpelling("29.970").has_value());

}  // namespace tcconv

#endif  // TCCONV_SPELLINGS_HPP
