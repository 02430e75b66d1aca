#include <array>
#include <cstddef>
#include <utility>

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
// is 29.97 drop frame is read without the BCD drop-frame flag. It takes
// the arguments of tc2String as they are, so that the call is a jump.
template <uint8_t kIndex, uint32_t kFlags>
[[gnu::noinline]] int32_t ConvertFast(uint32_t count, uint32_t, char* out) {
  return Convert<kIndex>(count, SplitRowAt(kIndex).code | kFlags, out);
}

static_assert([] {
  for (const uint8_t row : kSplitIndex)
    if (row > kSplitRowCount) return false;
  return true;
}());

// One writer per type code for the words that most callers pass (the full
// text with separators, and each binary form without flags): the fast path
// of the code's row, or the general path for the time of day of IRIG,
// which is rare.
using Writer = int32_t (*)(uint32_t, uint32_t, char*);

template <uint32_t kFlags, uint8_t kRow>
constexpr Writer WriterOfRow() {
  if constexpr (SplitRowAt(kRow).split == Split::kIrig) {
    return ConvertWith<kRow>;
  } else {
    return ConvertFast<kRow, kFlags>;
  }
}

inline constexpr uint32_t kFullText = TC_FMT_TEXT | TC_FULL | TC_SEPARATORS;

// The full text, indexed by the code alone.
template <size_t... kCode>
constexpr std::array<Writer, sizeof...(kCode)> MakeFullTextWriters(
    std::index_sequence<kCode...>) {
  return {{WriterOfRow<kFullText, kSplitIndex[kCode]>()...}};
}
inline constexpr std::array<Writer, kTypeCodeMask + 1> kFullTextWriters =
    MakeFullTextWriters(std::make_index_sequence<kTypeCodeMask + 1>());

// Every word without flags up to the packed form, indexed by the word
// itself: the fast path of a binary form, and the general path for the
// text selectors, whose text without flags is the short form.
template <uint32_t kWord>
constexpr Writer WriterOfPlainWord() {
  constexpr uint32_t kForm = kWord & kSelectorMask;
  constexpr uint8_t kRow = kSplitIndex[TypeCode(kWord)];
  if constexpr (kForm == TC_FMT_BCD || kForm == TC_FMT_BYTES ||
                kForm == TC_FMT_PACKED) {
    return WriterOfRow<kForm, kRow>();
  } else {
    return ConvertWith<kRow>;
  }
}

template <size_t... kWord>
constexpr std::array<Writer, sizeof...(kWord)> MakePlainWriters(
    std::index_sequence<kWord...>) {
  return {{WriterOfPlainWord<kWord>()...}};
}
inline constexpr std::array<Writer, kPlainWords> kPlainWriters =
    MakePlainWriters(std::make_index_sequence<kPlainWords>());

// The general path for any other word, by the code's row.
template <size_t... kCode>
constexpr std::array<Writer, sizeof...(kCode)> MakeGeneralWriters(
    std::index_sequence<kCode...>) {
  return {{ConvertWith<kSplitIndex[kCode]>...}};
}
inline constexpr std::array<Writer, kTypeCodeMask + 1> kGeneralWriters =
    MakeGeneralWriters(std::make_index_sequence<kTypeCodeMask + 1>());

}  // namespace
}  // namespace tcconv

int32_t tc2String(uint32_t count, uint32_t tctype, char* out) {
  using namespace tcconv;
  if (out == nullptr) return 0;
  // A word without flags is tested first: one bounds test picks the path
  // of every binary form. A word of the full text less the full-text bits
  // is its type code, and any other word leaves more than a code.
  if (tctype < kPlainWords) return kPlainWriters[tctype](count, tctype, out);
  const uint32_t full_text_code = tctype - kFullText;
  if (full_text_code <= kTypeCodeMask) [[likely]]
    return kFullTextWriters[full_text_code](count, tctype, out);
  return kGeneralWriters[TypeCode(tctype)](count, tctype, out);
}
