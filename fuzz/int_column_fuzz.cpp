// The Python column calls' reading of a buffer of counts (IntColumn over
// a pointer, item size, shape, strides and struct format) with any such
// description. The input: a byte-order prefix, an item code, an item size
// (0: the code's own), a number of dimensions, a byte of knobs (bit 0 no
// strides, bit 1 a reversed column, bit 2 no format), the item count, the
// step in items and the length the exporter states; the rest is the
// memory, in a heap block of exactly its size. A strided column lies
// within the block, as an exporter's does; a column without strides is as
// long as the stated length allows, which may claim more than the block
// holds only when the plan must refuse it. Each item read, a chunk at a
// time as the column calls read them or one by one, must be the one that
// a plain decoding of its bytes in the stated order gives.
#include <cstdint>
#include <cstring>

#include "../bindings/python/src/int_column.h"
#include "fuzz_support.h"

namespace {

using tcconv::python::BufferShape;
using tcconv::python::IntColumn;
using tcconv_fuzz::Block;
using tcconv_fuzz::Input;

constexpr char kOrders[] = {'\0', '@', '=', '<', '>', '!'};
constexpr char kCodes[] = "bBhHiIlLqQnNfd?xc";

bool IsInteger(char code) {
  return code != '\0' && std::strchr("bBhHiIlLqQnN", code) != nullptr;
}

// The item's value from its bytes, one at a time, in the stated order.
int64_t Decode(const unsigned char* p, ptrdiff_t size, bool big,
               bool is_signed) {
  uint64_t v = 0;
  for (ptrdiff_t k = 0; k < size; ++k) {
    const unsigned char byte = p[big ? k : size - 1 - k];
    v = v << 8 | byte;
  }
  const int bits = static_cast<int>(size * 8);
  if (is_signed && bits < 64 && (v >> (bits - 1)) != 0)
    v |= ~uint64_t{0} << bits;
  if (!is_signed && v > static_cast<uint64_t>(INT64_MAX)) return INT64_MAX;
  return static_cast<int64_t>(v);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input in(data, size);
  const char order = kOrders[in.Byte() % sizeof kOrders];
  const char code = kCodes[in.Byte() % (sizeof kCodes - 1)];
  const uint8_t size_byte = in.Byte();
  const int ndim = in.Byte() % 4;
  const uint8_t knobs = in.Byte();
  const uint32_t count_word = in.Word();
  const uint32_t step_word = in.Word();
  const uint32_t len_word = in.Word();

  char format[3] = {};
  if (order != '\0') {
    format[0] = order;
    format[1] = code;
  } else {
    format[0] = code;
  }
  const char prefix = order == '\0' ? '@' : order;
  const ptrdiff_t own = IntColumn::ItemSize(code, prefix);
  const ptrdiff_t itemsize = size_byte == 0
                                 ? (own != 0 ? own : 1)
                                 : static_cast<ptrdiff_t>(size_byte % 17);
  Block block(in.RestSize(), 0);
  std::memcpy(block.data(), in.Rest(), in.RestSize());
  const ptrdiff_t memory = static_cast<ptrdiff_t>(in.RestSize());

  const bool no_strides = (knobs & 1) != 0;
  const bool reversed = (knobs & 2) != 0;
  ptrdiff_t n = static_cast<ptrdiff_t>(count_word % 256);
  const ptrdiff_t step = 1 + static_cast<ptrdiff_t>(step_word % 4);
  ptrdiff_t stride = step * (itemsize > 0 ? itemsize : 1);
  ptrdiff_t len = 0;
  const unsigned char* base =
      reinterpret_cast<const unsigned char*>(block.data());
  if (no_strides) {
    len = static_cast<ptrdiff_t>(len_word % static_cast<uint32_t>(memory + 1));
  } else {
    // As many items as fit in the block at this stride.
    const ptrdiff_t fit = itemsize <= 0 || memory < itemsize
                              ? 0
                              : (memory - itemsize) / stride + 1;
    if (n > fit) n = fit;
    len = n * (itemsize > 0 ? itemsize : 1);
    if (reversed && n > 0) {
      base += (n - 1) * stride;
      stride = -stride;
    }
  }
  const ptrdiff_t shape[3] = {n, 2, 2};
  const ptrdiff_t strides[3] = {stride, stride, stride};
  BufferShape b;
  b.buf = n > 0 ? base : (memory > 0 ? base : nullptr);
  b.len = len;
  b.itemsize = itemsize;
  b.ndim = ndim;
  b.shape = shape;
  b.strides = no_strides ? nullptr : strides;
  b.format = (knobs & 4) != 0 ? nullptr : format;

  IntColumn column;
  const IntColumn::Refusal refusal = column.Plan(b);
  const char f = b.format == nullptr ? 'B' : code;
  const char o = b.format == nullptr ? '@' : prefix;
  const ptrdiff_t expected = IntColumn::ItemSize(f, o);
  const bool readable = IsInteger(f) && expected != 0 && expected == itemsize &&
                        ndim == 1 && (!no_strides || n * itemsize <= len);
  TCCONV_FUZZ_CHECK((refusal == IntColumn::Refusal::kNone) == readable,
                    static_cast<uint32_t>(f), static_cast<uint32_t>(n));
  if (refusal != IntColumn::Refusal::kNone) return 0;
  TCCONV_FUZZ_CHECK(column.Size() == n, static_cast<uint32_t>(f),
                    static_cast<uint32_t>(n));

  const bool little_host = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__;
  const bool big =
      o == '>' || o == '!' || ((o == '@' || o == '=') && !little_host);
  const bool is_signed = std::strchr("bhilqn", f) != nullptr;
  const ptrdiff_t at = no_strides ? itemsize : stride;
  // Read, as the column calls use it, in chunks of a size the input
  // chooses; At item by item.
  const ptrdiff_t chunk = 1 + static_cast<ptrdiff_t>(len_word >> 24) % 64;
  int64_t got[64];
  for (ptrdiff_t start = 0; start < n; start += chunk) {
    const ptrdiff_t m = n - start < chunk ? n - start : chunk;
    column.Read(start, m, got);
    for (ptrdiff_t k = 0; k < m; ++k) {
      const ptrdiff_t i = start + k;
      const int64_t want = Decode(base + i * at, itemsize, big, is_signed);
      TCCONV_FUZZ_CHECK(got[k] == want, static_cast<uint32_t>(f),
                        static_cast<uint32_t>(i));
      TCCONV_FUZZ_CHECK(column.At(i) == want, static_cast<uint32_t>(f),
                        static_cast<uint32_t>(i));
    }
  }
  return 0;
}
