// tcconv/time_range.hpp: time ranges, the in and out of a shot or an
// event. A TimeRange holds a start Timecode and a Duration of zero or
// more frames; its end is exclusive and may pass midnight, so a range
// from 23:59:50;00 to 00:00:10;00 holds the 20 seconds around it.
//
// The frames of a range are those of the day that lie at offsets 0 to
// duration - 1 from its start, wrapping at midnight; a range of a day or
// more holds every frame of the day.
//
// Text form: the in label and the out label joined by '/', which no label
// and no duration uses (not '-', film's separator and the sign of a
// duration, nor ':' or any other type mark): 01:00:00;00/01:00:10;00. The
// out is the end counted from the midnight before the in, as a duration
// label, so that past midnight its hours go on past 24:
// 23:59:50;00/24:00:10;00, and a range of a whole day is
// 01:00:00;00/25:00:00;00.
#ifndef TCCONV_TIME_RANGE_HPP
#define TCCONV_TIME_RANGE_HPP

#include <stddef.h>
#include <stdint.h>

#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <string_view>

#include "tcconv/calls.hpp"
#include "tcconv/duration.hpp"
#include "tcconv/label_check.hpp"
#include "tcconv/rates.hpp"
#include "tcconv/timecode.hpp"
#include "tcconv/type_facts.hpp"

namespace tcconv {

struct RangeResult;

// What joins the in and the out in a range's text.
inline constexpr char kRangeSeparator = '/';

// An in label, '/' and an out duration label.
using RangeText = FixedString<48>;

// The timecodes of a range in order, from its start, wrapping at
// midnight: duration().frames() of them.
class RangeFrames {
 public:
  class iterator {
   public:
    using iterator_category = std::input_iterator_tag;
    using value_type = Timecode;
    using difference_type = int64_t;
    using pointer = const Timecode*;
    using reference = Timecode;

    Timecode operator*() const noexcept { return at_; }
    iterator& operator++() noexcept {
      at_ += 1;
      --left_;
      return *this;
    }
    iterator operator++(int) noexcept {
      iterator before = *this;
      ++*this;
      return before;
    }
    friend bool operator==(iterator a, iterator b) noexcept {
      return a.left_ == b.left_;
    }
    friend bool operator!=(iterator a, iterator b) noexcept {
      return a.left_ != b.left_;
    }

   private:
    friend class RangeFrames;
    iterator(Timecode at, int64_t left) noexcept : at_(at), left_(left) {}
    Timecode at_;
    int64_t left_;  // frames still to come, this one included
  };

  iterator begin() const noexcept { return iterator(start_, frames_); }
  iterator end() const noexcept { return iterator(start_, 0); }
  int64_t size() const noexcept { return frames_; }

 private:
  friend class TimeRange;
  RangeFrames(Timecode start, int64_t frames) noexcept
      : start_(start), frames_(frames) {}
  Timecode start_;
  int64_t frames_;
};

class TimeRange {
 public:
  // The reason names the other type or a negative duration.
  static RangeResult Make(Timecode start, Duration duration) noexcept;
  // From an in to an out, the out exclusive; an out before the in crosses
  // midnight, and an out equal to the in makes an empty range.
  static RangeResult Between(Timecode in, Timecode out) noexcept;
  // The same from two labels of the type, each read as Timecode::Parse
  // reads it; the reason starts with "in: " or "out: ".
  static RangeResult Between(std::string_view in, std::string_view out,
                             Type type) noexcept;
  // Reads the text form: an in label, '/', and an out that is either a
  // label of the day (before the in, it crosses midnight) or a duration
  // label from the midnight before the in, as Format writes it.
  static RangeResult Parse(std::string_view text, Type type) noexcept;

  constexpr Timecode start() const noexcept { return start_; }
  constexpr Duration duration() const noexcept { return duration_; }
  constexpr Type type() const noexcept { return start_.type(); }
  // The first frame after the range, wrapped into the day.
  Timecode end() const noexcept { return start_ + duration_.frames(); }

  RangeText Format() const noexcept;

  // Whether the range holds the timecode; false between types.
  bool Contains(Timecode t) const noexcept;
  // Whether the ranges hold a frame in common; false between types.
  bool Overlaps(TimeRange other) const noexcept;
  // The frames both ranges hold. Refused between types, for ranges with
  // no frame in common, and for two ranges that meet in two separate
  // spans (each wrapping round the other end of the day).
  RangeResult Intersection(TimeRange other) const noexcept;
  // The frames either range holds, as one range from the start of the
  // range that the other starts in or at the end of.
  // Refused between types and for ranges that neither touch nor overlap;
  // a union that covers the day is the day from this range's start.
  RangeResult Union(TimeRange other) const noexcept;
  // The same duration from a start moved by `offset`, wrapped into the
  // day. The reason names the other type.
  RangeResult Shifted(Duration offset) const noexcept;

  RangeFrames Frames() const noexcept {
    return RangeFrames(start_, duration_.frames());
  }

