// Display names: every type code, the IRIG subtypes, the bits that are not
// read, and how far into the buffer a name is written.
#include <cstdint>
#include <cstring>
#include <string>

#include "gtest/gtest.h"
#include "support/guarded_buffer.h"
#include "tcconv.h"

namespace {

using tcconv_test::GuardedBuffer;

struct NameCase {
  uint32_t code;
  const char* name;
};

// Code 2 is not listed: it is named by the default like every other code.
constexpr NameCase kListedNames[] = {
    {1, "NTSC FILM"},     {4, "NTSC Drop Frame"},     {8, "PAL"},
    {16, "PAL 720P"},     {32, "NTSC 59.94 720P"},    {34, "NTSC 59.94 720P"},
    {64, "NTSC 60 720P"}, {68, "100ths of a second"}, {69, "IRIG"},
    {128, "NTSC FILM"},   {132, "23.98 Drop Frame"},
};
constexpr const char* kOtherName = "NTSC Non-Drop";

std::string ExpectedName(uint32_t code) {
  for (const NameCase& c : kListedNames)
    if (c.code == code) return c.name;
  return kOtherName;
}

// Writes the name into a guarded buffer and checks that the name and its
// NUL are all that changed.
std::string Name(uint32_t tctype) {
  GuardedBuffer out;
  EXPECT_EQ(tctype2String(tctype, out.data()), 0);
  const std::string name = out.Text();
  EXPECT_EQ(out.WrittenExtent(), name.size() + 1);
  EXPECT_TRUE(out.GuardIntactFrom(name.size() + 1));
  return name;
}

TEST(TypeName, EveryCode) {
  for (uint32_t code = 0; code < 256; ++code) {
    SCOPED_TRACE(code);
    EXPECT_EQ(Name(code), ExpectedName(code));
  }
}

// For every code but 69 no bit above the code is read; for 69 every bit
// but the subtype's.
TEST(TypeName, IgnoresBitsOutsideCodeAndSubtype) {
  for (uint32_t code = 0; code < 256; ++code) {
    const std::string name = ExpectedName(code);
    for (int bit = 8; bit < 32; ++bit) {
      const uint32_t noise = 1u << bit;
      if (code == TC_TYPE_IRIG && (noise & TC_IRIG_SUBTYPE) != 0) continue;
      SCOPED_TRACE(testing::Message() << "code " << code << " bit " << bit);
      EXPECT_EQ(Name(code | noise), name);
    }
    if (code != TC_TYPE_IRIG) {
      EXPECT_EQ(Name(code | 0xFFFFFF00u), name);
    }
  }
}

constexpr const char* kIrigNames[16] = {
    "IRIG",        "IRIG Type A", "IRIG Type B", "IRIG Type D",
    "IRIG Type E", "IRIG Type G", "IRIG Type H", "IRIG",
    "IRIG",        "IRIG",        "IRIG",        "IRIG",
    "IRIG",        "IRIG",        "IRIG",        "IRIG",
};

TEST(TypeName, IrigSubtypes) {
  for (uint32_t subtype = 0; subtype < 16; ++subtype) {
    SCOPED_TRACE(subtype);
    const uint32_t word = TC_TYPE_IRIG | subtype << 24;
    EXPECT_EQ(Name(word), kIrigNames[subtype]);
    // Bits 8-23 and 28-31 neither add to the subtype nor hide it.
    EXPECT_EQ(Name(word | 0xF0FFFF00u), kIrigNames[subtype]);
  }
}

// A suffix replaces the NUL after "IRIG"; the longest name fills exactly
// the 19 bytes the caller provides.
TEST(TypeName, WriteExtents) {
  GuardedBuffer pal;
  tctype2String(TC_TYPE_PAL, pal.data());
  EXPECT_EQ(std::memcmp(pal.data(), "PAL", 4), 0);
  EXPECT_TRUE(pal.GuardIntactFrom(4));

  GuardedBuffer irig;
  tctype2String(TC_TYPE_IRIG | 0x06000000u, irig.data());
  EXPECT_EQ(std::memcmp(irig.data(), "IRIG Type H", 12), 0);
  EXPECT_TRUE(irig.GuardIntactFrom(12));

  GuardedBuffer longest;
  tctype2String(TC_TYPE_HUNDREDTHS, longest.data());
  EXPECT_EQ(longest.WrittenExtent(), 19u);
  EXPECT_EQ(longest.data()[18], '\0');
}

// A buffer that already holds a longer name keeps its tail past the NUL.
TEST(TypeName, OverwritesOnlyTheNewName) {
  char out[19];
  tctype2String(TC_TYPE_HUNDREDTHS, out);
  tctype2String(TC_TYPE_IRIG, out);
  EXPECT_EQ(std::string(out, sizeof out),
            std::string("IRIG\0s of a second\0", 19));
}

}  // namespace
