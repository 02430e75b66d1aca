// Display names of the type codes, with the subtype for IRIG, from the
// type table.
#include <cstddef>
#include <cstdint>

#include "tcconv.h"
#include "tcconv/type_table.hpp"
#include "types/type_word.h"

namespace {

// Every code without a row is named as the default type is.
constexpr const char* OtherName() {
  for (const tcconv::TypeRow& row : tcconv::kTypeRows)
    if (row.code == tcconv::kDefaultTypeCode) return row.display_name;
  return nullptr;
}
constexpr const char* kOtherName = OtherName();

struct NameIndex {
  const char* by_code[256];
};

constexpr NameIndex BuildNameIndex() {
  NameIndex index{};
  for (const char*& name : index.by_code) name = kOtherName;
  for (const tcconv::TypeRow& row : tcconv::kTypeRows)
    index.by_code[row.code] = row.display_name;
  return index;
}
constexpr NameIndex kNameIndex = BuildNameIndex();

// Appended to "IRIG" by subtype, " Type A" for the subtype of letter A;
// a subtype without a letter adds nothing.
struct IrigSuffixes {
  char by_subtype[16][8];
};

constexpr IrigSuffixes BuildIrigSuffixes() {
  IrigSuffixes suffixes{};
  for (const tcconv::IrigSubtypeRow& row : tcconv::kIrigSubtypeRows) {
    char* out = suffixes.by_subtype[row.subtype & 0xFu];
    const char prefix[] = " Type ";
    for (size_t i = 0; i + 1 < sizeof prefix; ++i) out[i] = prefix[i];
    out[sizeof prefix - 1] = row.letter;
  }
  return suffixes;
}
constexpr IrigSuffixes kIrigSuffixes = BuildIrigSuffixes();

constexpr size_t TextLength(const char* text) {
  size_t n = 0;
  while (text[n] != '\0') ++n;
  return n;
}

// The caller provides the longest name and its NUL.
constexpr size_t kNameBytes = TCCONV_NAME_SIZE;

constexpr bool NamesFit() {
  for (const char* name : kNameIndex.by_code)
    if (TextLength(name) + 1 > kNameBytes) return false;
  for (const char* suffix : kIrigSuffixes.by_subtype)
    if (TextLength("IRIG") + TextLength(suffix) + 1 > kNameBytes) return false;
  return true;
}
static_assert(NamesFit(), "a name does not fit the caller's buffer");
static_assert(TextLength(kNameIndex.by_code[TC_TYPE_HUNDREDTHS]) + 1 ==
              kNameBytes);

// Copies the text without its NUL; returns the position after it.
char* CopyText(char* out, const char* text) {
  while (*text != '\0') *out++ = *text++;
  return out;
}

}  // namespace

int32_t tctype2String(uint32_t tctype, char* out) {
  if (out == nullptr) return 0;
  const uint32_t code = tcconv::TypeCode(tctype);
  char* end = CopyText(out, kNameIndex.by_code[code]);
  if (code == TC_TYPE_IRIG)
    end = CopyText(end, kIrigSuffixes.by_subtype[tcconv::IrigSubtype(tctype)]);
  *end = '\0';
  return 0;
}