  // The range of `to` whose start and end stand at the real times of this
  // range's start and end, each rounded the same way, the end counted
  // from the start's midnight: ranges that touch before touch after, and a
  // list of adjacent ranges of a day stays free of gaps and overlaps. The
  // start is start().ConvertTo(to, rounding). A list that runs on past
  // midnight is converted from each day's own midnight: between types
  // whose days last different real times (ndf and pal: 86486.4 and 86400
  // seconds) the ranges after midnight shift by that difference. `rate`
  // and `to_rate` replace the types' rates.
  RangeResult Convert(
      Type to, Rounding rounding = Rounding::kNearest,
      std::optional<Rate> rate = std::nullopt,
      std::optional<Rate> to_rate = std::nullopt) const noexcept;

  friend bool operator==(TimeRange a, TimeRange b) noexcept {
    return a.start_ == b.start_ && a.duration_ == b.duration_;
  }
  friend bool operator!=(TimeRange a, TimeRange b) noexcept {
    return !(a == b);
  }

 private:
  constexpr TimeRange(Timecode start, int64_t frames) noexcept
      : start_(start), duration_(frames, start.type()) {}
  // The reason names an end past 64 bits of frames from midnight.
  static RangeResult Made(Timecode start, int64_t frames) noexcept;
  // The offset of `t` from the start, 0 to day - 1.
  int64_t OffsetOf(Timecode t) const noexcept {
    const int64_t day = start_.day();
    return ((static_cast<int64_t>(t.count()) - start_.count()) % day + day) %
           day;
  }
  bool CoversDay() const noexcept {
    return duration_.frames() >= static_cast<int64_t>(start_.day());
  }

