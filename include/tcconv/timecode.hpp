// tcconv/timecode.hpp: timecode values. A Timecode holds a count of one
// day of a type, with arithmetic that wraps at midnight, comparisons, a
// hash, the real time it stands for, conversion to another rate and the
// binary forms.
#ifndef TCCONV_TIMECODE_HPP
#define TCCONV_TIMECODE_HPP

#include <stddef.h>
#include <stdint.h>

#include <functional>
#include <optional>
#include <string_view>

#include "tcconv/calls.hpp"
#include "tcconv/clock_time.hpp"
#include "tcconv/label_check.hpp"
#include "tcconv/rates.hpp"
#include "tcconv/type_facts.hpp"

namespace tcconv {

struct ParseResult;
struct BcdResult;

// The most characters of any text that a value is read from: a label (13
// at most), a clock time (22: six digits of hours, nine places) and a
// type's name or rate spelling are all shorter. A binding refuses a longer
// text by its length alone, before it makes any copy of it.
inline constexpr size_t kLongestValueText = 32;

// The reason for refusing a text of `size` characters, more than
// kLongestValueText.
inline Reason WhyTextTooLong(size_t size) noexcept {
  Reason reason;
  reason.Append("a text of ")
      .AppendNumber(size)
      .Append(
          " characters is longer than any label, clock time or type "
          "name (at most ")
      .AppendNumber(kLongestValueText)
      .Append(')');
  return reason;
}

// The four fields of a label as it shows them.
struct LabelFields {
  uint32_t hours = 0, minutes = 0, seconds = 0, frames = 0;
  friend constexpr bool operator==(LabelFields a, LabelFields b) noexcept {
    return a.hours == b.hours && a.minutes == b.minutes &&
           a.seconds == b.seconds && a.frames == b.frames;
  }
  friend constexpr bool operator!=(LabelFields a, LabelFields b) noexcept {
    return !(a == b);
  }
};

// A frame count of one day of a type that has counts: a small regular
// value. Arithmetic wraps into the day; values of different types compare
// unequal and unordered, and their difference is empty.
class Timecode {
 public:
  // Empty for a type without a count or a count outside 0 to Day - 1.
  static std::optional<Timecode> FromCount(int64_t count, Type type) noexcept {
    const uint32_t day = Day(type);
    if (count < 0 || count >= static_cast<int64_t>(day)) return std::nullopt;
    return Timecode(static_cast<uint32_t>(count), type, day);
  }
  // The reason names the count and the day's range, or the type.
  static Reason WhyNotCount(int64_t count, Type type) noexcept;

  static ParseResult Parse(std::string_view text, Type type,
                           ParseOptions options = {}) noexcept;
  // The count that the C reader gives for any text, wrapped into the day;
  // fails only for a type without a count.
  static ParseResult ParseLenient(std::string_view text, Type type) noexcept;

  constexpr uint32_t count() const noexcept { return count_; }
  constexpr Type type() const noexcept { return type_; }
  constexpr uint32_t day() const noexcept { return day_; }

  // tc2String with these flags; the full separated label by default.
  Text Format(Flags flags = Flags::kFull | Flags::kSeparators) const noexcept {
    return ToText(count_, type_ | flags);
  }

  // Hours, minutes, seconds and frames of the full label.
  LabelFields Fields() const noexcept;

  // (count + frames) mod day, never negative.
  constexpr Timecode operator+(int64_t frames) const noexcept {
    const int64_t day = day_;
    int64_t r = (static_cast<int64_t>(count_) + frames % day) % day;
    if (r < 0) r += day;
    return Timecode(static_cast<uint32_t>(r), type_, day_);
  }
  constexpr Timecode operator-(int64_t frames) const noexcept {
    const int64_t day = day_;
    int64_t r = (static_cast<int64_t>(count_) - frames % day) % day;
    if (r < 0) r += day;
    return Timecode(static_cast<uint32_t>(r), type_, day_);
  }
  constexpr Timecode& operator+=(int64_t frames) noexcept {
    return *this = *this + frames;
  }
  constexpr Timecode& operator-=(int64_t frames) noexcept {
    return *this = *this - frames;
  }

