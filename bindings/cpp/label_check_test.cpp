// Strict label validation of the C++ layer: the reasons, the forms and
// flags it takes, and whole-day sweeps against the labels the C writer
// makes.
#include <string>
#include <vector>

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

// The characters and label ranges in the table are those the C writer
// produces: the separator before the frames, the letter after the space,
// and the frames field running to labels - 1 before the second turns.
TEST(CppTypeFacts, AgreeWithTheWriter) {
  for (const tcconv::TypeFacts& row : tcconv::kTypeFacts) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(tcconv::TypeFromSpelling(row.name), row.type);
    EXPECT_EQ(tcconv::TypeNameOf(row.type), row.name);
    const tcconv::Text suffixed = tcconv::ToText(
        0, row.type | Flags::kFull | Flags::kSeparators | Flags::kSuffix);
    EXPECT_EQ(suffixed.view()[12], row.letter);
    if (row.labels == 0) {
      EXPECT_EQ(row.day, 0u);
      continue;
    }
    // The day ends where 24:00:00 begins: for df2398 that is short of the
    // C library's day, for every other type it is that day. df5994b reads
    // 24:00:00 with its own weights, so only the library's day holds there.
    if (row.type != Type::kDf720pB) {
      const std::string midnight =
          "24:00:00" + std::string(1, row.separator) + "00";
      EXPECT_EQ(tcconv::FromText(midnight, row.type), row.day) << row.name;
    }
    if (row.type != Type::kFilm2398Df) {
      EXPECT_EQ(row.day, static_cast<uint32_t>(tcconv::Maximum(row.type)) + 1);
    }
    const TypeWord full = row.type | Flags::kFull | Flags::kSeparators;
    EXPECT_EQ(tcconv::ToText(0, full).view()[8], row.separator);
    const std::string last = "00:00:00" + std::string(1, row.separator) +
                             std::to_string(row.labels - 1);
    EXPECT_EQ(tcconv::ToText(row.labels - 1, full).view(), last);
    EXPECT_EQ(tcconv::ToText(row.labels, full).view(),
              "00:00:01" + std::string(1, row.separator) + "00");
  }
  EXPECT_EQ(tcconv::TypeLabel(TC_TYPE_FILM_2398_DF), "df2398");
  EXPECT_EQ(tcconv::TypeLabel(4294967295u), "type 4294967295");
  EXPECT_EQ(tcconv::TypeNameOf(static_cast<Type>(3)), "");
}

struct ReasonCase {
  const char* text;
  TypeWord word;
  ParseOptions options;
  const char* reason;
};

constexpr ParseOptions kPlain{};
constexpr ParseOptions kDigits{/*digits=*/true};

// One row per kind of refusal, in the order the checks run.
const ReasonCase kReasons[] = {
    {"01:00:00.00", Type::kIrig, kPlain, "irig has no frame count"},
    {"01:00:00:00", TypeWord::FromRaw(3), kPlain, "type 3 has no frame count"},
    {"garbage", Type::kDf, kPlain, "not a full label: expected HH:MM:SS;FF"},
    {"1:00:00;00", Type::kDf, kDigits,
     "not a full label: expected HH:MM:SS;FF or HHMMSSFF"},
    {"01000000", Type::kDf, kPlain, "not a full label: expected HH:MM:SS;FF"},
    {"01:00:0a;00", Type::kDf, kPlain,
     "not a full label: expected HH:MM:SS;FF"},
    {"01;00:00;00", Type::kDf, kPlain, "expected ':' after the hours, got ';'"},
    {"01:00.00;00", Type::kDf, kPlain,
     "expected ':' after the minutes, got '.'"},
    {"01:00:00.00", Type::kDf, kPlain, "type mark '.' names pal, not df"},
    {"01:00:00;00", Type::kPal720p, kPlain,
     "type mark ';' names df, not pal50"},
    {"01:00:00/00", Type::kDf, kPlain,
     "expected ';' or ':' before the frames of df, got '/'"},
    {"01:00:00/00", Type::kNdf, kPlain,
     "expected ':' before the frames of ndf, got '/'"},
    {"01:00:00;00  ", Type::kDf720pB, kPlain,
     "df5994b has no type letter to follow the label"},
    {"01:00:00;00 P", Type::kDf, kPlain, "type letter 'P' names pal, not df"},
    {"01:00:00;00 d", Type::kDf, kPlain,
     "type letter 'd' names df5994, not df"},
    {"01:00:00;00 x", Type::kDf, kPlain,
     "expected the type letter 'D' of df, got 'x'"},
    {"24:00:00;00", Type::kDf, kPlain, "hours 24 out of range 00-23 for df"},
    {"01:60:00;00", Type::kDf, kPlain, "minutes 60 out of range 00-59 for df"},
    {"01:00:60;00", Type::kDf, kPlain, "seconds 60 out of range 00-59 for df"},
    {"00:00:00;30", Type::kDf, kPlain, "frames 30 out of range 00-29 for df"},
    {"00:00:00.25", Type::kPal, kPlain, "frames 25 out of range 00-24 for pal"},
    {"00:01:00;00", Type::kDf, kPlain,
     "00:01:00;00 is skipped in df; the next label is 00:01:00;02"},
    {"00:01:00;01 D", Type::kDf, kPlain,
     "00:01:00;01 D is skipped in df; the next label is 00:01:00;02 D"},
    {"00010001", Type::kDf, kDigits,
     "00010001 is skipped in df; the next label is 00010002"},
    {"00:01:00:01", Type::kDf, kPlain,
     "00:01:00:01 is skipped in df; the next label is 00:01:00:02"},
    {"00:01:00;03", Type::kDf720p, kPlain,
     "00:01:00;03 is skipped in df5994; the next label is 00:01:00;04"},
    {"00:01:00;02", Type::kDf720pB, kPlain,
     "00:01:00;02 is skipped in df5994b; the next label is 00:01:00;04"},
    // Index 1199 of the 24-per-second sequence, then the next cycle's.
    {"00:00:49+23", Type::kFilm2398Df, kPlain,
     "00:00:49+23 is skipped in df2398; the next label is 00:00:50+00"},
    {"00:01:39+23", Type::kFilm2398Df, kPlain,
     "00:01:39+23 is skipped in df2398; the next label is 00:01:40+00"},
    {"01:00:00;00", Type::kDf720pB, kPlain,
     "01:00:00;00 reads as count 215892, which is written 01:00:01;48"},
};

