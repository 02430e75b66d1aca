// tcconv/duration.hpp: durations, signed whole numbers of frames of a
// type with no bound of a day: the length of a programme, the gap between
// two events, an offset that moves a list back by an hour.
//
// A duration of N frames is labelled as the count |N| mod the type's day
// (Day(type): 24 hours of its labels, 2071872 frames for df2398), written
// by the C library, with 24 hours added per whole day and '-' before a
// negative duration: -00:00:10;00, 34:46:26;04, 1000:00:00:00. Hours have
// as many digits as they need, at least two. For drop-frame types this is
// the drop-frame label of the absolute count, as the 24 hours of a day
// hold whole ten-minute blocks. Where the C library writes a count past a
// day under TC_EXTENDED without clamping it (below 99 hours of the type
// and below 100 hours of df frames, 10789200), its label is the same.
//
// Every operation that can fail (a type without a count, types that
// differ, a result past 64 bits, a division by zero) gives a result with
// the reason; nothing throws or allocates.
#ifndef TCCONV_DURATION_HPP
#define TCCONV_DURATION_HPP

#include <stddef.h>
#include <stdint.h>

#include <functional>
#include <limits>
#include <optional>
#include <string_view>

#include "tcconv/calls.hpp"
#include "tcconv/clock_time.hpp"
#include "tcconv/label_check.hpp"
#include "tcconv/rates.hpp"
#include "tcconv/timecode.hpp"
#include "tcconv/type_facts.hpp"

namespace tcconv {

struct DurationResult;
struct DurationDivMod;
struct SecondsResult;
struct TimeStringResult;

// A duration label: a sign, up to 15 digits of hours (2^63 frames of the
// slowest type last about 10^14 hours) and :MM:SS<separator>FF.
using DurationText = FixedString<32>;

// The largest magnitude a double holds exactly together with its
// neighbours, 2^53 - 1: the bound of a duration's frames where a layer
// keeps them as a double.
inline constexpr int64_t kMaxExactDoubleFrames = (int64_t{1} << 53) - 1;

namespace detail {

constexpr uint64_t Magnitude(int64_t n) noexcept {
  return n < 0 ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
}

// The signed value of a magnitude and a sign; empty past 64 bits.
constexpr std::optional<int64_t> Signed(uint64_t magnitude,
                                        bool negative) noexcept {
  constexpr uint64_t kMax = std::numeric_limits<int64_t>::max();
  if (magnitude > kMax + (negative ? 1u : 0u)) return std::nullopt;
  if (!negative) return static_cast<int64_t>(magnitude);
  return magnitude == kMax + 1 ? std::numeric_limits<int64_t>::min()
                               : -static_cast<int64_t>(magnitude);
}

inline void SetFramesOverflow(Reason& reason) noexcept {
  reason.Append("frames out of the 64-bit range -9223372036854775808 to ")
      .AppendNumber(std::numeric_limits<int64_t>::max());
}

// `count` frames at `from` as frames at `to` at the same real time,
// rounded as asked, without wrapping: the wide counterpart of
// RescaleCount for counts past a day. Empty for a rate that is not
// positive or a result past 64 bits.
inline std::optional<uint64_t> RescaleFrames(uint64_t count, Rate from, Rate to,
                                             Rounding rounding) noexcept {
  if (!RateIsPositive(from) || !RateIsPositive(to)) return std::nullopt;
  // count * from.den * to.num / (from.num * to.den), common factors
  // first so that only products that need it pass 128 bits.
  uint64_t p[3] = {count, static_cast<uint64_t>(from.den),
                   static_cast<uint64_t>(to.num)};
  uint64_t q[2] = {static_cast<uint64_t>(from.num),
                   static_cast<uint64_t>(to.den)};
  for (uint64_t& a : p) {
    for (uint64_t& b : q) {
      const uint64_t g = Gcd(a, b);
      if (g > 1) {
        a /= g;
        b /= g;
      }
    }
  }
  const U128 p01 = U128{p[0]} * p[1];
  if (p[2] != 0 && p01 > ~U128{0} / p[2]) return std::nullopt;
  const U128 frames = RoundQuotient(p01 * p[2], U128{q[0]} * q[1], rounding);
  if (frames > std::numeric_limits<uint64_t>::max()) return std::nullopt;
  return static_cast<uint64_t>(frames);
}

}  // namespace detail

// A signed whole number of frames of a type that has a frame count. Values
// of different types compare unequal and unordered; arithmetic between
// them is refused.
class Duration {
 public:
  // The reason names a type without a count.
  static DurationResult FromFrames(int64_t frames, Type type) noexcept;

