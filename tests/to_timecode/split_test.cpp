// Splitting a count into hours, minutes, seconds and frames: day rule,
// extended range, overflow, drop-frame labelling, label skipping, IRIG
// unpacking, field counts, frame pairs and reversed order. Observed through
// the text form with all fields and separators.
#include <cstdint>
#include <string>

#include "gtest/gtest.h"
#include "tcconv.h"
#include "to_timecode/render.h"

namespace {

using tcconv_test::ExpectTexts;
using tcconv_test::RenderText;
using tcconv_test::TextCase;

constexpr uint32_t kT = TC_FULL | TC_SEPARATORS;
constexpr uint32_t kX = kT | TC_EXTENDED;
constexpr uint32_t kF = TC_FIELDS;

// One count through every type code: each code has its own split and
// separator. Codes next to defined ones (bit patterns a mask test would
// confuse) take the default row: 30 per second, no drop, ":".
constexpr TextCase kEveryCode[] = {
    {111694, TC_TYPE_FILM | kT, "01:17:33-22"},
    {111694, TC_TYPE_NDF | kT, "01:02:03:04"},
    {111694, TC_TYPE_DF | kT, "01:02:06;26"},
    {111694, TC_TYPE_PAL | kT, "01:14:27.19"},
    {111694, TC_TYPE_PAL_720P | kT, "00:37:13.44"},
    {111694, TC_TYPE_DF_720P | kT, "00:31:03;26"},
    {111694, TC_TYPE_DF_720P_B | kT, "00:31:03;26"},
    {111694, TC_TYPE_NDF_720P | kT, "00:31:01:34"},
    {111694, TC_TYPE_HUNDREDTHS | kT, "00:18:36^94"},
    {111694, TC_TYPE_FILM_2398 | kT, "01:17:33_22"},
    {111694, TC_TYPE_FILM_2398_DF | kT, "01:17:37+19"},
    {111694, 0 | kT, "01:02:03:04"},
    {111694, 3 | kT, "01:02:03:04"},
    {111694, 5 | kT, "01:02:03:04"},
    {111694, 6 | kT, "01:02:03:04"},
    {111694, 12 | kT, "01:02:03:04"},
    {111694, 20 | kT, "01:02:03:04"},
    {111694, 33 | kT, "01:02:03:04"},
    {111694, 35 | kT, "01:02:03:04"},
    {111694, 36 | kT, "01:02:03:04"},
    {111694, 65 | kT, "01:02:03:04"},
    {111694, 66 | kT, "01:02:03:04"},
    {111694, 70 | kT, "01:02:03:04"},
    {111694, 129 | kT, "01:02:03:04"},
    {111694, 133 | kT, "01:02:03:04"},
    {111694, 0xC4 | kT, "01:02:03:04"},
    {111694, 255 | kT, "01:02:03:04"},
};

TEST(Decomposition, EveryTypeCodeHasItsOwnSplit) { ExpectTexts(kEveryCode); }

TEST(Decomposition, CountZeroOfEveryType) {
  constexpr TextCase kZero[] = {
      {0, TC_TYPE_FILM | kT, "00:00:00-00"},
      {0, TC_TYPE_NDF | kT, "00:00:00:00"},
      {0, TC_TYPE_DF | kT, "00:00:00;00"},
      {0, TC_TYPE_PAL | kT, "00:00:00.00"},
      {0, TC_TYPE_PAL_720P | kT, "00:00:00.00"},
      {0, TC_TYPE_DF_720P | kT, "00:00:00;00"},
      {0, TC_TYPE_DF_720P_B | kT, "00:00:00;00"},
      {0, TC_TYPE_NDF_720P | kT, "00:00:00:00"},
      {0, TC_TYPE_HUNDREDTHS | kT, "00:00:00^00"},
      {0, TC_TYPE_IRIG | kT, "00:00:00.00"},
      {0, TC_TYPE_FILM_2398 | kT, "00:00:00_00"},
      {0, TC_TYPE_FILM_2398_DF | kT, "00:00:00+00"},
      {0, 0 | kT, "00:00:00:00"},
  };
  ExpectTexts(kZero);
}

// Without the extended range a count of exactly one day stays (24:00:00)
// and anything past it shows the day's last frame.
TEST(Decomposition, DayRuleAtEachEdge) {
  constexpr TextCase kDay[] = {
      {2073599, TC_TYPE_FILM | kT, "23:59:59-23"},
      {2073600, TC_TYPE_FILM | kT, "24:00:00-00"},
      {2073601, TC_TYPE_FILM | kT, "23:59:59-23"},
      {2073599, TC_TYPE_FILM_2398 | kT, "23:59:59_23"},
      {2073600, TC_TYPE_FILM_2398 | kT, "24:00:00_00"},
      {2073601, TC_TYPE_FILM_2398 | kT, "23:59:59_23"},
      {2591999, TC_TYPE_NDF | kT, "23:59:59:29"},
      {2592000, TC_TYPE_NDF | kT, "24:00:00:00"},
      {2592001, TC_TYPE_NDF | kT, "23:59:59:29"},
      {2589407, TC_TYPE_DF | kT, "23:59:59;29"},
      {2589408, TC_TYPE_DF | kT, "24:00:00;00"},
      {2589409, TC_TYPE_DF | kT, "23:59:59;29"},
      {2159999, TC_TYPE_PAL | kT, "23:59:59.24"},
      {2160000, TC_TYPE_PAL | kT, "24:00:00.00"},
      {2160001, TC_TYPE_PAL | kT, "23:59:59.24"},
      {4319999, TC_TYPE_PAL_720P | kT, "23:59:59.49"},
      {4320000, TC_TYPE_PAL_720P | kT, "24:00:00.00"},
      {4320001, TC_TYPE_PAL_720P | kT, "23:59:59.49"},
      {5178815, TC_TYPE_DF_720P | kT, "23:59:59;59"},
      {5178816, TC_TYPE_DF_720P | kT, "24:00:00;00"},
      {5178817, TC_TYPE_DF_720P | kT, "23:59:59;59"},
      {5178815, TC_TYPE_DF_720P_B | kT, "23:59:59;59"},
      {5178816, TC_TYPE_DF_720P_B | kT, "24:00:00;00"},
      {5178817, TC_TYPE_DF_720P_B | kT, "23:59:59;59"},
      {5183999, TC_TYPE_NDF_720P | kT, "23:59:59:59"},
      {5184000, TC_TYPE_NDF_720P | kT, "24:00:00:00"},
      {5184001, TC_TYPE_NDF_720P | kT, "23:59:59:59"},
      {8639999, TC_TYPE_HUNDREDTHS | kT, "23:59:59^99"},
      {8640000, TC_TYPE_HUNDREDTHS | kT, "24:00:00^00"},
      {8640001, TC_TYPE_HUNDREDTHS | kT, "23:59:59^99"},
      // 23.98 drop frame keeps the 24-label day, longer than 24 h of labels.
      {2073598, TC_TYPE_FILM_2398_DF | kT, "24:01:11+23"},
      {2073599, TC_TYPE_FILM_2398_DF | kT, "24:01:12+00"},
      {2073600, TC_TYPE_FILM_2398_DF | kT, "24:01:12+01"},
      {2073601, TC_TYPE_FILM_2398_DF | kT, "24:01:12+00"},
      // The default row has the drop-frame day but a plain 30 split.
      {2589407, 0 | kT, "23:58:33:17"},
      {2589408, 0 | kT, "23:58:33:18"},
      {2589409, 0 | kT, "23:58:33:17"},
      {2592000, 0 | kT, "23:58:33:17"},
      {2589408, 3 | kT, "23:58:33:18"},
      {2589409, 255 | kT, "23:58:33:17"},
      {4294967295u, TC_TYPE_PAL | kT, "23:59:59.24"},
      {4294967295u, 0 | kT, "23:58:33:17"},
  };
  ExpectTexts(kDay);
}

// Field counts are halved; the day limit is compared before the halving,
// and a replaced count is (for 16, 32, 34, 64) halved or (for the others)
// used as the last frame unhalved.
TEST(Decomposition, FieldCounts) {
  constexpr TextCase kFields[] = {
      {1, TC_TYPE_DF | kT | kF, "00:00:00;00"},
      {2, TC_TYPE_DF | kT | kF, "00:00:00;01"},
      {3, TC_TYPE_DF | kT | kF, "00:00:00;01"},
      {2398, TC_TYPE_FILM_2398_DF | kT | kF, "00:00:50+00"},
      // Within two days of fields: halved, not replaced.
      {3000000, TC_TYPE_NDF | kT | kF, "13:53:20:00"},
      {5183997, TC_TYPE_NDF | kT | kF, "23:59:59:28"},
      {5183999, TC_TYPE_NDF | kT | kF, "23:59:59:29"},
      // One day of fields is replaced by the last frame, not shown as 24 h.
      {5184000, TC_TYPE_NDF | kT | kF, "23:59:59:29"},
      {4147200, TC_TYPE_FILM | kT | kF, "23:59:59-23"},
      {17280000, TC_TYPE_HUNDREDTHS | kT | kF, "23:59:59^99"},
      {4147197, TC_TYPE_FILM_2398_DF | kT | kF, "24:01:11+23"},
      {4147200, TC_TYPE_FILM_2398_DF | kT | kF, "24:01:12+00"},
      {5178816, TC_TYPE_DF | kT | kF, "23:59:59;29"},
      // The 50/60 types compare with the frame day and halve the result.
      {4320000, TC_TYPE_PAL_720P | kT | kF, "12:00:00.00"},
      {4320001, TC_TYPE_PAL_720P | kT | kF, "11:59:59.49"},
      {8640000, TC_TYPE_PAL_720P | kT | kF, "11:59:59.49"},
      {5178816, TC_TYPE_DF_720P | kT | kF, "12:00:00;00"},
      {5178817, TC_TYPE_DF_720P | kT | kF, "11:59:59;59"},
      {5178817, TC_TYPE_DF_720P_B | kT | kF, "11:59:59;59"},
      {5184000, TC_TYPE_NDF_720P | kT | kF, "12:00:00:00"},
      {5184001, TC_TYPE_NDF_720P | kT | kF, "11:59:59:59"},
  };
  ExpectTexts(kFields);
}

// The extended range: counts run past the day up to 99 hours of the
// type's split; from the bound on, the last frame of 100 hours.
TEST(Decomposition, ExtendedBoundsAndReplacements) {
  constexpr TextCase kExtended[] = {
      {2073601, TC_TYPE_FILM | kX, "24:00:00-01"},
      {2589409, TC_TYPE_DF | kX, "24:00:00;01"},
      {10681307, TC_TYPE_DF | kX, "98:59:59;29"},
      {10681308, TC_TYPE_DF | kX, "99:59:59;29"},
      {4294967295u, TC_TYPE_DF | kX, "99:59:59;29"},
      {10691999, TC_TYPE_NDF | kX, "98:59:59:29"},
      {10692000, TC_TYPE_NDF | kX, "99:59:59:29"},
      {8553599, TC_TYPE_FILM | kX, "98:59:59-23"},
      {8553600, TC_TYPE_FILM | kX, "99:59:59-23"},
      {8553599, TC_TYPE_FILM_2398 | kX, "98:59:59_23"},
      {8553600, TC_TYPE_FILM_2398 | kX, "99:59:59_23"},
      {4294967295u, TC_TYPE_PAL | kX, "99:59:59.24"},
      // The replacement of 132 is itself a label count: nothing is added.
      {8553599, TC_TYPE_FILM_2398_DF | kX, "99:04:57+04"},
      {8553600, TC_TYPE_FILM_2398_DF | kX, "99:59:59+23"},
      // With field counts the bound is compared with the field count.
      {10681307, TC_TYPE_DF | kX | kF, "49:29:59;29"},
      {10681308, TC_TYPE_DF | kX | kF, "49:59:59;29"},
      {10691999, TC_TYPE_NDF | kX | kF, "49:29:59:29"},
      {10692000, TC_TYPE_NDF | kX | kF, "49:59:59:29"},
      {8553600, TC_TYPE_FILM_2398 | kX | kF, "49:59:59_23"},
      {8553600, TC_TYPE_FILM_2398_DF | kX | kF, "49:59:59+23"},
      {17819999, TC_TYPE_PAL_720P | kX | kF, "49:29:59.49"},
      {17820000, TC_TYPE_PAL_720P | kX | kF, "49:59:59.49"},
  };
  ExpectTexts(kExtended);
}

// One overflow limit for all types, 10789200, below which the value is
// split and at or above which the type's saturated fields stand.
TEST(Decomposition, OverflowLimitAndSaturatedFields) {
  constexpr TextCase kOverflow[] = {
      // Type 2 reaches its bound first; the replacement lies past the limit.
      {10789199, TC_TYPE_NDF | kX, "99:59:59:29"},
      {10789200, TC_TYPE_NDF | kX, "99:59:59:29"},
      {10789199, TC_TYPE_PAL_720P | kX, "59:56:23.49"},
      {10789200, TC_TYPE_PAL_720P | kX, "99:59:59.49"},
      {10789199, TC_TYPE_DF_720P | kX, "49:59:59;59"},
      {10789200, TC_TYPE_DF_720P | kX, "99:59:59;59"},
      {10789199, TC_TYPE_DF_720P_B | kX, "49:59:59;59"},
      {10789200, TC_TYPE_DF_720P_B | kX, "99:59:59;59"},
      {10789199, TC_TYPE_NDF_720P | kX, "49:56:59:59"},
      {10789200, TC_TYPE_NDF_720P | kX, "99:59:59:59"},
      {10789199, TC_TYPE_HUNDREDTHS | kX, "29:58:11^99"},
      {10789200, TC_TYPE_HUNDREDTHS | kX, "99:59:59^99"},
      {35640000, TC_TYPE_HUNDREDTHS | kX | kF, "99:59:59^99"},
      // Codes without a bound meet the limit alone.
      {10789199, 0 | kX, "99:53:59:29"},
      {10789200, 0 | kX, "99:59:59:29"},
      {4294967295u, 0 | kX, "99:59:59:29"},
      {4294967295u, 0 | kX | kF, "99:59:59:29"},
      {21578399, 0 | kX | kF, "99:53:59:29"},
      {21578400, 0 | kX | kF, "99:59:59:29"},
      {10789200, 133 | kX, "99:59:59:29"},
  };
  ExpectTexts(kOverflow);
}

// Labels 00 and 01 are skipped at the start of each minute except every
// tenth; at 59.94, labels 00 to 03.
TEST(Decomposition, DropFrame2997Edges) {
  constexpr uint32_t kDf = TC_TYPE_DF | kT;
  constexpr TextCase kEdges[] = {
      {1799, kDf, "00:00:59;29"},   {1800, kDf, "00:01:00;02"},
      {1801, kDf, "00:01:00;03"},   {3597, kDf, "00:01:59;29"},
      {3598, kDf, "00:02:00;02"},   {17981, kDf, "00:09:59;29"},
      {17982, kDf, "00:10:00;00"},  {17983, kDf, "00:10:00;01"},
      {19781, kDf, "00:10:59;29"},  {19782, kDf, "00:11:00;02"},
      {107891, kDf, "00:59:59;29"}, {107892, kDf, "01:00:00;00"},
      {107893, kDf, "01:00:00;01"}, {109691, kDf, "01:00:59;29"},
      {109692, kDf, "01:01:00;02"},
  };
  ExpectTexts(kEdges);
}

TEST(Decomposition, DropFrame5994Edges) {
  for (uint32_t code : {TC_TYPE_DF_720P, TC_TYPE_DF_720P_B}) {
    SCOPED_TRACE(code);
    const uint32_t t = code | kT;
    const TextCase edges[] = {
        {3599, t, "00:00:59;59"},   {3600, t, "00:01:00;04"},
        {3601, t, "00:01:00;05"},   {7195, t, "00:01:59;59"},
        {7196, t, "00:02:00;04"},   {35963, t, "00:09:59;59"},
        {35964, t, "00:10:00;00"},  {39563, t, "00:10:59;59"},
        {39564, t, "00:11:00;04"},  {215783, t, "00:59:59;59"},
        {215784, t, "01:00:00;00"}, {215892, t, "01:00:01;48"},
    };
    ExpectTexts(edges);
  }
}

// 23.98 drop frame never writes the label whose index leaves 1199 on
// division by 1200.
TEST(Decomposition, FilmDropSkipsOneLabelIn1200) {
  constexpr uint32_t kT132 = TC_TYPE_FILM_2398_DF | kT;
  constexpr TextCase kSkips[] = {
      {1197, kT132, "00:00:49+21"},  {1198, kT132, "00:00:49+22"},
      {1199, kT132, "00:00:50+00"},  {2397, kT132, "00:01:39+22"},
      {2398, kT132, "00:01:40+00"},  {86327, kT132, "00:59:59+22"},
      {86328, kT132, "01:00:00+00"},
  };
  ExpectTexts(kSkips);
}

// Frame pairs halve the frames field of the 50 and 60 types only, the
// saturated frames included.
TEST(Decomposition, FramePairs) {
  constexpr uint32_t kP = kT | TC_FRAME_PAIRS;
  constexpr TextCase kPairs[] = {
      {48, TC_TYPE_PAL_720P | kP, "00:00:00.24"},
      {49, TC_TYPE_PAL_720P | kP, "00:00:00.24"},
      {3600, TC_TYPE_DF_720P | kP, "00:01:00;02"},
      {3599, TC_TYPE_DF_720P_B | kP, "00:00:59;29"},
      {59, TC_TYPE_NDF_720P | kP, "00:00:00:29"},
      {5178817, TC_TYPE_DF_720P | kP | kF, "11:59:59;29"},
      {10789200, TC_TYPE_NDF_720P | kP | TC_EXTENDED, "99:59:59:29"},
      {10789200, TC_TYPE_PAL_720P | kP | TC_EXTENDED, "99:59:59.24"},
      // No effect on the other types.
      {29, TC_TYPE_NDF | kP, "00:00:00:29"},
      {29, TC_TYPE_DF | kP, "00:00:00;29"},
      {23, TC_TYPE_FILM | kP, "00:00:00-23"},
      {24, TC_TYPE_PAL | kP, "00:00:00.24"},
      {99, TC_TYPE_HUNDREDTHS | kP, "00:00:00^99"},
      {29, 0 | kP, "00:00:00:29"},
  };
  ExpectTexts(kPairs);
}

TEST(Decomposition, ReverseOrder) {
  constexpr uint32_t kR = kT | TC_REVERSE;
  constexpr TextCase kReverse[] = {
      {107894, TC_TYPE_DF | kR, "02:00:00;01"},
      {111694, TC_TYPE_NDF | kR, "04:03:02:01"},
      {111694, TC_TYPE_FILM_2398_DF | kR, "19:37:17+01"},
      {59, TC_TYPE_NDF_720P | kR | TC_FRAME_PAIRS, "29:00:00:00"},
      {10789200, TC_TYPE_NDF | kR | TC_EXTENDED, "29:59:59:99"},
  };
  ExpectTexts(kReverse);
}

// IRIG: the count is a packed time of day, hours in bits 26-31, minutes
// 20-25, seconds 14-19, milliseconds 0-13, shown in hundredths.
constexpr uint32_t Irig(uint32_t h, uint32_t m, uint32_t s, uint32_t ms) {
  return h << 26 | m << 20 | s << 14 | ms;
}
constexpr uint32_t kIrigValue = 1606321127u;  // 23:59:58, 999 ms
static_assert(Irig(23, 59, 58, 999) == kIrigValue);

TEST(Decomposition, IrigSubtypesKeepOrClearHundredths) {
  for (uint32_t sub = 0; sub < 16; ++sub) {
    const bool cleared =
        sub == 1 || sub == 2 || sub == 3 || sub == 4 || sub == 6;
    EXPECT_EQ(RenderText(kIrigValue, TC_TYPE_IRIG | kT | sub << 24),
              cleared ? "23:59:58.00" : "23:59:58.99")
        << "subtype " << sub;
  }
}

TEST(Decomposition, IrigUnpacking) {
  constexpr uint32_t kI = TC_TYPE_IRIG | kT;
  constexpr TextCase kIrig[] = {
      // The count flags and the day rule do not apply.
      {kIrigValue, kI | TC_EXTENDED, "23:59:58.99"},
      {kIrigValue, kI | TC_FIELDS, "23:59:58.99"},
      {kIrigValue, kI | TC_FRAME_PAIRS, "23:59:58.99"},
      {kIrigValue, kI | TC_EXTENDED | TC_FIELDS | TC_FRAME_PAIRS,
       "23:59:58.99"},
      {kIrigValue, kI | TC_REVERSE, "99:58:59.23"},
      // Fields up to 63 are taken unchecked.
      {Irig(63, 63, 63, 0), kI, "63:63:63.00"},
      {Irig(24, 0, 0, 0), kI, "24:00:00.00"},
      // Hundredths truncate; from 1000 ms they pass 99, truncated to 8 bits.
      {Irig(0, 0, 0, 9), kI, "00:00:00.00"},
      {Irig(0, 0, 0, 10), kI, "00:00:00.01"},
      {Irig(0, 0, 0, 1000), kI, "00:00:00.:0"},
      {Irig(12, 34, 56, 16380), kI | 5u << 24, "12:34:56.:2"},
      {0xFFFFFFFFu, kI, "63:63:63.:2"},
      {Irig(0, 0, 5, 120), TC_TYPE_IRIG | TC_SEPARATORS, "5.12"},
  };
  ExpectTexts(kIrig);
}

// Bits that no operation reads change nothing, for any type.
TEST(Decomposition, UnassignedBitsChangeNothing) {
  for (const TextCase& c : kEveryCode) {
    EXPECT_EQ(RenderText(c.count, c.type | tcconv_test::kUnassignedBits),
              c.text)
        << "type word 0x" << std::hex << c.type;
  }
  EXPECT_EQ(
      RenderText(10789200, TC_TYPE_NDF | kX | tcconv_test::kUnassignedBits),
      "99:59:59:29");
  EXPECT_EQ(
      RenderText(5184000, TC_TYPE_NDF | kT | kF | tcconv_test::kUnassignedBits),
      "23:59:59:29");
  EXPECT_EQ(RenderText(kIrigValue, TC_TYPE_IRIG | kT | 1u << 24 |
                                       tcconv_test::kUnassignedBits),
            "23:59:58.00");
}

}  // namespace
