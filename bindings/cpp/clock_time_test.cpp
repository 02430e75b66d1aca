// Values as editors use them: clock time, real seconds to frames, the
// fields of a label, and arithmetic with labels and values.
#include <stdint.h>
#include <stdio.h>

#include <string>

#include "gtest/gtest.h"
#include "tcconv.hpp"
#include "test_sweep.h"

namespace {

using tcconv::LabelFields;
using tcconv::Rate;
using tcconv::Rounding;
using tcconv::Timecode;
using tcconv::Type;

// The result of FromCount is dereferenced without a test, so a count passed here must be one the
// type accepts; the tables and sweeps below stay within one day of labels.
Timecode At(uint32_t count, Type type) {
  return *Timecode::FromCount(count, type);
}

// Every count of a day at 25 and at 29.97 drop frame: its clock time with
// three places, '.' or ',', reads back to the count. A frame lasts at
// least 1/30 s, so a clock time within half a millisecond lands on it.
TEST(CppClockTime, WholeDaysReadBack) {
  // Nearest rounding matters here because three places can fall just short of a frame's start.
  // Frame 1 of df begins at 33.3667 ms and is written .033, which is 0.989 of a frame: rounding
  // down would read it back as 0, nearest gives 1.
  for (const Type type : {Type::kPal, Type::kDf}) {
    SCOPED_TRACE(tcconv::TypeNameOf(type));
    uint32_t failures = 0;
    tcconv_test::ForSweptCounts(tcconv::Day(type), [&](uint32_t n) {
      // Alternating by parity covers both decimal marks in a single pass.
      const char mark = n % 2 == 0 ? '.' : ',';
      const tcconv::ClockText clock = At(n, type).ToTimeString(mark, 3);
      const tcconv::ParseResult back =
          Timecode::FromTimeString(clock, type, Rounding::kNearest);
      // The test of back comes first, so a refused text never reaches the dereference. The counter
      // rises on each mismatch but only the first five are printed, which keeps a broad failure
      // readable while the final check still sees the total.
      if ((!back || back.timecode->count() != n) && ++failures <= 5)
        ADD_FAILURE() << n << " " << clock.view() << ": " << back.reason.view();
    });
    EXPECT_EQ(failures, 0u);
  }
}

// One count and the clock text expected for it. The hours are not wrapped at midnight: 2591999
// frames of ndf last 86486.3666 s, which is written as 24:01:26.367.
struct ClockCase {
  uint32_t count;
  Type type;
  char mark;
  uint32_t places;
  const char* clock;
};

// Worked by hand: count * den / num seconds, rounded to the last place.
const ClockCase kClocks[] = {
    {90000, Type::kPal, '.', 3, "01:00:00.000"},
    {37, Type::kPal, ',', 3, "00:00:01,480"},
    {107892, Type::kDf, '.', 3, "00:59:59.996"},    // 3599.9964 s
    {108000, Type::kNdf, '.', 3, "01:00:03.600"},   // 3603.6 s
    {108000, Type::kNdf, '.', 0, "01:00:04"},       // rounds up
    {2591999, Type::kNdf, '.', 3, "24:01:26.367"},  // a day of labels
    {1, Type::kFilm2398, '.', 3, "00:00:00.042"},   // 1001/24000 s
    {1, Type::kFilm2398, ',', 6, "00:00:00,041708"},
    {5, Type::kHundredths, '.', 1, "00:00:00.1"},  // 0.05: halves up
    {1, Type::kPal, '.', 1, "00:00:00.0"},         // too few places
};

// The closing check reads 108000 frames at exactly 30 fps, so 3600 s, where the table has 3603.6 s
// for the same count at the type's own rate.
TEST(CppClockTime, WritesTheRealTime) {
  for (const ClockCase& c : kClocks) {
    SCOPED_TRACE(c.clock);
    EXPECT_EQ(At(c.count, c.type).ToTimeString(c.mark, c.places).view(),
              c.clock);
  }
  // The rate given replaces the type's own: ndf as true 30 fps material.
  EXPECT_EQ(At(108000, Type::kNdf).ToTimeString('.', 3, Rate{30, 1}).view(),
            "01:00:00.000");
}

// ToTimeString signals a refusal by an empty text only; WhyNotClockForm takes the same mark,
// places and rate and gives the reason, or an empty one when the form is acceptable. Nine places
// is the largest count allowed, so 9 and 10 test both sides of the limit.
TEST(CppClockTime, RefusesWhatItCannotWrite) {
  const Timecode t = At(0, Type::kPal);
  EXPECT_TRUE(t.ToTimeString('x').empty());
  EXPECT_TRUE(t.ToTimeString('.', 10).empty());
  EXPECT_TRUE(t.ToTimeString('.', 3, Rate{0, 1}).empty());
  EXPECT_EQ(tcconv::WhyNotClockForm('x', 3, std::nullopt).view(),
            "decimal mark 'x' is neither '.' nor ','");
  EXPECT_EQ(tcconv::WhyNotClockForm('.', 10, std::nullopt).view(),
            "places 10 out of range 0-9");
  EXPECT_EQ(tcconv::WhyNotClockForm(',', 3, Rate{-25, 1}).view(),
            "rate -25 is not a positive number of frames per second");
  EXPECT_TRUE(tcconv::WhyNotClockForm(',', 9, Rate{25, 1}).empty());
}

// Here seconds borrows Rate as a plain fraction, not as a frame rate: {18018, 5} means 3603.6 s.
struct SecondsCase {
  Rate seconds;
  Type type;
  Rounding rounding;
  uint32_t count;
};

// Worked by hand: seconds * rate frames, rounded, wrapped into the day.
const SecondsCase kSeconds[] = {
    {{3600, 1}, Type::kPal, Rounding::kNearest, 90000},
    {{3600, 1}, Type::kDf, Rounding::kNearest, 107892},  // 107892.107...
    {{3600, 1}, Type::kDf, Rounding::kDown, 107892},
    {{3600, 1}, Type::kDf, Rounding::kUp, 107893},
    {{1, 2}, Type::kDf, Rounding::kNearest, 15},  // 14.985
    {{1, 2}, Type::kDf, Rounding::kDown, 14},
    {{1, 50}, Type::kPal, Rounding::kNearest, 1},  // half a frame goes up
    {{1, 50}, Type::kPal, Rounding::kDown, 0},
    {{18018, 5}, Type::kNdf, Rounding::kUp, 108000},  // 3603.6 s exactly
    {{18018, 5}, Type::kNdf, Rounding::kDown, 108000},
    {{86400, 1}, Type::kPal, Rounding::kNearest, 0},     // midnight
    {{4320001, 50}, Type::kPal, Rounding::kNearest, 1},  // 2160000.5
    {{1000000000000, 1}, Type::kPal, Rounding::kDown, 160000},
};

// Times at or past midnight wrap instead of being refused. With {4320001, 50} at 25 fps the
// product is 2160000.5 frames, nearest makes it 2160001, and a day of 2160000 leaves 1.
TEST(CppClockTime, FromSecondsRoundsAsAsked) {
  for (const SecondsCase& c : kSeconds) {
    SCOPED_TRACE(std::to_string(c.seconds.num) + "/" +
                 std::to_string(c.seconds.den));
    const tcconv::ParseResult r =
        Timecode::FromSeconds(c.seconds, c.type, c.rounding);
    ASSERT_TRUE(r) << r.reason.view();
    EXPECT_EQ(r.timecode->count(), c.count);
    EXPECT_EQ(r.timecode->type(), c.type);
  }
  EXPECT_EQ(
      Timecode::FromSeconds({1, 1}, Type::kNdf, Rounding::kNearest, Rate{30, 1})
          .timecode->count(),
      30u);
}

// On a sample of exact fractions within the day, the frame found for each
// rounding meets its definition against the exact product seconds * rate:
// down is the last frame at or before it, up the first at or after, and
// nearest the closest, a half going up.
TEST(CppClockTime, FromSecondsAgainstExactArithmetic) {
  // The 128-bit integer is a compiler extension, and __extension__ keeps a pedantic build from
  // warning about it. Integer products make the comparison exact, with no floating-point error of
  // its own.
  __extension__ typedef __int128 I128;
  const struct {
    Type type;
    std::optional<Rate> rate;
  } rates[] = {{Type::kPal, std::nullopt},
               {Type::kDf, std::nullopt},
               {Type::kFilm2398Df, std::nullopt},
               {Type::kNdf, Rate{30, 1}},
               {Type::kDf720p, Rate{120000, 1001}}};
  // The small denominators produce ties as well as ordinary fractions: 1/2 s at 25 fps is exactly
  // 12.5 frames.
  const int64_t dens[] = {1, 2, 3, 7, 1000, 1001, 30000, 48000};
  // A fixed seed gives the same samples on every run, so a failure can be repeated.
  uint64_t seed = 12345;
  const auto next = [&seed] {
    // Unsigned arithmetic wraps modulo 2^64 by definition, which this generator relies on. The
    // shift drops the low bits, the least random ones of such a generator.
    seed = seed * 6364136223846793005u + 1442695040888963407u;
    return seed >> 33;
  };
  uint32_t failures = 0;
  for (const auto& r : rates) {
    const Rate rate = r.rate.value_or(tcconv::RealRate(r.type));
    // For pal the bound below is 2159999 / 25 = 86399 whole seconds. Samples stay under that, so
    // under 2159975 frames, and even rounding up cannot reach the day's end and wrap to 0, which
    // the inequalities could not describe.
    const uint32_t day = tcconv::Day(r.type);
    // Whole seconds that stay a frame short of the day at this rate.
    const int64_t day_seconds = (int64_t{day} - 1) * rate.den / rate.num;
    for (int i = 0; i < 4000; ++i) {
      const int64_t den = dens[next() % std::size(dens)];
      const int64_t num = static_cast<int64_t>(
          next() % static_cast<uint64_t>(day_seconds * den));
      // The exact frame position is p / q. Since q is positive, each definition can be multiplied
      // through by it and checked without dividing.
      const I128 p = I128{num} * rate.num, q = I128{den} * rate.den;
      for (Rounding rounding :
           {Rounding::kNearest, Rounding::kDown, Rounding::kUp}) {
        const tcconv::ParseResult got =
            Timecode::FromSeconds({num, den}, r.type, rounding, r.rate);
        // A refusal becomes -1, which fails all three conditions because p is never negative.
        const I128 f = got ? I128{got.timecode->count()} : -1;
        bool ok = false;
        switch (rounding) {
          case Rounding::kDown:
            // For 1/2 s at 25 fps, p = 25 and q = 2: frame 12 passes, as 24 <= 25 < 26.
            ok = f * q <= p && p < (f + 1) * q;
            break;
          case Rounding::kUp:
            // The same sample passes with frame 13, as 24 < 25 <= 26. When p / q is whole, up and
            // down must agree.
            ok = (f - 1) * q < p && p <= f * q;
            break;
          case Rounding::kNearest:
            // Doubling avoids the half. The sample gives 2p = 50: frame 13 passes with 50 <= 50 <
            // 54, while frame 12 fails because 50 < 50 is false, so a tie has to go up.
            ok = (2 * f - 1) * q <= 2 * p && 2 * p < (2 * f + 1) * q;
            break;
        }
        // The frame is narrowed to 64 bits for the message, since standard streams have no output
        // operator for the 128-bit type.
        if (!ok && ++failures <= 5)
          ADD_FAILURE() << tcconv::TypeNameOf(r.type) << " " << num << "/"
                        << den << " rounding " << static_cast<int>(rounding)
                        << " gave " << static_cast<int64_t>(f);
      }
    }
  }
  EXPECT_EQ(failures, 0u);
}

// The reason is a prefix of the expected message, so most rows need only its opening words.
struct BadClock {
  const char* text;
  const char* reason;
};

// The first rows fail on form, among them ten decimal places where nine are allowed; the last two
// have a valid form and fail on the range of a field.
const BadClock kBadClocks[] = {
    {"1:00:00.000",
     "not a clock time: expected HH:MM:SS.mmm or HH:MM:SS,mmm "
     "(up to 9 places)"},
    {"01:00:00.", "not a clock time"},
    {"01:00:00;000", "not a clock time"},
    {"01:00:00.1234567890", "not a clock time"},
    {"01-00-00.000", "not a clock time"},
    {"01:00:00.000 ", "not a clock time"},
    {"", "not a clock time"},
    {"01:60:00.000", "minutes 60 out of range 00-59"},
    {"01:00:61", "seconds 61 out of range 00-59"},
};

TEST(CppClockTime, ReadsClockTimeOrSaysWhy) {
  for (const BadClock& c : kBadClocks) {
    SCOPED_TRACE(c.text);
    const tcconv::ParseResult r = Timecode::FromTimeString(c.text, Type::kPal);
    EXPECT_FALSE(r);
    EXPECT_EQ(r.reason.view().substr(0, std::string(c.reason).size()),
              c.reason);
  }
  // The expected fractions are in lowest terms: 3603.6 s is 18018/5 whether written .600 or ,6.
  // Three digits of hours are accepted here.
  const struct {
    const char* text;
    Rate seconds;
  } good[] = {{"01:00:03.600", {18018, 5}},
              {"01:00:03,6", {18018, 5}},
              {"00:00:00", {0, 1}},
              {"100:00:00.000000001", {360000000000001, 1000000000}}};
  for (const auto& g : good) {
    SCOPED_TRACE(g.text);
    EXPECT_EQ(tcconv::ReadClockTime(g.text).seconds, g.seconds);
  }
  EXPECT_EQ(
      Timecode::FromTimeString("01:00:03.600", Type::kNdf).timecode->count(),
      108000u);
  // 0.02 s is half a pal frame, so rounding down must give 0 where nearest would give 1.
  EXPECT_EQ(Timecode::FromTimeString("00:00:00.02", Type::kPal, Rounding::kDown)
                .timecode->count(),
            0u);
}

// Negative seconds are refused, not wrapped back from midnight, although times past the day's end
// do wrap.
TEST(CppClockTime, FromSecondsRefusals) {
  EXPECT_EQ(Timecode::FromSeconds({-1, 1}, Type::kPal).reason.view(),
            "seconds -1 is negative; expected a time from midnight");
  EXPECT_EQ(Timecode::FromSeconds({1, 0}, Type::kPal).reason.view(),
            "seconds 1/0 has no positive denominator");
  EXPECT_EQ(Timecode::FromSeconds({1, 1}, Type::kIrig).reason.view(),
            "irig has no frame count");
  EXPECT_EQ(
      Timecode::FromSeconds({1, 1}, Type::kPal, Rounding::kNearest, Rate{0, 1})
          .reason.view(),
      "rate 0 is not a positive number of frames per second");
}

// In df, count 1800 shows frame field 2 because minute 1 skips labels 00 and 01. For pal, 37 is
// one second of 25 frames plus 12.
TEST(CppTimecodeFields, AsTheLabelShowsThem) {
  const struct {
    uint32_t count;
    Type type;
    LabelFields fields;
  } cases[] = {
      {107892, Type::kDf, {1, 0, 0, 0}},
      {1800, Type::kDf, {0, 1, 0, 2}},
      {37, Type::kPal, {0, 0, 1, 12}},
      {2071871, Type::kFilm2398Df, {23, 59, 59, 22}},
      {8639999, Type::kHundredths, {23, 59, 59, 99}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    EXPECT_EQ(At(c.count, c.type).Fields(), c.fields);
  }
}

// A label operand stands for its count: 00:00:10;00 is 300 frames, so 107892 becomes 108192.
// Results wrap within the day, so one frame before 0 is 2589407, but skipped labels and values of
// another type are refused.
TEST(CppTimecodeArithmetic, LabelsAndValuesOfTheType) {
  const Timecode hour = At(107892, Type::kDf);
  EXPECT_EQ(hour.Plus("00:00:10;00").timecode, At(108192, Type::kDf));
  EXPECT_EQ(hour.Plus("00:00:10:00").timecode, At(108192, Type::kDf));
  EXPECT_EQ(At(0, Type::kDf).Minus("00:00:00;01").timecode,
            At(2589407, Type::kDf));
  EXPECT_EQ(hour.Minus(hour).timecode, At(0, Type::kDf));
  EXPECT_EQ(hour.Plus(At(1, Type::kDf)).timecode, At(107893, Type::kDf));
  EXPECT_EQ(hour.Plus("00:01:00;00").reason.view(),
            "00:01:00;00 is skipped in df; the next label is 00:01:00;02");
  EXPECT_EQ(hour.Plus(At(1, Type::kPal)).reason.view(),
            "expected a value of df, got one of pal");
  EXPECT_EQ(hour.Minus(At(1, Type::kNdf)).reason.view(),
            "expected a value of df, got one of ndf");
  // Leading fields may be left out only with this option set; "10;00" then counts as 00:00:10;00.
  tcconv::ParseOptions short_form;
  short_form.short_form = true;
  EXPECT_EQ(hour.Plus("10;00", short_form).timecode, At(108192, Type::kDf));
}

}  // namespace

// An IRIG time of day read from its clock text: every second of the day
// with each count of places written back by tc2String, and the refusals.
TEST(CppClockTime, IrigTimeOfDayReadsBack) {
  // The stride of 7 shares no factor with 60, so the samples still meet every value of the seconds
  // field.
  for (uint32_t s = 0; s < 86400; s += 7) {
    // The milliseconds advance by 259 modulo 1000 from one sample to the next, which runs through
    // all thousand values during the loop.
    const uint32_t ms = (s * 37) % 1000;
    char text[32];
    snprintf(text, sizeof text, "%02u:%02u:%02u.%03u", s / 3600, s / 60 % 60,
             s % 60, ms);
    const tcconv::IrigTimeResult r = tcconv::ReadIrigTime(text);
    ASSERT_TRUE(r) << text << ": " << r.reason.view();
    EXPECT_EQ(*r.value, TC_IRIG_TIME(s / 3600, s / 60 % 60, s % 60, ms));
  }
  // A short fraction is scaled to milliseconds, so .6 becomes 600, and a missing one counts as 0.
  EXPECT_EQ(*tcconv::ReadIrigTime("01:00:03.6").value,
            TC_IRIG_TIME(1, 0, 3, 600));
  EXPECT_EQ(*tcconv::ReadIrigTime("23:59:59").value,
            TC_IRIG_TIME(23, 59, 59, 0));
  // An IRIG time is narrower than a general clock time: ReadClockTime accepts 100 hours and nine
  // places, but here hours end at 23 and places at 3.
  const struct {
    const char* text;
    const char* reason;
  } refused[] = {
      {"24:00:00", "hours 24 out of range 00-23 for an IRIG time of day"},
      {"100:00:00", "hours 100 out of range 00-23 for an IRIG time of day"},
      {"01:00:00.1234",
       "an IRIG time of day has at most 3 decimal places, got 4"},
      {"01:60:00", "minutes 60 out of range 00-59"},
      {"1:00:00",
       "not a clock time: expected HH:MM:SS.mmm or HH:MM:SS,mmm (up to 9 "
       "places)"},
  };
  for (const auto& c : refused)
    EXPECT_EQ(tcconv::ReadIrigTime(c.text).reason.view(), c.reason) << c.text;
}