  // Reads exactly the label form above: '-' for a negative duration,
  // hours of two or more digits without a leading zero past two, then
  // :MM:SS and the type's separator or ':' before the frames. The hours
  // mod 24 and the rest must be a label of the type's day, checked as
  // Timecode::Parse checks it and refused with its reason (after "after N
  // hours, " where whole days were taken off and the reason quotes the
  // label). -00:00:00;00 is refused: zero is written without a sign.
  static DurationResult Parse(std::string_view text, Type type) noexcept;

  constexpr int64_t frames() const noexcept { return frames_; }
  constexpr Type type() const noexcept { return type_; }

  DurationText Format() const noexcept;

  // Why a layer that keeps frames as a double cannot hold these exactly;
  // empty when it can (|frames| <= kMaxExactDoubleFrames).
  Reason WhyNotExactDouble() const noexcept;

  // Arithmetic, refused between types and past 64 bits.
  DurationResult Plus(Duration other) const noexcept;
  DurationResult Minus(Duration other) const noexcept;
  DurationResult Negated() const noexcept;
  DurationResult Abs() const noexcept;
  DurationResult Times(int64_t factor) const noexcept;
  // Rounded toward minus infinity, as Python's //.
  DurationResult FloorDiv(int64_t divisor) const noexcept;
  // The floor quotient and the remainder, which has the divisor's sign:
  // frames == quotient * divisor + remainder.
  DurationDivMod DivMod(int64_t divisor) const noexcept;

  // `out` - `in` in frames, signed, without wrapping at midnight: the
  // duration from `in` to `out`. The reason names the other type.
  static DurationResult Between(Timecode in, Timecode out) noexcept;
  // The timecode this duration after (or before) `t`, wrapped into the
  // day as Timecode + count is. The reason names the other type.
  ParseResult AddedTo(Timecode t) const noexcept;
  ParseResult TakenFrom(Timecode t) const noexcept;

  // The real time in seconds, frames / rate, in lowest terms; at `rate`
  // frames per second in place of the type's own. Refused for a rate that
  // is not positive or a fraction past 64 bits.
  SecondsResult Seconds(std::optional<Rate> rate = std::nullopt) const noexcept;

  // The real time as a clock time with '-' before a negative duration and
  // hours past 24, [-]HH:MM:SS.mmm, rounded in magnitude to the last of
  // `places` places (halves up), as Timecode::ToTimeString writes it.
  // Refused as WhyNotClockForm refuses, or past 64 bits of hours.
  TimeStringResult ToTimeString(
      char decimal = '.', uint32_t places = 3,
      std::optional<Rate> rate = std::nullopt) const noexcept;

  // The frames at `seconds` of real time, which may be negative. The
  // rounding applies to the magnitude and the sign is put back, so that
  // -x converts to minus the conversion of x (Rounding::kDown is toward
  // zero).
  static DurationResult FromSeconds(
      Rate seconds, Type type, Rounding rounding = Rounding::kNearest,
      std::optional<Rate> rate = std::nullopt) noexcept;
  // An optional '-' and a clock time that ReadClockTime reads, as
  // FromSeconds.
  static DurationResult FromTimeString(
      std::string_view text, Type type, Rounding rounding = Rounding::kNearest,
      std::optional<Rate> rate = std::nullopt) noexcept;

  // The frames of `to` that last the same real time, rounded in magnitude
  // as FromSeconds rounds. `rate` and `to_rate` replace the types' rates.
  DurationResult Convert(
      Type to, Rounding rounding = Rounding::kNearest,
      std::optional<Rate> rate = std::nullopt,
      std::optional<Rate> to_rate = std::nullopt) const noexcept;

