#include "tcconv.h"
#include "to_timecode/split.h"
#include "to_timecode/writers.h"
#include "types/type_word.h"

int32_t tc2String(uint32_t count, uint32_t tctype, char* out) {
  using namespace tcconv;
  if (out == nullptr) return 0;
  const Decomposition d = Decompose(count, tctype);
  switch (EncodingOf(tctype)) {
    case Encoding::kBcd:
      WriteBcd(d.fields, tctype, out);
      break;
    case Encoding::kBytes:
      WriteBytes(d.fields, out);
      break;
    case Encoding::kPacked:
      WritePacked(d.fields, tctype, out);
      break;
    case Encoding::kText:
      WriteText(d.fields, *d.row, tctype, out);
      break;
  }
  return 0;
}
