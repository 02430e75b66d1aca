// The spellings of a type and the real rate of a decimal number.
#include <cctype>
#include <cmath>
#include <limits>
#include <string>

#include "gtest/gtest.h"
#include "tcconv.hpp"

namespace {

using tcconv::Rate;
using tcconv::Type;

struct SpellingCase {
  const char* text;
  Type type;
};

// Worked out from what each rate means to an editor: 29.97 and 59.94 are
// drop frame unless spelt ndf; 23.976 counts 24 labels without drop.
const SpellingCase kSpellings[] = {
    {"df", Type::kDf},
    {"DF", Type::kDf},
    {"Pal50", Type::kPal720p},
    {"HUNDREDTHS", Type::kHundredths},
    {"24", Type::kFilm},
    {"25", Type::kPal},
    {"30", Type::kNdf},
    {"50", Type::kPal720p},
    {"60", Type::kNdf720p},
    {"23.976", Type::kFilm2398},
    {"23.98", Type::kFilm2398},
    {"29.97", Type::kDf},
    {"59.94", Type::kDf720p},
    {"29.97df", Type::kDf},
    {"29.97NDF", Type::kNdf},
    {"59.94DF", Type::kDf720p},
    {"23.98df", Type::kFilm2398Df},
};

// The optional of TypeFromSpelling and the result of ParseTypeSpelling must agree on each case. An
// empty optional equals no type, so a refusal fails the comparison too.
TEST(CppSpellings, EachNamesOneType) {
  for (const SpellingCase& c : kSpellings) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(tcconv::TypeFromSpelling(c.text), c.type);
    const tcconv::SpellingResult r = tcconv::ParseTypeSpelling(c.text);
    EXPECT_EQ(r.type, c.type);
    EXPECT_TRUE(r.reason.empty());
  }
  // Every name of the table, in upper case too, and every spelling listed
  // for its type.
  for (const tcconv::TypeFacts& row : tcconv::kTypeFacts) {
    std::string upper(row.name);
    for (char& ch : upper) ch = static_cast<char>(std::toupper(ch));
    EXPECT_EQ(tcconv::TypeFromSpelling(upper), row.type) << upper;
  }
  for (const tcconv::TypeSpelling& s : tcconv::kTypeSpellings)
    EXPECT_EQ(tcconv::TypeFromSpelling(s.spelling), s.type) << s.spelling;
}

TEST(CppSpellings, UnknownIsRefusedWithTheChoices) {
  // Mostly near misses: a trailing blank, a point with nothing after it, a second point, a missing
  // point, half a name. They show that the whole text must match and nothing is trimmed. Also,
  // 23.976df is refused although 23.98df is a spelling.
  for (const char* text : {"", "ntsc", "df ", "25.", "29.97.0", "2997",
                           "23.976df", "29.97 df", "0x04", "d"}) {
    SCOPED_TRACE(text);
    const tcconv::SpellingResult r = tcconv::ParseTypeSpelling(text);
    EXPECT_FALSE(r);
    const std::string reason(r.reason.view());
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // reason begins with the quoted input.
    EXPECT_EQ(reason.rfind("unknown type '" + std::string(text) + "'", 0), 0u)
        << reason;
    // The reason must list each name and spelling of both tables, so a new entry makes it longer.
    for (const tcconv::TypeFacts& row : tcconv::kTypeFacts)
      EXPECT_NE(reason.find(row.name), std::string::npos) << row.name;
    for (const tcconv::TypeSpelling& s : tcconv::kTypeSpellings)
      EXPECT_NE(reason.find(s.spelling), std::string::npos) << s.spelling;
    // Fails when the tables outgrow the fixed buffer of the reason; the capacity must then grow
    // with them.
    EXPECT_LT(reason.size() + 1, tcconv::ListReason::kCapacity);
  }
  // A long or binary input is quoted short and printable.
  EXPECT_EQ(
      tcconv::WhyNotSpelling(std::string(100, 'x') + "\n").view().substr(0, 43),
      "unknown type 'xxxxxxxxxxxxxxxxxxxxxxxx...';");
  // The control character is shown as a question mark. Eighteen characters reach just through the
  // semicolon, leaving out the list of choices.
  EXPECT_EQ(tcconv::WhyNotSpelling("d\x01").view().substr(0, 18),
            "unknown type 'd?';");
}

struct RealRateCase {
  double fps;
  Rate rate;
};

// Whole numbers become n/1, others the nearest listed fraction within 0.01: 24000/1001 is about
// 23.97602, so 23.967 is off by 0.00902 and still taken. The last value is 2^63 - 1024, the
// largest double below 2^63.
const RealRateCase kRealRates[] = {
    {30.0, {30, 1}},
    {25, {25, 1}},
    {1, {1, 1}},
    {23.976, {24000, 1001}},
    {23.98, {24000, 1001}},
    {23.967, {24000, 1001}},  // within 0.01
    {29.97, {30000, 1001}},
    {47.952, {48000, 1001}},
    {59.94, {60000, 1001}},
    {119.88, {120000, 1001}},
    {1e10, {10000000000, 1}},
    {9223372036854774784.0, {9223372036854774784, 1}},  // below 2^63
};

TEST(CppSpellings, RealRates) {
  for (const RealRateCase& c : kRealRates) {
    SCOPED_TRACE(c.fps);
    const tcconv::RateResult r = tcconv::RateFromReal(c.fps);
    // Stops before the rate is dereferenced, and shows the reason if there is one.
    ASSERT_TRUE(r) << r.reason.view();
    EXPECT_EQ(*r.rate, c.rate);
    EXPECT_TRUE(r.reason.empty());
  }
  // 29.95 is about 0.02 away from 30000/1001, twice what is allowed. 2^63 is whole but one more
  // than a signed 64-bit numerator holds; zero, negative, infinite and NaN rates are refused with
  // the same words.
  for (double fps : {23.5, 29.95, 0.5, 0.0, -25.0, 9223372036854775808.0,
                     std::numeric_limits<double>::quiet_NaN(),
                     std::numeric_limits<double>::infinity()}) {
    SCOPED_TRACE(fps);
    const tcconv::RateResult r = tcconv::RateFromReal(fps);
    EXPECT_FALSE(r);
    EXPECT_NE(r.reason.view().find("is neither a whole number"),
              std::string::npos);
  }
  // The full wording is pinned for one value; the loop above looks only for its fixed part.
  EXPECT_EQ(tcconv::RateFromReal(23.5).reason.view(),
            "rate 23.5 is neither a whole number of frames per second nor "
            "within 0.01 of 24000/1001, 30000/1001, 48000/1001, 60000/1001 "
            "or 120000/1001");
}

}  // namespace
