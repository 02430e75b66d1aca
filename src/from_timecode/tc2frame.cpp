#include "from_timecode/readers.h"
#include "tcconv.h"
#include "types/type_word.h"

namespace tcconv {
namespace {

inline constexpr uint32_t kNoCount = 0xFFFFFFFFu;

int32_t Store(uint32_t value, uint32_t* count) {
  if (count != nullptr) *count = value;
  return static_cast<int32_t>(value);
}

// Type code 0 of the text form: the type that a mark named, else type 2.
// A given type code always wins over a mark.
uint32_t EffectiveTextType(uint32_t code, uint32_t detected_type) {
  if (code != 0) return code;
  return detected_type != 0 ? detected_type : TC_TYPE_NDF;
}

// The count of the fields by the row, with frame pairs and video fields.
[[gnu::always_inline]] inline int32_t Finish(const NamedFields& fields, const SumRow* row, uint32_t tctype,
               uint32_t* count) {
  if (row == nullptr) return Store(kNoCount, count);
  uint32_t frames = SumFields(fields, *row);
  if (row->frame_pairs && HasFlag(tctype, TC_FRAME_PAIRS)) frames += fields.frames;
  return Store(frames << FieldShift(tctype), count);
}

// One reader per encoding, each kept out of line so that every path stays
// a small leaf reached by a tail call.
[[gnu::noinline]] int32_t FromText(const char* text, uint32_t tctype,
                                   uint32_t* count) {
  const uint32_t code = TypeCode(tctype);
  FullForm form;
  if (ScanFullForm(text, tctype, form)) {
    const SumRow* row = FindSumRow(EffectiveTextType(code, form.detected_type));
    return Finish(form.fields, row, tctype, count);
  }
  const TextScan scan = ScanText(text);
  // The millisecond form needs the effective type before its fields exist.
  const SumRow* row = FindSumRow(EffectiveTextType(code, scan.detected_type));
  return Finish(TextFields(scan, row, tctype), row, tctype, count);
}

// The BCD and byte forms read type code 0 as type 2.
uint32_t EffectiveBinaryType(uint32_t code) {
  return code != 0 ? code : TC_TYPE_NDF;
}

[[gnu::noinline]] int32_t FromBcd(char* bytes, uint32_t tctype, uint32_t* count) {
  const NamedFields fields = ReadBcd(bytes, tctype);
  return Finish(fields, FindSumRow(EffectiveBinaryType(TypeCode(tctype))), tctype,
                count);
}

[[gnu::noinline]] int32_t FromBytes(const char* bytes, uint32_t tctype,
                                    uint32_t* count) {
  const NamedFields fields = ReadBytes(bytes, tctype);
  return Finish(fields, FindSumRow(EffectiveBinaryType(TypeCode(tctype))), tctype,
                count);
}

// Type code 0 stays 0 in the packed form, and has no count.
[[gnu::noinline]] int32_t FromPacked(const char* word, uint32_t tctype,
                                     uint32_t* count) {
  const NamedFields fields = ReadPacked(word, tctype);
  return Finish(fields, FindSumRow(TypeCode(tctype)), tctype, count);
}

}  // namespace
}  // namespace tcconv

int32_t tc2Frame(char* timecode, uint32_t tctype, uint32_t* count) {
  using namespace tcconv;
  if (timecode == nullptr) return Store(0, count);
  switch (EncodingOf(tctype)) {
    case Encoding::kBcd:
      return FromBcd(timecode, tctype, count);
    case Encoding::kBytes:
      return FromBytes(timecode, tctype, count);
    case Encoding::kPacked:
      return FromPacked(timecode, tctype, count);
    case Encoding::kText:
      break;
  }
  return FromText(timecode, tctype, count);
}
