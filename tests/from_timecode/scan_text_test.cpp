// Reading the text form: which characters are read, how digits become
// fields, where a type mark counts, the millisecond form and reversed
// field order.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "from_timecode/read_helpers.h"
#include "gtest/gtest.h"
#include "tcconv.h"

namespace {

using tcconv_test::Frame;
using tcconv_test::FrameText;

constexpr uint32_t kNdf = TC_TYPE_NDF;

struct TextCase {
  uint32_t type;
  const char* text;
  int32_t count;
};

void ExpectCounts(const TextCase* begin, const TextCase* end) {
  for (const TextCase* c = begin; c != end; ++c) {
    EXPECT_EQ(FrameText(c->text, c->type), c->count)
        << "\"" << c->text << "\" type 0x" << std::hex << c->type;
  }
}
template <std::size_t N>
void ExpectCounts(const TextCase (&cases)[N]) {
  ExpectCounts(cases, cases + N);
}

// The characters alone, with no terminator, in a heap block of exactly
// their length: a read past the block is an error under AddressSanitizer.
int32_t FrameUnterminated(const std::string& chars, uint32_t type) {
  std::unique_ptr<char[]> block(new char[chars.size()]);
  std::memcpy(block.get(), chars.data(), chars.size());
  return Frame(block.get(), type);
}

TEST(ScanText, ReadsFifteenCharactersAtMost) {
  // Position 14 is the last one read; no terminator is needed after it.
  EXPECT_EQ(FrameUnterminated(std::string(14, ':') + "5", kNdf), 5);
  EXPECT_EQ(FrameUnterminated("1:2:3:4:5:6:7:8", kNdf), 1358958);
  // A character at position 15 is never part of the count.
  EXPECT_EQ(FrameUnterminated(std::string(15, ':') + "5", kNdf), 0);
  EXPECT_EQ(FrameUnterminated("1:2:3:4:5:6:7::8", kNdf), 150817);
  EXPECT_EQ(FrameText(std::string(15, ':') + "5", kNdf), 0);
  // Fifteen digits: the first eight make the fields, and no millisecond
  // form is read.
  EXPECT_EQ(FrameUnterminated("123456789012345", kNdf), 1358958);
}

// "0001", one character, "01": a character that ends the scan leaves
// frames 1; one that is passed over gives seconds 1, frames 1.
TEST(ScanText, CharactersCompareSigned) {
  constexpr unsigned char kEnders[] = {0x01, 0x09, 0x0A, 0x1F, 0x20,
                                       0x80, 0xA0, 0xC3, 0xFE, 0xFF};
  for (unsigned char c : kEnders) {
    const std::string text = std::string("0001") + static_cast<char>(c) + "01";
    EXPECT_EQ(FrameText(text, kNdf), 1) << "byte 0x" << std::hex << int{c};
  }
  // 0x21 and up to 0x7F are passed over, marks away from six digits too.
  constexpr unsigned char kPassed[] = {'!', '/', ':', '^', '~', 0x7F, 'x',
                                       'I', 'T', ';', 'D', '.', '+',  'N'};
  for (unsigned char c : kPassed) {
    const std::string text = std::string("0001") + static_cast<char>(c) + "01";
    EXPECT_EQ(FrameText(text, kNdf), 31) << "byte 0x" << std::hex << int{c};
    EXPECT_EQ(FrameText(text, 0), 31) << "byte 0x" << std::hex << int{c};
  }
}

// Digits fill the fields from the right; only the first eight count and
// no field has a range.
constexpr TextCase kDigits[] = {
    {kNdf, "", 0},
    {kNdf, "::::", 0},
    {0, "abc", 0},
    {kNdf, "5", 5},
    {kNdf, "1:00", 30},
    {kNdf, "1:00:00", 1800},
    {kNdf, "1234567", 150817},
    {kNdf, "12345678", 1358958},
    {kNdf, "1234567890", 1358958},
    {kNdf, "01:00:00:00:12", 108000},
    {kNdf, "99:99:99:99", 10873269},
    {kNdf, "01a02b03c04", 111694},
    {TC_TYPE_DF, "1:00:00;00", 107892},
};

TEST(ScanText, DigitsFillFieldsFromTheRight) { ExpectCounts(kDigits); }

// Type code 0: hours 1 tells the types apart (86400 film, 90000 PAL,
// 107892 drop frame, 108000 non-drop, 86328 23.98 drop frame).
constexpr TextCase kMarks[] = {
    {0, "01:00:00;00", 107892},
    {0, "01:00:00D00", 107892},
    {0, "01:00:00d00", 107892},
    {0, "01:00:00.00", 90000},
    {0, "01:00:00P00", 90000},
    {0, "01:00:00p00", 90000},
    {0, "01:00:00-00", 86400},
    {0, "01:00:00F00", 86400},
    {0, "01:00:00_00", 86400},
    {0, "01:00:00f00", 86400},
    {0, "01:00:00+00", 86328},
    {0, "01:00:00t00", 86328},
    {0, "01:00:00N00", 108000},
    {0, "01:00:00n00", 108000},
    // Not marks: the default type 2.
    {0, "01:00:00:00", 108000},
    {0, "01:00:00^00", 108000},
    {0, "01:00:00T00", 108000},
    {0, "01:00:00I00", 108000},
    {0, "01:00:00/00", 108000},
    // The space ends the scan before a type letter.
    {0, "01:00:00;00 D", 107892},
    {0, "01:00:00:00 D", 108000},
    {0, "01:00:00:00 ;", 108000},
};

// A mark counts only after exactly six digits, and the later one wins.
constexpr TextCase kMarkPlaces[] = {
    {0, "1:00:00;00", 108000},
    {0, "01;00:00:00", 108000},
    {0, "0100000;0", 108000},
    {0, "01;0000.00", 90000},
    {0, "010000.D00", 107892},
    {0, "010000D.00", 90000},
    {0, "010000::.00", 90000},
    {0, "010000;0.0", 107892},
    {0, "000001.D01", 31},
    {0, "000001D.01", 26},
    {0, "00000.101", 31},
    {0, "1:00:00.5", 18005},
    // A mark and reversed fields: hours are the last pair.
    {TC_REVERSE, "00:00:00;01", 107892},
};

// A given type code is never replaced by a mark.
constexpr TextCase kGivenType[] = {
    {kNdf, "01:00:00;00", 108000},
    {TC_TYPE_DF, "01:00:00:00", 107892},
    {TC_TYPE_PAL, "01:00:00;00", 90000},
    {TC_TYPE_PAL_720P, "01:00:00.00", 180000},
    {TC_TYPE_DF_720P, "01:00:00;00", 215784},
    {TC_TYPE_FILM_2398_DF, "01:00:00-00", 86328},
};

TEST(ScanText, TypeMarks) {
  ExpectCounts(kMarks);
  ExpectCounts(kMarkPlaces);
  ExpectCounts(kGivenType);
}

// Exactly nine digits: the seventh and eighth are hundredths, turned into
// frames by the whole-millisecond frame duration of the summing type; the
// ninth digit is dropped.
constexpr TextCase kMilliseconds[] = {
    // 500 ms at each type's duration: 42, 33, 40, 20, 17 and 10 ms.
    {TC_TYPE_FILM, "00:00:01:500", 35},
    {TC_TYPE_FILM_2398, "00:00:01:500", 35},
    {TC_TYPE_FILM_2398_DF, "00:00:01:500", 35},
    {kNdf, "00:00:01:500", 45},
    {TC_TYPE_DF, "00:00:01:500", 45},
    {TC_TYPE_PAL, "00:00:01:500", 37},
    {TC_TYPE_PAL_720P, "00:00:01:500", 75},
    {TC_TYPE_DF_720P, "00:00:01:500", 89},
    {TC_TYPE_DF_720P_B, "00:00:01:500", 89},
    {TC_TYPE_NDF_720P, "00:00:01:500", 89},
    {TC_TYPE_HUNDREDTHS, "00:00:01:500", 150},
    // 990 ms, the largest fraction.
    {TC_TYPE_FILM, "00:00:01:990", 47},
    {kNdf, "00:00:01:990", 60},
    {TC_TYPE_PAL, "00:00:01:990", 49},
    {TC_TYPE_PAL_720P, "00:00:01:990", 99},
    {TC_TYPE_NDF_720P, "00:00:01:990", 118},
    {TC_TYPE_HUNDREDTHS, "00:00:01:990", 199},
    {TC_TYPE_NDF_720P, "00:00:01;500", 89},
    {TC_TYPE_PAL, "00:00:01.999", 49},
    {kNdf, "00:00:01:050", 31},
    {kNdf, "00:00:00:069", 1},  // 60 ms, not 69
    {kNdf, "12:34:56:789", 1358903},
    {TC_TYPE_DF, "23:59:59.999", 2589408},
    {TC_TYPE_FILM_2398_DF, "01:00:00+500", 86339},
    {kNdf | TC_FIELDS, "00:00:01:500", 90},
    // The type that sums is the type that converts.
    {0, "00:00:01.500", 37},
    {kNdf, "00:00:01.500", 45},
    {0, "00:00:01;500", 45},
    {0, "000001500", 45},
    // Reversed, the converted pair is the hours field.
    {kNdf | TC_REVERSE, "00:00:01:500", 1621800},
    // Eight or ten digits: no conversion, frames 50 as they stand.
    {kNdf, "00:00:01:50", 80},
    {kNdf, "00:00:01:5000", 80},
};

TEST(ScanText, MillisecondForm) { ExpectCounts(kMilliseconds); }

constexpr TextCase kReversed[] = {
    {kNdf | TC_REVERSE, "04:03:02:01", 111694},
    {kNdf | TC_REVERSE, "1:00", 1800},
    {kNdf | TC_REVERSE, "5", 540000},
    {TC_TYPE_DF | TC_REVERSE, "02:00:00;01", 107894},
    {0 | TC_REVERSE, "", 0},
};

TEST(ScanText, ReversedFieldOrder) { ExpectCounts(kReversed); }

}  // namespace