  Timecode start_;
  Duration duration_;
};

struct RangeResult {
  std::optional<TimeRange> range;
  Reason reason;  // empty when a range was made
  explicit operator bool() const noexcept { return range.has_value(); }
};

inline RangeResult TimeRange::Made(Timecode start, int64_t frames) noexcept {
  RangeResult result;
  if (frames > std::numeric_limits<int64_t>::max() - int64_t{start.count()})
    detail::SetFramesOverflow(result.reason);
  else
    result.range = TimeRange(start, frames);
  return result;
}

inline RangeResult TimeRange::Make(Timecode start, Duration duration) noexcept {
  RangeResult result;
  if (duration.type() != start.type()) {
    detail::SetOtherType(result.reason, start.type(), duration.type());
  } else if (duration.frames() < 0) {
    result.reason.Append("a range lasts zero or more frames, got ")
        .Append(duration.Format());
  } else {
    return Made(start, duration.frames());
  }
  return result;
}

inline RangeResult TimeRange::Between(Timecode in, Timecode out) noexcept {
  RangeResult result;
  const std::optional<int64_t> frames = in.FramesUntil(out);
  if (!frames) {
    detail::SetOtherType(result.reason, in.type(), out.type());
    return result;
  }
  return Made(in, *frames < 0 ? *frames + in.day() : *frames);
}

inline RangeResult TimeRange::Between(std::string_view in, std::string_view out,
                                      Type type) noexcept {
  RangeResult result;
  const ParseResult from = Timecode::Parse(in, type);
  const ParseResult to = Timecode::Parse(out, type);
  if (!from) {
    result.reason.Append("in: ").Append(from.reason);
  } else if (!to) {
    result.reason.Append("out: ").Append(to.reason);
  } else {
    return Between(*from.timecode, *to.timecode);
  }
  return result;
}

inline RangeText TimeRange::Format() const noexcept {
  RangeText text;
  text.Append(start_.Format()).Append(kRangeSeparator);
  // Made keeps the end within 64 bits.
  text.Append(
      Duration(int64_t{start_.count()} + duration_.frames(), type()).Format());
  return text;
}

inline RangeResult TimeRange::Parse(std::string_view text, Type type) noexcept {
  RangeResult result;
  const size_t at = text.find(kRangeSeparator);
  if (at == std::string_view::npos ||
      text.find(kRangeSeparator, at + 1) != std::string_view::npos) {
    result.reason.Append("not a range: expected IN")
        .Append(kRangeSeparator)
        .Append("OUT, two labels joined by '")
        .Append(kRangeSeparator)
        .Append('\'');
    return result;
  }
  const ParseResult in = Timecode::Parse(text.substr(0, at), type);
  if (!in) {
    result.reason.Append("in: ").Append(in.reason);
    return result;
  }
  const std::string_view out_text = text.substr(at + 1);
  const DurationResult out = Duration::Parse(out_text, type);
  if (!out) {
    result.reason.Append("out: ").Append(out.reason);
    return result;
  }
  if (out.duration->frames() < 0) {
    result.reason.Append("out: ").Append(out_text).Append(
        " is negative; expected a label or hours past 24");
    return result;
  }
  const int64_t start = in.timecode->count(), end = out.duration->frames();
  return Made(*in.timecode,
              end >= start ? end - start : end + in.timecode->day() - start);
}

inline bool TimeRange::Contains(Timecode t) const noexcept {
  return t.type() == type() &&
         (CoversDay() || OffsetOf(t) < duration_.frames());
}

inline bool TimeRange::Overlaps(TimeRange other) const noexcept {
  return duration_.frames() > 0 && other.duration_.frames() > 0 &&
         (Contains(other.start_) || other.Contains(start_));
}

inline RangeResult TimeRange::Intersection(TimeRange other) const noexcept {
  RangeResult result;
  if (other.type() != type()) {
    detail::SetOtherType(result.reason, type(), other.type());
    return result;
  }
  if (!Overlaps(other)) {
    result.reason.Append("the ranges ")
        .Append(Format())
        .Append(" and ")
        .Append(other.Format())
        .Append(" have no frame in common");
    return result;
  }
  if (CoversDay()) return Made(other.start_, other.duration_.frames());
  if (other.CoversDay()) return Made(start_, duration_.frames());
  const int64_t a = duration_.frames(), b = other.duration_.frames();
  const bool other_starts_in = Contains(other.start_);
  const bool starts_in_other = other.Contains(start_);
  if (other_starts_in && starts_in_other && start_ != other.start_) {
    result.reason.Append("the ranges ")
        .Append(Format())
        .Append(" and ")
        .Append(other.Format())
        .Append(" meet in two separate spans");
    return result;
  }
  if (other_starts_in) {
    const int64_t offset = OffsetOf(other.start_);
    return Made(other.start_, b < a - offset ? b : a - offset);
  }
  const int64_t offset = other.OffsetOf(start_);
  return Made(start_, a < b - offset ? a : b - offset);
}

inline RangeResult TimeRange::Union(TimeRange other) const noexcept {
  RangeResult result;
  if (other.type() != type()) {
    detail::SetOtherType(result.reason, type(), other.type());
    return result;
  }
  const int64_t day = start_.day();
  const int64_t a = duration_.frames(), b = other.duration_.frames();
  if (CoversDay() || other.CoversDay())
    return a >= b ? Made(start_, a) : Made(other.start_, b);
  // One range starts within the other or where it ends: a touch or an
  // overlap. The union runs to the later end, measured from the earlier
  // start; where the other range also holds that start, the two go round
  // the day, and the union is capped at a day.
  const int64_t to_other = OffsetOf(other.start_),
                to_this = other.OffsetOf(start_);
  const bool other_follows = to_other <= a, this_follows = to_this <= b;
  if (other_follows) {
    const int64_t end = to_other + b;
    return Made(start_, end > a ? (end < day ? end : day) : a);
  }
  if (this_follows) {
    const int64_t end = to_this + a;
    return Made(other.start_, end > b ? (end < day ? end : day) : b);
  }
  result.reason.Append("the ranges ")
      .Append(Format())
      .Append(" and ")
      .Append(other.Format())
      .Append(" neither touch nor overlap");
  return result;
}

inline RangeResult TimeRange::Shifted(Duration offset) const noexcept {
  RangeResult result;
  const ParseResult moved = offset.AddedTo(start_);
  if (moved) return Made(*moved.timecode, duration_.frames());
  result.reason = moved.reason;
  return result;
}

inline RangeResult TimeRange::Convert(
    Type to, Rounding rounding, std::optional<Rate> rate,
    std::optional<Rate> to_rate) const noexcept {
  RangeResult result;
  const Rate from_rate = rate.value_or(RealRate(type()));
  const Rate target_rate = to_rate.value_or(RealRate(to));
  const uint32_t day = Day(to);
  if (day == 0) {
    detail::SetNoCount(result.reason, static_cast<uint32_t>(to));
    return result;
  }
  for (const Rate r : {from_rate, target_rate}) {
    if (!detail::RateIsPositive(r)) {
      result.reason = WhyNotClockForm('.', 0, r);
      return result;
    }
  }
  const uint64_t start = start_.count();
  const std::optional<uint64_t> first =
      detail::RescaleFrames(start, from_rate, target_rate, rounding);
  // Made keeps start + duration within 64 bits.
  const std::optional<uint64_t> last =
      detail::RescaleFrames(start + static_cast<uint64_t>(duration_.frames()),
                            from_rate, target_rate, rounding);
  const std::optional<int64_t> frames =
      first && last ? detail::Signed(*last - *first, false) : std::nullopt;
  if (!frames) {
    detail::SetFramesOverflow(result.reason);
    return result;
  }
  const Timecode converted = *Timecode::FromCount(*first % day, to);
  return Made(converted, *frames);
}

}  // namespace tcconv

// Ranges hash by start and duration.
namespace std {
template <>
struct hash<tcconv::TimeRange> {
  size_t operator()(tcconv::TimeRange r) const noexcept {
    return hash<tcconv::Timecode>{}(r.start()) * 31 +
           hash<int64_t>{}(r.duration().frames());
  }
};
}  // namespace std

#endif  // TCCONV_TIME_RANGE_HPP