TEST(CppCheckLabel, ReasonsNameWhatIsWrong) {
  for (const ReasonCase& c : kReasons) {
    SCOPED_TRACE(c.text);
    const tcconv::CheckResult r = CheckLabel(c.text, c.word, c.options);
    EXPECT_FALSE(r.valid);
    EXPECT_EQ(r.reason.view(), c.reason);
    const tcconv::ParseResult parsed = tcconv::Timecode::Parse(
        c.text, static_cast<Type>(c.word.type_code()), c.options);
    EXPECT_FALSE(parsed);
    EXPECT_EQ(parsed.reason.view(), c.reason);
  }
}

struct ValidCase {
  const char* text;
  TypeWord word;
  ParseOptions options;
  uint32_t count;
};

// The accepted forms, and how type code 0 and the flags the tool passes
// change what a label means.
const ValidCase kValid[] = {
    {"01:00:00;00", Type::kDf, kPlain, 107892},
    {"01:00:00;00 D", Type::kDf, kPlain, 107892},
    // ':' before the frames of any named type.
    {"01:00:00:00", Type::kDf, kPlain, 107892},
    {"01:00:00:00", Type::kDf, kPlain, 107892},
    {"01000000", Type::kDf, kDigits, 107892},
    {"01000000 D", Type::kDf, kDigits, 107892},
    {"00:10:00;00", Type::kDf, kPlain, 17982},
    {"23:59:59;29", Type::kDf, kPlain, 2589407},
    {"00:00:49+22", Type::kFilm2398Df, kPlain, 1198},
    {"00:00:50+00", Type::kFilm2398Df, kPlain, 1199},
    // Code 0: the separator names the type, ndf when it names none.
    {"01:00:00;00", TypeWord::FromRaw(0), kPlain, 107892},
    {"01:00:00.00", TypeWord::FromRaw(0), kPlain, 90000},
    {"01:00:00-00 F", TypeWord::FromRaw(0), kPlain, 86400},
    {"01:00:00:00", TypeWord::FromRaw(0), kPlain, 108000},
    {"01000000 P", TypeWord::FromRaw(0), kDigits, 90000},
    // Fields in the order frames, seconds, minutes, hours.
    {"00:00:00;01", Type::kDf | Flags::kReverse, kPlain, 107892},
    // Hours past the day.
    {"48:00:00;00", Type::kDf | Flags::kExtended, kPlain, 2 * 2589408},
    // 59.94 counted in frame pairs: 30 labels a second.
    {"00:00:01;00", Type::kDf720p | Flags::kFramePairs, kPlain, 60},
    {"00:00:01:00", Type::kNdf | Flags::kFields, kPlain, 60},
};

