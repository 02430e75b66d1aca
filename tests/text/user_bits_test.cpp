// User bits as hex text: the writer, the lenient reader, and the reader
// taking back everything the writer gives.
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "support/guarded_buffer.h"
#include "tcconv.h"

namespace {

using tcconv_test::GuardedBuffer;

// The type word is not read: none, all and each single bit.
std::vector<uint32_t> TypeWords() {
  std::vector<uint32_t> words = {0, 0xFFFFFFFFu};
  for (int bit = 0; bit < 32; ++bit) words.push_back(1u << bit);
  return words;
}

std::string Write(uint32_t userbits, uint32_t tctype = 0) {
  GuardedBuffer out;
  EXPECT_EQ(ub2String(userbits, tctype, out.data()), 0);
  EXPECT_EQ(out.WrittenExtent(), 9u);
  EXPECT_EQ(out.data()[8], '\0');
  return out.Text();
}

uint32_t Read(const char* text, uint32_t tctype = 0) {
  uint32_t stored = 0xDEADBEEFu;
  const uint32_t value = ub2Value(text, tctype, &stored);
  EXPECT_EQ(stored, value);
  return value;
}

struct WriteCase {
  uint32_t userbits;
  const char* text;
};

constexpr WriteCase kWrites[] = {
    {0, "00000000"},           {0xFFFFFFFFu, "FFFFFFFF"},
    {0x0123ABCDu, "0123ABCD"}, {0x89ABCDEFu, "89ABCDEF"},
    {0x10000000u, "10000000"}, {0x0000000Au, "0000000A"},
    {0x9000000Fu, "9000000F"},
};

TEST(UserBits, WritesEightUpperCaseDigits) {
  for (const WriteCase& c : kWrites) {
    for (uint32_t tctype : TypeWords()) {
      SCOPED_TRACE(testing::Message() << c.text << " type " << tctype);
      EXPECT_EQ(Write(c.userbits, tctype), c.text);
    }
  }
}

struct ReadCase {
  const char* text;
  uint32_t value;
};

constexpr ReadCase kReads[] = {
    {"", 0},
    {"0x", 0},
    {"0X", 0},
    {"0", 0},
    {"0X1", 0x1},
    {"12345678", 0x12345678u},
    // A ninth digit is outside the window, with or without the prefix.
    {"123456789", 0x12345678u},
    {"0x123456789", 0x12345678u},
    {"abcdef01", 0xABCDEF01u},
    {"ABCDEF01", 0xABCDEF01u},
    {"aBcDeF01", 0xABCDEF01u},
    // Skipped characters still use up the window.
    {"12 34 56 78", 0x123456u},
    {"12-34-56-78", 0x123456u},
    {"12:34:56", 0x123456u},
    {"zz12", 0x12u},
    {"gG12", 0x12u},
    {"\xB0\x80\xFF"
     "12",
     0x12u},
    // The prefix is recognised once, and only at the very start.
    {"x12", 0x12u},
    {"0x0x12", 0x12u},
    {"00x12", 0x12u},
    {" 0x12", 0x12u},
    {"ffffffffff", 0xFFFFFFFFu},
    {"--------12", 0},
};

TEST(UserBits, ReadsLeniently) {
  for (const ReadCase& c : kReads) {
    for (uint32_t tctype : TypeWords()) {
      SCOPED_TRACE(testing::Message() << '"' << c.text << "\" type " << tctype);
      EXPECT_EQ(Read(c.text, tctype), c.value);
    }
  }
}

// The text ends at its NUL even inside the window, and nothing past the
// window is read: texts in heap buffers of exactly their length, without
// a NUL, are caught by the address sanitizer if read one byte too far.
TEST(UserBits, ReadsNoFurtherThanTheNulOrTheWindow) {
  EXPECT_EQ(Read("12\0"
                 "34"),
            0x12u);
  EXPECT_EQ(Read("0x\0"
                 "12"),
            0u);

  for (const std::string text : {"12345678", "0x12345678", "0XaBcDeF01"}) {
    SCOPED_TRACE(text);
    auto bytes = std::make_unique<char[]>(text.size());
    std::memcpy(bytes.get(), text.data(), text.size());
    const auto expected = static_cast<uint32_t>(std::stoul(text, nullptr, 16));
    EXPECT_EQ(Read(bytes.get()), expected);
  }
}

// Values with every nibble in every position, every single bit and its
// complement, then random values: each text that the writer gives is the
// one printf gives, and the reader takes it back in upper case, in lower
// case and after a "0x" prefix.
std::vector<uint32_t> EdgeValues() {
  std::vector<uint32_t> values = {0, 0xFFFFFFFFu, 0x80000000u, 0x7FFFFFFFu};
  for (int bit = 0; bit < 32; ++bit) {
    values.push_back(1u << bit);
    values.push_back(~(1u << bit));
  }
  for (int position = 0; position < 8; ++position)
    for (uint32_t nibble = 0; nibble < 16; ++nibble) {
      values.push_back(nibble << (4 * position));
      values.push_back(0x55555555u ^ (nibble << (4 * position)));
    }
  return values;
}

TEST(UserBits, ReadsBackEveryWrittenValue) {
  std::vector<uint32_t> values = EdgeValues();
  std::mt19937 random(20240611u);
  for (int i = 0; i < 1 << 18; ++i)
    values.push_back(static_cast<uint32_t>(random()));

  int bad = 0;
  for (uint32_t v : values) {
    char out[9];
    ub2String(v, 0, out);
    char expected[16];
    std::snprintf(expected, sizeof expected, "%08X", v);
    std::string lower(out);
    for (char& c : lower) c = static_cast<char>(std::tolower(c));
    const std::string prefixed = "0x" + std::string(out);
    if (std::strcmp(out, expected) != 0 || ub2Value(out, 0, nullptr) != v ||
        ub2Value(lower.c_str(), 0, nullptr) != v ||
        ub2Value(prefixed.c_str(), 0, nullptr) != v) {
      ADD_FAILURE() << "value " << v << " written " << out;
      if (++bad == 5) break;
    }
  }
}

}  // namespace