  // A value of the same type, or a label of the type read strictly,
  // standing for its count: added or taken away, wrapped into the day. The
  // reason names the other type or why the label is none.
  ParseResult Plus(Timecode other) const noexcept;
  ParseResult Minus(Timecode other) const noexcept;
  ParseResult Plus(std::string_view label,
                   ParseOptions options = {}) const noexcept;
  ParseResult Minus(std::string_view label,
                    ParseOptions options = {}) const noexcept;

  // other.count - count, without wrapping; empty between types.
  constexpr std::optional<int64_t> FramesUntil(Timecode other) const noexcept {
    if (other.type_ != type_) return std::nullopt;
    return static_cast<int64_t>(other.count_) - static_cast<int64_t>(count_);
  }

  friend constexpr bool operator==(Timecode a, Timecode b) noexcept {
    return a.type_ == b.type_ && a.count_ == b.count_;
  }
  friend constexpr bool operator!=(Timecode a, Timecode b) noexcept {
    return !(a == b);
  }
  // Ordered by count within a type; every ordering between types is false.
  friend constexpr bool operator<(Timecode a, Timecode b) noexcept {
    return a.type_ == b.type_ && a.count_ < b.count_;
  }
  friend constexpr bool operator>(Timecode a, Timecode b) noexcept {
    return a.type_ == b.type_ && a.count_ > b.count_;
  }
  friend constexpr bool operator<=(Timecode a, Timecode b) noexcept {
    return a.type_ == b.type_ && a.count_ <= b.count_;
  }
  friend constexpr bool operator>=(Timecode a, Timecode b) noexcept {
    return a.type_ == b.type_ && a.count_ >= b.count_;
  }

  // The real time from count 0 in seconds, count / rate.
  constexpr Rate Seconds() const noexcept {
    const Rate rate = RealRate(type_);
    const uint64_t num = uint64_t{count_} * static_cast<uint64_t>(rate.den);
    const uint64_t den = static_cast<uint64_t>(rate.num);
    const uint64_t g = detail::Gcd(num, den);
    return Rate{static_cast<int64_t>(num / g), static_cast<int64_t>(den / g)};
  }

  // The frame of the type at `seconds` of real time from midnight, at its
  // real rate or at `rate`, rounded as asked and wrapped into the day, in
  // exact arithmetic. The reason names negative seconds, a rate that is not
  // positive or a type without a count.
  static ParseResult FromSeconds(
      Rate seconds, Type type, Rounding rounding = Rounding::kNearest,
      std::optional<Rate> rate = std::nullopt) noexcept;

  // The real time of the count as a clock time, HH:MM:SS.mmm, with `places`
  // decimal places (0-9) after the mark '.' or ',' (the subtitle form),
  // rounded to the last place, halves up. Hours may pass 23: a day of ndf
  // labels lasts 24:01:26.4 of real time. Empty for a mark, places or rate
  // that WhyNotClockForm refuses, or hours past 64 bits (WhyNotClockHours).
  ClockText ToTimeString(
      char decimal = '.', uint32_t places = 3,
      std::optional<Rate> rate = std::nullopt) const noexcept;

  // Why ToTimeString gives no text for these arguments: WhyNotClockForm's
  // reason, else WhyNotClockHours'. Empty when it gives one.
  Reason WhyNotTimeString(
      char decimal = '.', uint32_t places = 3,
      std::optional<Rate> rate = std::nullopt) const noexcept;

  // The frame at the clock time that ReadClockTime reads, as FromSeconds.
  static ParseResult FromTimeString(
      std::string_view text, Type type, Rounding rounding = Rounding::kNearest,
      std::optional<Rate> rate = std::nullopt) noexcept;

  // The frame of `to` at the same real time, rounded, wrapped into its day.
  // `rate` and `to_rate` replace the table's rates of the two types. Empty
  // for a target without a count, a rate that is not positive, or a product
  // past 128 bits.
  std::optional<Timecode> ConvertTo(
      Type to, Rounding rounding = Rounding::kNearest,
      std::optional<Rate> rate = std::nullopt,
      std::optional<Rate> to_rate = std::nullopt) const noexcept;

