// Counts written by tc2String and read back by tc2Frame with the same
// type word. Every count of one day is written in each encoding; a label
// counter that steps through the type's labels one frame at a time says
// which fields were written, and so whether the encoding can hold them.
// Where it can, the count must come back exactly; where it cannot, the
// read must give what the encoding's layout leaves of the fields.
#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>

#include "gtest/gtest.h"
#include "tcconv.h"

namespace {

struct DayType {
  const char* name;
  uint32_t code;
  uint32_t labels_per_second;
  uint32_t dropped;   // labels skipped at minutes not divisible by ten
  bool one_in_1200;   // label index 1199 mod 1200 is never written
  uint32_t day;       // counts 0 to day - 1 are written within the day
  uint32_t per_hour;  // count of one hour of labels
  bool marked;        // its text names its own type to type code 0
  bool pairs;         // frame pairs apply
};

// Type 34 is left out: it is written with four labels dropped a minute
// and read with two.
constexpr DayType kDayTypes[] = {
    {"film", TC_TYPE_FILM, 24, 0, false, 2073600, 86400, true, false},
    {"ndf", TC_TYPE_NDF, 30, 0, false, 2592000, 108000, true, false},
    {"df", TC_TYPE_DF, 30, 2, false, 2589408, 107892, true, false},
    {"pal", TC_TYPE_PAL, 25, 0, false, 2160000, 90000, true, false},
    {"pal720p", TC_TYPE_PAL_720P, 50, 0, false, 4320000, 180000, false, true},
    {"df720p", TC_TYPE_DF_720P, 60, 4, false, 5178816, 215784, false, true},
    {"ndf720p", TC_TYPE_NDF_720P, 60, 0, false, 5184000, 216000, false, true},
    {"hundredths", TC_TYPE_HUNDREDTHS, 100, 0, false, 8640000, 360000, false,
     false},
    {"film2398", TC_TYPE_FILM_2398, 24, 0, false, 2073600, 86400, true, false},
    {"film2398df", TC_TYPE_FILM_2398_DF, 24, 0, true, 2073600, 86328, true,
     false},
};

struct Label {
  uint32_t h = 0, m = 0, s = 0, f = 0;
};

// Steps through the labels of a type in the order they are counted,
// without any division: count n is the n-th label that exists.
class LabelCounter {
 public:
  explicit LabelCounter(const DayType& type) : type_(type) {}
  const Label& label() const { return label_; }
  void Next() {
    Step();
    if (type_.one_in_1200 && index_ % 1200 == 1199) Step();
  }

 private:
  void Step() {
    ++index_;
    if (++label_.f < type_.labels_per_second) return;
    label_.f = 0;
    if (++label_.s < 60) return;
    label_.s = 0;
    if (++label_.m == 60) {
      label_.m = 0;
      ++label_.h;
    }
    if (label_.m % 10 != 0) label_.f = type_.dropped;
  }
  const DayType& type_;
  Label label_;
  uint64_t index_ = 0;  // position in the plain sequence of labels
};

// The weighted sum of fields for a type, for the cases where an encoding
// hands back other fields than were written.
int64_t Sum(uint32_t code, const Label& l) {
  const int64_t h = l.h, m = l.m, s = l.s, f = l.f;
  switch (code) {
    case TC_TYPE_FILM:
    case TC_TYPE_FILM_2398:
      return 86400 * h + 1440 * m + 24 * s + f;
    case TC_TYPE_NDF:
      return 108000 * h + 1800 * m + 30 * s + f;
    case TC_TYPE_DF:
      return 107892 * h + 17982 * (m / 10) + 1798 * (m % 10) + 30 * s + f;
    case TC_TYPE_PAL:
      return 90000 * h + 1500 * m + 25 * s + f;
    case TC_TYPE_PAL_720P:
      return 180000 * h + 3000 * m + 50 * s + f;
    case TC_TYPE_DF_720P:
      return 215784 * h + 35964 * (m / 10) + 3596 * (m % 10) + 60 * s + f;
    case TC_TYPE_NDF_720P:
      return 216000 * h + 3600 * m + 60 * s + f;
    case TC_TYPE_HUNDREDTHS:
      return 360000 * h + 6000 * m + 100 * s + f;
    case TC_TYPE_FILM_2398_DF: {
      const int64_t c = 86400 * h + 1440 * m + 24 * s + f;
      return c - c / 1200;
    }
  }
  return -1;
}

// Collects the first failure of a sweep; later checks are skipped.
class Sweep {
 public:
  explicit Sweep(const DayType& type) : type_(type) {}
  bool failed() const { return !message_.empty(); }
  const std::string& message() const { return message_; }

