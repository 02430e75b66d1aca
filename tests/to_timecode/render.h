// Helpers that run tc2String into a guarded buffer and fail the current
// test when anything beyond the documented extent of the result changed.
#ifndef TCCONV_TESTS_TO_TIMECODE_RENDER_H
#define TCCONV_TESTS_TO_TIMECODE_RENDER_H

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "gtest/gtest.h"
#include "support/guarded_buffer.h"
#include "tcconv.h"

namespace tcconv_test {

// Bits that no operation reads.
inline constexpr uint32_t kUnassignedBits =
    0x0000C000u | 0x00800000u | 0x20000000u;

// The longest text is 13 characters and its NUL.
inline constexpr std::size_t kTextBytes = 14;

// The text form of `count`: at most 13 characters and a NUL, nothing
// written past the NUL.
inline std::string RenderText(uint32_t count, uint32_t type) {
  GuardedBuffer buf;
  EXPECT_EQ(tc2String(count, type, buf.data()), 0);
  const void* nul = std::memchr(buf.data(), 0, kTextBytes);
  if (nul == nullptr) {
    ADD_FAILURE() << "no NUL within " << kTextBytes << " bytes";
    return "<no NUL>";
  }
  std::string text(buf.data());
  EXPECT_TRUE(buf.GuardIntactFrom(text.size() + 1))
      << "bytes written past the NUL of \"" << text << "\"";
  return text;
}

// A count, a type word and the text it must give.
struct TextCase {
  uint32_t count, type;
  const char* text;
};

inline void ExpectTexts(const TextCase* begin, const TextCase* end) {
  for (const TextCase* c = begin; c != end; ++c) {
    EXPECT_EQ(RenderText(c->count, c->type), c->text)
        << "count " << c->count << ", type word 0x" << std::hex << c->type;
  }
}
template <std::size_t N>
void ExpectTexts(const TextCase (&cases)[N]) {
  ExpectTexts(cases, cases + N);
}

// Four bytes in address order as upper-case hex pairs, "01 02 06 1A".
inline std::string HexBytes(const std::array<uint8_t, 4>& b) {
  char s[12];
  std::snprintf(s, sizeof s, "%02X %02X %02X %02X", b[0], b[1], b[2], b[3]);
  return s;
}

inline std::string HexWord(uint32_t w) {
  char s[11];
  std::snprintf(s, sizeof s, "0x%08X", w);
  return s;
}

// A binary form (BCD or byte) as hex pairs; exactly four bytes written.
inline std::string RenderBytes(uint32_t count, uint32_t type) {
  GuardedBuffer buf;
  EXPECT_EQ(tc2String(count, type, buf.data()), 0);
  EXPECT_TRUE(buf.GuardIntactFrom(4)) << "written past byte 4";
  return HexBytes(buf.Four());
}

// The packed word, with the caller's word `prior` in place on entry;
// exactly four bytes written.
inline std::string RenderPacked(uint32_t count, uint32_t type,
                                uint32_t prior = 0) {
  GuardedBuffer buf;
  std::memcpy(buf.data(), &prior, sizeof prior);
  EXPECT_EQ(tc2String(count, type, buf.data()), 0);
  EXPECT_TRUE(buf.GuardIntactFrom(4)) << "written past byte 4";
  return HexWord(buf.Word());
}

}  // namespace tcconv_test

#endif  // TCCONV_TESTS_TO_TIMECODE_RENDER_H
