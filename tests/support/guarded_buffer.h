// Output buffers for tests: prefilled with a guard byte so that a write
// past the documented extent of a result shows up as a changed byte.
#ifndef TCCONV_TESTS_SUPPORT_GUARDED_BUFFER_H
#define TCCONV_TESTS_SUPPORT_GUARDED_BUFFER_H

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace tcconv_test {

inline constexpr unsigned char kGuard = 0xAA;

// A 32-byte buffer filled with kGuard.
struct GuardedBuffer {
  std::array<char, 32> bytes;
  GuardedBuffer() { bytes.fill(static_cast<char>(kGuard)); }
  char* data() { return bytes.data(); }

  // Number of leading bytes that were written: the index of the last byte
  // that is not the guard, plus one. (A written guard byte is not seen.)
  std::size_t WrittenExtent() const {
    std::size_t n = bytes.size();
    while (n > 0 && static_cast<unsigned char>(bytes[n - 1]) == kGuard) --n;
    return n;
  }
  // True when every byte from `from` on still holds the guard.
  bool GuardIntactFrom(std::size_t from) const {
    for (std::size_t i = from; i < bytes.size(); ++i)
      if (static_cast<unsigned char>(bytes[i]) != kGuard) return false;
    return true;
  }
  // The NUL-terminated text at the start; empty if there is no NUL.
  std::string Text() const {
    const void* nul = std::memchr(bytes.data(), 0, bytes.size());
    if (nul == nullptr) return {};
    return std::string(bytes.data());
  }
  // The first four bytes as unsigned values.
  std::array<uint8_t, 4> Four() const {
    return {static_cast<uint8_t>(bytes[0]), static_cast<uint8_t>(bytes[1]),
            static_cast<uint8_t>(bytes[2]), static_cast<uint8_t>(bytes[3])};
  }
  // The first four bytes as one native word.
  uint32_t Word() const {
    uint32_t w;
    std::memcpy(&w, bytes.data(), sizeof w);
    return w;
  }
};

}  // namespace tcconv_test

#endif  // TCCONV_TESTS_SUPPORT_GUARDED_BUFFER_H