  friend constexpr bool operator==(Duration a, Duration b) noexcept {
    return a.type_ == b.type_ && a.frames_ == b.frames_;
  }
  friend constexpr bool operator!=(Duration a, Duration b) noexcept {
    return !(a == b);
  }
  // A duration equals the whole number of its frames, of any type.
  friend constexpr bool operator==(Duration a, int64_t frames) noexcept {
    return a.frames_ == frames;
  }
  friend constexpr bool operator!=(Duration a, int64_t frames) noexcept {
    return a.frames_ != frames;
  }
  // Ordered by frames within a type; every ordering between types is
  // false, and WhyNotSameType says why.
  friend constexpr bool operator<(Duration a, Duration b) noexcept {
    return a.type_ == b.type_ && a.frames_ < b.frames_;
  }
  friend constexpr bool operator>(Duration a, Duration b) noexcept {
    return a.type_ == b.type_ && a.frames_ > b.frames_;
  }
  friend constexpr bool operator<=(Duration a, Duration b) noexcept {
    return a.type_ == b.type_ && a.frames_ <= b.frames_;
  }
  friend constexpr bool operator>=(Duration a, Duration b) noexcept {
    return a.type_ == b.type_ && a.frames_ >= b.frames_;
  }
  // Empty for values of one type; else the reason that arithmetic between
  // them gives.
  Reason WhyNotSameType(Duration other) const noexcept;

 private:
  friend class TimeRange;
  constexpr Duration(int64_t frames, Type type) noexcept
      : frames_(frames), type_(type) {}
  DurationResult Made(std::optional<int64_t> frames) const noexcept;

