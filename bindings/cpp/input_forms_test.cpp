// The forms a strict read takes as editors type them: ':' before the
// frames of any named type, the short form without leading zeros, and the
// type a label's own mark names.
#include <string>

#include "gtest/gtest.h"
#include "tcconv.hpp"
#include "test_sweep.h"

namespace {

using tcconv::CheckLabel;
using tcconv::Flags;
using tcconv::ParseOptions;
using tcconv::Type;
using tcconv::TypeWord;
using tcconv_test::CountedTypes;
using tcconv_test::NameOf;

class CppInputFormsDay : public testing::TestWithParam<Type> {};

// Over a day, the label with ':' before the frames reads exactly as the
// label with the type's own separator: the same verdict and count, with no
// option asked for. Labels that do not read back (most of df5994b's) are
// refused in both forms.
TEST_P(CppInputFormsDay, ColonBeforeTheFramesReadsAsTheTypesOwn) {
  const Type type = GetParam();
  const TypeWord own = type | Flags::kFull | Flags::kSeparators;
  uint32_t failures = 0;
  tcconv_test::ForSweptCounts(tcconv::Day(type), [&](uint32_t n) {
    const tcconv::Text label = tcconv::ToText(n, own);
    const tcconv::Text colons = tcconv::ToText(n, own | Flags::kColons);
    const tcconv::CheckResult a = CheckLabel(label, type);
    const tcconv::CheckResult b = CheckLabel(colons, type);
    const tcconv::ParseResult parsed = tcconv::Timecode::Parse(colons, type);
    const bool same = a.valid == b.valid && a.count == b.count &&
                      bool(parsed) == b.valid &&
                      (!parsed || parsed.timecode->count() == n);
    if (!same && ++failures <= 5)
      ADD_FAILURE() << colons.view() << " against " << label.view() << ": "
                    << b.reason.view();
  });
  EXPECT_EQ(failures, 0u);
}

// Every count's short label (no leading zero fields, as the writer gives
// it without TC_FULL) reads back under short_form, separated and in
// digits, with and without the type letter.
TEST_P(CppInputFormsDay, ShortLabelsReadBack) {
  const Type type = GetParam();
  ParseOptions options;
  options.short_form = true;
  options.digits = true;
  const Flags forms[] = {Flags::kSeparators, Flags::kNone,
                         Flags::kSeparators | Flags::kSuffix};
  uint32_t failures = 0;
  tcconv_test::ForSweptCounts(tcconv::Day(type), [&](uint32_t n) {
    // df5994b has no letter to read back.
    const Flags form = type == Type::kDf720pB && n % 3 == 2 ? Flags::kSeparators
                                                            : forms[n % 3];
    const tcconv::Text text = tcconv::ToText(n, type | form);
    if (tcconv::FromText(
            tcconv::ToText(n, type | Flags::kFull | Flags::kSeparators),
            type) != n)
      return;  // a label that no form reads back
    const tcconv::ParseResult r = tcconv::Timecode::Parse(text, type, options);
    if ((!r || r.timecode->count() != n) && ++failures <= 5)
      ADD_FAILURE() << "count " << n << " '" << text.view()
                    << "': " << r.reason.view();
  });
  EXPECT_EQ(failures, 0u);
}

INSTANTIATE_TEST_SUITE_P(EachType, CppInputFormsDay,
                         testing::ValuesIn(CountedTypes()), NameOf);

struct FormCase {
  const char* text;
  TypeWord word;
  bool short_form;
  const char* reason;  // nullptr when valid
  uint32_t count;
};

const FormCase kForms[] = {
    // ':' is read only where a type is named; a mark still names its own.
    {"10:00:00:00", Type::kPal, false, nullptr, 900000},
    {"00:00:49:22", Type::kFilm2398Df, false, nullptr, 1198},
    {"00:01:00:00", Type::kDf, false,
     "00:01:00:00 is skipped in df; the next label is 00:01:00:02", 0},
    {"00:00:49:23", Type::kFilm2398Df, false,
     "00:00:49:23 is skipped in df2398; the next label is 00:00:50:00", 0},
    {"10:00:00:00", TypeWord::FromRaw(0), false, nullptr, 1080000},
    {"10:00:00.00", Type::kDf, false, "type mark '.' names pal, not df", 0},
    {"10:00:00/00", Type::kPal, false,
     "expected '.' or ':' before the frames of pal, got '/'", 0},
    // The short form is what the writer gives, and nothing else.
    {"10:00;00", Type::kDf, true, nullptr, 17982},
    {"1:00:00;00 D", Type::kDf, true, nullptr, 107892},
    {"0", Type::kDf, true, nullptr, 0},
    {"1:00", Type::kPal, true, nullptr, 25},
    {"100", Type::kPal, true, nullptr, 25},
    {"1.00", Type::kPal, true, nullptr, 25},
    {"10:00;00", Type::kDf, false,
     "not a full label: expected HH:MM:SS;FF or HHMMSSFF", 0},
    {"01;05", Type::kDf, true, "01;05 reads as count 35, which is written 1;05",
     0},
    {";00", Type::kDf, true, ";00 reads as count 0, which is written 0", 0},
    {"1:00;00", Type::kDf, true,
     "1:00;00 is skipped in df; the next label is 00:01:00;02", 0},
    {"x", Type::kDf, true,
     "not a full label: expected HH:MM:SS;FF or HHMMSSFF, leading zeros "
     "optional",
     0},
};

TEST(CppInputForms, EachFormAndItsReason) {
  for (const FormCase& c : kForms) {
    SCOPED_TRACE(c.text);
    ParseOptions options;
    options.digits = true;
    options.short_form = c.short_form;
    const tcconv::CheckResult r = CheckLabel(c.text, c.word, options);
    if (c.reason == nullptr) {
      EXPECT_TRUE(r.valid) << r.reason.view();
      EXPECT_EQ(r.count, c.count);
    } else {
      EXPECT_FALSE(r.valid);
      EXPECT_EQ(r.reason.view(), c.reason);
    }
  }
}

// The label skipped at the end of a df2398 day is followed by the next
// day's first, 00:00:00+00: the hours 24 that the writer gives the count
// of one day are no label. Past the day, under TC_EXTENDED, hour 24 is.
TEST(CppInputForms, SkippedLastLabelOfTheDayNamesTheNextDay) {
  const char* const next =
      "23:59:59+23 is skipped in df2398; the next label "
      "is ";
  EXPECT_EQ(CheckLabel("23:59:59+23", Type::kFilm2398Df).reason.view(),
            std::string(next) + "00:00:00+00");
  EXPECT_EQ(CheckLabel("23:59:59+23", Type::kFilm2398Df | Flags::kFields)
                .reason.view(),
            std::string(next) + "00:00:00+00");
  EXPECT_EQ(CheckLabel("23:59:59+23", Type::kFilm2398Df | Flags::kExtended)
                .reason.view(),
            std::string(next) + "24:00:00+00");
  EXPECT_TRUE(
      CheckLabel("24:00:00+00", Type::kFilm2398Df | Flags::kExtended).valid);
}

TEST(CppInputForms, MarkedTypeCode) {
  const struct {
    const char* text;
    uint32_t code;
  } cases[] = {
      {"01:00:00;00", TC_TYPE_DF},  {"1:00;02", TC_TYPE_DF},
      {"01:00:00.00", TC_TYPE_PAL}, {"01:00:00+00 t", TC_TYPE_FILM_2398_DF},
      {"01:00:00:00", 0},           {"01:00:00^00", 0},
      {"01000000 P", TC_TYPE_PAL},  {"01000000", 0},
      {"01:00:00:00 D", 0},         {"", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(tcconv::MarkedTypeCode(c.text), c.code);
  }
}

}  // namespace
