#include "tcconv.h"
#include "to_timecode/split.h"
#include "to_timecode/write_binary.h"
#include "to_timecode/write_text.h"
#include "types/type_word.h"

namespace tcconv {
namespace {

// The conversion of row kIndex of the type table: the count split by the
// row's rule and written in the encoding that the word selects.
template <uint8_t kIndex>
[[gnu::always_inline]] inline int32_t Convert(uint32_t count, uint32_t tctype,
                                              char* out) {
  constexpr const SplitRow& kRow = SplitRowAt(kIndex);
  TimecodeFields fields;
  if constexpr (kRow.split == Split::kIrig) {
    fields = DecomposeIrig(count, tctype);
  } else {
    fields = DecomposeWith<kIndex>(count, tctype);
  }
  switch (EncodingOf(tctype)) {
    case Encoding::kText:
      WriteText(fields, kRow.separator, kRow.letter, tctype, out);
      break;
    case Encoding::kBcd:
      WriteBcd(fields, tctype, out);
      break;
    case Encoding::kBytes:
      WriteBytes(fields, out);
      break;
    case Encoding::kPacked:
      WritePacked(fields, tctype, out);
      break;
  }
  return 0;
}

// The general path, one per row, each kept out of line so that every path
// is a small function reached by a tail call.
template <uint8_t kIndex>
[[gnu::noinline]] int32_t ConvertWith(uint32_t count, uint32_t tctype,
                                      char* out) {
  return Convert<kIndex>(count, tctype, out);
}

// The fast path of a common word: the general path compiled for the
// row's own code and the flags kFlags, so that no flag is tested at run
// time. A word of the row's row (the default row stands for many codes)
// gives the same bytes, as nothing of the code but its row and whether it
// is 29.97 drop frame is read without the BCD drop-frame flag.
template <uint8_t kIndex, uint32_t kFlags>
[[gnu::noinline]] int32_t ConvertFast(uint32_t count, char* out) {
  return Convert<kIndex>(count, SplitRowAt(kIndex).code | kFlags, out);
}

// Calls body(SplitIndex<i>{}) for row i of the type code, the default row
// for a code without one.
static_assert(kSplitRowCount == 12, "WithSplitRow has a case for each row");
constexpr bool SplitIndexHoldsRows() {
  for (const uint8_t row : kSplitIndex)
    if (row > kSplitRowCount) return false;
  return true;
}
static_assert(SplitIndexHoldsRows());
template <uint8_t kIndex>
using SplitIndex = std::integral_constant<uint8_t, kIndex>;

template <typename Body>
[[gnu::always_inline]] inline int32_t WithSplitRow(uint32_t code, Body&& body) {
  switch (kSplitIndex[code & kTypeCodeMask]) {
    case 0:
      return body(SplitIndex<0>{});
    case 1:
      return body(SplitIndex<1>{});
    case 2:
      return body(SplitIndex<2>{});
    case 3:
      return body(SplitIndex<3>{});
    case 4:
      return body(SplitIndex<4>{});
    case 5:
      return body(SplitIndex<5>{});
    case 6:
      return body(SplitIndex<6>{});
    case 7:
      return body(SplitIndex<7>{});
    case 8:
      return body(SplitIndex<8>{});
    case 9:
      return body(SplitIndex<9>{});
    case 10:
      return body(SplitIndex<10>{});
    case 11:
      return body(SplitIndex<11>{});
    case kSplitRowCount:
      return body(SplitIndex<kSplitRowCount>{});
    default:
      // kSplitIndex holds row numbers and kSplitRowCount alone, so the
      // jump needs no test of its range.
      __builtin_unreachable();
  }
}

// The words that most callers pass, each with a fast path of its own: the
// full text with separators, and each binary form without flags. The
// time of day of IRIG is rare and keeps the general path.
template <uint32_t kFlags>
[[gnu::always_inline]] inline int32_t ConvertCommon(uint32_t count,
                                                    uint32_t tctype,
                                                    char* out) {
  return WithSplitRow(TypeCode(tctype), [&](auto index) {
    if constexpr (SplitRowAt(index()).split == Split::kIrig) {
      return ConvertWith<index()>(count, tctype, out);
    } else {
      return ConvertFast<index(), kFlags>(count, out);
    }
  });
}

}  // namespace
}  // namespace tcconv

int32_t tc2String(uint32_t count, uint32_t tctype, char* out) {
  using namespace tcconv;
  if (out == nullptr) return 0;
  // The word without its type code picks the path, once.
  switch (tctype & ~kTypeCodeMask) {
    case TC_FMT_TEXT | TC_FULL | TC_SEPARATORS:
      return ConvertCommon<TC_FMT_TEXT | TC_FULL | TC_SEPARATORS>(count, tctype,
                                                                  out);
    case TC_FMT_BCD:
      return ConvertCommon<TC_FMT_BCD>(count, tctype, out);
    case TC_FMT_BYTES:
      return ConvertCommon<TC_FMT_BYTES>(count, tctype, out);
    case TC_FMT_PACKED:
      return ConvertCommon<TC_FMT_PACKED>(count, tctype, out);
    default:
      return WithSplitRow(TypeCode(tctype), [&](auto index) {
        return ConvertWith<index()>(count, tctype, out);
      });
  }
}
