// Timecode values of the C++ layer: construction, wrapping arithmetic,
// real time, conversion between rates and the binary forms.
#include <stdint.h>

#include <limits>
#include <string>
#include <unordered_set>
#include <vector>

#include "gtest/gtest.h"
#include "tcconv.hpp"
#include "test_sweep.h"

namespace {

using tcconv::Flags;
using tcconv::Rate;
using tcconv::Rounding;
using tcconv::Timecode;
using tcconv::Type;
using tcconv_test::CountedTypes;
using tcconv_test::NameOf;

Timecode At(uint32_t count, Type type) {
  return *Timecode::FromCount(count, type);
}

Timecode Label(const char* text, Type type) {
  const tcconv::ParseResult r = Timecode::Parse(text, type);
  EXPECT_TRUE(r) << text << ": " << r.reason.view();
  return *r.timecode;
}

TEST(CppTimecode, CountsOutsideTheDayMakeNoValue) {
  EXPECT_EQ(Timecode::FromCount(2589407, Type::kDf)->count(), 2589407u);
  EXPECT_FALSE(Timecode::FromCount(2589408, Type::kDf));
  EXPECT_FALSE(Timecode::FromCount(-1, Type::kDf));
  EXPECT_FALSE(Timecode::FromCount(0, Type::kIrig));
  EXPECT_FALSE(Timecode::FromCount(0, static_cast<Type>(3)));
  EXPECT_EQ(Timecode::WhyNotCount(2589408, Type::kDf),
            "count 2589408 out of range 0-2589407 for df");
  EXPECT_EQ(Timecode::WhyNotCount(-5, Type::kPal),
            "count -5 out of range 0-2159999 for pal");
  EXPECT_EQ(Timecode::WhyNotCount(0, Type::kIrig), "irig has no frame count");
  EXPECT_TRUE(Timecode::WhyNotCount(0, Type::kDf).empty());
}

TEST(CppTimecode, FormatsThroughTheWriter) {
  const Timecode t = At(107892, Type::kDf);
  EXPECT_EQ(t.Format(), "01:00:00;00");
  EXPECT_EQ(t.Format(Flags::kSeparators), "1:00:00;00");
  EXPECT_EQ(t.Format(Flags::kFull | Flags::kSeparators | Flags::kSuffix),
            "01:00:00;00 D");
  EXPECT_EQ(t.Format(Flags::kFull | Flags::kSeparators | Flags::kColons),
            "01:00:00:00");
  EXPECT_EQ(t.Format(Flags::kFull), "01000000");
}

TEST(CppTimecode, LenientParseWrapsWhatTheReaderReads) {
  EXPECT_EQ(Timecode::ParseLenient("00:01:00;00", Type::kDf).timecode,
            At(1798, Type::kDf));
  EXPECT_EQ(Timecode::ParseLenient("garbage", Type::kDf).timecode,
            At(0, Type::kDf));
  // 24:00:00:00 of ndf is one day on: count 0.
  EXPECT_EQ(Timecode::ParseLenient("24:00:00:01", Type::kNdf).timecode,
            At(1, Type::kNdf));
  const tcconv::ParseResult irig =
      Timecode::ParseLenient("01:00:00.00", Type::kIrig);
  EXPECT_FALSE(irig);
  EXPECT_EQ(irig.reason, "irig has no frame count");
}

// Offsets and durations as an editor uses them.
TEST(CppTimecode, ArithmeticWrapsIntoTheDay) {
  EXPECT_EQ((Label("00:09:59;29", Type::kDf) + 1).Format(), "00:10:00;00");
  EXPECT_EQ((Label("00:00:00;00", Type::kDf) - 1).Format(), "23:59:59;29");
  EXPECT_EQ((Label("00:00:00;00", Type::kDf) + -1).Format(), "23:59:59;29");
  EXPECT_EQ(Label("00:59:58;00", Type::kDf)
                .FramesUntil(Label("01:00:02;10", Type::kDf)),
            130);
  EXPECT_EQ(Label("01:00:02;10", Type::kDf)
                .FramesUntil(Label("00:59:58;00", Type::kDf)),
            -130);
  const Timecode zero = At(0, Type::kDf);
  const int64_t big = std::numeric_limits<int64_t>::max();
  const int64_t small = std::numeric_limits<int64_t>::min();
  EXPECT_EQ((zero + big).count(), static_cast<uint64_t>(big) % 2589408);
  EXPECT_EQ(((zero + small) - small), zero);
  Timecode t = zero;
  t += 2589408 * 3 + 5;
  EXPECT_EQ(t.count(), 5u);
  t -= 6;
  EXPECT_EQ(t.count(), 2589407u);
}

// 24 hours of df2398 labels hold 2071872 frames: the day ends at its last
// label, 23:59:59+22, and never shows hours 24.
TEST(CppTimecode, TheDayOfDf2398EndsAtItsLastLabel) {
  const Timecode last = Label("23:59:59+22", Type::kFilm2398Df);
  EXPECT_EQ(last.count(), 2071871u);
  EXPECT_EQ((last + 1).Format(), "00:00:00+00");
  EXPECT_EQ((At(0, Type::kFilm2398Df) - 1).Format(), "23:59:59+22");
  EXPECT_FALSE(Timecode::FromCount(2071872, Type::kFilm2398Df));
  // The same day for a value read in the other forms, which the full
  // check reads.
  const tcconv::ParseResult suffixed =
      Timecode::Parse("00:00:00+00 t", Type::kFilm2398Df);
  ASSERT_TRUE(suffixed);
  EXPECT_EQ((*suffixed.timecode - 1).Format(), "23:59:59+22");
}

TEST(CppTimecode, TypesDoNotMix) {
  const Timecode df = At(100, Type::kDf), ndf = At(100, Type::kNdf);
  EXPECT_FALSE(df.FramesUntil(ndf));
  EXPECT_NE(df, ndf);
  EXPECT_FALSE(df < ndf || df > ndf || df <= ndf || df >= ndf);
  const Timecode later = At(101, Type::kDf);
  EXPECT_TRUE(df < later && later > df && df <= df && df >= df);
  EXPECT_FALSE(later < df || df > later);
  static_assert(sizeof(Timecode) <= 12);
  const std::unordered_set<Timecode> set = {df, ndf, later, At(100, Type::kDf)};
  EXPECT_EQ(set.size(), 3u);
  EXPECT_EQ(set.count(At(101, Type::kDf)), 1u);
}

class CppTimecodeDay : public testing::TestWithParam<Type> {};

// (t + n) - n == t and the frames from t to t + n are n, or n - day where
// t + n passed midnight, for every count of the day.
TEST_P(CppTimecodeDay, OffsetsUndoAndMeasure) {
  const Type type = GetParam();
  const int64_t day = tcconv::Day(type);
  const int64_t offsets[] = {1, day - 1, day / 2 + 3};
  uint32_t failures = 0;
  tcconv_test::ForSweptCounts(static_cast<uint32_t>(day), [&](uint32_t n) {
    const Timecode t = At(n, type);
    for (int64_t k : offsets) {
      const Timecode later = t + k, earlier = t - k;
      const bool wraps = n + k >= day;
      const int64_t until = wraps ? k - day : k;
      const bool ok = later - k == t && earlier + k == t &&
                      t.FramesUntil(later) == until &&
                      later.count() == (n + k) % day &&
                      (t + (k + 5 * day)) == later && (t + -k) == earlier;
      if (!ok && ++failures <= 5)
        ADD_FAILURE() << "count " << n << " offset " << k;
    }
  });
  EXPECT_EQ(failures, 0u);
}

// Each written form read strictly through the value: an accepted one is
// the count the plain reader gives and writes back to the same bytes; a
// refused one is not the count written and carries a reason. The drop and
// colour flags come back from byte 0 as given.
TEST_P(CppTimecodeDay, BinaryFormsReadBack) {
  const Type type = GetParam();
  uint32_t failures = 0, refused = 0;
  tcconv_test::ForSweptCounts(
      tcconv::Day(type),
      [&](uint32_t n) {
        const Timecode t = At(n, type);
        const tcconv::Bytes4 bcd = t.ToBcd(true, n % 2 == 0);
        const tcconv::Bytes4 bytes = t.ToBytes();
        const uint32_t packed = t.ToPacked();
        const tcconv::BcdResult b = Timecode::FromBcd(bcd, type);
        const tcconv::ParseResult y = Timecode::FromBytes(bytes, type);
        const tcconv::ParseResult p = Timecode::FromPacked(packed, type);
        const auto agrees = [&](const auto& r, std::optional<uint32_t> raw,
                                auto rewrite) {
          if (!r) return !r.reason.empty() && raw != n;
          return r.reason.empty() && r.timecode->count() == raw &&
                 rewrite(*r.timecode);
        };
        tcconv::Bytes4 plain = bcd;
        plain[0] &= 0x3F;
        const bool ok =
            agrees(b, tcconv::FromBcd(bcd, type),
                   [&](Timecode v) { return v.ToBcd() == plain; }) &&
            b.drop == ((bcd[0] & 0x40) != 0) && b.color == (n % 2 == 0) &&
            agrees(y, tcconv::FromBytes(bytes, type),
                   [&](Timecode v) { return v.ToBytes() == bytes; }) &&
            agrees(p, tcconv::FromPacked(packed, type), [&](Timecode v) {
              return ((v.ToPacked() ^ packed) & 0x00FFEFFFu) == 0;
            });
        const bool all_back =
            b.timecode == t && y.timecode == t && p.timecode == t;
        refused += all_back ? 0 : 1;
        if (!ok && ++failures <= 5) ADD_FAILURE() << "count " << n;
      },
      7);
  EXPECT_EQ(failures, 0u);
  // These types read every form back to the count written.
  if (type == Type::kDf || type == Type::kFilm2398Df || type == Type::kNdf) {
    EXPECT_EQ(refused, 0u);
  }
}

INSTANTIATE_TEST_SUITE_P(EachType, CppTimecodeDay,
                         testing::ValuesIn(CountedTypes()), NameOf);

TEST(CppBinary, StrictReadsNameTheBytes) {
  const tcconv::BcdResult bcd =
      Timecode::FromBcd({0x01, 0x61, 0x00, 0x00}, Type::kDf);
  EXPECT_FALSE(bcd);
  EXPECT_EQ(bcd.reason,
            "BCD bytes 01 61 00 00 read as count 217582, which is written "
            "02 00 59 28");
  const tcconv::BcdResult lenient =
      Timecode::FromBcd({0xC1, 0x61, 0x00, 0x00}, Type::kDf, false);
  EXPECT_EQ(lenient.timecode, At(217582, Type::kDf));
  EXPECT_TRUE(lenient.drop);
  EXPECT_TRUE(lenient.color);
  const tcconv::BcdResult flagged =
      Timecode::FromBcd({0x41, 0x00, 0x00, 0x00}, Type::kDf);
  EXPECT_EQ(flagged.timecode, At(107892, Type::kDf));
  EXPECT_TRUE(flagged.drop);
  EXPECT_FALSE(flagged.color);

  const tcconv::ParseResult bytes =
      Timecode::FromBytes({0x01, 0x02, 0x03, 0x1E}, Type::kDf);
  EXPECT_FALSE(bytes);
  EXPECT_EQ(bytes.reason,
            "bytes 01 02 03 1E read as count 111608, which is written "
            "01 02 04 00");
  EXPECT_EQ(Timecode::FromBytes({0x01, 0x02, 0x03, 0x1E}, Type::kDf, false)
                .timecode->count(),
            111608u);

  // Hours 1, minutes 2, seconds 3, frames 4; the bits outside the layout
  // and the marker bit are not compared.
  const uint32_t packed = (1u << 19) | (2u << 13) | (1u << 12) | (3u << 6) | 4u;
  EXPECT_EQ(Timecode::FromPacked(packed | 0xFF000000u, Type::kNdf).timecode,
            At(111694, Type::kNdf));
  EXPECT_EQ(Timecode::FromPacked(packed & ~(1u << 12), Type::kNdf).timecode,
            At(111694, Type::kNdf));
  const tcconv::ParseResult frames30 =
      Timecode::FromPacked((packed & ~0x3Fu) | 30u, Type::kNdf);
  EXPECT_FALSE(frames30);
  EXPECT_EQ(frames30.reason,
            "packed word 0x000850DE read as count 111720, which is written "
            "0x00085100");
  EXPECT_EQ(Timecode::FromPacked(packed, Type::kIrig).reason,
            "irig has no frame count");
}

TEST(CppRates, SecondsAreExact) {
  EXPECT_EQ(At(90000, Type::kPal).Seconds(), (Rate{3600, 1}));
  EXPECT_EQ(At(107892, Type::kDf).Seconds(), (Rate{8999991, 2500}));
  EXPECT_EQ(At(0, Type::kDf).Seconds(), (Rate{0, 1}));
  EXPECT_EQ(At(12, Type::kFilm).Seconds(), (Rate{1, 2}));
  static_assert(tcconv::RealRate(Type::kFilm2398Df) == Rate{24000, 1001});
  static_assert(tcconv::LabelRate(Type::kHundredths) == 100);
}

TEST(CppRates, Anchors) {
  const Timecode pal_hour = At(90000, Type::kPal);
  EXPECT_EQ(pal_hour.ConvertTo(Type::kDf)->Format(), "01:00:00;00");
  EXPECT_EQ(pal_hour.ConvertTo(Type::kDf, Rounding::kDown)->count(), 107892u);
  EXPECT_EQ(pal_hour.ConvertTo(Type::kDf, Rounding::kUp)->count(), 107893u);
  const Timecode df_hour = At(107892, Type::kDf);
  EXPECT_EQ(df_hour.ConvertTo(Type::kPal)->Format(), "01:00:00.00");
  EXPECT_EQ(df_hour.ConvertTo(Type::kPal, Rounding::kDown)->Format(),
            "00:59:59.24");
  EXPECT_EQ(df_hour.ConvertTo(Type::kPal, Rounding::kUp)->Format(),
            "01:00:00.00");
  // ndf material really at 30 frames per second.
  EXPECT_EQ(At(108000, Type::kNdf)
                .ConvertTo(Type::kPal, Rounding::kNearest, Rate{30, 1}),
            At(90000, Type::kPal));
  EXPECT_EQ(
      At(90000, Type::kPal)
          .ConvertTo(Type::kNdf, Rounding::kNearest, std::nullopt, Rate{30}),
      At(108000, Type::kNdf));
  // Halves go up: 1 frame at 24 is 1.25 at 30, 2 frames are 2.5.
  EXPECT_EQ(
      At(2, Type::kFilm)
          .ConvertTo(Type::kNdf, Rounding::kNearest, std::nullopt, Rate{30})
          ->count(),
      3u);
  // One day of ndf runs past one day of df: the result wraps.
  EXPECT_EQ(At(2591999, Type::kNdf).ConvertTo(Type::kDf)->count(),
            2591999u - 2589408u);
}

TEST(CppRates, RefusedConversions) {
  const Timecode t = At(1000, Type::kDf);
  EXPECT_FALSE(t.ConvertTo(Type::kIrig));
  EXPECT_FALSE(t.ConvertTo(static_cast<Type>(3)));
  EXPECT_FALSE(t.ConvertTo(Type::kPal, Rounding::kNearest, Rate{0, 1}));
  EXPECT_FALSE(t.ConvertTo(Type::kPal, Rounding::kNearest, Rate{25, -1}));
  EXPECT_FALSE(
      t.ConvertTo(Type::kPal, Rounding::kNearest, std::nullopt, Rate{-25, 1}));
  const int64_t big = std::numeric_limits<int64_t>::max();
  // count * 1 * big over big * 1: common factors cancel, no overflow.
  EXPECT_EQ(
      t.ConvertTo(Type::kNdf, Rounding::kNearest, Rate{big, 1}, Rate{big, 1}),
      At(1000, Type::kNdf));
  // count * big * big over 1 * 1 does not fit 128 bits.
  EXPECT_FALSE(
      t.ConvertTo(Type::kNdf, Rounding::kNearest, Rate{1, big}, Rate{big, 1}));
}

// Over source counts of each pair of types: down <= exact <= up, up - down
// is 0 or 1, nearest is within half a target frame, each rounding is
// monotonic until the target wraps, and a round trip through a type of the
// same or a higher rate comes back to the count.
TEST(CppRates, ConversionPropertiesOverDays) {
  const std::vector<Type> types = CountedTypes();
  uint32_t failures = 0;
  for (Type from : types) {
    const Rate fr = tcconv::RealRate(from);
    const uint32_t day = tcconv::Day(from);
    for (Type to : types) {
      const Rate tr = tcconv::RealRate(to);
      const uint32_t to_day = tcconv::Day(to);
      // Pairs that matter in practice get every count, the rest a stride.
      const bool dense = (from == Type::kPal && to == Type::kDf) ||
                         (from == Type::kDf && to == Type::kPal);
      const uint32_t stride =
          (dense ? 1u : 997u) * (tcconv_test::FullSweep() ? 1u : 31u);
      const bool higher = tr.num * fr.den >= fr.num * tr.den;
      uint64_t last[3] = {0, 0, 0};
      for (uint32_t n = 0; n < day; n += stride) {
        const Timecode t = At(n, from);
        const auto down = t.ConvertTo(to, Rounding::kDown);
        const auto up = t.ConvertTo(to, Rounding::kUp);
        const auto near = t.ConvertTo(to);
        // The exact target p / q, unwrapped.
        const __int128 p = static_cast<__int128>(n) * fr.den * tr.num;
        const __int128 q = static_cast<__int128>(fr.num) * tr.den;
        const __int128 floor = p / q;
        if (floor + 1 >= to_day) break;  // the rest wraps
        const uint64_t d = down->count(), u = up->count(), m = near->count();
        const __int128 mq = static_cast<__int128>(m) * q;
        bool ok = static_cast<__int128>(d) * q <= p &&
                  p <= static_cast<__int128>(u) * q && u - d <= 1 &&
                  2 * (mq > p ? mq - p : p - mq) <= q && (2 * (p - mq) != q);
        ok = ok && d >= last[0] && u >= last[1] && m >= last[2];
        last[0] = d, last[1] = u, last[2] = m;
        if (higher) ok = ok && near->ConvertTo(from) == t;
        if (!ok && ++failures <= 5)
          ADD_FAILURE() << tcconv::TypeNameOf(from) << " " << n << " -> "
                        << tcconv::TypeNameOf(to) << " down " << d << " up "
                        << u << " nearest " << m;
      }
    }
  }
  EXPECT_EQ(failures, 0u);
}

// A drop-frame count converted to non-drop at the same rate, and back,
// keeps its number.
TEST(CppRates, SameRateKeepsTheCount) {
  uint32_t failures = 0;
  tcconv_test::ForSweptCounts(tcconv::Day(Type::kDf), [&](uint32_t n) {
    const Timecode t = At(n, Type::kDf);
    const auto ndf = t.ConvertTo(Type::kNdf, Rounding::kDown);
    if ((ndf->count() != n || ndf->ConvertTo(Type::kDf, Rounding::kUp) != t) &&
        ++failures <= 5)
      ADD_FAILURE() << n;
  });
  EXPECT_EQ(failures, 0u);
}

}  // namespace
