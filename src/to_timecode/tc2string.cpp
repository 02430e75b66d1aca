#include "tcconv.h"
#include "to_timecode/split.h"
#include "to_timecode/write_binary.h"
#include "to_timecode/write_text.h"
#include "types/type_word.h"

namespace tcconv {
namespace {

// One conversion per row of the type table, each with its row's constants
// fixed and kept out of line, so that every path is a small function
// reached by a tail call.
template <uint8_t kIndex>
[[gnu::noinline]] int32_t ConvertWith(uint32_t count, uint32_t tctype,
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

}  // namespace
}  // namespace tcconv

int32_t tc2String(uint32_t count, uint32_t tctype, char* out) {
  using namespace tcconv;
  if (out == nullptr) return 0;
  // The row of the type code; a code without a row takes the default.
  switch (kSplitIndex[TypeCode(tctype)]) {
    case 0:
      return ConvertWith<0>(count, tctype, out);
    case 1:
      return ConvertWith<1>(count, tctype, out);
    case 2:
      return ConvertWith<2>(count, tctype, out);
    case 3:
      return ConvertWith<3>(count, tctype, out);
    case 4:
      return ConvertWith<4>(count, tctype, out);
    case 5:
      return ConvertWith<5>(count, tctype, out);
    case 6:
      return ConvertWith<6>(count, tctype, out);
    case 7:
      return ConvertWith<7>(count, tctype, out);
    case 8:
      return ConvertWith<8>(count, tctype, out);
    case 9:
      return ConvertWith<9>(count, tctype, out);
    case 10:
      return ConvertWith<10>(count, tctype, out);
    case 11:
      return ConvertWith<11>(count, tctype, out);
    default:
      return ConvertWith<kSplitRowCount>(count, tctype, out);
  }
}
