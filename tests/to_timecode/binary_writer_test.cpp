// The BCD, byte and packed forms: four bytes each and nothing past them,
// drop-frame and color-frame bits, the four packed variants, and fields
// too wide for their place.
#include <cstdint>
#include <string>

#include "gtest/gtest.h"
#include "tcconv.h"
#include "to_timecode/render.h"

namespace {

using tcconv_test::HexWord;
using tcconv_test::RenderBytes;
using tcconv_test::RenderPacked;

constexpr uint32_t kBcd = TC_FMT_BCD;
constexpr uint32_t kByte = TC_FMT_BYTES;
constexpr uint32_t kPack = TC_FMT_PACKED;
constexpr uint32_t kDrop = TC_BCD_DROP_BIT;
constexpr uint32_t kColor = TC_BCD_COLOR_BIT;
constexpr uint32_t kRev = TC_REVERSE;
constexpr uint32_t kShift = TC_PACKED_SHIFTED;
constexpr uint32_t kMerge = TC_PACKED_MERGE;

constexpr uint32_t Irig(uint32_t h, uint32_t m, uint32_t s, uint32_t ms) {
  return h << 26 | m << 20 | s << 14 | ms;
}
// 12:34:56 with a millisecond field of 16380: hundredths 1638, kept in
// 8 bits as 102.
constexpr uint32_t kIrigWide = 841891836u;
static_assert(Irig(12, 34, 56, 16380) == kIrigWide);
constexpr uint32_t kIrigG = TC_TYPE_IRIG | 5u << 24;

struct BytesCase {
  uint32_t count, type;
  const char* bytes;  // address order
};

void ExpectBytes(const BytesCase* begin, const BytesCase* end) {
  for (const BytesCase* c = begin; c != end; ++c) {
    EXPECT_EQ(RenderBytes(c->count, c->type), c->bytes)
        << "count " << c->count << ", type word 0x" << std::hex << c->type;
  }
}
template <std::size_t N>
void ExpectBytes(const BytesCase (&cases)[N]) {
  ExpectBytes(cases, cases + N);
}

// Count 111694: 01:02:03:04 of type 2, 01:02:06;26 of type 4.
TEST(BcdWriter, DigitsInFieldOrder) {
  constexpr BytesCase kBcdCases[] = {
      {111694, TC_TYPE_NDF | kBcd, "01 02 03 04"},
      {111694, TC_TYPE_NDF | kBcd | kRev, "04 03 02 01"},
      {111694, TC_TYPE_DF | kBcd, "01 02 06 26"},
      {111694, TC_TYPE_HUNDREDTHS | kBcd, "00 18 36 94"},
      {4427969, TC_TYPE_NDF | kBcd | TC_EXTENDED, "40 59 58 29"},
      {10789200, TC_TYPE_DF | kBcd | TC_EXTENDED, "99 59 59 29"},
      {59, TC_TYPE_NDF_720P | kBcd | TC_FRAME_PAIRS, "00 00 00 29"},
      // Fields of 100 and more (IRIG hundredths) give tens nibbles past 9,
      // and from 160 up the tens digit wraps past the byte.
      {Irig(0, 0, 0, 1000), TC_TYPE_IRIG | kBcd, "00 00 00 A0"},
      {Irig(0, 0, 0, 1500), TC_TYPE_IRIG | kBcd, "00 00 00 F0"},
      {Irig(0, 0, 0, 2000), TC_TYPE_IRIG | kBcd, "00 00 00 40"},
      {kIrigWide, kIrigG | kBcd, "12 34 56 A2"},
      // The text flags play no part.
      {111694,
       TC_TYPE_DF | kBcd | TC_FULL | TC_SEPARATORS | TC_SUFFIX | TC_COLONS,
       "01 02 06 26"},
  };
  ExpectBytes(kBcdCases);
}

// The drop-frame flag follows the bit of value 4 in the type code, not
// equality with code 4; the color flag is set for every code. Both go
// into byte 0 whatever field it holds.
TEST(BcdWriter, DropAndColorBits) {
  constexpr BytesCase kFlags[] = {
      {111694, TC_TYPE_DF | kBcd | kDrop, "41 02 06 26"},
      {111694, TC_TYPE_DF | kBcd | kColor, "81 02 06 26"},
      {111694, TC_TYPE_DF | kBcd | kDrop | kColor, "C1 02 06 26"},
      {111694, TC_TYPE_DF | kBcd | kDrop | kColor | kRev, "E6 06 02 01"},
      {111694, TC_TYPE_HUNDREDTHS | kBcd | kDrop, "40 18 36 94"},
      {111694, TC_TYPE_FILM_2398_DF | kBcd | kDrop, "41 17 37 19"},
      {kIrigWide, kIrigG | kBcd | kDrop, "52 34 56 A2"},
      {111694, 5 | kBcd | kDrop, "41 02 03 04"},
      {111694, 12 | kBcd | kDrop, "41 02 03 04"},
      {111694, 36 | kBcd | kDrop, "41 02 03 04"},
      // No bit of value 4: 32 and 34 are drop frame but get no flag.
      {111694, TC_TYPE_DF_720P | kBcd, "00 31 03 26"},
      {111694, TC_TYPE_DF_720P | kBcd | kDrop, "00 31 03 26"},
      {111694, TC_TYPE_DF_720P_B | kBcd | kDrop, "00 31 03 26"},
      {111694, TC_TYPE_NDF | kBcd | kDrop, "01 02 03 04"},
      {111694, TC_TYPE_PAL | kBcd | kDrop, "01 14 27 19"},
      {111694, TC_TYPE_PAL_720P | kBcd | kDrop, "00 37 13 44"},
      {111694, TC_TYPE_FILM_2398 | kBcd | kDrop, "01 17 33 22"},
      {111694, 0 | kBcd | kDrop | kColor, "81 02 03 04"},
      {111694, TC_TYPE_DF_720P | kBcd | kColor, "80 31 03 26"},
  };
  ExpectBytes(kFlags);
}

TEST(ByteWriter, PlainValuesAndNoFlags) {
  constexpr BytesCase kBytes[] = {
      {111694, TC_TYPE_NDF | kByte, "01 02 03 04"},
      {111694, TC_TYPE_NDF | kByte | kRev, "04 03 02 01"},
      {111694, TC_TYPE_DF | kByte, "01 02 06 1A"},
      {111694, TC_TYPE_DF | kByte | kDrop | kColor, "01 02 06 1A"},
      {111694, TC_TYPE_DF | kByte | kDrop | kColor | kRev, "1A 06 02 01"},
      {111694, TC_TYPE_HUNDREDTHS | kByte, "00 12 24 5E"},
      {4427969, TC_TYPE_NDF | kByte | TC_EXTENDED, "28 3B 3A 1D"},
      {10789200, TC_TYPE_DF | kByte | TC_EXTENDED, "63 3B 3B 1D"},
      {kIrigWide, kIrigG | kByte, "0C 22 38 66"},
      {0xFFFFFFFFu, TC_TYPE_IRIG | kByte, "3F 3F 3F 66"},
  };
  ExpectBytes(kBytes);
}

struct PackedCase {
  uint32_t count, type, prior, word;
};

void ExpectPacked(const PackedCase* begin, const PackedCase* end) {
  for (const PackedCase* c = begin; c != end; ++c) {
    EXPECT_EQ(RenderPacked(c->count, c->type, c->prior), HexWord(c->word))
        << "count " << c->count << ", type word 0x" << std::hex << c->type
        << ", caller's word 0x" << c->prior;
  }
}
template <std::size_t N>
void ExpectPacked(const PackedCase (&cases)[N]) {
  ExpectPacked(cases, cases + N);
}

// Without merging the caller's word does not show through, whatever it
// held.
TEST(PackedWriter, StandardAndShiftedLayouts) {
  constexpr uint32_t kOnes = 0xFFFFFFFFu;
  constexpr PackedCase kWords[] = {
      {111694, TC_TYPE_NDF | kPack, kOnes, 0x000850C4},
      {111694, TC_TYPE_NDF | kPack | kShift, kOnes, 0x04286200},
      {111694, TC_TYPE_NDF | kPack | kRev, kOnes, 0x00207081},
      {111694, TC_TYPE_NDF | kPack | kShift | kRev, kOnes, 0x10384080},
      // Only code 4 sets the drop-frame bit.
      {111694, TC_TYPE_DF | kPack, kOnes, 0x0108519A},
      {111694, TC_TYPE_DF | kPack | kShift, kOnes, 0x8428CD00},
      {111694, TC_TYPE_DF | kPack | kRev, kOnes, 0x01D0D081},
      {111694, TC_TYPE_DF | kPack | kShift | kRev, kOnes, 0xE8684080},
      {111694, TC_TYPE_DF | kPack | kDrop | kColor, kOnes, 0x0108519A},
      {111694, TC_TYPE_FILM_2398_DF | kPack, 0, 0x000A3953},
      {111694, TC_TYPE_FILM_2398_DF | kPack | kShift, 0, 0x051CA980},
      {111694, TC_TYPE_DF_720P | kPack, 0, 0x0003F0DA},
      {111694, TC_TYPE_DF_720P_B | kPack, 0, 0x0003F0DA},
      {111694, 12 | kPack, 0, 0x000850C4},
      {0, TC_TYPE_NDF | kPack, kOnes, 0x00001000},
      {0, TC_TYPE_NDF | kPack | kShift, kOnes, 0x00080000},
      {0, TC_TYPE_DF | kPack, 0, 0x01001000},
      {0, TC_TYPE_DF | kPack | kShift, 0, 0x80080000},
      {10789200, TC_TYPE_DF | kPack | TC_EXTENDED, 0, 0x031F7EDD},
      {10789200, TC_TYPE_DF | kPack | kShift | TC_EXTENDED, 0, 0x8FBF6E80},
  };
  ExpectPacked(kWords);
}

// Merging keeps exactly the seven bits outside the layout: 25-31 in the
// standard layout, 0-6 in the shifted one.
TEST(PackedWriter, MergeKeepsOnlyBitsOutsideTheLayout) {
  constexpr PackedCase kMerged[] = {
      {111694, TC_TYPE_NDF | kPack | kMerge, 0xFFFFFFFF, 0xFE0850C4},
      {111694, TC_TYPE_NDF | kPack | kShift | kMerge, 0xFFFFFFFF, 0x0428627F},
      {111694, TC_TYPE_DF | kPack | kMerge, 0xFFFFFFFF, 0xFF08519A},
      {111694, TC_TYPE_DF | kPack | kShift | kMerge, 0xFFFFFFFF, 0x8428CD7F},
      {111694, TC_TYPE_NDF | kPack | kMerge, 0, 0x000850C4},
      {111694, TC_TYPE_NDF | kPack | kShift | kMerge, 0, 0x04286200},
      {111694, TC_TYPE_NDF | kPack | kMerge, 0x12345678, 0x120850C4},
      {111694, TC_TYPE_NDF | kPack | kShift | kMerge, 0x12345678, 0x04286278},
      {111694, TC_TYPE_NDF | kPack | kMerge, 0x01FFFFFF, 0x000850C4},
      {111694, TC_TYPE_NDF | kPack | kShift | kMerge, 0xFFFFFF80, 0x04286200},
      {111694, TC_TYPE_DF | kPack | kMerge, 0x80000000, 0x8108519A},
  };
  ExpectPacked(kMerged);
}

// Fields are not masked to their width: hours of 32 and more reach the
// drop-frame bit and, in the standard layout, the bits outside it;
// position 3 values of 64 and more reach the seconds.
TEST(PackedWriter, FieldsTooWideSpillIntoNeighbours) {
  constexpr uint32_t kExt = TC_EXTENDED;
  constexpr PackedCase kWide[] = {
      // 40:59:58:29 of type 2: bit 5 of the hours is the drop-frame bit.
      {4427969, TC_TYPE_NDF | kPack | kExt, 0, 0x01477E9D},
      {4427969, TC_TYPE_NDF | kPack | kShift | kExt, 0, 0xA3BF4E80},
      {4427969, TC_TYPE_NDF | kPack | kMerge | kExt, 0xFFFFFFFF, 0xFF477E9D},
      // Frames 94 of type 68 set the lowest seconds bit.
      {111694, TC_TYPE_HUNDREDTHS | kPack, 0, 0x0002595E},
      {111694, TC_TYPE_HUNDREDTHS | kPack | kShift, 0, 0x012CAF00},
      // IRIG hundredths 102 at position 3.
      {kIrigWide, kIrigG | kPack, 0, 0x00645E66},
      // Reversed, 102 stands at position 0: bits 6 and 5 land on bits 25
      // and 24, ORed with the caller's kept bits; shifted, bit 6 is lost.
      {kIrigWide, kIrigG | kPack | kRev, 0, 0x0337188C},
      {kIrigWide, kIrigG | kPack | kRev | kMerge, 0, 0x0337188C},
      {kIrigWide, kIrigG | kPack | kRev | kMerge, 0xFFFFFFFF, 0xFF37188C},
      {kIrigWide, kIrigG | kPack | kRev | kShift, 0, 0x9B8C4600},
      // 99 hours reversed to position 3 of type 1: 99:59:59-23.
      {8553600, TC_TYPE_FILM | kPack | kRev | kExt, 0, 0x00BF7EE3},
      {8553600, TC_TYPE_FILM | kPack | kRev | kShift | kExt, 0, 0x5FBF7180},
  };
  ExpectPacked(kWide);
}

TEST(BinaryWriters, SelectorIsDecodedByExactValue) {
  EXPECT_EQ(RenderBytes(111694, TC_TYPE_DF | 0x200), "01 02 06 26");
  EXPECT_EQ(RenderBytes(111694, TC_TYPE_DF | 0x400), "01 02 06 1A");
  EXPECT_EQ(RenderPacked(111694, TC_TYPE_DF | 0x800), HexWord(0x0108519A));
  // 0x600 combines BCD and byte bits and names neither.
  EXPECT_EQ(tcconv_test::RenderText(111694, TC_TYPE_DF | 0x600), "1020626");
  EXPECT_EQ(tcconv_test::RenderText(111694, TC_TYPE_DF | 0xC00), "1020626");
  EXPECT_EQ(tcconv_test::RenderText(111694, TC_TYPE_DF | 0xA00), "1020626");
}

TEST(BinaryWriters, UnassignedBitsChangeNothing) {
  constexpr uint32_t kU = tcconv_test::kUnassignedBits;
  EXPECT_EQ(RenderBytes(111694, TC_TYPE_DF | kBcd | kDrop | kColor | kU),
            "C1 02 06 26");
  EXPECT_EQ(RenderBytes(111694, TC_TYPE_DF_720P | kBcd | kDrop | kU),
            "00 31 03 26");
  EXPECT_EQ(RenderBytes(111694, TC_TYPE_DF | kByte | kU), "01 02 06 1A");
  EXPECT_EQ(RenderPacked(111694, TC_TYPE_NDF | kPack | kMerge | kU, 0xFFFFFFFF),
            HexWord(0xFE0850C4));
  EXPECT_EQ(RenderPacked(111694, TC_TYPE_DF | kPack | kShift | kMerge | kU,
                         0xFFFFFFFF),
            HexWord(0x8428CD7F));
}

}  // namespace
