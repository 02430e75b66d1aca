#include "tcconv.h"
#include "to_timecode/split.h"
#include "to_timecode/writers.h"
#include "types/type_word.h"

namespace tcconv {
namespace {

void Write(const TimecodeFields& fields, const SplitRow& row, uint32_t tctype,
           char* out) {
  switch (EncodingOf(tctype)) {
    case Encoding::kBcd:
      WriteBcd(fields, tctype, out);
      return;
    case Encoding::kBytes:
      WriteBytes(fields, out);
      return;
    case Encoding::kPacked:
      WritePacked(fields, tctype, out);
      return;
    case Encoding::kText:
      WriteText(fields, row, tctype, out);
      return;
  }
}

// One conversion per split, each kept out of line so that every path is a
// small function with its divisors known, reached by a tail call.
template <Split kSplit>
[[gnu::noinline]] int32_t ConvertWith(uint32_t count, uint32_t tctype,
                                      const SplitRow& row, char* out) {
  Write(DecomposeWith<kSplit>(count, tctype, row), row, tctype, out);
  return 0;
}

[[gnu::noinline]] int32_t ConvertIrig(uint32_t value, uint32_t tctype,
                                      const SplitRow& row, char* out) {
  Write(DecomposeIrig(value, tctype), row, tctype, out);
  return 0;
}

}  // namespace
}  // namespace tcconv

int32_t tc2String(uint32_t count, uint32_t tctype, char* out) {
  using namespace tcconv;
  if (out == nullptr) return 0;
  const SplitRow& row = FindSplitRow(TypeCode(tctype));
  switch (row.split) {
    case Split::k24:
      return ConvertWith<Split::k24>(count, tctype, row, out);
    case Split::k25:
      return ConvertWith<Split::k25>(count, tctype, row, out);
    case Split::k30:
      return ConvertWith<Split::k30>(count, tctype, row, out);
    case Split::k50:
      return ConvertWith<Split::k50>(count, tctype, row, out);
    case Split::k60:
      return ConvertWith<Split::k60>(count, tctype, row, out);
    case Split::k100:
      return ConvertWith<Split::k100>(count, tctype, row, out);
    case Split::kDrop2997:
      return ConvertWith<Split::kDrop2997>(count, tctype, row, out);
    case Split::kDrop5994:
      return ConvertWith<Split::kDrop5994>(count, tctype, row, out);
    case Split::k24Skip1200:
      return ConvertWith<Split::k24Skip1200>(count, tctype, row, out);
    case Split::kIrig:
      break;
  }
  return ConvertIrig(count, tctype, row, out);
}