  // Writes `count` with `write`, reads it back with `read` and compares.
  bool Check(uint32_t count, uint32_t write, uint32_t read, int64_t expected,
             uint32_t merge_word = 0) {
    char out[16];
    std::memcpy(out, &merge_word, sizeof merge_word);
    tc2String(count, write, out);
    char copy[16];
    std::memcpy(copy, out, sizeof copy);
    uint32_t stored = 0;
    const int32_t got = tc2Frame(copy, read, &stored);
    if (got == expected && stored == static_cast<uint32_t>(got)) return true;
    std::ostringstream msg;
    msg << type_.name << ": count " << count << " written with 0x" << std::hex
        << write << " read with 0x" << read << std::dec << " gave " << got
        << " (stored " << stored << "), expected " << expected;
    if ((write & 0xF00u) == TC_FMT_BCD || (write & 0xF00u) == TC_FMT_BYTES ||
        (write & 0xF00u) == TC_FMT_PACKED) {
      msg << "; bytes" << std::hex;
      for (int i = 0; i < 4; ++i)
        msg << " " << static_cast<int>(static_cast<unsigned char>(out[i]));
    } else {
      msg << "; text \"" << std::string(out, strnlen(out, sizeof out)) << "\"";
    }
    message_ = msg.str();
    return false;
  }

