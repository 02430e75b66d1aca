// Separator insertion into bare digit strings: the separator of every type
// code, grouping by length, the TC_FULL prefill and long inputs.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "gtest/gtest.h"
#include "support/guarded_buffer.h"
#include "tcconv.h"

namespace {

using tcconv_test::GuardedBuffer;

struct SeparatorCase {
  uint32_t code;
  char separator;
};

// Codes 2 and 64 are not listed: they take ":" like every other code.
constexpr SeparatorCase kListedSeparators[] = {
    {1, '-'},  {4, ';'},  {8, '.'},  {16, '.'},  {32, ';'},
    {34, ';'}, {68, '^'}, {69, '.'}, {128, '_'}, {132, '+'},
};

char ExpectedSeparator(uint32_t code) {
  for (const SeparatorCase& c : kListedSeparators)
    if (c.code == code) return c.separator;
  return ':';
}

// Separates the digits into a guarded buffer; checks that nothing past the
// result's NUL changed.
std::string AddColons(const char* digits, uint32_t tctype) {
  GuardedBuffer out;
  EXPECT_EQ(tc2AddColons(out.data(), digits, tctype), 0);
  const std::string text = out.Text();
  EXPECT_EQ(out.WrittenExtent(), text.size() + 1);
  return text;
}

TEST(AddColons, TypeSeparatorOfEveryCode) {
  for (uint32_t code = 0; code < 256; ++code) {
    SCOPED_TRACE(code);
    const std::string expected =
        std::string("01:02:03") + ExpectedSeparator(code) + "04";
    EXPECT_EQ(AddColons("01020304", code), expected);
  }
}

// Only the type code and TC_FULL are read: the text flags, the selector
// and every other bit change nothing.
TEST(AddColons, IgnoresEveryOtherBit) {
  for (uint32_t code = 0; code < 256; ++code) {
    const std::string plain = AddColons("1020304", code);
    for (int bit = 8; bit < 32; ++bit) {
      const uint32_t noise = 1u << bit;
      if (noise == TC_FULL) continue;
      SCOPED_TRACE(testing::Message() << "code " << code << " bit " << bit);
      EXPECT_EQ(AddColons("1020304", code | noise), plain);
    }
    EXPECT_EQ(AddColons("1020304", code | (0xFFFFFF00u & ~TC_FULL)), plain);
  }
}

struct LengthCase {
  const char* digits;
  const char* text;
};

// Pairs are counted from the end, so an odd length starts with one digit.
constexpr LengthCase kLengths[] = {
    {"", ""},
    {"4", "4"},
    {"04", "04"},
    {"304", "3;04"},
    {"0304", "03;04"},
    {"20304", "2:03;04"},
    {"020304", "02:03;04"},
    {"1020304", "1:02:03;04"},
    {"01020304", "01:02:03;04"},
    {"012345678", "0:12:34:56;78"},
    {"0123456789", "01:23:45:67;89"},
    {"12345678901", "1:23:45:67:89;01"},
};

TEST(AddColons, GroupsPairsFromTheEnd) {
  for (const LengthCase& c : kLengths) {
    SCOPED_TRACE(c.digits);
    EXPECT_EQ(AddColons(c.digits, TC_TYPE_DF), c.text);
  }
  EXPECT_EQ(AddColons("12345678901234567890", TC_TYPE_NDF),
            "12:34:56:78:90:12:34:56:78:90");
}

// Every character is copied and counted like a digit, bytes from 0x80 up
// included.
TEST(AddColons, CopiesAnyCharacter) {
  EXPECT_EQ(AddColons("ab:cd", TC_TYPE_DF), "a:b:;cd");
  EXPECT_EQ(AddColons("\xFF\x80\x01", TC_TYPE_FILM), "\xFF-\x80\x01");
  EXPECT_EQ(AddColons("  ", TC_TYPE_DF), "  ");
}

struct FullCase {
  const char* digits;
  std::string bytes;  // the first 12 bytes of the buffer afterwards
};

// The prefill shows after the terminator up to byte 11.
const FullCase kFullCases[] = {
    {"", std::string("\0"
                     "0:00:00:00\0",
                     12)},
    {"4", std::string("4\0"
                      ":00:00:00\0",
                      12)},
    {"020304", std::string("02:03;04\0"
                           "00\0",
                           12)},
    {"1020304", std::string("1:02:03;04\0\0", 12)},
    {"01020304", std::string("01:02:03;04\0", 12)},
};

TEST(AddColons, FullPrefillsTwelveBytes) {
  for (const FullCase& c : kFullCases) {
    SCOPED_TRACE(c.digits);
    GuardedBuffer out;
    EXPECT_EQ(tc2AddColons(out.data(), c.digits, TC_TYPE_DF | TC_FULL), 0);
    EXPECT_EQ(std::string(out.data(), 12), c.bytes);
    EXPECT_TRUE(out.GuardIntactFrom(12));
  }
  // From nine characters on the result covers the whole prefill.
  GuardedBuffer out;
  tc2AddColons(out.data(), "123456789", TC_TYPE_DF | TC_FULL);
  EXPECT_EQ(out.Text(), "1:23:45:67;89");
  EXPECT_EQ(out.WrittenExtent(), 14u);
}

// Inputs of any length, each into a heap buffer of exactly the size the
// caller is told to provide, so that an overrun is caught by the address
// sanitizer. The output is checked by its shape, read from the end: the
// type separator three places before the end, ":" every three places
// before that, and the input again once the separators are taken out.
TEST(AddColons, LongInputsKeepTheirShape) {
  for (std::size_t n = 0; n <= 400; ++n) {
    SCOPED_TRACE(n);
    std::string digits;
    for (std::size_t i = 0; i < n; ++i)
      digits += static_cast<char>('0' + i % 10);
    const std::size_t size = n == 0 ? 1 : n + (n - 1) / 2 + 1;
    auto out = std::make_unique<char[]>(size);
    std::memset(out.get(), 0x55, size);
    ASSERT_EQ(tc2AddColons(out.get(), digits.c_str(), TC_TYPE_FILM_2398_DF), 0);
    ASSERT_EQ(out[size - 1], '\0');
    const std::string text(out.get());
    ASSERT_EQ(text.size(), size - 1);

    std::string kept;
    for (std::size_t back = 1; back <= text.size(); ++back) {
      const char c = text[text.size() - back];
      if (back % 3 == 0) {
        ASSERT_EQ(c, back == 3 ? '+' : ':') << "at " << back << " from the end";
      } else {
        kept.insert(kept.begin(), c);
      }
    }
    EXPECT_EQ(kept, digits);
  }
}

}  // namespace
