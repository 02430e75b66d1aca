// int_column.h: a column of integers described as the buffer protocol
// describes memory (a pointer, the item size, the shape, the strides and a
// struct-module format), read without the interpreter. Plain C++ over
// those fields, so that the fuzz target drives the same code the column
// calls do.
#ifndef TCCONV_PYTHON_INT_COLUMN_H
#define TCCONV_PYTHON_INT_COLUMN_H

#include <stddef.h>
#include <stdint.h>
#include <string.h>

namespace tcconv::python {

// What an exporter says about its memory. strides may be null, which
// means C-contiguous; format may be null, which means "B".
struct BufferShape {
  const void* buf = nullptr;
  ptrdiff_t len = 0;  // bytes in all
  ptrdiff_t itemsize = 0;
  int ndim = 0;
  const ptrdiff_t* shape = nullptr;
  const ptrdiff_t* strides = nullptr;
  const char* format = nullptr;
};

// A one-dimensional column of integers of 1, 2, 4 or 8 bytes in either
// byte order, as a validated reading plan.
class IntColumn {
 public:
  enum class Refusal {
    kNone,
    kFormat,      // not one integer code, or a size that does not match it
    kDimensions,  // not one dimension
    kExtent,      // shape, strides or length that leave the memory given
  };

  // Checks the description; on kNone the column reads Size() items.
  Refusal Plan(const BufferShape& b) noexcept {
    const char* f = b.format != nullptr ? b.format : "B";
    char order = '@';
    if (*f == '@' || *f == '=' || *f == '<' || *f == '>' || *f == '!')
      order = *f++;
    if (f[0] == '\0' || f[1] != '\0') return Refusal::kFormat;
    const ptrdiff_t expected = ItemSize(f[0], order);
    if (expected != b.itemsize ||
        (expected != 1 && expected != 2 && expected != 4 && expected != 8))
      return Refusal::kFormat;
    if (b.ndim != 1) return Refusal::kDimensions;
    if (b.shape == nullptr || b.shape[0] < 0 ||
        (b.buf == nullptr && b.shape[0] > 0))
      return Refusal::kExtent;
    size_ = b.shape[0];
    size_bytes_ = static_cast<int>(b.itemsize);
    stride_ = b.strides != nullptr ? b.strides[0] : b.itemsize;
    is_signed_ = f[0] == 'b' || f[0] == 'h' || f[0] == 'i' || f[0] == 'l' ||
                 f[0] == 'q' || f[0] == 'n';
    // '@' and '=' are the machine's own order; '<' little-endian, '>' and
    // '!' big-endian.
    swap_ = order == '<'                   ? !kLittleHost
            : order == '>' || order == '!' ? kLittleHost
                                           : false;
    base_ = static_cast<const unsigned char*>(b.buf);
    // Without strides the items lie end to end and must fit in the length
    // the exporter gave; with strides (a view with a step, or reversed)
    // the exporter's own description is what every reader goes by.
    if (size_ > 0 && b.strides == nullptr &&
        (b.len < 0 || size_ > b.len / b.itemsize))
      return Refusal::kExtent;
    return Refusal::kNone;
  }

  ptrdiff_t Size() const noexcept { return size_; }

  // Items [start, start + m) into out, as At gives them: one pass a
  // chunk with the item's kind decided once.
  void Read(ptrdiff_t start, ptrdiff_t m, int64_t* out) const noexcept {
    switch (size_bytes_ * 2 + (is_signed_ ? 1 : 0)) {
      case 2:
        return ReadAs<uint8_t>(start, m, out);
      case 3:
        return ReadAs<int8_t>(start, m, out);
      case 4:
        return ReadAs<uint16_t>(start, m, out);
      case 5:
        return ReadAs<int16_t>(start, m, out);
      case 8:
        return ReadAs<uint32_t>(start, m, out);
      case 9:
        return ReadAs<int32_t>(start, m, out);
      case 16:
        return ReadAs<uint64_t>(start, m, out);
      default:
        return ReadAs<int64_t>(start, m, out);
    }
  }

