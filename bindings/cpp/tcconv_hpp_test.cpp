// Tests of the C++ wrapper over the built library.
#include <stdlib.h>

#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "gtest/gtest.h"
#include "tcconv.hpp"

namespace {

// Counts heap allocations while armed, so a test can show that a call
// allocates nothing. ThreadSanitizer's runtime defines the allocation
// operators itself, so they are not replaced there.
#if defined(__SANITIZE_THREAD__)
#  define TCCONV_COUNTS_ALLOCATIONS 0
#elif defined(__has_feature)
#  if __has_feature(thread_sanitizer)
#    define TCCONV_COUNTS_ALLOCATIONS 0
#  endif
#endif
#ifndef TCCONV_COUNTS_ALLOCATIONS
#  define TCCONV_COUNTS_ALLOCATIONS 1
#endif

int g_allocations = 0;
bool g_counting = false;

}  // namespace

#if TCCONV_COUNTS_ALLOCATIONS
void* operator new(size_t size) {
  if (g_counting) ++g_allocations;
  if (void* p = malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { free(p); }
void operator delete(void* p, size_t) noexcept { free(p); }
#endif

namespace {

using tcconv::Flags;
using tcconv::Format;
using tcconv::Type;
using tcconv::TypeWord;

constexpr TypeWord kDf = Type::kDf | Flags::kSeparators | Flags::kFull;
constexpr TypeWord kNdf = Type::kNdf | Flags::kSeparators | Flags::kFull;

TEST(CppTypeWord, ComposesTheRawWord) {
  static_assert((Type::kDf | Flags::kSeparators | Flags::kFull).raw() ==
                0x00030004u);
  static_assert((Type::kIrig | tcconv::IrigSubtype(6)).raw() == 0x06000045u);
  static_assert(static_cast<uint32_t>(tcconv::IrigSubtype(16)) == 0,
                "subtype outside four bits must not spill into TC_FIELDS");
  // A selector replaces the previous one instead of OR-ing into it, which
  // would give 0x600, a text-form word.
  static_assert((Type::kNdf | Format::kBcd | Format::kBytes).raw() ==
                0x00000402u);
  static_assert(TypeWord::FromRaw(0xEF00FF02u).type_code() == 2);
  static_assert(kDf.Has(Flags::kSeparators | Flags::kFull));
  static_assert(!kDf.Has(Flags::kSuffix));
}

struct TextCase {
  uint32_t count;
  TypeWord word;
  const char* text;
};

// Expected texts worked out by hand from the labels of each type.
const TextCase kTexts[] = {
    {107892, kDf, "01:00:00;00"},
    {1800, kDf, "00:01:00;02"},
    {111694, kNdf, "01:02:03:04"},
    {86400, Type::kFilm | Flags::kSeparators | Flags::kFull | Flags::kSuffix,
     "01:00:00-00 F"},
    // The longest text the library writes: 13 characters.
    {2592000 - 1, TypeWord(kNdf) | Flags::kSuffix, "23:59:59:29 N"},
};

TEST(CppText, WritesAndReadsBack) {
  for (const TextCase& c : kTexts) {
    SCOPED_TRACE(c.text);
    const tcconv::Text text = tcconv::ToText(c.count, c.word);
    EXPECT_EQ(text.view(), c.text);
    EXPECT_EQ(text.size(), strlen(text.c_str()));
    EXPECT_EQ(tcconv::FromText(text, c.word), c.count);
  }
}

TEST(CppText, ToTextIgnoresABinarySelectorInTheWord) {
  EXPECT_EQ(tcconv::ToText(107892, kDf | Format::kBcd), "01:00:00;00");
}

// Every count of a drop-frame day survives text, BCD and byte form.
TEST(CppText, WholeDropFrameDayRoundTrips) {
  const uint32_t last = static_cast<uint32_t>(tcconv::Maximum(Type::kDf));
  ASSERT_EQ(last, 2589407u);
  uint32_t failures = 0;
  for (uint32_t n = 0; n <= last && failures < 5; ++n) {
    const auto text = tcconv::FromText(tcconv::ToText(n, kDf), kDf);
    const auto bcd = tcconv::FromBcd(tcconv::ToBcd(n, kDf), kDf);
    const auto bytes = tcconv::FromBytes(tcconv::ToBytes(n, kDf), kDf);
    if (text != n || bcd != n || bytes != n) {
      ++failures;
      ADD_FAILURE() << "count " << n << " text "
                    << tcconv::ToText(n, kDf).view();
    }
  }
}

// WriteText's length, found from the expected size, is strlen's for every
// form: full and short labels, suffixes, hours past 24, a clamped count and
// a type without a count; the bytes are ToText's.
TEST(CppText, WriteTextGivesTheLabelAndItsLength) {
  const TypeWord words[] = {
      kDf,
      Type::kDf | Flags::kSeparators,
      Type::kPal | Flags::kSeparators | Flags::kFull | Flags::kSuffix,
      Type::kNdf | Flags::kFull,
      Type::kDf | Flags::kSeparators | Flags::kFull | Flags::kExtended,
      Type::kFilm2398Df | Flags::kSeparators | Flags::kFull,
      Type::kIrig | Flags::kSeparators | Flags::kFull,
  };
  for (const TypeWord word : words) {
    for (uint32_t n = 0; n < 12000000; n += 997) {
      char out[TCCONV_TEXT_SIZE];
      std::memset(out, 'x', sizeof out);
      const size_t size = tcconv::WriteText(n, word, out);
      ASSERT_EQ(size, std::strlen(out)) << word.raw() << " " << n;
      ASSERT_EQ(std::string_view(out, size), tcconv::ToText(n, word).view());
    }
  }
}

// The reader sees only the characters of the view, never what follows it
// in memory.
TEST(CppText, ReadsOnlyTheView) {
  const std::string backing = "0001:00:00:00";
  EXPECT_EQ(tcconv::FromText(std::string_view(backing).substr(0, 4), kNdf),
            1u);  // "0001": seconds 0, frames 1
  // Fourteen colons and a digit: the fifteenth character is still read.
  EXPECT_EQ(tcconv::FromText(std::string(14, ':') + "5", kNdf), 5u);
  EXPECT_EQ(tcconv::FromText(std::string(15, ':') + "5", kNdf), 0u);
  EXPECT_EQ(tcconv::FromText("", kNdf), 0u);
}

// A view over a heap block of exactly its length, without a terminator:
// AddressSanitizer builds fail here if anything reads one byte too far.
TEST(CppText, UnterminatedInputIsNotOverrun) {
  const std::string_view sources[] = {"01:00:00;00", "0x12345678",
                                      "0102030405060708", "00:01:00;00 D",
                                      "01000000"};
  for (std::string_view src : sources) {
    auto block = std::make_unique<char[]>(src.size());
    memcpy(block.get(), src.data(), src.size());
    const std::string_view view(block.get(), src.size());
    (void)tcconv::FromText(view, kDf);
    (void)tcconv::UserBitsFromText(view);
    (void)tcconv::AddColons(view, kDf);
    (void)tcconv::CheckLabel(view, kDf, {true, true});
    (void)tcconv::Timecode::ParseLenient(view, Type::kDf);
  }
}

TEST(CppText, NoCountIsEmpty) {
  EXPECT_EQ(tcconv::FromText("01:00:00.00", Type::kIrig), std::nullopt);
  EXPECT_EQ(tcconv::FromText("01:00:00:00", TypeWord::FromRaw(3)),
            std::nullopt);
  EXPECT_EQ(tcconv::FromPacked(tcconv::ToPacked(111694, Type::kNdf),
                               TypeWord::FromRaw(0)),
            std::nullopt);
  EXPECT_EQ(
      tcconv::FromPacked(tcconv::ToPacked(111694, Type::kNdf), Type::kNdf),
      111694u);
}

TEST(CppBinary, BcdReadLeavesTheCallersBytesAlone) {
  // Hours 01 with the colour-frame bit, minutes 02, seconds 03, frames 04.
  const tcconv::Bytes4 bcd = {0x81, 0x02, 0x03, 0x04};
  const tcconv::Bytes4 before = bcd;
  EXPECT_EQ(tcconv::FromBcd(bcd, Type::kNdf), 111694u);
  EXPECT_EQ(bcd, before);
}

TEST(CppBinary, WritesEachForm) {
  EXPECT_EQ(tcconv::ToBcd(111694, Type::kNdf),
            (tcconv::Bytes4{0x01, 0x02, 0x03, 0x04}));
  EXPECT_EQ(tcconv::ToBcd(111694, Type::kNdf | Flags::kBcdColorBit),
            (tcconv::Bytes4{0x81, 0x02, 0x03, 0x04}));
  EXPECT_EQ(tcconv::ToBytes(111694, Type::kNdf | Flags::kReverse),
            (tcconv::Bytes4{4, 3, 2, 1}));
  // Hours 1 in bits 19-23, minutes 2 in 13-18, the marker bit 12,
  // seconds 3 in 6-11, frames 4 in 0-5.
  const uint32_t packed = (1u << 19) | (2u << 13) | (1u << 12) | (3u << 6) | 4u;
  EXPECT_EQ(tcconv::ToPacked(111694, Type::kNdf), packed);
  EXPECT_EQ(
      tcconv::ToPacked(111694, Type::kNdf | Flags::kPackedMerge, 0xFFFFFFFFu),
      packed | 0xFE000000u);
  EXPECT_EQ(tcconv::ToPacked(111694, Type::kNdf, 0xFFFFFFFFu), packed);
}

TEST(CppQueries, MaximumRangeAndNames) {
  EXPECT_EQ(tcconv::Maximum(Type::kNdf | Flags::kFields), 5183998);
  EXPECT_EQ(tcconv::Range(-1, Type::kNdf), 2591999);
  EXPECT_EQ(tcconv::Name(Type::kHundredths), "100ths of a second");
  EXPECT_EQ(tcconv::Name(Type::kIrig | tcconv::IrigSubtype(6)), "IRIG Type H");
  EXPECT_EQ(tcconv::Name(TypeWord::FromRaw(0)), "NTSC Non-Drop");
  EXPECT_EQ(tcconv::ToText(tcconv::IrigTime(1, 2, 3, 450),
                           Type::kIrig | Flags::kSeparators | Flags::kFull),
            "01:02:03.45");
}

TEST(CppHelpers, AddColons) {
  EXPECT_EQ(tcconv::AddColons("01020304", kDf), "01:02:03;04");
  EXPECT_EQ(tcconv::AddColons("", kDf), "");
  // With the full prefill only the text up to its NUL is the result.
  EXPECT_EQ(tcconv::AddColons("4", kDf), "4");
  EXPECT_EQ(tcconv::AddColons("1234567890123456", Type::kNdf),
            "12:34:56:78:90:12:34:56");
  EXPECT_EQ(tcconv::AddColons("12345678901234567", Type::kNdf), std::nullopt);
}

TEST(CppHelpers, UserBits) {
  for (uint32_t v : {0u, 0xFFFFFFFFu, 0x0123ABCDu, 0x80000001u}) {
    const tcconv::UserBitsText text = tcconv::UserBitsToText(v);
    EXPECT_EQ(text.size(), 8u);
    EXPECT_EQ(tcconv::UserBitsFromText(text), v);
  }
  EXPECT_EQ(tcconv::UserBitsToText(0x0123ABCDu), "0123ABCD");
  EXPECT_EQ(tcconv::UserBitsFromText("0x123456789"), 0x12345678u);
  const std::string backing = "12345678";
  EXPECT_EQ(tcconv::UserBitsFromText(std::string_view(backing).substr(0, 3)),
            0x123u);
}

TEST(CppWrapper, AllocatesNothing) {
  if (!TCCONV_COUNTS_ALLOCATIONS)
    GTEST_SKIP() << "allocations are not counted under ThreadSanitizer";
  g_allocations = 0;
  g_counting = true;
  const std::string_view text = "01:00:00;00";
  (void)tcconv::ToText(107892, kDf);
  (void)tcconv::FromText(text, kDf);
  (void)tcconv::FromBcd(tcconv::ToBcd(1, kDf), kDf);
  (void)tcconv::FromBytes(tcconv::ToBytes(1, kDf), kDf);
  (void)tcconv::FromPacked(tcconv::ToPacked(1, kDf), kDf);
  (void)tcconv::Name(kDf);
  (void)tcconv::AddColons("01020304", kDf);
  (void)tcconv::UserBitsFromText(tcconv::UserBitsToText(5));
  // The value layer, failures with their reasons included.
  (void)tcconv::CheckLabel("00:01:00;00", kDf);
  (void)tcconv::Timecode::Parse(text, Type::kDf);
  (void)tcconv::Timecode::ParseLenient("garbage", Type::kDf);
  const auto t = tcconv::Timecode::FromCount(107892, Type::kDf);
  (void)t->Format();
  (void)(*t - 1).FramesUntil(*t + 1);
  (void)t->ConvertTo(Type::kPal, tcconv::Rounding::kDown);
  (void)tcconv::Timecode::FromBcd(t->ToBcd(true, true), Type::kDf);
  (void)tcconv::Timecode::FromBytes({1, 61, 0, 0}, Type::kDf);
  (void)tcconv::Timecode::FromPacked(t->ToPacked(), Type::kDf);
  (void)tcconv::Timecode::WhyNotCount(-1, Type::kDf);
  g_counting = false;
  EXPECT_EQ(g_allocations, 0);
}

}  // namespace
