// Calls into tc2Frame for the timecode tests: every reader's input is
// copied into a writable buffer, the output word starts as a pattern that
// no answer has, and each call checks that the returned count and the
// stored word agree.
#ifndef TCCONV_TESTS_FROM_TIMECODE_READ_HELPERS_H
#define TCCONV_TESTS_FROM_TIMECODE_READ_HELPERS_H

#include <array>
#include <cstdint>
#include <cstring>
#include <string>

#include "gtest/gtest.h"
#include "support/guarded_buffer.h"
#include "tcconv.h"

namespace tcconv_test {

inline constexpr uint32_t kUnwritten = 0xA5A5A5A5u;
using Four = std::array<uint8_t, 4>;

// Runs tc2Frame on `timecode` and fails the test if the output word does
// not hold the same 32 bits as the result.
inline int32_t Frame(char* timecode, uint32_t type) {
  uint32_t stored = kUnwritten;
  const int32_t result = tc2Frame(timecode, type, &stored);
  if (stored != static_cast<uint32_t>(result)) {
    ADD_FAILURE() << "type 0x" << std::hex << type << ": returned " << std::dec
                  << result << " but stored 0x" << std::hex << stored;
  }
  return result;
}

// A text timecode with its NUL, in a guarded buffer so that a write into
// the text shows.
inline int32_t FrameText(const std::string& text, uint32_t type) {
  GuardedBuffer buf;
  std::memcpy(buf.data(), text.c_str(), text.size() + 1);
  const int32_t result = Frame(buf.data(), type);
  if (buf.Text() != text) ADD_FAILURE() << "text \"" << text << "\" changed";
  return result;
}

// Four bytes of a BCD or byte form; `after` receives the bytes as the call
// left them. Bytes past the fourth must stay untouched.
inline int32_t FrameFour(const Four& bytes, uint32_t type,
                         Four* after = nullptr) {
  GuardedBuffer buf;
  std::memcpy(buf.data(), bytes.data(), bytes.size());
  const int32_t result = Frame(buf.data(), type);
  if (!buf.GuardIntactFrom(4)) ADD_FAILURE() << "wrote past the four bytes";
  if (after != nullptr) *after = buf.Four();
  return result;
}

// A packed word, stored natively; the reader must leave it as it was.
inline int32_t FrameWord(uint32_t word, uint32_t type) {
  GuardedBuffer buf;
  std::memcpy(buf.data(), &word, sizeof word);
  const int32_t result = Frame(buf.data(), type);
  if (buf.Word() != word || !buf.GuardIntactFrom(4))
    ADD_FAILURE() << "packed word 0x" << std::hex << word << " was written";
  return result;
}

}  // namespace tcconv_test

#endif  // TCCONV_TESTS_FROM_TIMECODE_READ_HELPERS_H