 private:
  const DayType& type_;
  std::string message_;
};

// Sanitizer builds run the library many times slower; there the sweeps
// take every 11th count, which still meets every frame number and every
// step of the cycle of seven below, since 11 divides no frame rate and
// is prime to 7. Other builds take every count.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#  define TCCONV_TEST_SANITIZED 1
#elif defined(__has_feature)
#  if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || \
      __has_feature(memory_sanitizer)
#    define TCCONV_TEST_SANITIZED 1
#  endif
#endif
#ifdef TCCONV_TEST_SANITIZED
constexpr uint32_t kSweepStride = 11;
#else
constexpr uint32_t kSweepStride = 1;
#endif

// Runs `body(count, label, sweep)` for every count of the type's day (every
// kSweepStride-th) and stops at the first failure.
template <typename Body>
void SweepDay(const DayType& type, Body body) {
  Sweep sweep(type);
  LabelCounter labels(type);
  uint32_t skip = 0;
  for (uint32_t count = 0; count < type.day; ++count, labels.Next()) {
    if (skip-- != 0) continue;
    skip = kSweepStride - 1;
    if (!body(count, labels.label(), sweep)) break;
  }
  if (sweep.failed()) ADD_FAILURE() << sweep.message();
}

// Frame pairs halve the written frames field of the 50 and 60 frame types,
// so an odd frame comes back one lower.
int64_t PairedCount(const DayType& type, uint32_t count, const Label& l) {
  return type.pairs ? int64_t{count} - (l.f & 1) : int64_t{count};
}

// Each count is written with the plain type word of the encoding, and once
// more with flags that change from count to count in a cycle of seven; 7
// divides no frame rate, so each set of flags meets every frame number,
// second and hour of the day.
TEST(RoundTrip, TextEveryCount) {
  constexpr uint32_t kFull = TC_FULL | TC_SEPARATORS;
  for (const DayType& type : kDayTypes) {
    const uint32_t t = type.code;
    SweepDay(type, [&](uint32_t count, const Label& l, Sweep& sweep) {
      if (count % 7 != 0 && !sweep.Check(count, t | kFull, t, count))
        return false;
      switch (count % 7) {
        case 0:
          return sweep.Check(count, t | kFull, t, count);
        case 1:  // the space ends the scan before the type letter
          return sweep.Check(count, t | kFull | TC_SUFFIX, t | TC_FMT_TEXT,
                             count);
        case 2:  // leading zero fields left out
          return sweep.Check(count, t | TC_SEPARATORS | TC_SUFFIX, t, count);
        case 3:
          return sweep.Check(count, t, t | 0x300u, count);
        case 4:
          return sweep.Check(count, t | kFull | TC_REVERSE | TC_COLONS,
                             t | TC_REVERSE, count);
        case 5:  // type code 0 finds the type after exactly six digits
          return type.marked
                     ? sweep.Check(count, t | kFull, 0, count)
                     : sweep.Check(count, t | TC_SEPARATORS | TC_REVERSE,
                                   t | TC_REVERSE, count);
        default:  // shorter hours put the type separator after five
                  // digits or fewer, and type 2 is taken
          return !type.marked ||
                 sweep.Check(count, t | TC_SEPARATORS, 0,
                             l.h >= 10 ? int64_t{count} : Sum(TC_TYPE_NDF, l));
      }
    });
  }
}

// Tens digits lose bit 7 in the BCD reader, so frames 80-99 of type 68
// come back 80 lower; under frame pairs the frames byte also loses bit 6,
// so frames 40-79 come back 40 lower.
int64_t BcdFramesLoss(const DayType& type, const Label& l, bool pairs_mask) {
  if (type.code != TC_TYPE_HUNDREDTHS) return 0;
  if (l.f >= 80) return 80;
  if (pairs_mask && l.f >= 40) return 40;
  return 0;
}

TEST(RoundTrip, BcdEveryCount) {
  constexpr uint32_t kFlags = TC_BCD_DROP_BIT | TC_BCD_COLOR_BIT;
  constexpr uint32_t kPairs = TC_FRAME_PAIRS;
  for (const DayType& type : kDayTypes) {
    const uint32_t t = type.code | TC_FMT_BCD;
    // The drop-frame flag goes in for types with the bit of value 4; it
    // stays in the digits where byte 0 keeps bit 6: for type 68, whose
    // hours byte keeps 0x7F, and under frame pairs without reversal.
    const bool drop_flag = (type.code & 4u) != 0;
    const int64_t forty_hours = 40 * int64_t{type.per_hour};
    SweepDay(type, [&](uint32_t count, const Label& l, Sweep& sweep) {
      const int64_t plain = count - BcdFramesLoss(type, l, false);
      const int64_t paired =
          PairedCount(type, count, l) - BcdFramesLoss(type, l, true);
      if (count % 7 != 0 && !sweep.Check(count, t, t, plain)) return false;
      switch (count % 7) {
        case 0:
          return sweep.Check(count, t, t, plain);
        case 1:
          return sweep.Check(count, t | TC_REVERSE, t | TC_REVERSE, plain);
        case 2:
          return sweep.Check(count, t | kPairs, t | kPairs, paired);
        case 3:
          return sweep.Check(count, t | kPairs | TC_REVERSE,
                             t | kPairs | TC_REVERSE, paired);
        case 4:
          return sweep.Check(
              count, t | kFlags, t,
              plain + (type.code == TC_TYPE_HUNDREDTHS ? forty_hours : 0));
        case 5:
          return sweep.Check(count, t | kFlags | kPairs, t | kPairs,
                             paired + (drop_flag ? forty_hours : 0));
        default:
          // Reversed, byte 0 holds the frames; type 68 keeps its bit 6.
          return type.code == TC_TYPE_HUNDREDTHS
                     ? sweep.Check(count, t | kFlags | kPairs | TC_REVERSE,
                                   t | kPairs | TC_REVERSE, paired)
                     : sweep.Check(count, t | kFlags | TC_REVERSE,
                                   t | TC_REVERSE, count);
      }
    });
  }
}

TEST(RoundTrip, ByteFormEveryCount) {
  for (const DayType& type : kDayTypes) {
    const uint32_t t = type.code | TC_FMT_BYTES;
    SweepDay(type, [&](uint32_t count, const Label& l, Sweep& sweep) {
      // Frames above 60 stop the reading: in order hours, minutes, seconds
      // become minutes, seconds, frames; reversed, nothing is read.
      const bool fits = l.f <= 60;
      const int64_t stopped = Sum(type.code, Label{0, l.h, l.m, l.s});
      const int64_t paired = fits ? PairedCount(type, count, l) : stopped;
      if (count % 7 != 0 &&
          !sweep.Check(count, t, t, fits ? int64_t{count} : stopped))
        return false;
      switch (count % 7) {
        case 0:
          return sweep.Check(count, t, t, fits ? int64_t{count} : stopped);
        case 1:  // the byte writer sets no flag bits
          return sweep.Check(count, t | TC_BCD_DROP_BIT | TC_BCD_COLOR_BIT, t,
                             fits ? int64_t{count} : stopped);
        case 2:
        case 3:
          return sweep.Check(count, t | TC_REVERSE | TC_BCD_DROP_BIT,
                             t | TC_REVERSE, fits ? int64_t{count} : 0);
        case 4:
        case 5:
          return sweep.Check(count, t | TC_FRAME_PAIRS | TC_BCD_COLOR_BIT,
                             t | TC_FRAME_PAIRS, paired);
        default:
          return sweep.Check(count, t | TC_FRAME_PAIRS | TC_REVERSE,
                             t | TC_FRAME_PAIRS | TC_REVERSE,
                             fits ? PairedCount(type, count, l) : 0);
      }
    });
  }
}

// Frames 64-99 of type 68 do not fit 6 bits: their bits 6 and 7 are ORed
// into the two lowest bits of the seconds.
Label PackedFields(const Label& l) {
  return Label{l.h, l.m, l.s | (l.f >> 6), l.f & 63u};
}

TEST(RoundTrip, PackedEveryCount) {
  for (const DayType& type : kDayTypes) {
    const uint32_t t = type.code | TC_FMT_PACKED;
    const uint32_t shifted = t | TC_PACKED_SHIFTED;
    SweepDay(type, [&](uint32_t count, const Label& l, Sweep& sweep) {
      const int64_t plain =
          l.f < 64 ? int64_t{count} : Sum(type.code, PackedFields(l));
      const int64_t paired = type.pairs ? PairedCount(type, count, l) : plain;
      if (count % 7 != 0 && !sweep.Check(count, t, t, plain)) return false;
      switch (count % 7) {
        case 0:
          return sweep.Check(count, t, t, plain);
        case 1:
          return sweep.Check(count, shifted, shifted, plain);
        case 2:  // the caller's outside bits are kept and not read
          return sweep.Check(count, t | TC_PACKED_MERGE, t, plain, 0xFFFFFFFFu);
        case 3:
          return sweep.Check(count, shifted | TC_PACKED_MERGE, shifted, plain,
                             0xFFFFFFFFu);
        case 4:
          return sweep.Check(count, t | TC_FRAME_PAIRS, t | TC_FRAME_PAIRS,
                             paired);
        case 5:
          return sweep.Check(count, shifted | TC_FRAME_PAIRS,
                             shifted | TC_FRAME_PAIRS, paired);
        default:
          // Written reversed, read in order: the frames stand in the hours
          // (5 bits, the rest ignored) and the hours in the frames.
          return sweep.Check(count, t | TC_REVERSE, t | TC_REVERSE,
                             Sum(type.code, Label{l.f & 31u, l.s, l.m, l.h}));
      }
    });
  }
}

// Odd field counts lose their low bit in every encoding: field counts 2n
// and 2n + 1 both read back as 2n.
TEST(RoundTrip, FieldCountsLoseTheLowBit) {
  constexpr uint32_t kEncodings[] = {TC_FMT_TEXT | TC_FULL | TC_SEPARATORS,
                                     TC_FMT_BCD, TC_FMT_BYTES, TC_FMT_PACKED,
                                     TC_FMT_PACKED | TC_PACKED_SHIFTED};
  for (const DayType& type : kDayTypes) {
    // Types with a fixed day keep field counts only up to that day.
    const uint32_t last = type.pairs ? type.day / 2 : type.day;
    SweepDay(type, [&](uint32_t count, const Label& l, Sweep& sweep) {
      // Frames of type 68 above 60 do not fit every encoding.
      if (count % 7 != 0 || count >= last || l.f > 60) return true;
      const uint32_t t = type.code | kEncodings[count / 7 % 5] | TC_FIELDS;
      return sweep.Check(2 * count, t, t, 2 * int64_t{count}) &&
             sweep.Check(2 * count + 1, t, t, 2 * int64_t{count});
    });
  }
}

// Past one day with TC_EXTENDED the hours come back only while they fit:
// below 40 in a BCD byte masked with 0x3F, below 80 in one that keeps bit
// 6, up to 60 in the byte form, below 32 in the packed form.
TEST(RoundTrip, ExtendedHoursFitTheFields) {
  for (const DayType& type : kDayTypes) {
    // Counts stay below the bound of 99 hours of labels (type 132 counts
    // 86400 an hour there) and below the overflow limit of 100 hours of
    // drop-frame timecode, so they are split unchanged.
    const uint32_t bound =
        99u * (type.code == TC_TYPE_FILM_2398_DF ? 86400u : type.per_hour);
    const uint32_t limit = bound < 10789200u ? bound : 10789200u;
    const bool wide_bcd_hours =
        type.code == TC_TYPE_PAL_720P || type.code == TC_TYPE_DF_720P ||
        type.code == TC_TYPE_NDF_720P || type.code == TC_TYPE_HUNDREDTHS;
    Sweep sweep(type);
    for (uint32_t h = 0; h < 100 && !sweep.failed(); ++h) {
      // The start, the middle and the last second of the hour, at frame
      // numbers that every encoding holds.
      for (uint32_t offset :
           {0u, type.per_hour / 2, type.per_hour - type.labels_per_second}) {
        const uint64_t wide = uint64_t{h} * type.per_hour + offset;
        if (wide >= limit) break;
        const uint32_t count = static_cast<uint32_t>(wide);
        const int64_t hour = type.per_hour;
        const uint32_t e = type.code | TC_EXTENDED;
        // BCD: bit 7 is never read; bit 6 of byte 0 is dropped for the
        // types whose hours byte keeps 0x3F, unless frame pairs move the
        // mask to byte 3.
        const uint32_t bcd_h = wide_bcd_hours ? (h >= 80 ? h - 80 : h)
                               : h >= 80      ? h - 80
                               : h >= 40      ? h - 40
                                              : h;
        const uint32_t bcd_h_low_byte = h >= 80 ? h - 80 : h;
        const int64_t c = count;
        if (!sweep.Check(count, e | TC_FULL | TC_SEPARATORS, e, c) ||
            !sweep.Check(count, e | TC_SEPARATORS, e, c) ||
            !sweep.Check(count, e | TC_FMT_BCD, e | TC_FMT_BCD,
                         c - (h - bcd_h) * hour) ||
            !sweep.Check(count, e | TC_FMT_BCD | TC_REVERSE,
                         e | TC_FMT_BCD | TC_REVERSE,
                         c - (h - bcd_h_low_byte) * hour) ||
            !sweep.Check(count, e | TC_FMT_BCD | TC_FRAME_PAIRS,
                         e | TC_FMT_BCD | TC_FRAME_PAIRS,
                         c - (h - bcd_h_low_byte) * hour) ||
            !sweep.Check(count, e | TC_FMT_BYTES, e | TC_FMT_BYTES,
                         h <= 60 ? c : 0) ||
            !sweep.Check(count, e | TC_FMT_PACKED, e | TC_FMT_PACKED,
                         c - (h - (h & 31u)) * hour) ||
            !sweep.Check(count, e | TC_FMT_PACKED | TC_PACKED_SHIFTED,
                         e | TC_FMT_PACKED | TC_PACKED_SHIFTED,
                         c - (h - (h & 31u)) * hour))
          break;
      }
    }
    if (sweep.failed()) ADD_FAILURE() << sweep.message();
  }
}

}  // namespace
