// Reading the three four-byte forms: the masks and write-back of the BCD
// reader, the stop rule and negative bytes of the byte reader, and the
// bits the packed reader takes and ignores.
#include <array>
#include <cstdint>

#include "from_timecode/read_helpers.h"
#include "gtest/gtest.h"
#include "tcconv.h"

namespace {

using tcconv_test::Four;
using tcconv_test::FrameFour;
using tcconv_test::FrameWord;

constexpr uint32_t kBcd = TC_FMT_BCD;
constexpr uint32_t kBytes = TC_FMT_BYTES;
constexpr uint32_t kPacked = TC_FMT_PACKED;
constexpr uint32_t kPairs = TC_FRAME_PAIRS;
constexpr uint32_t kRev = TC_REVERSE;

struct BcdCase {
  Four in;
  uint32_t type;
  int32_t count;
  Four after;  // the caller's bytes once the call returns
};

// One byte is masked and stored back: byte 3 with 0x3F under frame pairs
// without reversal, else byte 0, with 0x7F for the 50 and 60 frame types
// and for hundredths, with 0x3F for every other code. Every byte loses
// bit 7 for the digits.
constexpr BcdCase kBcdCases[] = {
    {{0x01, 0x02, 0x03, 0x04}, TC_TYPE_NDF, 111694, {0x01, 0x02, 0x03, 0x04}},
    {{0x01, 0x02, 0x03, 0x04}, 0, 111694, {0x01, 0x02, 0x03, 0x04}},
    {{0xC1, 0x82, 0x83, 0xC4}, TC_TYPE_NDF, 111734, {0x01, 0x82, 0x83, 0xC4}},
    {{0xC1, 0x82, 0x83, 0xC4},
     TC_TYPE_PAL_720P,
     7386194,
     {0x41, 0x82, 0x83, 0xC4}},
    {{0xC1, 0x82, 0x83, 0xC4},
     TC_TYPE_PAL_720P | kPairs,
     7386158,
     {0xC1, 0x82, 0x83, 0x04}},
    {{0xC1, 0x82, 0x83, 0xC4},
     TC_TYPE_NDF | kRev,
     4757461,
     {0x01, 0x82, 0x83, 0xC4}},
    {{0xC1, 0x82, 0x83, 0xC4},
     TC_TYPE_PAL_720P | kPairs | kRev,
     7929102,
     {0x01, 0x82, 0x83, 0xC4}},
    // All bits set: the digit pairs 0x3F and 0x7F are 45 and 85.
    {{0xFF, 0xFF, 0xFF, 0xFF}, TC_TYPE_NDF, 5015635, {0x3F, 0xFF, 0xFF, 0xFF}},
    {{0xFF, 0xFF, 0xFF, 0xFF}, 0, 5015635, {0x3F, 0xFF, 0xFF, 0xFF}},
    {{0xFF, 0xFF, 0xFF, 0xFF},
     TC_TYPE_NDF | kRev,
     9335595,
     {0x3F, 0xFF, 0xFF, 0xFF}},
    {{0xFF, 0xFF, 0xFF, 0xFF},
     TC_TYPE_NDF | kPairs,
     9335595,
     {0xFF, 0xFF, 0xFF, 0x3F}},
    {{0xFF, 0xFF, 0xFF, 0xFF},
     TC_TYPE_NDF | kPairs | kRev,
     9335595,
     {0x3F, 0xFF, 0xFF, 0xFF}},
    {{0xFF, 0xFF, 0xFF, 0xFF},
     TC_TYPE_PAL_720P,
     15559335,
     {0x7F, 0xFF, 0xFF, 0xFF}},
    {{0xFF, 0xFF, 0xFF, 0xFF},
     TC_TYPE_DF_720P_B | kRev,
     18661851,
     {0x7F, 0xFF, 0xFF, 0xFF}},
    {{0xFF, 0xFF, 0xFF, 0xFF},
     TC_TYPE_HUNDREDTHS,
     31118585,
     {0x7F, 0xFF, 0xFF, 0xFF}},
    {{0xFF, 0xFF, 0xFF, 0xFF},
     TC_TYPE_HUNDREDTHS | kPairs,
     31118545,
     {0xFF, 0xFF, 0xFF, 0x3F}},
    // Codes without a sum are still masked in place.
    {{0xFF, 0xFF, 0xFF, 0xFF}, TC_TYPE_IRIG, -1, {0x3F, 0xFF, 0xFF, 0xFF}},
    {{0xFF, 0xFF, 0xFF, 0xFF}, 3 | kPairs, -1, {0xFF, 0xFF, 0xFF, 0x3F}},
    {{0xFF, 0xFF, 0xFF, 0xFF},
     0x45 | kPairs | kRev,
     -1,
     {0x3F, 0xFF, 0xFF, 0xFF}},
    // Tens digits 8 and 9 lose bit 7; a tens nibble above 9 is summed.
    {{0x59, 0x00, 0x00, 0x00},
     TC_TYPE_NDF_720P | kRev,
     59,
     {0x59, 0x00, 0x00, 0x00}},
    {{0x85, 0x00, 0x00, 0x00}, TC_TYPE_NDF, 540000, {0x05, 0x00, 0x00, 0x00}},
    {{0x00, 0x00, 0x00, 0x99}, TC_TYPE_NDF, 19, {0x00, 0x00, 0x00, 0x99}},
    {{0x00, 0x00, 0x00, 0x90},
     TC_TYPE_HUNDREDTHS,
     10,
     {0x00, 0x00, 0x00, 0x90}},
    {{0x1A, 0x00, 0x00, 0x00}, TC_TYPE_NDF, 2160000, {0x1A, 0x00, 0x00, 0x00}},
    {{0x80, 0x80, 0x80, 0x80}, TC_TYPE_NDF, 0, {0x00, 0x80, 0x80, 0x80}},
    // Drop-frame and color-frame flags as written in byte 0.
    {{0xC1, 0x00, 0x00, 0x00}, TC_TYPE_DF, 107892, {0x01, 0x00, 0x00, 0x00}},
    {{0xE6, 0x06, 0x02, 0x01},
     TC_TYPE_DF | kRev,
     111694,
     {0x26, 0x06, 0x02, 0x01}},
    {{0x41, 0x00, 0x00, 0x00},
     TC_TYPE_HUNDREDTHS,
     14760000,
     {0x41, 0x00, 0x00, 0x00}},
    // Frame pairs without reversal leave bit 6 of the hours in the digits.
    {{0x41, 0x00, 0x00, 0x00},
     TC_TYPE_DF | kPairs,
     4423572,
     {0x41, 0x00, 0x00, 0x00}},
};

TEST(ReadBcd, MasksAndWritesBack) {
  for (const BcdCase& c : kBcdCases) {
    SCOPED_TRACE(testing::Message()
                 << "bytes " << std::hex << int{c.in[0]} << " " << int{c.in[1]}
                 << " " << int{c.in[2]} << " " << int{c.in[3]} << " type 0x"
                 << c.type);
    Four after{};
    EXPECT_EQ(FrameFour(c.in, c.type | kBcd, &after), c.count);
    EXPECT_EQ(after, c.after);
  }
}

struct BinaryCase {
  Four in;
  uint32_t type;
  int32_t count;
};

// Bytes above 60 end the reading and what was read moves to the last
// fields; bytes 0x80-0xFF are negative amounts carried into the pairs
// above them.
constexpr BinaryCase kByteCases[] = {
    {{0x01, 0x02, 0x03, 0x04}, TC_TYPE_NDF, 111694},
    {{0x01, 0x02, 0x03, 0x3C}, TC_TYPE_NDF, 111750},
    {{0x3C, 0x3C, 0x3C, 0x3C}, TC_TYPE_NDF, 6589860},
    {{0x01, 0x02, 0x03, 0x3D}, TC_TYPE_NDF, 1863},
    {{0x01, 0x02, 0x3D, 0x04}, TC_TYPE_NDF, 32},
    {{0x01, 0x3D, 0x03, 0x04}, TC_TYPE_NDF, 1},
    {{0x3D, 0x02, 0x03, 0x04}, TC_TYPE_NDF, 0},
    {{0x7F, 0x02, 0x03, 0x04}, TC_TYPE_NDF, 0},
    {{0x01, 0x02, 0x03, 0x3D}, TC_TYPE_NDF | kRev, 327630},
    {{0x00, 0x12, 0x24, 0x5E}, TC_TYPE_HUNDREDTHS, 1836},
    {{0x01, 0x02, 0x03, 0x80}, TC_TYPE_NDF, 111698},
    {{0x01, 0x02, 0x03, 0xFF}, TC_TYPE_NDF, 111825},
    {{0xFF, 0x00, 0x00, 0x00}, TC_TYPE_NDF, 17820000},
    {{0xFF, 0x00, 0x00, 0x00}, TC_TYPE_NDF | kRev, 165},
    {{0x80, 0x00, 0x00, 0x00}, TC_TYPE_NDF, 4104000},
    {{0x00, 0x00, 0x00, 0x80}, TC_TYPE_NDF, 18121988},
    {{0x80, 0x80, 0x80, 0x80}, TC_TYPE_NDF, 4063748},
    {{0xFF, 0xFF, 0xFF, 0xFF}, TC_TYPE_NDF, 18012285},
    // A stop after negative bytes: their borrow has reached the top pairs.
    {{0xFF, 0xFF, 0x3D, 0xFF}, TC_TYPE_NDF, 18122085},
    // No bit is masked, whatever the type word: 0xC1 is -63, q -6, r -3.
    {{0xC1, 0x02, 0x03, 0x04}, TC_TYPE_NDF | kPairs, 11127694},
    {{0x01, 0x02, 0x03, 0xC4}, TC_TYPE_NDF | kPairs | kRev, 10803661},
    {{0x01, 0x02, 0x03, 0x04}, TC_TYPE_PAL_720P | kPairs | kRev, 729102},
};

TEST(ReadBytes, StopAboveSixtyAndNegativeBytes) {
  for (const BinaryCase& c : kByteCases) {
    SCOPED_TRACE(testing::Message()
                 << "bytes " << std::hex << int{c.in[0]} << " " << int{c.in[1]}
                 << " " << int{c.in[2]} << " " << int{c.in[3]} << " type 0x"
                 << c.type);
    Four after{};
    EXPECT_EQ(FrameFour(c.in, c.type | kBytes, &after), c.count);
    EXPECT_EQ(after, c.in) << "the byte form was written";
  }
}

struct WordCase {
  uint32_t word;
  uint32_t type;
  int32_t count;
};

// The reader takes hours, minutes, seconds and frames from fixed places;
// the marker, drop-frame and outside bits and field order flags count
// for nothing.
constexpr WordCase kWordCases[] = {
    {0x000850C4u, TC_TYPE_NDF, 111694},
    {0x000840C4u, TC_TYPE_NDF, 111694},
    {0x000850C4u, TC_TYPE_NDF | kRev, 111694},
    {0x000850C4u, TC_TYPE_NDF | TC_PACKED_MERGE, 111694},
    {0xFE0850C4u, TC_TYPE_NDF, 111694},
    {0x04286200u, TC_TYPE_NDF | TC_PACKED_SHIFTED, 111694},
    {0x0428627Fu, TC_TYPE_NDF | TC_PACKED_SHIFTED, 111694},
    {0x04286200u, TC_TYPE_NDF, 545640},
    {0xFFFFFFFFu, TC_TYPE_NDF, 3463353},
    {0xFFFFFFFFu, TC_TYPE_NDF | TC_PACKED_SHIFTED, 3463353},
    {0x00F8519Au, TC_TYPE_NDF, 3351806},
    {0x0108519Au, TC_TYPE_DF, 111694},
    {0x0008519Au, TC_TYPE_DF, 111694},
    {0x0108419Au, TC_TYPE_DF, 111694},
    {0xFE08519Au, TC_TYPE_DF, 111694},
    {0x8428CD00u, TC_TYPE_DF | TC_PACKED_SHIFTED, 111694},
    {0x0428CD7Fu, TC_TYPE_DF | TC_PACKED_SHIFTED, 111694},
    {0x8420CD00u, TC_TYPE_DF | TC_PACKED_SHIFTED, 111694},
    // Written reversed, read in the fixed order.
    {0x00207081u, TC_TYPE_NDF | kRev, 437461},
    {0x01D0D081u, TC_TYPE_DF, 2816041},
    // Frames 94 of hundredths spill into the seconds when written.
    {0x0002595Eu, TC_TYPE_HUNDREDTHS, 111730},
    {0x000850C4u, TC_TYPE_PAL_720P | kPairs, 186158},
};

TEST(ReadPacked, FixedFieldsIgnoredBits) {
  for (const WordCase& c : kWordCases) {
    EXPECT_EQ(FrameWord(c.word, c.type | kPacked), c.count)
        << "word 0x" << std::hex << c.word << " type 0x" << c.type;
  }
}

}  // namespace
