#include <array>
#include <cstddef>
#include <utility>

#include "from_timecode/readers.h"
#include "from_timecode/sum.h"
#include "tcconv.h"
#include "types/type_word.h"

namespace tcconv {
namespace {

// The count of what a text read found, summed by row kIndex.
template <uint8_t kIndex>
[[gnu::always_inline]] inline int32_t SumText(const TextRead& read,
                                              uint32_t tctype,
                                              uint32_t* count) {
  uint32_t values = read.values;
  // The millisecond form: pair 4, the seventh and eighth digits, holds
  // hundredths of a second and becomes a frame number of the type that
  // the count is summed in.
  if (read.millisecond_form)
    values = (values & 0xFFFFFF00u) | FrameOfHundredths<kIndex>(values & 0xFFu);
  return SumFields<kIndex>(FieldsInOrder(values, tctype), tctype, count);
}

// The general path, one per encoding, each kept out of line so that every
// path is a small function reached by a tail call.
[[gnu::noinline]] int32_t FromText(char* text, uint32_t tctype,
                                   uint32_t* count) {
  TextRead read;
  if (!ReadFullText(text, read)) read = ScanText(text);
  // A given type code wins over any type mark; type code 0 takes the type
  // that a mark named, else 30 non-drop.
  uint32_t code = TypeCode(tctype);
  if (code == 0)
    code = read.detected_type != 0 ? read.detected_type : TC_TYPE_NDF;
  return WithSumRow(code, count, [&](auto index) {
    return SumText<index()>(read, tctype, count);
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

[[gnu::noinline]] int32_t FromBytes(char* bytes, uint32_t tctype,
                                    uint32_t* count) {
  const NamedFields fields = FieldsInOrder(ReadBytes(bytes), tctype);
  return WithSumRow(BinaryTypeCode(tctype), count, [&](auto index) {
    return SumFields<index()>(fields, tctype, count);
  });
}

// The packed form ignores TC_REVERSE, and type code 0 stays 0: no count.
[[gnu::noinline]] int32_t FromPacked(char* word, uint32_t tctype,
                                     uint32_t* count) {
  const NamedFields fields = ReadPacked(word, tctype);
  return WithSumRow(TypeCode(tctype), count, [&](auto index) {
    return SumFields<index()>(fields, tctype, count);
  });
}

// The fast paths of the words that name a type code and an encoding and
// nothing else: the reading and sum of the general path with the row and
// the word fixed, so that no flag is tested at run time. Each takes the
// arguments of tc2Frame as they are, so that the call is a jump.
template <uint8_t kIndex>
constexpr uint32_t kRowCode = kSumRows[kIndex].code;

// The full text "HH?MM?SS?FF" or its millisecond form; any other text
// takes the general path.
template <uint8_t kIndex>
[[gnu::noinline]] int32_t FromTextFast(char* text, uint32_t, uint32_t* count) {
  constexpr uint32_t kWord = kRowCode<kIndex> | TC_FMT_TEXT;
  TextRead read;
  if (!ReadFullText(text, read)) [[unlikely]]
    return FromText(text, kWord, count);
  return SumText<kIndex>(read, kWord, count);
}

template <uint8_t kIndex>
[[gnu::noinline]] int32_t FromBcdFast(char* bytes, uint32_t, uint32_t* count) {
  constexpr uint32_t kWord = kRowCode<kIndex> | TC_FMT_BCD;
  return SumFields<kIndex>(FieldsInOrder(ReadBcd(bytes, kWord), kWord), kWord,
                           count);
}

// Bytes of 0 to 60 in reading order, hours first; any other bytes take
// the general path.
template <uint8_t kIndex>
[[gnu::noinline]] int32_t FromBytesFast(char* bytes, uint32_t,
                                        uint32_t* count) {
  constexpr uint32_t kWord = kRowCode<kIndex> | TC_FMT_BYTES;
  if (!AreSmallBytes(bytes)) [[unlikely]]
    return FromBytes(bytes, kWord, count);
  const auto* b = reinterpret_cast<const uint8_t*>(bytes);
  return SumFields<kIndex>({b[0], b[1], b[2], b[3]}, kWord, count);
}

template <uint8_t kIndex>
[[gnu::noinline]] int32_t FromPackedFast(char* word, uint32_t,
                                         uint32_t* count) {
  constexpr uint32_t kWord = kRowCode<kIndex> | TC_FMT_PACKED;
  return SumFields<kIndex>(ReadPacked(word, kWord), kWord, count);
}

// One reader per word without flags, up to the packed form: the fast
// path of the word's encoding and of its code's row, or the general path
// of the encoding for a code without a row (type code 0 among them, which
// the forms read each in their own way). Such a word is its own index, so
// that picking the path is one bounds test and one load. A selector other
// than the three binary ones is text, whose fast path reads a word of any
// text selector alike: no flag is set.
using Reader = int32_t (*)(char*, uint32_t, uint32_t*);

template <Encoding kEncoding, uint8_t kRow>
constexpr Reader ReaderOfRow() {
  if constexpr (kRow == kSumRowCount) {
    if constexpr (kEncoding == Encoding::kText) return FromText;
    if constexpr (kEncoding == Encoding::kBcd) return FromBcd;
    if constexpr (kEncoding == Encoding::kBytes) return FromBytes;
    if constexpr (kEncoding == Encoding::kPacked) return FromPacked;
  } else {
    if constexpr (kEncoding == Encoding::kText) return FromTextFast<kRow>;
    if constexpr (kEncoding == Encoding::kBcd) return FromBcdFast<kRow>;
    if constexpr (kEncoding == Encoding::kBytes) return FromBytesFast<kRow>;
    if constexpr (kEncoding == Encoding::kPacked) return FromPackedFast<kRow>;
  }
}

template <size_t... kWord>
constexpr std::array<Reader, sizeof...(kWord)> MakeReaders(
    std::index_sequence<kWord...>) {
  return {{ReaderOfRow<EncodingOf(kWord), kSumIndex[TypeCode(kWord)]>()...}};
}
inline constexpr std::array<Reader, kPlainWords> kReaders =
    MakeReaders(std::make_index_sequence<kPlainWords>());

}  // namespace
}  // namespace tcconv

int32_t tc2Frame(char* timecode, uint32_t tctype, uint32_t* count) {
  using namespace tcconv;
  if (timecode == nullptr) return Store(0, count);
  if (tctype < kPlainWords) [[likely]]
    return kReaders[tctype](timecode, tctype, count);
  // A word with flags takes the general path of its encoding.
  const Encoding encoding = EncodingOf(tctype);
  if (encoding == Encoding::kText) [[likely]]
    return FromText(timecode, tctype, count);
  if (encoding == Encoding::kBcd) return FromBcd(timecode, tctype, count);
  if (encoding == Encoding::kBytes) return FromBytes(timecode, tctype, count);
  return FromPacked(timecode, tctype, count);
}
