// Durations of the C++ layer: labels past a day and below zero, strict
// reading, arithmetic, real time and conversion.
#include <stdint.h>

#include <limits>
#include <string>
#include <unordered_set>
#include <vector>

#include "gtest/gtest.h"
#include "tcconv.hpp"
#include "test_sweep.h"

namespace {

using tcconv::Duration;
using tcconv::Flags;
using tcconv::Rate;
using tcconv::Rounding;
using tcconv::Timecode;
using tcconv::Type;
using tcconv_test::CountedTypes;
using tcconv_test::NameOf;

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
constexpr char kOverflow[] =
    "frames out of the 64-bit range -9223372036854775808 to "
    "9223372036854775807";

Duration Frames(int64_t frames, Type type = Type::kDf) {
  return *Duration::FromFrames(frames, type).duration;
}

Timecode Label(const char* text, Type type = Type::kDf) {
  const tcconv::ParseResult r = Timecode::Parse(text, type);
  EXPECT_TRUE(r) << text << ": " << r.reason.view();
  return *r.timecode;
}

// A small linear congruential generator, so that samples are the same on
// every run.
struct Lcg {
  uint64_t state;
  int64_t Next(int64_t bound) {
    state = state * 6364136223846793005u + 1442695040888963407u;
    return static_cast<int64_t>((state >> 33) % static_cast<uint64_t>(bound));
  }
};

// Whether a duration whose label within its day is `t`'s reads back: as
// the timecode's label does, which for df5994b (written with four labels
// dropped, read with two) holds only in the first minute of the day.
bool ReadsBack(Timecode t) {
  return static_cast<bool>(Timecode::Parse(t.Format(), t.type()));
}

// Parse gives d back, or refuses it where the label within the day is
// refused too.
bool ReadBack(Duration d, std::string_view label, bool reads) {
  const tcconv::DurationResult read = Duration::Parse(label, d.type());
  return reads ? read.duration == d : !read;
}

// The short sweeps take every 13th count, which still meets every frame
// label of each type.
constexpr uint32_t kShortStride = 13;

class CppDurationDay : public testing::TestWithParam<Type> {};

// Below zero a duration's label gains a '-' (within the day it is the
// timecode's label, as the TC_EXTENDED sweep below shows). Every label is
// read back to its frames; minus the count at every 7th count, which
// still meets each frame label in turn. df5994b, whose labels are refused
// past the first minute, takes every 61st count.
TEST_P(CppDurationDay, EveryCountOfADayReadsBack) {
  const Type type = GetParam();
  const bool plain =
      tcconv::FindTypeFacts(static_cast<uint32_t>(type))->reads_as_written;
  uint32_t failures = 0;
  tcconv_test::ForSweptCounts(
      tcconv::Day(type),
      [&](uint32_t n) {
        if (!plain && n % 61 != 0) return;
        const Duration d = Frames(n, type);
        const bool reads = plain || ReadsBack(*Timecode::FromCount(n, type));
        const tcconv::DurationText label = d.Format();
        bool ok = ReadBack(d, label, reads);
        if (n % 7 == 0) {
          const Duration minus = Frames(-int64_t{n}, type);
          const tcconv::DurationText negative = minus.Format();
          ok = ok && (n == 0 ? negative == label.view()
                             : negative == "-" + std::string(label.view()) &&
                                   ReadBack(minus, negative, reads));
        }
        if (!ok && ++failures <= 5) ADD_FAILURE() << n << ": " << label.view();
      },
      kShortStride);
  EXPECT_EQ(failures, 0u);
}

// Samples of every day from -30 to +30: the label adds 24 hours a day to
// the label of the count within its day, and the label, the exact seconds
// and a clock time of nine places all read back.
TEST_P(CppDurationDay, SamplesUpToThirtyDaysReadBack) {
  const Type type = GetParam();
  const int64_t day = tcconv::Day(type);
  Lcg lcg{static_cast<uint64_t>(type)};
  uint32_t failures = 0;
  for (int64_t k = -30; k <= 30; ++k) {
    std::vector<int64_t> within = {0, 1, day - 1};
    for (int i = 0; i < 40; ++i) within.push_back(lcg.Next(day));
    for (int64_t r : within) {
      const int64_t frames = k * day + (k < 0 ? -r : r);
      const Duration d = Frames(frames, type);
      const tcconv::DurationText label = d.Format();
      const Timecode t = *Timecode::FromCount(r, type);
      const std::string inner(t.Format().view().substr(2));
      const int64_t hours = (k < 0 ? -k : k) * 24 + r * 24 / day;
      std::string expected = frames < 0 ? "-" : "";
      expected += (hours < 10 ? "0" : "") + std::to_string(hours) + inner;
      const tcconv::SecondsResult seconds = d.Seconds();
      const tcconv::TimeStringResult clock = d.ToTimeString('.', 9);
      const bool ok =
          label == expected && ReadBack(d, label, ReadsBack(t)) && seconds &&
          Duration::FromSeconds(*seconds.seconds, type, Rounding::kDown)
                  .duration == d &&
          clock &&
          Duration::FromTimeString(clock.text->view(), type).duration == d &&
          d.Convert(type).duration == d;
      if (!ok && ++failures <= 5)
        ADD_FAILURE() << frames << ": " << label.view() << " expected "
                      << expected;
    }
  }
  EXPECT_EQ(failures, 0u);
}

// The C library writes a count past a day under TC_EXTENDED as it is
// below 99 of its hours and below 100 hours of df frames, and clamps from
// there; every count it writes as it is has the duration's label.
TEST_P(CppDurationDay, ExtendedLabelsAreTheCLibrarys) {
  const Type type = GetParam();
  const tcconv::TypeWord word =
      type | Flags::kFull | Flags::kSeparators | Flags::kExtended;
  const uint32_t hours99 =
      static_cast<uint32_t>(99 * (int64_t{tcconv::Maximum(type)} + 1) / 24);
  const uint32_t limit = hours99 < 10789200 ? hours99 : 10789200;
  const uint32_t hour = tcconv::Day(type) / 24;
  uint32_t failures = 0;
  const auto check = [&](uint32_t n) {
    const tcconv::Text c = tcconv::ToText(n, word);
    const tcconv::DurationText ours = Frames(n, type).Format();
    if (c != ours.view() && ++failures <= 5)
      ADD_FAILURE() << n << ": " << c.view() << " vs " << ours.view();
  };
  if (tcconv_test::FullSweep()) {
    for (uint32_t n = 0; n < limit; ++n) check(n);
  } else {
    // The first hour, the hours around the first midnight and the last
    // hour before the clamp.
    for (uint32_t n = 0; n < hour; n += kShortStride) check(n);
    for (uint32_t n = 23 * hour; n < 25 * hour; n += kShortStride) check(n);
    for (uint32_t n = limit - hour; n < limit; n += kShortStride) check(n);
    check(limit - 1);
  }
  EXPECT_EQ(failures, 0u);
  EXPECT_NE(tcconv::ToText(limit, word), Frames(limit, type).Format().view());
}

INSTANTIATE_TEST_SUITE_P(EachType, CppDurationDay,
                         testing::ValuesIn(CountedTypes()), NameOf);

struct LabelCase {
  const char* text;
  Type type;
  int64_t frames;
  bool written;  // Format gives the text back
};

// Worked out by hand from each type's counting rule; the first two are
// the durations that peers document.
constexpr LabelCase kLabels[] = {
    {"34:46:26;04", Type::kDf, 3751828, true},
    {"-17:23:13:02", Type::kNdf, -1877792, true},
    {"-17:23:13:02", Type::kPal, -1564827, false},  // pal writes '.'
    {"-17:23:13.02", Type::kPal, -1564827, true},
    {"34:46:26:04", Type::kDf, 3751828, false},  // ':' before the frames
    {"-00:00:10;00", Type::kDf, -300, true},
    {"-00:00:00;01", Type::kDf, -1, true},
    {"24:00:00;00", Type::kDf, 2589408, true},
    {"24:00:00+00", Type::kFilm2398Df, 2071872, true},
    {"47:59:59+22", Type::kFilm2398Df, 2 * 2071872 - 1, true},
    {"1000:00:00-00", Type::kFilm, 86400000, true},
    {"-85401592933840:31:00:08", Type::kNdf, kMin, true},
    {"85401592933840:31:00:07", Type::kNdf, kMax, true},
};

TEST(CppDuration, LabelsTable) {
  for (const LabelCase& c : kLabels) {
    SCOPED_TRACE(c.text);
    const tcconv::DurationResult read = Duration::Parse(c.text, c.type);
    ASSERT_TRUE(read) << read.reason.view();
    EXPECT_EQ(read.duration->frames(), c.frames);
    EXPECT_EQ(Frames(c.frames, c.type).Format() == c.text, c.written);
  }
}

struct RefusalCase {
  const char* text;
  Type type;
  const char* reason;
};

constexpr RefusalCase kRefusals[] = {
    {"1:00:00;00", Type::kDf,
     "not a duration: expected [-]HH:MM:SS;FF, two or more digits of hours"},
    {"01:00:00;00 D", Type::kDf,
     "not a duration: expected [-]HH:MM:SS;FF, two or more digits of hours"},
    {"--01:00:00;00", Type::kDf,
     "not a duration: expected [-]HH:MM:SS;FF, two or more digits of hours"},
    {"", Type::kPal,
     "not a duration: expected [-]HH:MM:SS.FF, two or more digits of hours"},
    {"001:00:00;00", Type::kDf,
     "hours 001 have a leading zero past two digits"},
    {"-00:00:00;00", Type::kDf,
     "-00:00:00;00: a duration of no frames is written without a sign"},
    {"25:01:00;00", Type::kDf,
     "after 24 hours, 01:01:00;00 is skipped in df; the next label is "
     "01:01:00;02"},
    {"99999999999999999999:00:00;00", Type::kDf, kOverflow},
    {"1000000000000000:00:00;00", Type::kDf, kOverflow},
    {"85401592933840:31:00:08", Type::kNdf, kOverflow},
    {"00:00:00;00", Type::kIrig, "irig has no frame count"},
};

TEST(CppDuration, RefusalsName) {
  for (const RefusalCase& c : kRefusals) {
    SCOPED_TRACE(c.text);
    const tcconv::DurationResult read = Duration::Parse(c.text, c.type);
    EXPECT_FALSE(read);
    EXPECT_EQ(read.reason, c.reason);
  }
}

// Within the day the label's rules are the timecode's, with its reasons;
// past a day, a reason that does not quote the label is the same too.
TEST(CppDuration, LabelRulesAreTheTimecodes) {
  const char* const within[] = {"00:01:00;00", "00:60:00;00", "00:00:00.00",
                                "00:00:00;30", "00:00:00-00"};
  for (const char* text : within) {
    SCOPED_TRACE(text);
    const tcconv::ParseResult label = Timecode::Parse(text, Type::kDf);
    ASSERT_FALSE(label);
    EXPECT_EQ(Duration::Parse(text, Type::kDf).reason, label.reason);
    const std::string later = "48" + std::string(text).substr(2);
    const tcconv::DurationResult past = Duration::Parse(later, Type::kDf);
    EXPECT_FALSE(past);
    EXPECT_NE(past.reason.view().find(label.reason.view()), std::string::npos);
  }
  // df5994b keeps only the labels of each day's first minute.
  EXPECT_TRUE(Duration::Parse("24:00:59;59", Type::kDf720pB));
  EXPECT_FALSE(Duration::Parse("24:01:00;04", Type::kDf720pB));
}

TEST(CppDuration, Arithmetic) {
  const Duration a = Frames(300), b = Frames(-1000);
  EXPECT_EQ(a.Plus(b).duration, Frames(-700));
  EXPECT_EQ(a.Minus(b).duration, Frames(1300));
  EXPECT_EQ(b.Negated().duration, Frames(1000));
  EXPECT_EQ(b.Abs().duration, Frames(1000));
  EXPECT_EQ(a.Times(-3).duration, Frames(-900));
  // Floor division and a remainder of the divisor's sign, as Python's.
  struct {
    int64_t frames, divisor, quotient, remainder;
  } const divisions[] = {
      {7, 2, 3, 1},         {-7, 2, -4, 1},         {7, -2, -4, -1},
      {-7, -2, 3, -1},      {6, -3, -2, 0},         {kMin, 1, kMin, 0},
      {kMax, -1, -kMax, 0}, {kMin, 2, kMin / 2, 0},
  };
  for (const auto& c : divisions) {
    SCOPED_TRACE(c.frames);
    const tcconv::DurationDivMod r = Frames(c.frames).DivMod(c.divisor);
    ASSERT_TRUE(r) << r.reason.view();
    EXPECT_EQ(r.quotient->frames(), c.quotient);
    EXPECT_EQ(r.remainder->frames(), c.remainder);
    EXPECT_EQ(Frames(c.frames).FloorDiv(c.divisor).duration, r.quotient);
  }
  // Past 64 bits, by zero, between types.
  const tcconv::DurationResult refused[] = {
      Frames(kMax).Plus(Frames(1)),  Frames(kMin).Minus(Frames(1)),
      Frames(kMin).Negated(),        Frames(kMin).Abs(),
      Frames(kMax / 2 + 1).Times(2), Frames(kMin).Times(-1),
      Frames(kMin).FloorDiv(-1),
  };
  for (const tcconv::DurationResult& r : refused) {
    EXPECT_FALSE(r);
    EXPECT_EQ(r.reason, kOverflow);
  }
  EXPECT_EQ(Frames(kMax).Negated().duration, Frames(-kMax));
  EXPECT_EQ(Frames(kMin + 1).Abs().duration, Frames(kMax));
  EXPECT_EQ(a.DivMod(0).reason, "division of a duration by zero");
  EXPECT_EQ(a.Plus(Frames(1, Type::kNdf)).reason,
            "expected a value of df, got one of ndf");
  EXPECT_EQ(a.WhyNotSameType(Frames(1, Type::kNdf)),
            "expected a value of df, got one of ndf");
  EXPECT_EQ(Duration::FromFrames(1, Type::kIrig).reason,
            "irig has no frame count");
}

TEST(CppDuration, ComparesAndHashesAsItsFrames) {
  const Duration df = Frames(5), ndf = Frames(5, Type::kNdf);
  EXPECT_TRUE(df == 5 && ndf == 5 && df != 6);
  EXPECT_NE(df, ndf);
  EXPECT_FALSE(df < ndf || df > ndf || df <= ndf || df >= ndf);
  EXPECT_TRUE(Frames(-1) < df && df > Frames(-1) && df <= df && df >= df);
  EXPECT_EQ(std::hash<Duration>{}(df), std::hash<int64_t>{}(5));
  const std::unordered_set<Duration> set = {df, ndf, Frames(5), Frames(-5)};
  EXPECT_EQ(set.size(), 3u);
  EXPECT_TRUE(
      Frames(tcconv::kMaxExactDoubleFrames).WhyNotExactDouble().empty());
  EXPECT_EQ(Frames(-tcconv::kMaxExactDoubleFrames - 1).WhyNotExactDouble(),
            "frames -9007199254740992 out of the range a double holds "
            "exactly, -9007199254740991 to 9007199254740991");
}

// Timecode - Timecode is the signed frames from the right operand to the
// left one, without wrapping; Timecode + Duration wraps into the day.
TEST(CppDuration, BetweenAndOffsetsOfTimecodes) {
  const Timecode in = Label("00:59:58;00"), out = Label("01:00:02;10");
  EXPECT_EQ(Duration::Between(in, out).duration, Frames(130));
  EXPECT_EQ(Duration::Between(out, in).duration->Format(), "-00:00:04;10");
  EXPECT_EQ(Duration::Between(in, Label("00:00:00:00", Type::kNdf)).reason,
            "expected a value of df, got one of ndf");
  const Duration day_and_a_frame = Frames(2589408 + 1);
  EXPECT_EQ(day_and_a_frame.AddedTo(Label("23:59:59;29")).timecode,
            Label("00:00:00;00"));
  EXPECT_EQ(Label("00:00:00;00") - Frames(-1), Label("00:00:00;01"));
  EXPECT_EQ(Label("00:00:00;00") + Frames(kMin), Label("00:00:00;00") + kMin);
  EXPECT_EQ(Label("00:30:00;00") +
                *Duration::Parse("-01:00:00;00", Type::kDf).duration,
            Label("23:30:00;00"));
  EXPECT_FALSE(Label("00:00:00;00") + Frames(1, Type::kNdf));
  EXPECT_EQ(Frames(1, Type::kNdf).TakenFrom(Label("00:00:00;00")).reason,
            "expected a value of df, got one of ndf");
}

TEST(CppDuration, RealTime) {
  // 34:46:26;04 is 3751828 frames of 1001/30000 s: 125185.994276 s.
  const Duration peer = Frames(3751828);
  EXPECT_EQ(peer.Seconds().seconds, (Rate{938894957, 7500}));
  EXPECT_EQ(*peer.ToTimeString().text, "34:46:25.994");
  EXPECT_EQ(*Frames(-3751828).ToTimeString(',', 0).text, "-34:46:26");
  EXPECT_EQ(*Frames(-1).ToTimeString().text, "-00:00:00.033");
  EXPECT_EQ(Frames(-1).Seconds().seconds, (Rate{-1001, 30000}));
  EXPECT_EQ(*Frames(-25, Type::kPal).ToTimeString('.', 2, Rate{50, 1}).text,
            "-00:00:00.50");
  // The rounding applies to the magnitude: -37.5 frames go to -38 nearest.
  struct {
    const char* text;
    Rounding rounding;
    int64_t frames;
  } const clocks[] = {
      {"-00:00:01.5", Rounding::kNearest, -38},
      {"-00:00:01.5", Rounding::kDown, -37},
      {"-00:00:01.5", Rounding::kUp, -38},
      {"00:00:01.5", Rounding::kDown, 37},
      {"-00:00:00", Rounding::kNearest, 0},
      {"30:00:00.000", Rounding::kNearest, 2700000},
  };
  for (const auto& c : clocks) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Duration::FromTimeString(c.text, Type::kPal, c.rounding).duration,
              Frames(c.frames, Type::kPal));
  }
  EXPECT_EQ(Duration::FromSeconds(Rate{-3, 2}, Type::kPal).duration,
            Frames(-38, Type::kPal));
  EXPECT_EQ(Duration::FromTimeString("-1:00:00", Type::kPal).reason,
            tcconv::ReadClockTime("1:00:00").reason);
  EXPECT_EQ(Duration::FromSeconds(Rate{1, 0}, Type::kPal).reason,
            "seconds 1/0 has no positive denominator");
  EXPECT_EQ(peer.ToTimeString('x').reason,
            tcconv::WhyNotClockForm('x', 3, std::nullopt));
  EXPECT_FALSE(Frames(kMax).Seconds(Rate{1, kMax}));
  EXPECT_FALSE(Duration::FromSeconds(Rate{kMax, 1}, Type::kHundredths));
}

