// tcconv/rate_text.hpp: a frame rate and a rounding as a caller writes
// them, read one way for every caller: the C++ host, the tool, the Python
// and JavaScript packages and the page all hand their text (or their
// float) to these readers and show the reason they give.
//
// A rate is N or N/D (whole numbers of frames per second, each at most
// 2^63 - 1), or a decimal number: a decimal with a whole value (25.0) is
// that rate, any other stands for the 1001-based rate of video within
// 0.01 of it (23.976 is 24000/1001). A rounding is nearest (halves up),
// down or up.
#ifndef TCCONV_RATE_TEXT_HPP
#define TCCONV_RATE_TEXT_HPP

#include <stddef.h>
#include <stdint.h>

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <string_view>

#include "tcconv/label_check.hpp"
#include "tcconv/rates.hpp"
#include "tcconv/spellings.hpp"
#include "tcconv/timecode.hpp"

namespace tcconv {

// The largest N and D of a rate: both parts are signed 64-bit numbers.
inline constexpr uint64_t kLargestRateTerm = 9223372036854775807u;
// The most decimal places of a rate written as a decimal, trailing zeros
// aside: enough to tell any decimal from the edge of kNearRateTolerance.
inline constexpr size_t kMostRatePlaces = 30;

// The rates that a decimal number near them stands for: the 1001-based
// rates of video, which no decimal writes exactly.
inline constexpr Rate kNearRates[] = {
    {24000, 1001}, {30000, 1001}, {48000, 1001}, {60000, 1001}, {120000, 1001},
};
// How far a decimal may stand from one of kNearRates: 1 / 100.
inline constexpr double kNearRateTolerance = 0.01;

struct RateResult {
  std::optional<Rate> rate;  // in lowest terms
  ListReason reason;         // empty when a rate was found
  explicit operator bool() const noexcept { return rate.has_value(); }
};

namespace detail {

// " is neither a whole number of frames per second nor within 0.01 of
// 24000/1001, ...": the end of the refusal of a decimal rate.
inline void AppendNotNear(ListReason& reason) noexcept {
  reason.Append(" is neither a whole number of frames per second nor within ")
      .Append("0.01 of ");
  for (size_t i = 0; i < std::size(kNearRates); ++i) {
    if (i != 0) reason.Append(i + 1 == std::size(kNearRates) ? " or " : ", ");
    reason.AppendNumber(static_cast<uint64_t>(kNearRates[i].num))
        .Append('/')
        .AppendNumber(static_cast<uint64_t>(kNearRates[i].den));
  }
}

// "rate '...' ": how a refusal of a written rate starts.
inline ListReason RateReasonFor(std::string_view text) noexcept {
  ListReason reason;
  reason.Append("rate ");
  AppendQuotedInput(reason, text);
  return reason;
}

constexpr bool IsDigitText(std::string_view text) noexcept {
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

// The whole number that the digits write, or empty past kLargestRateTerm.
constexpr std::optional<uint64_t> ReadTerm(std::string_view digits) noexcept {
  uint64_t value = 0;
  for (char c : digits) {
    const uint64_t d = static_cast<uint64_t>(c - '0');
    if (value > (kLargestRateTerm - d) / 10) return std::nullopt;
    value = value * 10 + d;
  }
  return value;
}

constexpr Rate Lowest(uint64_t num, uint64_t den) noexcept {
  const uint64_t g = Gcd(num, den);
  return Rate{static_cast<int64_t>(num / g), static_cast<int64_t>(den / g)};
}

// The rate of kNearRates that whole + places / 10^k lies within 0.01 of,
// in exact arithmetic: |value - r| <= 1/100 is
// 100 * |(whole * 10^k + places) * r.den - r.num * 10^k| <= 10^k * r.den.
constexpr std::optional<Rate> NearRateOf(uint64_t whole, U128 places,
                                         size_t k) noexcept {
  if (whole > 1000) return std::nullopt;  // far past every rate of the list
  U128 scale = 1;
  for (size_t i = 0; i < k; ++i) scale *= 10;
  const U128 value = U128{whole} * scale + places;  // below 2^110
  for (const Rate& r : kNearRates) {
    const U128 a = value * static_cast<uint64_t>(r.den);
    const U128 b = scale * static_cast<uint64_t>(r.num);
    const U128 gap = a > b ? a - b : b - a;
    if (gap * 100 <= scale * static_cast<uint64_t>(r.den)) return r;
  }
  return std::nullopt;
}

}  // namespace detail

// A real rate given as a floating-point number: a whole number from 1 to
// 2^63 - 1 is that rate (30.0 is 30/1); any other is the rate of
// kNearRates within kNearRateTolerance of it (23.976 is 24000/1001).
// Anything else, and a number that is not finite and positive, is refused
// with the reason.
inline RateResult RateFromReal(double fps) noexcept {
  RateResult result;
  if (std::isfinite(fps) && fps >= 1 && fps < 9223372036854775808.0 &&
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
  result.reason.Append("rate ").Append(number);
  detail::AppendNotNear(result.reason);
  return result;
}

// A rate as a caller writes it: N, N/D or a decimal (see the top of this
// file), with nothing around it. Refused with the reason for any other
// text, a part past kLargestRateTerm, a rate of 0 or a denominator of 0.
inline RateResult ParseRate(std::string_view text) noexcept {
  RateResult result;
  if (text.empty()) {
    result.reason.Append(
        "no rate given; expected N, N/D or a decimal, as 25, 30000/1001 or "
        "29.97");
    return result;
  }
  const bool negative = text[0] == '-';
  const std::string_view body = negative ? text.substr(1) : text;
  const size_t slash = body.find('/');
  const size_t dot = body.find('.');
  std::string_view first = body.substr(0, slash < dot ? slash : dot);
  std::string_view second;
  if (slash != std::string_view::npos && dot == std::string_view::npos)
    second = body.substr(slash + 1);
  else if (dot != std::string_view::npos && slash == std::string_view::npos)
    second = body.substr(dot + 1);
  const bool two_parts =
      slash != std::string_view::npos || dot != std::string_view::npos;
  if (!detail::IsDigitText(first) ||
      (two_parts && !detail::IsDigitText(second)) ||
      (slash != std::string_view::npos && dot != std::string_view::npos)) {
    result.reason = detail::RateReasonFor(text);
    result.reason.Append(
        " is not N, N/D or a decimal; expected a rate as 25, 30000/1001 or "
        "29.97");
    return result;
  }
  if (negative) {
    result.reason = detail::RateReasonFor(text);
    result.reason.Append(" is not positive");
    return result;
  }
  const std::optional<uint64_t> num = detail::ReadTerm(first);
  if (dot != std::string_view::npos) {
    while (!second.empty() && second.back() == '0') second.remove_suffix(1);
    if (num && second.empty()) {
      // A decimal with a whole value is that whole number.
      if (*num != 0) {
        result.rate = Rate{static_cast<int64_t>(*num), 1};
        return result;
      }
    } else if (num && second.size() <= kMostRatePlaces) {
      detail::U128 places = 0;
      for (char c : second)
        places = places * 10 + static_cast<uint64_t>(c - '0');
      result.rate = detail::NearRateOf(*num, places, second.size());
      if (result.rate) return result;
    } else if (num) {
      result.reason = detail::RateReasonFor(text);
      result.reason.Append(" has more than ")
          .AppendNumber(kMostRatePlaces)
          .Append(" decimal places");
      return result;
    }
    result.reason = detail::RateReasonFor(text);
    if (!num) {
      result.reason.Append(" does not fit: N and D are at most ")
          .AppendNumber(kLargestRateTerm);
    } else if (*num == 0 && second.empty()) {
      result.reason.Append(" is not positive");
    } else {
      detail::AppendNotNear(result.reason);
    }
    return result;
  }
  const std::optional<uint64_t> den =
      two_parts ? detail::ReadTerm(second) : std::optional<uint64_t>(1);
  if (!num || !den) {
    result.reason = detail::RateReasonFor(text);
    result.reason.Append(" does not fit: N and D are at most ")
        .AppendNumber(kLargestRateTerm);
  } else if (*den == 0) {
    result.reason = detail::RateReasonFor(text);
    result.reason.Append(" divides by zero");
  } else if (*num == 0) {
    result.reason = detail::RateReasonFor(text);
    result.reason.Append(" is not positive");
  } else {
    result.rate = detail::Lowest(*num, *den);
  }
  return result;
}

// The names of the roundings, in the order of Rounding.
struct RoundingName {
  std::string_view name;
  Rounding rounding;
};
inline constexpr RoundingName kRoundingNames[] = {
    {"nearest", Rounding::kNearest},
    {"down", Rounding::kDown},
    {"up", Rounding::kUp},
};

struct RoundingResult {
  std::optional<Rounding> rounding;
  Reason reason;  // empty when the name is one of kRoundingNames
  explicit operator bool() const noexcept { return rounding.has_value(); }
};

// A rounding by its name, exactly as kRoundingNames writes it.
inline RoundingResult ParseRounding(std::string_view text) noexcept {
  RoundingResult result;
  for (const RoundingName& row : kRoundingNames) {
    if (row.name == text) {
      result.rounding = row.rounding;
      return result;
    }
  }
  result.reason.Append("unknown rounding ");
  detail::AppendQuotedInput(result.reason, text);
  result.reason.Append("; expected nearest (halves up), down or up");
  return result;
}

// Why a frame cannot be moved from one rate to another: the exact product
// of the count and the rates' terms passes 128 bits. The rates are the
// ones the conversion used, the types' own where none was given.
inline Reason WhyNotRescale(uint32_t count, Rate from, Rate to) noexcept {
  Reason reason;
  reason.Append("count ").AppendNumber(count).Append(" at rate ");
  detail::AppendRational(reason, from.num, from.den);
  reason.Append(" cannot be moved to rate ");
  detail::AppendRational(reason, to.num, to.den);
  reason.Append(" within 128 bits");
  return reason;
}

// Why value.ConvertTo(to, rounding, rate, to_rate) gives no value: a
// target without a count, a rate that is not positive, or a product past
// 128 bits. Empty when it gives one.
inline Reason WhyNotConvert(
    Timecode value, Type to, std::optional<Rate> rate = std::nullopt,
    std::optional<Rate> to_rate = std::nullopt) noexcept {
  if (!HasCount(to)) return Timecode::WhyNotCount(0, to);
  const Rate from = rate.value_or(RealRate(value.type()));
  const Rate target = to_rate.value_or(RealRate(to));
  for (const Rate r : {from, target}) {
    if (!detail::RateIsPositive(r)) {
      Reason reason;
      reason.Append("rate ");
      detail::AppendRational(reason, r.num, r.den);
      reason.Append(" is not positive");
      return reason;
    }
  }
  if (value.ConvertTo(to, Rounding::kDown, rate, to_rate)) return Reason();
  return WhyNotRescale(value.count(), from, target);
}

static_assert(detail::NearRateOf(29, 97, 2) == Rate{30000, 1001});
static_assert(detail::NearRateOf(23, 976, 3) == Rate{24000, 1001});
static_assert(!detail::NearRateOf(12, 5, 1).has_value());

}  // namespace tcconv

#endif  // TCCONV_RATE_TEXT_HPP
