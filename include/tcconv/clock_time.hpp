// tcconv/clock_time.hpp: clock time, the real time from midnight written
// as HH:MM:SS.mmm (HH:MM:SS,mmm in subtitle files), and the exact
// arithmetic between a real time in seconds and a frame of a rate.
#ifndef TCCONV_CLOCK_TIME_HPP
#define TCCONV_CLOCK_TIME_HPP

#include <stddef.h>
#include <stdint.h>

#include <optional>
#include <string_view>

#include "tcconv/calls.hpp"
#include "tcconv/label_check.hpp"
#include "tcconv/rates.hpp"
#include "tcconv/reason.hpp"

namespace tcconv {

// A clock time: hours of at least two digits, then :MM:SS and up to nine
// decimal places.
using ClockText = FixedString<40>;

// The most decimal places a clock time is written or read with:
// nanoseconds.
inline constexpr uint32_t kMaxClockPlaces = 9;

// The marks that stand before the decimal places: '.', and ',' as
// subtitle files write it.
constexpr bool IsDecimalMark(char c) noexcept { return c == '.' || c == ','; }

struct ClockTimeResult {
  std::optional<Rate> seconds;  // from midnight, not negative
  Reason reason;                // empty when read
  explicit operator bool() const noexcept { return seconds.has_value(); }
};

namespace detail {

constexpr U128 PowerOfTen(uint32_t places) noexcept {
  U128 p = 1;
  for (uint32_t i = 0; i < places; ++i) p *= 10;
  return p;
}

constexpr bool RateIsPositive(Rate rate) noexcept {
  return rate.num > 0 && rate.den > 0;
}

// The frame at `rate` that stands at `seconds` from midnight, rounded,
// wrapped into a day of `day` frames. Both products stay below 2^126, so
// 128 bits hold them. Empty for negative seconds, a denominator that is
// not positive, a rate that is not positive or an empty day.
constexpr std::optional<uint32_t> FrameAtSeconds(Rate seconds, Rate rate,
                                                 Rounding rounding,
                                                 uint32_t day) noexcept {
  if (seconds.num < 0 || seconds.den <= 0 || !RateIsPositive(rate) || day == 0)
    return std::nullopt;
  const U128 p = U128{static_cast<uint64_t>(seconds.num)} *
                 static_cast<uint64_t>(rate.num);
  const U128 q = U128{static_cast<uint64_t>(seconds.den)} *
                 static_cast<uint64_t>(rate.den);
  return static_cast<uint32_t>(RoundQuotient<U128>(p, q, rounding) % day);
}

// The real time `frames` / `rate` in units of the last of `places`
// decimal places, rounded (halves up): frames * rate.den * 10^places /
// rate.num, below 2^32 * 2^63 * 2^30. The rate is positive.
constexpr U128 ClockUnits(uint32_t frames, Rate rate,
                          uint32_t places) noexcept {
  return RoundQuotient<U128>(
      U128{frames} * static_cast<uint64_t>(rate.den) * PowerOfTen(places),
      static_cast<uint64_t>(rate.num), Rounding::kNearest);
}

// Whether the hours of that time, written in full, fit in 64 bits: a slow
// rate (one frame in 2^63 seconds) puts a frame past them.
constexpr bool ClockHoursFit(uint32_t frames, Rate rate,
                             uint32_t places) noexcept {
  return ClockUnits(frames, rate, places) / PowerOfTen(places) / 3600 <=
         U128{UINT64_MAX};
}

// The real time `frames` / `rate` written as a clock time, rounded to the
// last place (halves up). The rate is positive and the hours fit.
inline ClockText WriteClockTime(uint32_t frames, Rate rate, char mark,
                                uint32_t places) noexcept {
  const U128 scale = PowerOfTen(places);
  const U128 units = ClockUnits(frames, rate, places);
  const U128 whole = units / scale;
  ClockText text;
  const uint64_t hours = static_cast<uint64_t>(whole / 3600);
  if (hours < 10) text.Append('0');
  text.AppendNumber(hours).Append(':');
  AppendTwo(text, static_cast<uint32_t>(whole / 60 % 60));
  text.Append(':');
  AppendTwo(text, static_cast<uint32_t>(whole % 60));
  if (places != 0) {
    text.Append(mark);
    U128 fraction = units % scale;
    char digits[kMaxClockPlaces];
    for (uint32_t i = places; i-- > 0;) {
      digits[i] = static_cast<char>('0' + static_cast<int>(fraction % 10));
      fraction /= 10;
    }
    text.Append(std::string_view(digits, places));
  }
  return text;
}

}  // namespace detail

// Why a clock time cannot be written with this decimal mark, number of
// places and rate; empty when it can.
inline Reason WhyNotClockForm(char mark, uint32_t places,
                              std::optional<Rate> rate) noexcept {
  Reason reason;
  if (!IsDecimalMark(mark)) {
    reason.Append("decimal mark ");
    detail::AppendQuoted(reason, mark);
    reason.Append(" is neither '.' nor ','");
  } else if (places > kMaxClockPlaces) {
    reason.Append("places ")
        .AppendNumber(places)
        .Append(" out of range 0-")
        .AppendNumber(kMaxClockPlaces);
  } else if (rate && !detail::RateIsPositive(*rate)) {
    reason.Append("rate ");
    detail::AppendRational(reason, rate->num, rate->den);
    reason.Append(" is not a positive number of frames per second");
  }
  return reason;
}

// Why the real time of `frames` at `rate` cannot be written as a clock
// time with `places` places: its hours do not fit in 64 bits. Empty when
// they do, and for a form that WhyNotClockForm refuses.
inline Reason WhyNotClockHours(uint32_t frames, Rate rate,
                               uint32_t places) noexcept {
  Reason reason;
  if (!detail::RateIsPositive(rate) || places > kMaxClockPlaces ||
      detail::ClockHoursFit(frames, rate, places))
    return reason;
  reason.Append("frame ").AppendNumber(frames).Append(" at rate ");
  detail::AppendRational(reason, rate.num, rate.den);
  reason.Append(" lies past the hours a clock time holds (64 bits)");
  return reason;
}

// Reads a clock time: hours of two to six digits, then :MM:SS, optionally
// '.' or ',' and one to nine decimal places, as 01:00:03.600 or
// 00:00:01,5. The seconds are exact.
inline ClockTimeResult ReadClockTime(std::string_view text) noexcept {
  ClockTimeResult r;
  size_t at = 0;
  uint64_t hours = 0;
  while (at < text.size() && at < 6 && detail::IsDigit(text[at]))
    hours = hours * 10 + static_cast<uint64_t>(text[at++] - '0');
  bool shaped = at >= 2 && text.size() >= at + 6 && text[at] == ':' &&
                detail::IsDigit(text[at + 1]) &&
                detail::IsDigit(text[at + 2]) && text[at + 3] == ':' &&
                detail::IsDigit(text[at + 4]) && detail::IsDigit(text[at + 5]);
  uint32_t places = 0;
  uint64_t fraction = 0;
  if (shaped) {
    const size_t end = at + 6;
    if (end < text.size()) {
      shaped = IsDecimalMark(text[end]) && end + 1 < text.size() &&
               text.size() - end - 1 <= kMaxClockPlaces;
      for (size_t i = end + 1; shaped && i < text.size(); ++i) {
        shaped = detail::IsDigit(text[i]);
        fraction = fraction * 10 + static_cast<uint64_t>(text[i] - '0');
        ++places;
      }
    }
  }
  if (!shaped) {
    r.reason
        .Append(
            "not a clock time: expected HH:MM:SS.mmm or HH:MM:SS,mmm (up to ")
        .AppendNumber(kMaxClockPlaces)
        .Append(" places)");
    return r;
  }
  const uint32_t minutes = detail::TwoDigits(text.data() + at + 1);
  const uint32_t seconds = detail::TwoDigits(text.data() + at + 4);
  const char* const names[2] = {"minutes ", "seconds "};
  const uint32_t values[2] = {minutes, seconds};
  for (size_t k = 0; k < 2; ++k) {
    if (values[k] > 59) {
      r.reason.Append(names[k]);
      detail::AppendTwo(r.reason, values[k]);
      r.reason.Append(" out of range 00-59");
      return r;
    }
  }
  const uint64_t scale = static_cast<uint64_t>(detail::PowerOfTen(places));
  const uint64_t whole = (hours * 60 + minutes) * 60 + seconds;
  // Below 10^6 hours, 3.6 * 10^9 seconds; times 10^9 stays below 2^63.
  uint64_t num = whole * scale + fraction, den = scale;
  const uint64_t g = detail::Gcd(num, den);
  if (g > 1) {
    num /= g;
    den /= g;
  }
  r.seconds = Rate{static_cast<int64_t>(num), static_cast<int64_t>(den)};
  return r;
}

struct IrigTimeResult {
  std::optional<uint32_t> value;  // TC_IRIG_TIME of the fields
  Reason reason;                  // empty when read
  explicit operator bool() const noexcept { return value.has_value(); }
};

// Reads an IRIG time of day, HH:MM:SS with up to three decimal places
// (01:00:03.6 is 3600 milliseconds past the second), as the TC_IRIG_TIME
// value that tc2String writes for IRIG. The clock time is read as any
// clock time is; the day and the milliseconds bound it.
inline IrigTimeResult ReadIrigTime(std::string_view text) noexcept {
  IrigTimeResult r;
  const ClockTimeResult clock = ReadClockTime(text);
  if (!clock) {
    r.reason = clock.reason;
    return r;
  }
  size_t digits = 0;
  while (digits < text.size() && detail::IsDigit(text[digits])) ++digits;
  const uint32_t places = text.size() > digits + 6
                              ? static_cast<uint32_t>(text.size() - digits - 7)
                              : 0;
  if (digits != 2 || detail::TwoDigits(text.data()) > 23) {
    r.reason.Append("hours ")
        .Append(text.substr(0, digits))
        .Append(" out of range 00-23 for an IRIG time of day");
  } else if (places > 3) {
    r.reason.Append("an IRIG time of day has at most 3 decimal places, got ")
        .AppendNumber(places);
  } else {
    // Whole milliseconds from midnight, below a day.
    const uint64_t ms = static_cast<uint64_t>(clock.seconds->num) * 1000 /
                        static_cast<uint64_t>(clock.seconds->den);
    r.value = TC_IRIG_TIME(static_cast<uint32_t>(ms / 3600000),
                           static_cast<uint32_t>(ms / 60000 % 60),
                           static_cast<uint32_t>(ms / 1000 % 60),
                           static_cast<uint32_t>(ms % 1000));
  }
  return r;
}

}  // namespace tcconv

#endif  // TCCONV_CLOCK_TIME_HPP