  // Item i (0 <= i < Size()), or INT64_MAX for an unsigned value past it:
  // every such value lies past any day.
  int64_t At(ptrdiff_t i) const noexcept {
    const unsigned char* p = base_ + i * stride_;
    uint64_t v = 0;
    unsigned char bytes[8];
    memcpy(bytes, p, static_cast<size_t>(size_bytes_));
    if (swap_) {
      for (int k = 0; k < size_bytes_ / 2; ++k) {
        const unsigned char t = bytes[k];
        bytes[k] = bytes[size_bytes_ - 1 - k];
        bytes[size_bytes_ - 1 - k] = t;
      }
    }
    switch (size_bytes_) {
      case 1:
        return is_signed_ ? int64_t{static_cast<int8_t>(bytes[0])}
                          : int64_t{bytes[0]};
      case 2: {
        uint16_t w;
        memcpy(&w, bytes, 2);
        return is_signed_ ? int64_t{static_cast<int16_t>(w)} : int64_t{w};
      }
      case 4: {
        uint32_t w;
        memcpy(&w, bytes, 4);
        return is_signed_ ? int64_t{static_cast<int32_t>(w)} : int64_t{w};
      }
      default:
        memcpy(&v, bytes, 8);
        if (is_signed_) return static_cast<int64_t>(v);
        return v > static_cast<uint64_t>(INT64_MAX) ? INT64_MAX
                                                    : static_cast<int64_t>(v);
    }
  }

  // Whether item i is an unsigned value past INT64_MAX, which At and Read
  // give as INT64_MAX: a signed 64-bit column (of durations) refuses it.
  bool PastInt64(ptrdiff_t i) const noexcept {
    if (size_bytes_ != 8 || is_signed_) return false;
    uint64_t v;
    memcpy(&v, base_ + i * stride_, sizeof v);
    if (swap_) v = Swapped(v);
    return v > static_cast<uint64_t>(INT64_MAX);
  }

  // The size in bytes of an integer code under a byte-order prefix: the
  // machine's own sizes for '@', the struct module's standard sizes for
  // the others; 0 for a code that is no integer there ('n' and 'N' exist
  // only in the machine's own form).
  static constexpr ptrdiff_t ItemSize(char code, char order) noexcept {
    const bool native = order == '@';
    switch (code) {
      case 'b':
      case 'B':
        return 1;
      case 'h':
      case 'H':
        return native ? static_cast<ptrdiff_t>(sizeof(short)) : 2;
      case 'i':
      case 'I':
        return native ? static_cast<ptrdiff_t>(sizeof(int)) : 4;
      case 'l':
      case 'L':
        return native ? static_cast<ptrdiff_t>(sizeof(long)) : 4;
      case 'q':
      case 'Q':
        return native ? static_cast<ptrdiff_t>(sizeof(long long)) : 8;
      case 'n':
      case 'N':
        return native ? static_cast<ptrdiff_t>(sizeof(size_t)) : 0;
      default:
        return 0;
    }
  }

 private:
  template <typename T>
  static T Swapped(T v) noexcept {
    if constexpr (sizeof(T) == 1) {
      return v;
    } else if constexpr (sizeof(T) == 2) {
      return static_cast<T>(__builtin_bswap16(static_cast<uint16_t>(v)));
    } else if constexpr (sizeof(T) == 4) {
      return static_cast<T>(__builtin_bswap32(static_cast<uint32_t>(v)));
    } else {
      return static_cast<T>(__builtin_bswap64(static_cast<uint64_t>(v)));
    }
  }

  template <typename T>
  void ReadAs(ptrdiff_t start, ptrdiff_t m, int64_t* out) const noexcept {
    for (ptrdiff_t i = 0; i < m; ++i) {
      T v;
      memcpy(&v, base_ + (start + i) * stride_, sizeof v);
      if (swap_) v = Swapped(v);
      if constexpr (sizeof(T) == 8 && static_cast<T>(-1) > 0) {
        out[i] = v > static_cast<uint64_t>(INT64_MAX) ? INT64_MAX
                                                      : static_cast<int64_t>(v);
      } else {
        out[i] = static_cast<int64_t>(v);
      }
    }
  }

  static constexpr bool kLittleHost = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__;
  const unsigned char* base_ = nullptr;
  ptrdiff_t size_ = 0;
  ptrdiff_t stride_ = 0;
  int size_bytes_ = 1;
  bool is_signed_ = false;
  bool swap_ = false;
};

}  // namespace tcconv::python

#endif  // TCCONV_PYTHON_INT_COLUMN_H
