// The entry of the reading direction: a missing timecode, the choice of
// reader, the type code a count is summed with, the weighted sums of every
// type, frame pairs, field counts and the answer for types without a sum.
#include <array>
#include <cstdint>
#include <string>

#include "from_timecode/read_helpers.h"
#include "gtest/gtest.h"
#include "tcconv.h"

namespace {

using tcconv_test::Four;
using tcconv_test::Frame;
using tcconv_test::FrameFour;
using tcconv_test::FrameText;
using tcconv_test::FrameWord;
using tcconv_test::kUnwritten;

TEST(FrameEntry, NullTimecodeGivesZeroForEveryWord) {
  constexpr uint32_t kWords[] = {
      TC_TYPE_NDF,
      TC_TYPE_NDF | TC_FMT_BCD | TC_FIELDS,
      TC_FMT_PACKED,
      TC_TYPE_IRIG,
      TC_TYPE_IRIG | TC_FMT_BYTES,
      0xFFu | TC_FMT_TEXT | TC_FIELDS | TC_FRAME_PAIRS,
      0xFFFFFFFFu,
  };
  for (uint32_t type : kWords) {
    uint32_t stored = kUnwritten;
    EXPECT_EQ(tc2Frame(nullptr, type, &stored), 0) << std::hex << type;
    EXPECT_EQ(stored, 0u) << std::hex << type;
  }
}

// The same four characters read as text by every selector that is not
// exactly one of the binary ones.
TEST(FrameEntry, SelectorPicksReaderByExactValue) {
  constexpr uint32_t kTextSelectors[] = {0x000, 0x100, 0x300, 0x500,
                                         0x600, 0x700, 0x900, 0xA00,
                                         0xC00, 0xE00, 0xF00};
  for (uint32_t selector : kTextSelectors)
    EXPECT_EQ(FrameText("01:02:03:04", TC_TYPE_NDF | selector), 111694)
        << std::hex << selector;

  // "01:0" as binary forms. BCD: 0x30 0x31 0x3A 0x30 are the pairs 30, 31,
  // 40, 30. Bytes: 48, 49, 58, 48, all at most 60.
  const Four chars = {'0', '1', ':', '0'};
  EXPECT_EQ(FrameFour(chars, TC_TYPE_NDF | TC_FMT_BCD), 3297030);
  EXPECT_EQ(FrameFour(chars, TC_TYPE_NDF | TC_FMT_BYTES), 5273988);
  // Packed word 0x303A3130: frames 48, seconds 4, minutes 17, hours 7.
  EXPECT_EQ(FrameWord(0x303A3130u, TC_TYPE_NDF | TC_FMT_PACKED), 786768);
}

TEST(FrameEntry, TypeCodeZeroTakesMarkOrNonDrop) {
  // With text the mark after six digits names the type, else type 2.
  EXPECT_EQ(FrameText("01:00:00;00", 0), 107892);
  EXPECT_EQ(FrameText("01:00:00.00", TC_FMT_TEXT), 90000);
  EXPECT_EQ(FrameText("01:00:00:00", 0), 108000);
  EXPECT_EQ(FrameText("1:00:00;00", 0), 108000);
  // A given code wins over any mark.
  EXPECT_EQ(FrameText("01:00:00;00", TC_TYPE_NDF), 108000);
  EXPECT_EQ(FrameText("01:00:00:00", TC_TYPE_DF), 107892);
  EXPECT_EQ(FrameText("01:00:00.00", TC_TYPE_PAL_720P), 180000);
  EXPECT_EQ(FrameText("01:00:00-00", TC_TYPE_PAL), 90000);

  // BCD and byte forms sum code 0 as type 2 (type 4 would give 111582).
  const Four fields = {0x01, 0x02, 0x03, 0x04};
  EXPECT_EQ(FrameFour(fields, TC_FMT_BCD), 111694);
  EXPECT_EQ(FrameFour(fields, TC_FMT_BYTES), 111694);
  EXPECT_EQ(FrameFour(fields, TC_FMT_BYTES | TC_FIELDS), 223388);
  // The packed form keeps code 0, which has no sum.
  EXPECT_EQ(FrameWord(0x000850C4u, TC_FMT_PACKED), -1);
  EXPECT_EQ(FrameWord(0x000850C4u, TC_FMT_PACKED | TC_FIELDS), -1);
}

struct SumCase {
  uint32_t type;
  const char* fields;
  int32_t count;
};

// Fields are given as text with no type mark; each row's count is the
// type's weighted sum worked out by hand.
constexpr SumCase kSums[] = {
    {TC_TYPE_FILM, "01:02:03:04", 89356},
    {TC_TYPE_FILM, "23:59:59:23", 2073599},
    {TC_TYPE_FILM_2398, "01:02:03:04", 89356},
    {TC_TYPE_FILM_2398, "23:59:59:23", 2073599},
    {TC_TYPE_NDF, "01:02:03:04", 111694},
    {TC_TYPE_NDF, "23:59:59:29", 2591999},
    {TC_TYPE_NDF, "00:00:00:99", 99},
    {TC_TYPE_NDF, "99:99:99:99", 10873269},
    {TC_TYPE_DF, "01:02:03:04", 111582},
    {TC_TYPE_DF, "00:01:00:00", 1798},  // skipped label 00 = count of 00:59;28
    {TC_TYPE_DF, "00:01:00:01", 1799},
    {TC_TYPE_DF, "00:01:00:02", 1800},
    {TC_TYPE_DF, "00:09:59:29", 17981},
    {TC_TYPE_DF, "00:10:00:00", 17982},
    {TC_TYPE_DF, "00:19:00:00", 34164},
    {TC_TYPE_DF, "01:00:00:00", 107892},
    {TC_TYPE_DF, "23:59:59:29", 2589407},
    {TC_TYPE_PAL, "01:02:03:04", 93079},
    {TC_TYPE_PAL, "23:59:59:24", 2159999},
    {TC_TYPE_PAL_720P, "01:02:03:04", 186154},
    {TC_TYPE_PAL_720P, "23:59:59:49", 4319999},
    {TC_TYPE_DF_720P, "01:02:03:04", 223160},
    {TC_TYPE_DF_720P, "00:01:00:00", 3596},
    {TC_TYPE_DF_720P, "00:01:00:04", 3600},
    {TC_TYPE_DF_720P, "00:10:00:00", 35964},
    {TC_TYPE_DF_720P, "01:00:00:00", 215784},
    {TC_TYPE_DF_720P, "23:59:59:59", 5178815},
    // Type 34 reads with two labels dropped, not four.
    {TC_TYPE_DF_720P_B, "01:02:03:04", 223272},
    {TC_TYPE_DF_720P_B, "00:00:59:59", 3599},
    {TC_TYPE_DF_720P_B, "00:01:00:00", 3598},
    {TC_TYPE_DF_720P_B, "00:10:00:00", 35982},
    {TC_TYPE_DF_720P_B, "01:00:00:00", 215892},
    {TC_TYPE_DF_720P_B, "23:59:59:59", 5181407},
    {TC_TYPE_NDF_720P, "01:02:03:04", 223384},
    {TC_TYPE_NDF_720P, "23:59:59:59", 5183999},
    {TC_TYPE_HUNDREDTHS, "01:02:03:04", 372304},
    {TC_TYPE_HUNDREDTHS, "23:59:59:99", 8639999},
    // Type 132 takes one frame off for every full 1200 labels.
    {TC_TYPE_FILM_2398_DF, "00:00:49:22", 1198},
    {TC_TYPE_FILM_2398_DF, "00:00:49:23", 1199},
    {TC_TYPE_FILM_2398_DF, "00:00:50:00", 1199},
    {TC_TYPE_FILM_2398_DF, "00:00:50:01", 1200},
    {TC_TYPE_FILM_2398_DF, "00:01:39:23", 2398},
    {TC_TYPE_FILM_2398_DF, "01:00:00:00", 86328},
    {TC_TYPE_FILM_2398_DF, "01:02:03:04", 89282},
    {TC_TYPE_FILM_2398_DF, "23:59:59:23", 2071872},
};

TEST(FrameSum, EveryTypeWithASum) {
  for (const SumCase& c : kSums) {
    SCOPED_TRACE(testing::Message() << c.fields << " type " << c.type);
    EXPECT_EQ(FrameText(c.fields, c.type), c.count);
    // Field counts are twice the frame count, for every type with a sum.
    EXPECT_EQ(FrameText(c.fields, c.type | TC_FIELDS), 2 * c.count);
  }
}

// 01:02:03:04: frames 4 count as four pairs for the 50 and 60 frame types,
// so 4 more frames; every other type is unchanged.
TEST(FrameSum, FramePairsOnlyForFiftyAndSixty) {
  constexpr SumCase kPairs[] = {
      {TC_TYPE_PAL_720P, "01:02:03:04", 186158},
      {TC_TYPE_DF_720P, "01:02:03:04", 223164},
      {TC_TYPE_DF_720P_B, "01:02:03:04", 223276},
      {TC_TYPE_NDF_720P, "01:02:03:04", 223388},
      {TC_TYPE_FILM, "01:02:03:04", 89356},
      {TC_TYPE_NDF, "01:02:03:04", 111694},
      {TC_TYPE_DF, "01:02:03:04", 111582},
      {TC_TYPE_PAL, "01:02:03:04", 93079},
      {TC_TYPE_HUNDREDTHS, "01:02:03:04", 372304},
      {TC_TYPE_FILM_2398, "01:02:03:04", 89356},
      {TC_TYPE_FILM_2398_DF, "01:02:03:04", 89282},
      // Code 0 with a mark: the detected type 8 has no pairs either.
      {0, "01:02:03.04", 93079},
  };
  for (const SumCase& c : kPairs) {
    SCOPED_TRACE(testing::Message() << "type " << c.type);
    EXPECT_EQ(FrameText(c.fields, c.type | TC_FRAME_PAIRS), c.count);
    EXPECT_EQ(FrameText(c.fields, c.type | TC_FRAME_PAIRS | TC_FIELDS),
              2 * c.count);
  }
}

// Bits the reader does not look at change no count.
TEST(FrameSum, UnreadBitsChangeNothing) {
  constexpr uint32_t kUnread = TC_EXTENDED | TC_SEPARATORS | TC_FULL |
                               TC_SUFFIX | TC_COLONS | TC_BCD_DROP_BIT |
                               TC_BCD_COLOR_BIT | TC_IRIG_SUBTYPE |
                               TC_PACKED_MERGE | 0x2080C000u;
  EXPECT_EQ(FrameText("01:02:03;04", TC_TYPE_DF | kUnread), 111582);
  EXPECT_EQ(FrameText("01:02:03;04", kUnread), 111582);
  EXPECT_EQ(
      FrameFour({0x01, 0x02, 0x03, 0x04}, TC_TYPE_NDF | TC_FMT_BYTES | kUnread),
      111694);
  EXPECT_EQ(FrameWord(0x000850C4u, TC_TYPE_NDF | TC_FMT_PACKED | kUnread),
            111694);
}

// Codes without a sum: -1 and 0xFFFFFFFF in every encoding, not doubled by
// field counting, whatever the timecode holds.
TEST(FrameSum, NoSumGivesMinusOneInEveryEncoding) {
  constexpr uint32_t kNoSum[] = {3,   5,   6,   7,   9,   12, 15, 17,
                                 31,  33,  35,  63,  65,  67, 69, 70,
                                 127, 129, 131, 133, 200, 255};
  constexpr uint32_t kFlags[] = {
      0, TC_FIELDS, TC_FRAME_PAIRS | TC_REVERSE,
      TC_FIELDS | TC_FRAME_PAIRS | TC_PACKED_SHIFTED};
  for (uint32_t code : kNoSum) {
    for (uint32_t flags : kFlags) {
      SCOPED_TRACE(testing::Message()
                   << "code " << code << " flags 0x" << std::hex << flags);
      EXPECT_EQ(FrameText("01:00:00;00", code | flags), -1);
      EXPECT_EQ(FrameText("", code | flags | TC_FMT_TEXT), -1);
      EXPECT_EQ(FrameText("00:00:01.500", code | flags | 0x600), -1);
      EXPECT_EQ(FrameFour({0x01, 0x02, 0x03, 0x04}, code | flags | TC_FMT_BCD),
                -1);
      EXPECT_EQ(FrameFour({0, 0, 0, 0}, code | flags | TC_FMT_BYTES), -1);
      EXPECT_EQ(FrameWord(0x000850C4u, code | flags | TC_FMT_PACKED), -1);
    }
  }
}

// Over all 256 type codes, exactly the listed ones have a sum; code 0
// borrows type 2 except in the packed form.
TEST(FrameSum, OnlyListedCodesHaveASum) {
  constexpr uint32_t kListed[] = {1, 2, 4, 8, 16, 32, 34, 64, 68, 128, 132};
  for (uint32_t code = 0; code < 256; ++code) {
    bool listed = false;
    for (uint32_t l : kListed) listed = listed || l == code;
    SCOPED_TRACE(testing::Message() << "code " << code);
    const bool text_sum = listed || code == 0;
    EXPECT_EQ(FrameText("01:02:03:04", code | TC_FIELDS) == -1, !text_sum);
    EXPECT_EQ(FrameFour({0x01, 0x02, 0x03, 0x04}, code | TC_FMT_BCD) == -1,
              !text_sum);
    EXPECT_EQ(FrameFour({0x01, 0x02, 0x03, 0x04}, code | TC_FMT_BYTES) == -1,
              !text_sum);
    EXPECT_EQ(FrameWord(0x000850C4u, code | TC_FMT_PACKED) == -1, !listed);
  }
}

// A NULL output word is not written; the answer is still returned, and the
// BCD form is still masked in place.
TEST(FrameEntry, NullOutputWordStillAnswers) {
  char text[] = "01:02:03;04";
  EXPECT_EQ(tc2Frame(text, 0, nullptr), 111582);
  EXPECT_EQ(tc2Frame(text, TC_TYPE_IRIG, nullptr), -1);
  unsigned char bcd[4] = {0xC1, 0x02, 0x03, 0x04};
  EXPECT_EQ(
      tc2Frame(reinterpret_cast<char*>(bcd), TC_TYPE_NDF | TC_FMT_BCD, nullptr),
      111694);
  EXPECT_EQ(bcd[0], 0x01);
  unsigned char bytes[4] = {0x01, 0x02, 0x03, 0x04};
  EXPECT_EQ(tc2Frame(reinterpret_cast<char*>(bytes), TC_FMT_BYTES, nullptr),
            111694);
  uint32_t word = 0x000850C4u;
  EXPECT_EQ(tc2Frame(reinterpret_cast<char*>(&word), TC_FMT_PACKED, nullptr),
            -1);
  EXPECT_EQ(tc2Frame(reinterpret_cast<char*>(&word),
                     TC_TYPE_NDF | TC_FMT_PACKED, nullptr),
            111694);
}

}  // namespace
