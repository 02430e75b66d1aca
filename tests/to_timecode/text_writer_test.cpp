// The text form: every formatting flag, leading-field suppression, type
// letters, the longest text, and the encoding selectors that give text.
#include <cstdint>
#include <string>

#include "gtest/gtest.h"
#include "tcconv.h"
#include "to_timecode/render.h"

namespace {

using tcconv_test::ExpectTexts;
using tcconv_test::RenderText;
using tcconv_test::TextCase;

constexpr uint32_t kSep = TC_SEPARATORS;
constexpr uint32_t kFull = TC_FULL;
constexpr uint32_t kSuf = TC_SUFFIX;
constexpr uint32_t kCol = TC_COLONS;

// One hour of 29.97 drop frame under each flag combination.
TEST(TextWriter, FlagCombinations) {
  constexpr uint32_t kDf = TC_TYPE_DF;
  constexpr TextCase kHour[] = {
      {107892, kDf | kFull | kSep, "01:00:00;00"},
      {107892, kDf | kSep, "1:00:00;00"},
      {107892, kDf | kSep | kCol, "1:00:00:00"},
      {107892, kDf | kFull | kSep | kCol, "01:00:00:00"},
      {107892, kDf | kSep | kSuf, "1:00:00;00 D"},
      {107892, kDf | kFull, "01000000"},
      {107892, kDf, "1000000"},
      {107892, kDf | kCol, "1000000"},
      {107892, kDf | kFull | kCol, "01000000"},
      {107892, kDf | kFull | kSuf, "01000000 D"},
      {107892, kDf | kSuf, "1000000 D"},
      {107892, kDf | kSep | TC_REVERSE, "1"},
      {107892, kDf | kSep | kSuf | TC_REVERSE, "1 D"},
      {107892, kDf | kFull | kSep | kCol | kSuf, "01:00:00:00 D"},
  };
  ExpectTexts(kHour);
}

// Without TC_FULL the text starts at the first non-zero field, written
// without a leading zero; zero fields after it keep two digits.
TEST(TextWriter, LeadingFieldSuppression) {
  constexpr uint32_t kNdf = TC_TYPE_NDF;
  constexpr TextCase kSuppressed[] = {
      {0, kNdf, "0"},
      {0, kNdf | kSuf, "0 N"},
      {0, kNdf | kSep, "0"},
      {0, kNdf | kSep | kCol, "0"},
      {0, kNdf | kSep | kSuf, "0 N"},
      {0, kNdf | kFull, "00000000"},
      {0, kNdf | kFull | kSep | kSuf, "00:00:00:00 N"},
      {5, kNdf | kSep, "5"},
      {5, kNdf | kSep | kCol, "5"},
      {5, kNdf | kSep | kSuf, "5 N"},
      {10, kNdf | kSep, "10"},
      {29, kNdf | kSep | kCol | kSuf, "29 N"},
      {153, TC_TYPE_DF | kSep, "5;03"},
      {153, TC_TYPE_DF | kSep | kCol, "5:03"},
      {153, TC_TYPE_DF, "503"},
      {153, TC_TYPE_DF | kCol, "503"},
      {30, kNdf | kSep, "1:00"},
      {300, kNdf | kSep, "10:00"},
      {1800, kNdf | kSep, "1:00:00"},
      {18000, kNdf | kSep, "10:00:00"},
      {18000, kNdf, "100000"},
      {108005, kNdf | kSep, "1:00:00:05"},
      {1296030, kNdf | kSep, "12:00:01:00"},
      // Reversed: the type separator stands before the last position,
      // here the hours.
      {107894, TC_TYPE_DF | kSep | TC_REVERSE, "2:00:00;01"},
      {111694, kNdf | TC_REVERSE, "4030201"},
  };
  ExpectTexts(kSuppressed);
}

// Type letters after a space; code 34 and codes without a letter end in
// two spaces.
TEST(TextWriter, TypeLetters) {
  constexpr uint32_t kAll = kFull | kSep | kSuf;
  constexpr TextCase kLetters[] = {
      {0, TC_TYPE_FILM | kAll, "00:00:00-00 F"},
      {0, TC_TYPE_NDF | kAll, "00:00:00:00 N"},
      {0, TC_TYPE_DF | kAll, "00:00:00;00 D"},
      {0, TC_TYPE_PAL | kAll, "00:00:00.00 P"},
      {0, TC_TYPE_PAL_720P | kAll, "00:00:00.00 p"},
      {0, TC_TYPE_DF_720P | kAll, "00:00:00;00 d"},
      {0, TC_TYPE_DF_720P_B | kAll, "00:00:00;00  "},
      {0, TC_TYPE_NDF_720P | kAll, "00:00:00:00 n"},
      {0, TC_TYPE_HUNDREDTHS | kAll, "00:00:00^00 0"},
      {0, TC_TYPE_IRIG | kAll, "00:00:00.00 I"},
      {0, TC_TYPE_FILM_2398 | kAll, "00:00:00_00 f"},
      {0, TC_TYPE_FILM_2398_DF | kAll, "00:00:00+00 t"},
      {0, 0 | kAll, "00:00:00:00  "},
      {0, 3 | kAll, "00:00:00:00  "},
      {0, 255 | kAll, "00:00:00:00  "},
      {86400, TC_TYPE_FILM | kAll, "01:00:00-00 F"},
      {86400, TC_TYPE_FILM_2398 | kAll, "01:00:00_00 f"},
      {215784, TC_TYPE_DF_720P_B | kAll, "01:00:00;00  "},
  };
  ExpectTexts(kLetters);
}

// Thirteen characters and the NUL fill the 14 bytes the caller provides.
TEST(TextWriter, LongestText) {
  constexpr uint32_t kAll = kFull | kSep | kSuf;
  constexpr TextCase kLongest[] = {
      {2589407, TC_TYPE_DF | kAll, "23:59:59;29 D"},
      {10789200, TC_TYPE_HUNDREDTHS | kAll | TC_EXTENDED, "99:59:59^99 0"},
      {1606321127u, TC_TYPE_IRIG | kAll, "23:59:58.99 I"},
      {1606321127u, TC_TYPE_IRIG | kSep | kSuf | 1u << 24, "23:59:58.00 I"},
      {1606321127u, TC_TYPE_IRIG | kSuf | 1u << 24, "23595800 I"},
  };
  ExpectTexts(kLongest);
}

// Only 0x200, 0x400 and 0x800 name a binary form; every other selector,
// combinations of those bits included, writes text.
TEST(TextWriter, EverySelectorThatIsNotBinaryWritesText) {
  for (uint32_t sel = 0; sel <= 0xF00; sel += 0x100) {
    if (sel == TC_FMT_BCD || sel == TC_FMT_BYTES || sel == TC_FMT_PACKED)
      continue;
    EXPECT_EQ(RenderText(111694, TC_TYPE_NDF | kFull | kSep | sel),
              "01:02:03:04")
        << "selector 0x" << std::hex << sel;
    EXPECT_EQ(RenderText(107892, TC_TYPE_DF | kSep | kSuf | sel),
              "1:00:00;00 D")
        << "selector 0x" << std::hex << sel;
  }
}

TEST(TextWriter, UnassignedBitsChangeNothing) {
  EXPECT_EQ(RenderText(107892,
                       TC_TYPE_DF | kSep | kSuf | tcconv_test::kUnassignedBits),
            "1:00:00;00 D");
  EXPECT_EQ(RenderText(0, TC_TYPE_NDF | tcconv_test::kUnassignedBits), "0");
  EXPECT_EQ(RenderText(107892,
                       TC_TYPE_DF | kSep | kCol | tcconv_test::kUnassignedBits),
            "1:00:00:00");
}

}  // namespace
