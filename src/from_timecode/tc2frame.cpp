#include "from_timecode/readers.h"
#include "tcconv.h"
#include "types/type_word.h"

namespace {

inline constexpr uint32_t kNoCount = 0xFFFFFFFFu;

int32_t Store(uint32_t value, uint32_t* count) {
  if (count != nullptr) *count = value;
  return static_cast<int32_t>(value);
}

}  // namespace

int32_t tc2Frame(char* timecode, uint32_t tctype, uint32_t* count) {
  using namespace tcconv;
  if (timecode == nullptr) return Store(0, count);

  const uint32_t code = TypeCode(tctype);
  uint32_t effective = code;
  NamedFields fields;
  const SumRow* row = nullptr;
  switch (EncodingOf(tctype)) {
    case Encoding::kBcd:
      fields = ReadBcd(timecode, tctype);
      if (effective == 0) effective = TC_TYPE_NDF;
      row = FindSumRow(effective);
      break;
    case Encoding::kBytes:
      fields = ReadBytes(timecode, tctype);
      if (effective == 0) effective = TC_TYPE_NDF;
      row = FindSumRow(effective);
      break;
    case Encoding::kPacked:
      // Type code 0 stays 0 here, and has no count.
      fields = ReadPacked(timecode, tctype);
      row = FindSumRow(effective);
      break;
    case Encoding::kText: {
      const TextScan scan = ScanText(timecode);
      // A given type code wins over any type mark in the text.
      if (effective == 0)
        effective = scan.detected_type != 0 ? scan.detected_type : TC_TYPE_NDF;
      row = FindSumRow(effective);
      fields = TextFields(scan, row, tctype);
      break;
    }
  }
  if (row == nullptr) return Store(kNoCount, count);

  uint32_t frames = SumFields(fields, *row);
  if (HasFlag(tctype, TC_FRAME_PAIRS) && IsFramePairType(effective))
    frames += fields.frames;
  frames <<= FieldShift(tctype);
  return Store(frames, count);
}
