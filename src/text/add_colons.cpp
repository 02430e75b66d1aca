// Separated timecode text from a bare digit string: pairs counted from the
// end, the type separator before the last pair and ":" between the others.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "tcconv.h"
#include "tcconv/type_table.hpp"
#include "types/split_rows.h"
#include "types/type_word.h"

namespace {

// Every code without a row of the type table takes the default separator.
constexpr char kOtherSeparator = tcconv::kDefaultSeparator;

struct SeparatorIndex {
  char by_code[256];
};

constexpr SeparatorIndex BuildSeparatorIndex() {
  SeparatorIndex index{};
  for (char& separator : index.by_code) separator = kOtherSeparator;
  for (const tcconv::TypeRow& row : tcconv::kTypeRows)
    index.by_code[row.code] = row.separator;
  return index;
}
constexpr SeparatorIndex kSeparatorIndex = BuildSeparatorIndex();

// Both come from the type table; the defaults agree as well: for every
// code the separator is the one tc2String writes before the last field.
constexpr bool SeparatorsMatchTimecodeText() {
  for (uint32_t code = 0; code < 256; ++code)
    if (kSeparatorIndex.by_code[code] != tcconv::FindSplitRow(code).separator)
      return false;
  return true;
}
static_assert(SeparatorsMatchTimecodeText(),
              "tc2AddColons and tc2String separate differently");

// Under TC_FULL the first 12 bytes are set to a zero timecode first, so a
// short input leaves the rest of it readable after its terminator.
constexpr char kFullPrefill[] = "00:00:00:00";
static_assert(sizeof kFullPrefill == 12);

}  // namespace

int32_t tc2AddColons(char* out, const char* digits, uint32_t tctype) {
  if (out == nullptr) return 0;
  const char* in = digits != nullptr ? digits : "";
  if (tcconv::HasFlag(tctype, TC_FULL))
    for (size_t i = 0; i < sizeof kFullPrefill; ++i) out[i] = kFullPrefill[i];

  const char separator = kSeparatorIndex.by_code[tcconv::TypeCode(tctype)];
  // left: characters from the current one to the end, the current included.
  // A separator follows each character that leaves an even number behind it.
  for (size_t left = std::strlen(in); left > 0; --left) {
    *out++ = *in++;
    if (left >= 3 && left % 2 == 1) *out++ = left == 3 ? separator : ':';
  }
  *out = '\0';
  return 0;
}