TEST(CppCheckLabel, AcceptsEachFormAndFlag) {
  for (const ValidCase& c : kValid) {
    SCOPED_TRACE(c.text);
    const tcconv::CheckResult r = CheckLabel(c.text, c.word, c.options);
    EXPECT_TRUE(r.valid) << r.reason.view();
    EXPECT_EQ(r.count, c.count);
    EXPECT_TRUE(r.reason.empty());
  }
  EXPECT_EQ(CheckLabel("01:00:00.00", TypeWord::FromRaw(0)).code, TC_TYPE_PAL);
  EXPECT_EQ(CheckLabel("01:00:00^00", TypeWord::FromRaw(0)).reason.view(),
            "expected ':' before the frames of ndf, got '^'");
  EXPECT_EQ(CheckLabel("01000000 I", TypeWord::FromRaw(0), kDigits).reason,
            "irig has no frame count");
  EXPECT_EQ(CheckLabel("x", TypeWord::FromRaw(0), kDigits).reason,
            "not a full label: expected HH:MM:SS:FF or HHMMSSFF, or a type "
            "mark for the last ':'");
}

// Under the tool's flags the reasons speak of the fields where they stand.
TEST(CppCheckLabel, FlagsShapeTheReasons) {
  EXPECT_EQ(CheckLabel("garbage", Type::kDf | Flags::kReverse, kDigits).reason,
            "not a full label: expected FF:SS:MM;HH or FFSSMMHH");
  EXPECT_EQ(CheckLabel("29;59:59;23", Type::kDf | Flags::kReverse).reason,
            "expected ':' after the frames, got ';'");
  EXPECT_EQ(CheckLabel("29:59:59/23", Type::kDf | Flags::kReverse).reason,
            "expected ';' or ':' before the hours of df, got '/'");
  EXPECT_TRUE(CheckLabel("29:59:59:23", Type::kDf | Flags::kReverse).valid);
  EXPECT_EQ(CheckLabel("00:00:00;99", Type::kDf | Flags::kExtended).valid,
            false);
  EXPECT_EQ(CheckLabel("99:59:59;29", Type::kDf | Flags::kExtended).count,
            100u * 107892u - 1);
  EXPECT_EQ(
      CheckLabel("00:00:00;30", Type::kDf720p | Flags::kFramePairs).reason,
      "frames 30 out of range 00-29 for df5994");
  EXPECT_TRUE(CheckLabel("01:00:00;00", Type::kDf | Flags::kColons).valid);
  EXPECT_TRUE(CheckLabel("01:00:00:00", Type::kDf | Flags::kColons).valid);
}

// The longest form reason, every option and a leading blank at once, is
// kept whole.
TEST(CppCheckLabel, TheLongestFormReasonIsWhole) {
  tcconv::ParseOptions every;
  every.digits = true;
  every.short_form = true;
  EXPECT_EQ(CheckLabel(" 1", tcconv::TypeWord::FromRaw(0), every).reason,
            "not a full label: a blank before the first field; expected "
            "HH:MM:SS:FF or HHMMSSFF, leading zeros optional, or a type mark "
            "for the last ':'");
}

// A text is rejected whatever lies in memory after it.
TEST(CppCheckLabel, ReadsOnlyTheView) {
  const std::string backing = "01:00:00;00 D";
  EXPECT_FALSE(CheckLabel(std::string_view(backing).substr(0, 10), Type::kDf));
  EXPECT_TRUE(CheckLabel(std::string_view(backing).substr(0, 11), Type::kDf));
  EXPECT_FALSE(CheckLabel(std::string("01:00:00;00\0", 12), Type::kDf));
  EXPECT_FALSE(CheckLabel(std::string(64, '0'), Type::kDf, kDigits));
}

class CppLabelDay : public testing::TestWithParam<Type> {};

// Every count's full label checks back to that count unless the reader
// gives another count for it (most df5994b labels). The separated form is
// covered text by text below; here each count is written in one of the other
// forms in turn.
TEST_P(CppLabelDay, EveryWrittenLabelChecksBack) {
  const Type type = GetParam();
  const Flags forms[] = {Flags::kSeparators | Flags::kSuffix,
                         Flags::kSeparators | Flags::kColons, Flags::kNone};
  const ParseOptions all{/*digits=*/true};
  uint32_t failures = 0;
  tcconv_test::ForSweptCounts(tcconv::Day(type), [&](uint32_t n) {
    // df5994b has no letter: its suffixed labels are refused by design.
    const Flags form = type == Type::kDf720pB && n % 3 == 0 ? Flags::kSeparators
                                                            : forms[n % 3];
    const tcconv::Text text = tcconv::ToText(n, type | Flags::kFull | form);
    const bool reads_back = tcconv::FromText(text, type) == n;
    const tcconv::CheckResult r = CheckLabel(text, type, all);
    if ((r.valid != reads_back || (r.valid && r.count != n) ||
         r.valid != r.reason.empty()) &&
        ++failures <= 5)
      ADD_FAILURE() << "count " << n << " text " << text.view() << ": "
                    << r.reason.view();
  });
  EXPECT_EQ(failures, 0u);
}

