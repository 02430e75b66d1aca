#include "from_timecode/readers.h"
#include "from_timecode/sum.h"
#include "tcconv.h"
#include "types/type_word.h"

namespace tcconv {
namespace {

// One path per encoding, each kept out of line so that every path is a
// small function reached by a tail call.
[[gnu::noinline]] int32_t FromText(const char* text, uint32_t tctype,
                                   uint32_t* count) {
  TextRead read;
  if (!ReadFullText(text, read)) read = ScanText(text);
  // A given type code wins over any type mark; type code 0 takes the type
  // that a mark named, else 30 non-drop.
  uint32_t code = TypeCode(tctype);
  if (code == 0)
    code = read.detected_type != 0 ? read.detected_type : TC_TYPE_NDF;
  return WithSumRow(code, count, [&](auto index) {
    uint32_t values = read.values;
    // The millisecond form: pair 4, the seventh and eighth digits, holds
    // hundredths of a second and becomes a frame number of the type that
    // the count is summed in.
    if (read.millisecond_form)
      values =
          (values & 0xFFFFFF00u) | FrameOfHundredths<index()>(values & 0xFFu);
    return SumFields<index()>(FieldsInOrder(values, tctype), tctype, count);
  });
}

// The BCD and byte forms read type code 0 as 30 non-drop.
uint32_t BinaryTypeCode(uint32_t tctype) {
  const uint32_t code = TypeCode(tctype);
  return code != 0 ? code : TC_TYPE_NDF;
}

[[gnu::noinline]] int32_t FromBcd(char* bytes, uint32_t tctype,
                                  uint32_t* count) {
  const NamedFields fields = FieldsInOrder(ReadBcd(bytes, tctype), tctype);
  return WithSumRow(BinaryTypeCode(tctype), count, [&](auto index) {
    return SumFields<index()>(fields, tctype, count);
  });
}

[[gnu::noinline]] int32_t FromBytes(const char* bytes, uint32_t tctype,
                                    uint32_t* count) {
  const NamedFields fields = FieldsInOrder(ReadBytes(bytes), tctype);
  return WithSumRow(BinaryTypeCode(tctype), count, [&](auto index) {
    return SumFields<index()>(fields, tctype, count);
  });
}

// The packed form ignores TC_REVERSE, and type code 0 stays 0: no count.
[[gnu::noinline]] int32_t FromPacked(const char* word, uint32_t tctype,
                                     uint32_t* count) {
  const NamedFields fields = ReadPacked(word, tctype);
  return WithSumRow(TypeCode(tctype), count, [&](auto index) {
    return SumFields<index()>(fields, tctype, count);
  });
}

}  // namespace
}  // namespace tcconv

int32_t tc2Frame(char* timecode, uint32_t tctype, uint32_t* count) {
  using namespace tcconv;
  if (timecode == nullptr) return Store(0, count);
  const Encoding encoding = EncodingOf(tctype);
  if (encoding == Encoding::kText) [[likely]]
    return FromText(timecode, tctype, count);
  if (encoding == Encoding::kBcd) return FromBcd(timecode, tctype, count);
  if (encoding == Encoding::kBytes) return FromBytes(timecode, tctype, count);
  return FromPacked(timecode, tctype, count);
}