  int64_t frames_;
  Type type_;
};

struct DurationResult {
  std::optional<Duration> duration;
  Reason reason;  // empty when a value was made
  explicit operator bool() const noexcept { return duration.has_value(); }
};

struct DurationDivMod {
  std::optional<Duration> quotient;
  std::optional<Duration> remainder;
  Reason reason;
  explicit operator bool() const noexcept { return quotient.has_value(); }
};

struct SecondsResult {
  std::optional<Rate> seconds;
  Reason reason;
  explicit operator bool() const noexcept { return seconds.has_value(); }
};

struct TimeStringResult {
  std::optional<ClockText> text;
  Reason reason;
  explicit operator bool() const noexcept { return text.has_value(); }
};

inline DurationResult Duration::FromFrames(int64_t frames, Type type) noexcept {
  DurationResult result;
  if (HasCount(type))
    result.duration = Duration(frames, type);
  else
    detail::SetNoCount(result.reason, static_cast<uint32_t>(type));
  return result;
}

inline DurationResult Duration::Made(
    std::optional<int64_t> frames) const noexcept {
  DurationResult result;
  if (frames)
    result.duration = Duration(*frames, type_);
  else
    detail::SetFramesOverflow(result.reason);
  return result;
}

inline DurationText Duration::Format() const noexcept {
  const uint32_t day = Day(type_);
  const uint64_t magnitude = detail::Magnitude(frames_);
  const Text label = ToText(static_cast<uint32_t>(magnitude % day),
                            type_ | Flags::kFull | Flags::kSeparators);
  // Below 2^63 / 2071872 days, so the hours fit easily.
  const uint64_t hours =
      magnitude / day * 24 + detail::TwoDigits(label.c_str());
  DurationText text;
  if (frames_ < 0) text.Append('-');
  if (hours < 10) text.Append('0');
  text.AppendNumber(hours).Append(label.view().substr(2));
  return text;
}

inline DurationResult Duration::Parse(std::string_view text,
                                      Type type) noexcept {
  DurationResult result;
  const uint32_t code = static_cast<uint32_t>(type);
  if (!HasCount(type)) {
    detail::SetNoCount(result.reason, code);
    return result;
  }
  const bool negative = !text.empty() && text[0] == '-';
  const std::string_view body = text.substr(negative ? 1 : 0);
  size_t digits = 0;
  while (digits < body.size() && detail::IsDigit(body[digits])) ++digits;
  // After the hours, :MM:SS and a separator before two digits of frames.
  const std::string_view rest = body.substr(digits);
  const bool shaped = digits >= 2 && rest.size() == 9 && rest[0] == ':' &&
                      detail::IsDigit(rest[1]) && detail::IsDigit(rest[2]) &&
                      rest[3] == ':' && detail::IsDigit(rest[4]) &&
                      detail::IsDigit(rest[5]) && !detail::IsDigit(rest[6]) &&
                      detail::IsDigit(rest[7]) && detail::IsDigit(rest[8]);
  if (!shaped) {
    result.reason.Append("not a duration: expected [-]HH:MM:SS")
        .Append(FindTypeFacts(code)->separator)
        .Append("FF, two or more digits of hours");
    return result;
  }
  if (digits > 2 && body[0] == '0') {
    result.reason.Append("hours ")
        .Append(body.substr(0, digits))
        .Append(" have a leading zero past two digits");
    return result;
  }
  uint64_t hours = 0;
  for (size_t i = 0; i < digits; ++i) {
    if (detail::MulOverflows(hours, uint64_t{10}, &hours) ||
        detail::AddOverflows(hours, static_cast<uint64_t>(body[i] - '0'),
                             &hours)) {
      detail::SetFramesOverflow(result.reason);
      return result;
    }
  }
  const uint64_t days = hours / 24;
  Text label;
  detail::AppendTwo(label, static_cast<uint32_t>(hours % 24));
  label.Append(rest);
  const ParseResult within = Timecode::Parse(label, type);
  if (!within) {
    if (days != 0 && within.reason.view().substr(0, label.size()) == label) {
      result.reason.Append("after ")
          .AppendNumber(days * 24)
          .Append(" hours, ")
          .Append(within.reason);
    } else {
      result.reason = within.reason;
    }
    return result;
  }
  uint64_t magnitude = 0;
  std::optional<int64_t> frames;
  if (!detail::MulOverflows(days, uint64_t{Day(type)}, &magnitude) &&
      !detail::AddOverflows(magnitude, uint64_t{within.timecode->count()},
                            &magnitude))
    frames = detail::Signed(magnitude, negative);
  if (!frames) {
    detail::SetFramesOverflow(result.reason);
  } else if (negative && magnitude == 0) {
    result.reason.Append(text).Append(
        ": a duration of no frames is written without a sign");
  } else {
    result.duration = Duration(*frames, type);
  }
  return result;
}

inline Reason Duration::WhyNotExactDouble() const noexcept {
  Reason reason;
  if (detail::Magnitude(frames_) > uint64_t{kMaxExactDoubleFrames}) {
    reason.Append("frames ");
    if (frames_ < 0) reason.Append('-');
    reason.AppendNumber(detail::Magnitude(frames_))
        .Append(" out of the range a double holds exactly, -")
        .AppendNumber(kMaxExactDoubleFrames)
        .Append(" to ")
        .AppendNumber(kMaxExactDoubleFrames);
  }
  return reason;
}

inline Reason Duration::WhyNotSameType(Duration other) const noexcept {
  Reason reason;
  if (other.type_ != type_) detail::SetOtherType(reason, type_, other.type_);
  return reason;
}

inline DurationResult Duration::Plus(Duration other) const noexcept {
  DurationResult result;
  result.reason = WhyNotSameType(other);
  if (!result.reason.empty()) return result;
  int64_t sum = 0;
  if (detail::AddOverflows(frames_, other.frames_, &sum))
    return Made(std::nullopt);
  return Made(sum);
}

inline DurationResult Duration::Minus(Duration other) const noexcept {
  DurationResult result;
  result.reason = WhyNotSameType(other);
  if (!result.reason.empty()) return result;
  int64_t difference = 0;
  if (detail::SubOverflows(frames_, other.frames_, &difference))
    return Made(std::nullopt);
  return Made(difference);
}

inline DurationResult Duration::Negated() const noexcept {
  return Made(detail::Signed(detail::Magnitude(frames_), frames_ > 0));
}

inline DurationResult Duration::Abs() const noexcept {
  return Made(detail::Signed(detail::Magnitude(frames_), false));
}

inline DurationResult Duration::Times(int64_t factor) const noexcept {
  int64_t product = 0;
  if (detail::MulOverflows(frames_, factor, &product))
    return Made(std::nullopt);
  return Made(product);
}

inline DurationDivMod Duration::DivMod(int64_t divisor) const noexcept {
  DurationDivMod result;
  if (divisor == 0) {
    result.reason.Append("division of a duration by zero");
    return result;
  }
  if (divisor == -1 && frames_ == std::numeric_limits<int64_t>::min()) {
    detail::SetFramesOverflow(result.reason);
    return result;
  }
  int64_t quotient = frames_ / divisor, remainder = frames_ % divisor;
  if (remainder != 0 && (remainder < 0) != (divisor < 0)) {
    --quotient;
    remainder += divisor;
  }
  result.quotient = Duration(quotient, type_);
  result.remainder = Duration(remainder, type_);
  return result;
}

inline DurationResult Duration::FloorDiv(int64_t divisor) const noexcept {
  const DurationDivMod divided = DivMod(divisor);
  DurationResult result;
  result.duration = divided.quotient;
  result.reason = divided.reason;
  return result;
}

inline DurationResult Duration::Between(Timecode in, Timecode out) noexcept {
  DurationResult result;
  const std::optional<int64_t> frames = in.FramesUntil(out);
  if (frames)
    result.duration = Duration(*frames, in.type());
  else
    detail::SetOtherType(result.reason, in.type(), out.type());
  return result;
}

inline ParseResult Duration::AddedTo(Timecode t) const noexcept {
  ParseResult result;
  if (t.type() != type_)
    detail::SetOtherType(result.reason, t.type(), type_);
  else
    result.timecode = t + frames_;
  return result;
}

inline ParseResult Duration::TakenFrom(Timecode t) const noexcept {
  ParseResult result;
  if (t.type() != type_)
    detail::SetOtherType(result.reason, t.type(), type_);
  else
    result.timecode = t - frames_;
  return result;
}

inline SecondsResult Duration::Seconds(
    std::optional<Rate> rate) const noexcept {
  SecondsResult result;
  const Rate r = rate.value_or(RealRate(type_));
  if (!detail::RateIsPositive(r)) {
    result.reason = WhyNotClockForm('.', 0, r);
    return result;
  }
  // frames * den / num in lowest terms.
  uint64_t a = detail::Magnitude(frames_), b = static_cast<uint64_t>(r.den),
           c = static_cast<uint64_t>(r.num);
  uint64_t g = detail::Gcd(a, c);
  if (g > 1) {
    a /= g;
    c /= g;
  }
  g = detail::Gcd(b, c);
  if (g > 1) {
    b /= g;
    c /= g;
  }
  const detail::U128 num = detail::U128{a} * b;
  const std::optional<int64_t> signed_num =
      num > std::numeric_limits<uint64_t>::max()
          ? std::nullopt
          : detail::Signed(static_cast<uint64_t>(num), frames_ < 0);
  if (!signed_num) {
    result.reason.Append("seconds of ");
    if (frames_ < 0) result.reason.Append('-');
    result.reason.AppendNumber(detail::Magnitude(frames_))
        .Append(" frames past a 64-bit fraction");
    return result;
  }
  result.seconds = Rate{*signed_num, static_cast<int64_t>(c)};
  return result;
}

inline TimeStringResult Duration::ToTimeString(
    char decimal, uint32_t places, std::optional<Rate> rate) const noexcept {
  TimeStringResult result;
  result.reason = WhyNotClockForm(decimal, places, rate);
  if (!result.reason.empty()) return result;
  const Rate r = rate.value_or(RealRate(type_));
  const uint64_t scale = static_cast<uint64_t>(detail::PowerOfTen(places));
  // In units of the last place: |frames| * den * 10^places / num.
  const std::optional<uint64_t> units = detail::RescaleFrames(
      detail::Magnitude(frames_), r, Rate{static_cast<int64_t>(scale), 1},
      Rounding::kNearest);
  if (!units) {
    result.reason.Append("clock time of ");
    if (frames_ < 0) result.reason.Append('-');
    result.reason.AppendNumber(detail::Magnitude(frames_))
        .Append(" frames past 64 bits of the last place");
    return result;
  }
  const uint64_t whole = *units / scale;
  ClockText text;
  if (frames_ < 0) text.Append('-');
  const uint64_t hours = whole / 3600;
  if (hours < 10) text.Append('0');
  text.AppendNumber(hours).Append(':');
  detail::AppendTwo(text, static_cast<uint32_t>(whole / 60 % 60));
  text.Append(':');
  detail::AppendTwo(text, static_cast<uint32_t>(whole % 60));
  if (places != 0) {
    text.Append(decimal);
    uint64_t fraction = *units % scale;
    char digits[kMaxClockPlaces];
    for (uint32_t i = places; i-- > 0;) {
      digits[i] = static_cast<char>('0' + fraction % 10);
      fraction /= 10;
    }
    text.Append(std::string_view(digits, places));
  }
  result.text = text;
  return result;
}

inline DurationResult Duration::FromSeconds(Rate seconds, Type type,
                                            Rounding rounding,
                                            std::optional<Rate> rate) noexcept {
  DurationResult result;
  const Rate r = rate.value_or(RealRate(type));
  if (!HasCount(type)) {
    detail::SetNoCount(result.reason, static_cast<uint32_t>(type));
  } else if (seconds.den <= 0) {
    result.reason.Append("seconds ");
    detail::AppendRational(result.reason, seconds.num, seconds.den);
    result.reason.Append(" has no positive denominator");
  } else if (!detail::RateIsPositive(r)) {
    result.reason = WhyNotClockForm('.', 0, r);
  } else {
    // |num| / den seconds at r.num / r.den frames per second; each product
    // is below 2^127.
    const detail::U128 frames =
        detail::RoundQuotient(detail::U128{detail::Magnitude(seconds.num)} *
                                  static_cast<uint64_t>(r.num),
                              detail::U128{static_cast<uint64_t>(seconds.den)} *
                                  static_cast<uint64_t>(r.den),
                              rounding);
    const std::optional<int64_t> signed_frames =
        frames > std::numeric_limits<uint64_t>::max()
            ? std::nullopt
            : detail::Signed(static_cast<uint64_t>(frames), seconds.num < 0);
    if (signed_frames)
      result.duration = Duration(*signed_frames, type);
    else
      detail::SetFramesOverflow(result.reason);
  }
  return result;
}

inline DurationResult Duration::FromTimeString(
    std::string_view text, Type type, Rounding rounding,
    std::optional<Rate> rate) noexcept {
  const bool negative = !text.empty() && text[0] == '-';
  const ClockTimeResult clock = ReadClockTime(text.substr(negative ? 1 : 0));
  if (!clock) {
    DurationResult result;
    result.reason = clock.reason;
    return result;
  }
  Rate seconds = *clock.seconds;
  if (negative) seconds.num = -seconds.num;
  return FromSeconds(seconds, type, rounding, rate);
}

inline DurationResult Duration::Convert(
    Type to, Rounding rounding, std::optional<Rate> rate,
    std::optional<Rate> to_rate) const noexcept {
  DurationResult result;
  const Rate from_rate = rate.value_or(RealRate(type_));
  const Rate target_rate = to_rate.value_or(RealRate(to));
  if (!HasCount(to)) {
    detail::SetNoCount(result.reason, static_cast<uint32_t>(to));
    return result;
  }
  for (const Rate r : {from_rate, target_rate}) {
    if (!detail::RateIsPositive(r)) {
      result.reason = WhyNotClockForm('.', 0, r);
      return result;
    }
  }
  const std::optional<uint64_t> frames = detail::RescaleFrames(
      detail::Magnitude(frames_), from_rate, target_rate, rounding);
  const std::optional<int64_t> signed_frames =
      frames ? detail::Signed(*frames, frames_ < 0) : std::nullopt;
  if (signed_frames)
    result.duration = Duration(*signed_frames, to);
  else
    detail::SetFramesOverflow(result.reason);
  return result;
}

// The timecode `d` after or before `t`, wrapped into the day; empty
// between types.
inline std::optional<Timecode> operator+(Timecode t, Duration d) noexcept {
  return d.AddedTo(t).timecode;
}
inline std::optional<Timecode> operator-(Timecode t, Duration d) noexcept {
  return d.TakenFrom(t).timecode;
}

// Why a number of frames cannot be a duration's: it is past 64 bits. For a
// layer that reads the number itself (the tool's decimal counts).
inline Reason WhyNotFrames64() noexcept {
  Reason reason;
  detail::SetFramesOverflow(reason);
  return reason;
}

}  // namespace tcconv

// A duration hashes as the number of its frames, as it equals that number.
namespace std {
template <>
struct hash<tcconv::Duration> {
  size_t operator()(tcconv::Duration d) const noexcept {
    return hash<int64_t>{}(d.frames());
  }
};
}  // namespace std

#endif  // TCCONV_DURATION_HPP