// Every text HH:MM:SS<separator>FF over hours 00-23, minutes and seconds
// 00-59 and frames 00 to labels - 1 is valid exactly when it is the label
// of a count that reads back, and then gives that count.
TEST_P(CppLabelDay, ExhaustiveTextsMatchTheWrittenLabels) {
  const Type type = GetParam();
  const tcconv::TypeFacts& facts =
      *tcconv::FindTypeFacts(static_cast<uint32_t>(type));
  const uint32_t labels = facts.labels;
  const auto index = [&](uint32_t h, uint32_t m, uint32_t s, uint32_t f) {
    return ((h * 60 + m) * 60 + s) * labels + f;
  };
  // The count whose label each text is, or -1.
  std::vector<int32_t> expected(size_t{86400} * labels, -1);
  const uint32_t day = tcconv::Day(type);
  const TypeWord full = type | Flags::kFull | Flags::kSeparators;
  // Every count whose label can stand in a swept hour: a short sweep
  // takes a tenth of an hour more on each side, as the hours of df2398
  // are not all equally long.
  const bool full_sweep = tcconv_test::FullSweep();
  const uint32_t hour = day / 24, margin = hour / 10;
  for (uint32_t n = 0; n < day; ++n) {
    if (!full_sweep && n == hour + margin) n = day - hour - margin;
    const tcconv::Text text = tcconv::ToText(n, full);
    if (tcconv::FromText(text, type) != n) continue;
    const char* t = text.c_str();
    const auto two = [&](int at) {
      return static_cast<uint32_t>((t[at] - '0') * 10 + (t[at + 1] - '0'));
    };
    const uint32_t h = two(0);
    if (h > 23) continue;
    expected[index(h, two(3), two(6), two(9))] = static_cast<int32_t>(n);
  }

  char text[] = "00:00:00?00";
  text[8] = facts.separator;
  uint32_t failures = 0, valid = 0;
  for (uint32_t h = 0; h < 24; ++h) {
    if (!tcconv_test::SweepsHour(h)) continue;
    text[0] = static_cast<char>('0' + h / 10);
    text[1] = static_cast<char>('0' + h % 10);
    for (uint32_t m = 0; m < 60; ++m) {
      text[3] = static_cast<char>('0' + m / 10);
      text[4] = static_cast<char>('0' + m % 10);
      for (uint32_t s = 0; s < 60; ++s) {
        text[6] = static_cast<char>('0' + s / 10);
        text[7] = static_cast<char>('0' + s % 10);
        for (uint32_t f = 0; f < labels; ++f) {
          text[9] = static_cast<char>('0' + f / 10);
          text[10] = static_cast<char>('0' + f % 10);
          const tcconv::CheckResult r = CheckLabel(text, type);
          const int32_t want = expected[index(h, m, s, f)];
          const bool ok = r.valid ? want == static_cast<int32_t>(r.count)
                                  : want < 0 && !r.reason.empty();
          valid += r.valid ? 1 : 0;
          if (!ok && ++failures <= 5)
            ADD_FAILURE() << text << " expected count " << want << ": "
                          << (r.valid ? "valid" : r.reason.c_str());
        }
      }
    }
  }
  EXPECT_EQ(failures, 0u);
  if (tcconv_test::FullSweep() && type != Type::kDf720pB) {
    EXPECT_EQ(valid, day);
  }
}

INSTANTIATE_TEST_SUITE_P(EachType, CppLabelDay,
                         testing::ValuesIn(CountedTypes()), NameOf);

// The reverse order over a whole drop-frame day: the field checks follow
// the fields, not their places.
TEST(CppCheckLabel, ReverseDayChecksBack) {
  const TypeWord reverse = Type::kDf | Flags::kReverse;
  uint32_t failures = 0;
  tcconv_test::ForSweptCounts(tcconv::Day(Type::kDf), [&](uint32_t n) {
    const tcconv::Text text =
        tcconv::ToText(n, reverse | Flags::kFull | Flags::kSeparators);
    const tcconv::CheckResult r = CheckLabel(text, reverse);
    if ((!r.valid || r.count != n) && ++failures <= 5)
      ADD_FAILURE() << text.view() << ": " << r.reason.view();
  });
  EXPECT_EQ(failures, 0u);
}

}  // namespace