TEST(CppDuration, ConvertsByRealTime) {
  // An hour of df labels, 107892 frames, lasts 3599.9964 s: 89999.91 pal
  // frames.
  struct {
    int64_t frames;
    Rounding rounding;
    int64_t pal;
  } const cases[] = {
      {107892, Rounding::kNearest, 90000},
      {107892, Rounding::kDown, 89999},
      {107892, Rounding::kUp, 90000},
      {-107892, Rounding::kNearest, -90000},
      {-107892, Rounding::kDown, -89999},
      {-107892, Rounding::kUp, -90000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.frames);
    EXPECT_EQ(Frames(c.frames).Convert(Type::kPal, c.rounding).duration,
              Frames(c.pal, Type::kPal));
  }
  // Thirty days of df to df5994 and back: twice the frames, exactly.
  const Duration month = Frames(30 * 2589408);
  EXPECT_EQ(month.Convert(Type::kDf720p).duration,
            Frames(60 * 2589408, Type::kDf720p));
  EXPECT_EQ(Frames(kMax, Type::kFilm).Convert(Type::kHundredths).reason,
            kOverflow);
  EXPECT_EQ(month.Convert(Type::kIrig).reason, "irig has no frame count");
  EXPECT_FALSE(month.Convert(Type::kPal, Rounding::kNearest, Rate{0, 1}));
}

}  // namespace
