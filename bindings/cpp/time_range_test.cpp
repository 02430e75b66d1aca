// Time ranges of the C++ layer: making them, what they hold, how two of
// them combine, their text form, and conversion between rates that keeps
// adjacent ranges adjacent.
#include <stdint.h>

#include <algorithm>
#include <limits>
#include <string>
#include <unordered_set>
#include <vector>

#include "gtest/gtest.h"
#include "tcconv.hpp"
#include "test_sweep.h"

namespace {

using tcconv::Duration;
using tcconv::Rate;
using tcconv::Rounding;
using tcconv::Timecode;
using tcconv::TimeRange;
using tcconv::Type;
using tcconv_test::CountedTypes;

Timecode At(uint32_t count, Type type = Type::kDf) {
  return *Timecode::FromCount(count, type);
}

Timecode Label(const char* text, Type type = Type::kDf) {
  const tcconv::ParseResult r = Timecode::Parse(text, type);
  EXPECT_TRUE(r) << text << ": " << r.reason.view();
  return *r.timecode;
}

Duration Frames(int64_t frames, Type type = Type::kDf) {
  return *Duration::FromFrames(frames, type).duration;
}

TimeRange Range(const char* text, Type type = Type::kDf) {
  const tcconv::RangeResult r = TimeRange::Parse(text, type);
  EXPECT_TRUE(r) << text << ": " << r.reason.view();
  return *r.range;
}

// The range's text, or the reason it was refused after "refused: ".
std::string Shown(const tcconv::RangeResult& r) {
  return r ? std::string(r.range->Format().view())
           : "refused: " + std::string(r.reason.view());
}

struct Lcg {
  uint64_t state;
  int64_t Next(int64_t bound) {
    state = state * 6364136223846793005u + 1442695040888963407u;
    return static_cast<int64_t>((state >> 33) % static_cast<uint64_t>(bound));
  }
};

TEST(CppTimeRange, MadeFromAStartAndADurationOrAnInAndAnOut) {
  const TimeRange shot =
      *TimeRange::Make(Label("01:00:00;00"), Frames(300)).range;
  EXPECT_EQ(shot.end(), Label("01:00:10;00"));
  EXPECT_EQ(shot.Format(), "01:00:00;00/01:00:10;00");
  // An out before the in crosses midnight; an out equal to it is empty.
  const TimeRange night =
      *TimeRange::Between(Label("23:59:50;00"), Label("00:00:10;00")).range;
  EXPECT_EQ(night.duration(), Frames(600));
  EXPECT_EQ(night.Format(), "23:59:50;00/24:00:10;00");
  EXPECT_EQ(TimeRange::Between(Label("01:00:00;00"), Label("01:00:00;00"))
                .range->duration(),
            Frames(0));
  EXPECT_EQ(TimeRange::Between("23:59:50;00", "00:00:10;00", Type::kDf).range,
            night);

  EXPECT_EQ(Shown(TimeRange::Make(Label("01:00:00;00"), Frames(-1))),
            "refused: a range lasts zero or more frames, got -00:00:00;01");
  EXPECT_EQ(Shown(TimeRange::Make(Label("01:00:00;00"), Frames(1, Type::kNdf))),
            "refused: expected a value of df, got one of ndf");
  EXPECT_EQ(Shown(TimeRange::Between(Label("01:00:00;00"),
                                     Label("01:00:00:00", Type::kNdf))),
            "refused: expected a value of df, got one of ndf");
  EXPECT_EQ(Shown(TimeRange::Between("01:00:00;00", "00:01:00;00", Type::kDf)),
            "refused: out: 00:01:00;00 is skipped in df; the next label is "
            "00:01:00;02");
  // The end stays within 64 bits of frames from midnight.
  const int64_t max = std::numeric_limits<int64_t>::max();
  EXPECT_TRUE(TimeRange::Make(At(0), Frames(max)));
  EXPECT_FALSE(TimeRange::Make(At(1), Frames(max)));
}

TEST(CppTimeRange, HoldsTheFramesFromItsStartToBeforeItsEnd) {
  const TimeRange r = Range("23:59:59;28/24:00:00;02");
  EXPECT_TRUE(r.Contains(Label("23:59:59;28")));
  EXPECT_TRUE(r.Contains(Label("00:00:00;01")));
  EXPECT_FALSE(r.Contains(Label("00:00:00;02")));
  EXPECT_FALSE(r.Contains(Label("23:59:59;27")));
  EXPECT_FALSE(r.Contains(Label("23:59:59:28", Type::kNdf)));
  EXPECT_FALSE(Range("01:00:00;00/01:00:00;00").Contains(Label("01:00:00;00")));
  EXPECT_TRUE(Range("01:00:00;00/25:00:00;00").Contains(Label("00:59:59;29")));

  std::vector<std::string> frames;
  for (Timecode t : r.Frames()) frames.emplace_back(t.Format().view());
  EXPECT_EQ(frames, (std::vector<std::string>{"23:59:59;28", "23:59:59;29",
                                              "00:00:00;00", "00:00:00;01"}));
  EXPECT_EQ(r.Frames().size(), 4);
}

struct PairCase {
  const char* a;
  const char* b;
  bool overlaps;
  const char* intersection;
  const char* union_;
};

// Ranges of df, worked out on a clock face of 24 hours.
constexpr PairCase kPairs[] = {
    // Overlapping.
    {"01:00:00;00/02:00:00;00", "01:30:00;00/03:00:00;00", true,
     "01:30:00;00/02:00:00;00", "01:00:00;00/03:00:00;00"},
    // Touching: no frame in common, one range together.
    {"01:00:00;00/02:00:00;00", "02:00:00;00/03:00:00;00", false,
     "refused: the ranges 01:00:00;00/02:00:00;00 and "
     "02:00:00;00/03:00:00;00 have no frame in common",
     "01:00:00;00/03:00:00;00"},
    // Two frames apart.
    {"01:00:00;00/02:00:00;00", "02:00:00;02/03:00:00;00", false,
     "refused: the ranges 01:00:00;00/02:00:00;00 and "
     "02:00:00;02/03:00:00;00 have no frame in common",
     "refused: the ranges 01:00:00;00/02:00:00;00 and "
     "02:00:00;02/03:00:00;00 neither touch nor overlap"},
    // One inside the other.
    {"01:00:00;00/05:00:00;00", "02:00:00;00/03:00:00;00", true,
     "02:00:00;00/03:00:00;00", "01:00:00;00/05:00:00;00"},
    // Across midnight.
    {"23:00:00;00/25:00:00;00", "00:30:00;00/01:30:00;00", true,
     "00:30:00;00/01:00:00;00", "23:00:00;00/25:30:00;00"},
    // Each wraps round to the other's start: two spans in common, and a
    // union of the whole day.
    {"20:00:00;00/30:00:00;00", "05:00:00;00/21:00:00;00", true,
     "refused: the ranges 20:00:00;00/30:00:00;00 and "
     "05:00:00;00/21:00:00;00 meet in two separate spans",
     "20:00:00;00/44:00:00;00"},
    // A whole day holds every frame.
    {"01:00:00;00/25:00:00;00", "10:00:00;00/11:00:00;00", true,
     "10:00:00;00/11:00:00;00", "01:00:00;00/25:00:00;00"},
    // An empty range holds nothing, but touches what it stands in.
    {"01:00:00;00/01:00:00;00", "00:00:00;00/02:00:00;00", false,
     "refused: the ranges 01:00:00;00/01:00:00;00 and "
     "00:00:00;00/02:00:00;00 have no frame in common",
     "00:00:00;00/02:00:00;00"},
};

TEST(CppTimeRange, OverlapIntersectionAndUnion) {
  for (const PairCase& c : kPairs) {
    SCOPED_TRACE(std::string(c.a) + " " + c.b);
    const TimeRange a = Range(c.a), b = Range(c.b);
    EXPECT_EQ(a.Overlaps(b), c.overlaps);
    EXPECT_EQ(b.Overlaps(a), c.overlaps);
    EXPECT_EQ(Shown(a.Intersection(b)), c.intersection);
    EXPECT_EQ(Shown(a.Union(b)), c.union_);
  }
  const TimeRange df = Range("01:00:00;00/02:00:00;00");
  const TimeRange ndf = Range("01:00:00:00/02:00:00:00", Type::kNdf);
  EXPECT_FALSE(df.Overlaps(ndf));
  EXPECT_EQ(Shown(df.Intersection(ndf)),
            "refused: expected a value of df, got one of ndf");
  EXPECT_EQ(Shown(df.Union(ndf)),
            "refused: expected a value of df, got one of ndf");
}

// Random pairs of ranges, many of them touching or starting together, read
// against Contains at the frames where the answers change (each start and
// end, the frames before them) and a few others: the intersection holds
// the frames both hold, the union those either holds, and a refusal comes
// exactly when no such range exists.
TEST(CppTimeRange, IntersectionAndUnionHoldTheFramesTheyShould) {
  const int64_t day = tcconv::Day(Type::kDf);
  Lcg lcg{2026};
  const auto length = [&] {
    const int64_t lengths[] = {0, 1, 2, day - 1, day, day + 5};
    const int64_t pick = lcg.Next(9);
    return pick < 6 ? lengths[pick] : lcg.Next(pick == 6 ? 100 : day);
  };
  uint32_t failures = 0;
  for (int i = 0; i < 3000; ++i) {
    const TimeRange a =
        *TimeRange::Make(At(static_cast<uint32_t>(lcg.Next(day))),
                         Frames(length()))
             .range;
    const int64_t how = lcg.Next(3);
    const Timecode b_start = how == 0 ? a.end()
                             : how == 1
                                 ? a.start() + lcg.Next(5)
                                 : At(static_cast<uint32_t>(lcg.Next(day)));
    const TimeRange b = *TimeRange::Make(b_start, Frames(length())).range;
    std::vector<Timecode> points;
    for (const TimeRange& r : {a, b})
      for (const Timecode t : {r.start(), r.end()})
        points.insert(points.end(), {t, t - 1, t + 1});
    for (int k = 0; k < 4; ++k)
      points.push_back(At(static_cast<uint32_t>(lcg.Next(day))));
    const tcconv::RangeResult both = a.Intersection(b), either = a.Union(b);
    bool ok = a.Overlaps(b) == static_cast<bool>(both) ||
              (a.Overlaps(b) &&
               both.reason.view().find("two separate") != std::string::npos);
    for (const Timecode t : points) {
      const bool in_a = a.Contains(t), in_b = b.Contains(t);
      if (both) ok = ok && both.range->Contains(t) == (in_a && in_b);
      if (!a.Overlaps(b)) ok = ok && !(in_a && in_b);
      if (either) ok = ok && either.range->Contains(t) == (in_a || in_b);
    }
    // Ranges that neither touch nor overlap leave a frame between them.
    if (!either)
      ok = ok && !a.Contains(b.start()) && !b.Contains(a.start()) &&
           a.end() != b.start() && b.end() != a.start();
    if (!ok && ++failures <= 5)
      ADD_FAILURE() << a.Format().view() << " " << b.Format().view();
  }
  EXPECT_EQ(failures, 0u);
}

TEST(CppTimeRange, ShiftedWrapsItsStart) {
  const TimeRange r = Range("23:30:00;00/24:30:00;00");
  const Duration hour = *Duration::Parse("01:00:00;00", Type::kDf).duration;
  EXPECT_EQ(Shown(r.Shifted(hour)), "00:30:00;00/01:30:00;00");
  EXPECT_EQ(Shown(r.Shifted(*hour.Negated().duration)),
            "22:30:00;00/23:30:00;00");
  EXPECT_EQ(Shown(r.Shifted(Frames(1, Type::kNdf))),
            "refused: expected a value of df, got one of ndf");
}

TEST(CppTimeRange, TextFormReadsBack) {
  // An out before the in is read as crossing midnight.
  EXPECT_EQ(Range("23:00:00;00/01:00:00;00"), Range("23:00:00;00/25:00:00;00"));
  EXPECT_EQ(Range("01:00:00;00/01:00:10:00").duration(), Frames(300));
  struct {
    const char* text;
    const char* reason;
  } const refused[] = {
      {"01:00:00;00", "not a range: expected IN/OUT, two labels joined by '/'"},
      {"01:00:00;00/02:00:00;00/03:00:00;00",
       "not a range: expected IN/OUT, two labels joined by '/'"},
      {"00:01:00;00/02:00:00;00",
       "in: 00:01:00;00 is skipped in df; the next label is 00:01:00;02"},
      {"01:00:00;00/-02:00:00;00",
       "out: -02:00:00;00 is negative; expected a label or hours past 24"},
      {"01:00:00;00/1:00:00;00",
       "out: not a duration: expected [-]HH:MM:SS;FF, two or more digits of "
       "hours"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Shown(TimeRange::Parse(c.text, Type::kDf)),
              "refused: " + std::string(c.reason));
  }
  // Every type: starts anywhere in the day, durations from none to thirty
  // days, written and read back where the labels of the in and of the end
  // within its day read back (for df5994b, only in the day's first
  // minute); equal ranges hash alike.
  uint32_t failures = 0;
  for (Type type : CountedTypes()) {
    const int64_t day = tcconv::Day(type);
    Lcg lcg{static_cast<uint64_t>(type)};
    std::unordered_set<TimeRange> seen;
    for (int i = 0; i < 200; ++i) {
      const int64_t lengths[] = {
          0, 1, day - 1, day, day + 1, lcg.Next(day), lcg.Next(30 * day)};
      const Timecode start = At(static_cast<uint32_t>(lcg.Next(day)), type);
      for (int64_t n : lengths) {
        const TimeRange r = *TimeRange::Make(start, Frames(n, type)).range;
        const tcconv::RangeResult back = TimeRange::Parse(r.Format(), type);
        const bool reads = Timecode::Parse(r.start().Format(), type) &&
                           Timecode::Parse(r.end().Format(), type);
        if ((reads ? back.range != r : static_cast<bool>(back)) &&
            ++failures <= 5)
          ADD_FAILURE() << r.Format().view() << ": " << back.reason.view();
        seen.insert(r);
        if (seen.count(*TimeRange::Make(start, Frames(n, type)).range) != 1 &&
            ++failures <= 5)
          ADD_FAILURE() << "hash of " << r.Format().view();
      }
    }
  }
  EXPECT_EQ(failures, 0u);
}

TEST(CppTimeRange, ConvertsBetweenRates) {
  const tcconv::RangeResult df =
      Range("01:00:00.00/01:00:10.00", Type::kPal).Convert(Type::kDf);
  EXPECT_EQ(Shown(df), "01:00:00;00/01:00:10;00");
  EXPECT_EQ(Shown(Range("01:00:00;00/01:00:10;00").Convert(Type::kIrig)),
            "refused: irig has no frame count");
  EXPECT_FALSE(Range("01:00:00;00/01:00:10;00")
                   .Convert(Type::kPal, Rounding::kNearest, Rate{-1, 1}));
}

// Over random partitions of a day into adjacent ranges, for every pair of
// types and every rounding: each converted range starts at the converted
// start, ends where the next one starts, and together they last the day's
// real time in target frames, rounded the same way.
TEST(CppTimeRange, AdjacentRangesOfADayStayAdjacentWhenConverted) {
  const std::vector<Type> types = CountedTypes();
  const Rounding roundings[] = {Rounding::kNearest, Rounding::kDown,
                                Rounding::kUp};
  uint32_t failures = 0;
  Lcg lcg{26};
  for (Type from : types) {
    const uint32_t day = tcconv::Day(from);
    // Three partitions at random cuts (equal cuts make empty ranges), and
    // one of single frames from midnight (the first 300, or 60 in the
    // short sweep) and one range for the rest.
    std::vector<std::vector<uint32_t>> partitions;
    for (int p = 0; p < 3; ++p) {
      std::vector<uint32_t> cuts = {0, day};
      for (int i = 0; i < 100; ++i)
        cuts.push_back(static_cast<uint32_t>(lcg.Next(day)));
      std::sort(cuts.begin(), cuts.end());
      partitions.push_back(cuts);
    }
    std::vector<uint32_t> frames;
    const uint32_t singles = tcconv_test::FullSweep() ? 300 : 60;
    for (uint32_t n = 0; n <= singles; ++n) frames.push_back(n);
    frames.push_back(day);
    partitions.push_back(frames);
    for (Type to : types) {
      const Rate fr = tcconv::RealRate(from), tr = tcconv::RealRate(to);
      for (Rounding rounding : roundings) {
        // The day's real length in target frames, rounded.
        const __int128 p = static_cast<__int128>(day) * fr.den * tr.num;
        const __int128 q = static_cast<__int128>(fr.num) * tr.den;
        const __int128 expected_total = rounding == Rounding::kDown ? p / q
                                        : rounding == Rounding::kUp
                                            ? (p + q - 1) / q
                                            : (2 * p + q) / (2 * q);
        for (const std::vector<uint32_t>& cuts : partitions) {
          std::vector<TimeRange> converted;
          bool ok = true;
          for (size_t i = 0; i + 1 < cuts.size(); ++i) {
            const Timecode start = At(cuts[i], from);
            const TimeRange r =
                *TimeRange::Make(start, Frames(cuts[i + 1] - cuts[i], from))
                     .range;
            const tcconv::RangeResult c = r.Convert(to, rounding);
            ok = ok && c && c.range->start() == start.ConvertTo(to, rounding);
            if (!c) break;
            converted.push_back(*c.range);
          }
          __int128 total = 0;
          for (size_t i = 0; ok && i < converted.size(); ++i) {
            total += converted[i].duration().frames();
            if (i + 1 < converted.size())
              ok = converted[i].end() == converted[i + 1].start();
          }
          ok = ok && total == expected_total;
          if (!ok && ++failures <= 5)
            ADD_FAILURE() << tcconv::TypeNameOf(from) << " -> "
                          << tcconv::TypeNameOf(to) << " rounding "
                          << static_cast<int>(rounding);
        }
      }
    }
  }
  EXPECT_EQ(failures, 0u);
}

}  // namespace