  Bytes4 ToBcd(bool drop = false, bool color = false) const noexcept {
    Flags flags = Flags::kNone;
    if (drop) flags |= Flags::kBcdDropBit;
    if (color) flags |= Flags::kBcdColorBit;
    return tcconv::ToBcd(count_, type_ | flags);
  }
  // Strict: the bytes are those written for their count, byte 0's drop and
  // colour flags aside. Lenient: the count read, wrapped into the day.
  static BcdResult FromBcd(Bytes4 bcd, Type type, bool strict = true) noexcept;

  Bytes4 ToBytes() const noexcept { return tcconv::ToBytes(count_, type_); }
  static ParseResult FromBytes(Bytes4 bytes, Type type,
                               bool strict = true) noexcept;

  uint32_t ToPacked() const noexcept { return tcconv::ToPacked(count_, type_); }
  // Strict: the word is the one written for its count, the marker bit, the
  // drop-frame bit and the seven bits outside the layout aside.
  static ParseResult FromPacked(uint32_t packed, Type type,
                                bool strict = true) noexcept;

 private:
  constexpr Timecode(uint32_t count, Type type, uint32_t day) noexcept
      : count_(count), type_(type), day_(day) {}
  static ParseResult Wrapped(int32_t count, Type type) noexcept;

  uint32_t count_;
  Type type_;
  uint32_t day_;  // frames in the type's day, kept so arithmetic needs no call
};

struct ParseResult {
  std::optional<Timecode> timecode;
  Reason reason;  // empty when a value was made
  explicit operator bool() const noexcept { return timecode.has_value(); }
};

struct BcdResult {
  std::optional<Timecode> timecode;
  bool drop = false;   // byte 0 bit 6 of the caller's bytes
  bool color = false;  // byte 0 bit 7
  Reason reason;
  explicit operator bool() const noexcept { return timecode.has_value(); }
};

inline Reason Timecode::WhyNotCount(int64_t count, Type type) noexcept {
  Reason reason;
  const uint32_t day = Day(type);
  if (day == 0) {
    detail::SetNoCount(reason, static_cast<uint32_t>(type));
  } else if (count < 0 || count >= static_cast<int64_t>(day)) {
    reason.Append("count ");
    if (count < 0) reason.Append('-');
    reason
        .AppendNumber(count < 0 ? 0 - static_cast<uint64_t>(count)
                                : static_cast<uint64_t>(count))
        .Append(" out of range 0-")
        .AppendNumber(day - 1)
        .Append(" for ");
    detail::AppendTypeLabel(reason, static_cast<uint32_t>(type));
  }
  return reason;
}

inline ParseResult Timecode::Parse(std::string_view text, Type type,
                                   ParseOptions options) noexcept {
  ParseResult result;
  const uint32_t code = static_cast<uint32_t>(type);
  const TypeFacts* facts = FindTypeFacts(code);
  uint32_t count = 0;
  if (facts != nullptr && facts->labels != 0 &&
      detail::ReadPlainLabel(text, code, *facts, &count)) {
    result.timecode = Timecode(count, type, facts->day);
    return result;
  }
  int32_t last = 0;
  const CheckResult check = detail::CheckLabel(text, type, options, &last);
  if (check.valid) {
    // The check bounds a label by the library's day; a value keeps the
    // type's own, which for df2398 ends at its last label. Code 0, whose
    // type the check takes from the text, has no day of its own.
    const uint32_t day = Day(type);
    result.timecode = Timecode(
        check.count, type, day != 0 ? day : static_cast<uint32_t>(last) + 1);
  } else {
    result.reason = check.reason;
  }
  return result;
}

inline LabelFields Timecode::Fields() const noexcept {
  // HH:MM:SS<separator>FF; every type with a count writes two digits a
  // field within its day.
  const Text label = Format();
  const char* t = label.c_str();
  return LabelFields{detail::TwoDigits(t), detail::TwoDigits(t + 3),
                     detail::TwoDigits(t + 6), detail::TwoDigits(t + 9)};
}

namespace detail {
inline void SetOtherType(Reason& reason, Type expected, Type got) noexcept {
  reason.Append("expected a value of ");
  AppendTypeLabel(reason, static_cast<uint32_t>(expected));
  reason.Append(", got one of ");
  AppendTypeLabel(reason, static_cast<uint32_t>(got));
}
}  // namespace detail

// "expected a value of df, got one of pal": why two values of different
// types do not combine or compare.
inline Reason WhyOtherType(Type expected, Type got) noexcept {
  Reason reason;
  detail::SetOtherType(reason, expected, got);
  return reason;
}

inline ParseResult Timecode::Plus(Timecode other) const noexcept {
  ParseResult result;
  if (other.type_ != type_)
    detail::SetOtherType(result.reason, type_, other.type_);
  else
    result.timecode = *this + int64_t{other.count_};
  return result;
}

inline ParseResult Timecode::Minus(Timecode other) const noexcept {
  ParseResult result;
  if (other.type_ != type_)
    detail::SetOtherType(result.reason, type_, other.type_);
  else
    result.timecode = *this - int64_t{other.count_};
  return result;
}

inline ParseResult Timecode::Plus(std::string_view label,
                                  ParseOptions options) const noexcept {
  ParseResult other = Parse(label, type_, options);
  if (other) other.timecode = *this + int64_t{other.timecode->count_};
  return other;
}

inline ParseResult Timecode::Minus(std::string_view label,
                                   ParseOptions options) const noexcept {
  ParseResult other = Parse(label, type_, options);
  if (other) other.timecode = *this - int64_t{other.timecode->count_};
  return other;
}

inline ParseResult Timecode::FromSeconds(Rate seconds, Type type,
                                         Rounding rounding,
                                         std::optional<Rate> rate) noexcept {
  ParseResult result;
  const uint32_t day = Day(type);
  const Rate r = rate.value_or(RealRate(type));
  if (day == 0) {
    detail::SetNoCount(result.reason, static_cast<uint32_t>(type));
  } else if (seconds.den <= 0 || seconds.num < 0) {
    result.reason.Append("seconds ");
    detail::AppendRational(result.reason, seconds.num, seconds.den);
    result.reason.Append(seconds.den <= 0
                             ? " has no positive denominator"
                             : " is negative; expected a time from midnight");
  } else if (!detail::RateIsPositive(r)) {
    result.reason = WhyNotClockForm('.', 0, r);
  } else {
    const std::optional<uint32_t> frame =
        detail::FrameAtSeconds(seconds, r, rounding, day);
    result.timecode = Timecode(*frame, type, day);
  }
  return result;
}

inline ClockText Timecode::ToTimeString(
    char decimal, uint32_t places, std::optional<Rate> rate) const noexcept {
  if (!WhyNotClockForm(decimal, places, rate).empty()) return ClockText();
  const Rate r = rate.value_or(RealRate(type_));
  if (!detail::ClockHoursFit(count_, r, places)) return ClockText();
  return detail::WriteClockTime(count_, r, decimal, places);
}

inline Reason Timecode::WhyNotTimeString(
    char decimal, uint32_t places, std::optional<Rate> rate) const noexcept {
  const Reason form = WhyNotClockForm(decimal, places, rate);
  if (!form.empty()) return form;
  return WhyNotClockHours(count_, rate.value_or(RealRate(type_)), places);
}

inline ParseResult Timecode::FromTimeString(std::string_view text, Type type,
                                            Rounding rounding,
                                            std::optional<Rate> rate) noexcept {
  const ClockTimeResult clock = ReadClockTime(text);
  if (!clock) return ParseResult{std::nullopt, clock.reason};
  return FromSeconds(*clock.seconds, type, rounding, rate);
}

inline ParseResult Timecode::Wrapped(int32_t count, Type type) noexcept {
  ParseResult result;
  const uint32_t day = Day(type);
  if (count < 0 || day == 0) {
    detail::SetNoCount(result.reason, static_cast<uint32_t>(type));
  } else {
    result.timecode = Timecode(static_cast<uint32_t>(count) % day, type, day);
  }
  return result;
}

inline ParseResult Timecode::ParseLenient(std::string_view text,
                                          Type type) noexcept {
  ParseResult result;
  const uint32_t code = static_cast<uint32_t>(type);
  const uint32_t day = Day(type);
  if (day != 0) {
    detail::TerminatedCopy<16> copy(text);
    uint32_t read = 0;
    const int32_t count = tc2Frame(copy.buf.data(), code | TC_FMT_TEXT, &read);
    if (count >= 0) {
      result.timecode = Timecode(static_cast<uint32_t>(count) % day, type, day);
      return result;
    }
  }
  detail::SetNoCount(result.reason, code);
  return result;
}

inline std::optional<Timecode> Timecode::ConvertTo(
    Type to, Rounding rounding, std::optional<Rate> rate,
    std::optional<Rate> to_rate) const noexcept {
  const uint32_t day = Day(to);
  const std::optional<uint32_t> target =
      RescaleCount(count_, rate.value_or(RealRate(type_)),
                   to_rate.value_or(RealRate(to)), rounding, day);
  if (!target) return std::nullopt;
  return Timecode(*target, to, day);
}

inline BcdResult Timecode::FromBcd(Bytes4 bcd, Type type,
                                   bool strict) noexcept {
  BcdResult result;
  result.drop = (bcd[0] & 0x40u) != 0;
  result.color = (bcd[0] & 0x80u) != 0;
  // tcconv::FromBcd reads a copy, so the caller's bytes stay as given.
  const std::optional<uint32_t> count =
      HasCount(type) ? tcconv::FromBcd(bcd, type) : std::nullopt;
  if (!count) {
    detail::SetNoCount(result.reason, static_cast<uint32_t>(type));
    return result;
  }
  if (strict) {
    Bytes4 plain = bcd;
    plain[0] = static_cast<uint8_t>(plain[0] & 0x3Fu);
    const Bytes4 written = tcconv::ToBcd(*count, type);
    if (*count >= Day(type) || written != plain) {
      result.reason.Append("BCD bytes ");
      detail::AppendBytes(result.reason, bcd);
      result.reason.Append(" read as count ")
          .AppendNumber(*count)
          .Append(", which is written ");
      detail::AppendBytes(result.reason, written);
      return result;
    }
  }
  const uint32_t day = Day(type);
  result.timecode = Timecode(*count % day, type, day);
  return result;
}

inline ParseResult Timecode::FromBytes(Bytes4 bytes, Type type,
                                       bool strict) noexcept {
  const std::optional<uint32_t> count =
      HasCount(type) ? tcconv::FromBytes(bytes, type) : std::nullopt;
  if (count && strict) {
    const Bytes4 written = tcconv::ToBytes(*count, type);
    if (*count >= Day(type) || written != bytes) {
      ParseResult result;
      result.reason.Append("bytes ");
      detail::AppendBytes(result.reason, bytes);
      result.reason.Append(" read as count ")
          .AppendNumber(*count)
          .Append(", which is written ");
      detail::AppendBytes(result.reason, written);
      return result;
    }
  }
  return Wrapped(count ? static_cast<int32_t>(*count) : -1, type);
}

inline ParseResult Timecode::FromPacked(uint32_t packed, Type type,
                                        bool strict) noexcept {
  // Bits 12 (marker) and 24-31 (the drop-frame bit and the seven outside
  // the layout) are never read.
  constexpr uint32_t kLayoutBits = 0x00FFEFFFu;
  const std::optional<uint32_t> count =
      HasCount(type) ? tcconv::FromPacked(packed, type) : std::nullopt;
  if (count && strict) {
    const uint32_t written = tcconv::ToPacked(*count, type);
    if (*count >= Day(type) || ((written ^ packed) & kLayoutBits) != 0) {
      ParseResult result;
      result.reason.Append("packed word ");
      detail::AppendWord(result.reason, packed);
      result.reason.Append(" read as count ")
          .AppendNumber(*count)
          .Append(", which is written ");
      detail::AppendWord(result.reason, written);
      return result;
    }
  }
  return Wrapped(count ? static_cast<int32_t>(*count) : -1, type);
}

}  // namespace tcconv

// Values hash by type and count, so that they can key unordered containers.
namespace std {
template <>
struct hash<tcconv::Timecode> {
  size_t operator()(tcconv::Timecode t) const noexcept {
    const uint64_t key =
        uint64_t{static_cast<uint32_t>(t.type())} << 32 | t.count();
    return hash<uint64_t>{}(key);
  }
};
}  // namespace std
#endif  // TCCONV_TIMECODE_HPP
