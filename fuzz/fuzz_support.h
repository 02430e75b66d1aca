// Shared pieces of the fuzz targets: reading words from the fuzz input,
// heap blocks of an exact size (so AddressSanitizer stops any access past
// them) and a check that reports the failed invariant and aborts.
#ifndef TCCONV_FUZZ_FUZZ_SUPPORT_H
#define TCCONV_FUZZ_FUZZ_SUPPORT_H

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace tcconv_fuzz {

// Aborts with the invariant's text and the input's words, so that a
// finding reads as a statement about the library, not only a crash.
[[noreturn]] inline void Fail(const char* what, uint32_t tctype,
                              uint32_t value) {
  std::fprintf(stderr, "invariant broken: %s (tctype 0x%08X, value %u)\n", what,
               tctype, value);
  std::abort();
}

#define TCCONV_FUZZ_CHECK(cond, tctype, value)                  \
  do {                                                          \
    if (!(cond)) ::tcconv_fuzz::Fail(#cond, (tctype), (value)); \
  } while (0)

// Consumes the fuzz input front to back; missing bytes read as 0.
class Input {
 public:
  Input(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  uint32_t Word() {
    uint32_t w = 0;
    for (int i = 0; i < 4; ++i) w |= static_cast<uint32_t>(Byte()) << (8 * i);
    return w;
  }
  uint8_t Byte() {
    if (pos_ >= size_) return 0;
    return data_[pos_++];
  }
  // The bytes not consumed yet.
  const uint8_t* Rest() const { return data_ + pos_; }
  size_t RestSize() const { return size_ - pos_; }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

// A heap block of exactly `size` bytes (at least one, so that a zero-sized
// request still has an address), filled with `fill`.
struct Block {
  std::unique_ptr<char[]> bytes;
  size_t size;
  Block(size_t n, uint8_t fill) : bytes(new char[n == 0 ? 1 : n]), size(n) {
    std::memset(bytes.get(), fill, n == 0 ? 1 : n);
  }
  char* data() { return bytes.get(); }
  uint8_t At(size_t i) const { return static_cast<uint8_t>(bytes[i]); }
};

// A heap copy of `text` (up to its first NUL, at most `limit` characters):
// with a NUL when the text is shorter than `limit`, without one when it
// fills the limit, so the block ends exactly where a reader must stop.
inline Block TextBlock(const uint8_t* text, size_t size, size_t limit) {
  size_t n = 0;
  while (n < size && n < limit && text[n] != 0) ++n;
  const bool terminated = n < limit;
  Block block(n + (terminated ? 1 : 0), 0);
  std::memcpy(block.data(), text, n);
  return block;
}

// A heap copy of a NUL-terminated string, NUL included, and nothing more.
inline Block StringBlock(const char* s) {
  const size_t n = std::strlen(s);
  Block block(n + 1, 0);
  std::memcpy(block.data(), s, n + 1);
  return block;
}

}  // namespace tcconv_fuzz

#endif  // TCCONV_FUZZ_FUZZ_SUPPORT_H
