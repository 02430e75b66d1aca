// Display names of the type codes, with the subtype for IRIG.
#include <cstddef>
#include <cstdint>

#include "tcconv.h"
#include "types/type_word.h"

namespace {

struct NameRow {
  uint32_t code;
  const char* name;
};

// 30 non-drop has no row: it is named by the default like every unlisted
// code.
constexpr NameRow kNameRows[] = {
    {TC_TYPE_FILM, "NTSC FILM"},
    {TC_TYPE_DF, "NTSC Drop Frame"},
    {TC_TYPE_PAL, "PAL"},
    {TC_TYPE_PAL_720P, "PAL 720P"},
    {TC_TYPE_DF_720P, "NTSC 59.94 720P"},
    {TC_TYPE_DF_720P_B, "NTSC 59.94 720P"},
    {TC_TYPE_NDF_720P, "NTSC 60 720P"},
    {TC_TYPE_HUNDREDTHS, "100ths of a second"},
    {TC_TYPE_IRIG, "IRIG"},
    {TC_TYPE_FILM_2398, "NTSC FILM"},
    {TC_TYPE_FILM_2398_DF, "23.98 Drop Frame"},
};
constexpr const char* kOtherName = "NTSC Non-Drop";

// Appended to "IRIG" by subtype; subtypes 0 and 7-15 add nothing.
constexpr const char* kIrigSuffixes[16] = {
    "", " Type A", " Type B", " Type D", " Type E", " Type G", " Type H", "",
    "", "",        "",        "",        "",        "",        "",        ""};

struct NameIndex {
  const char* by_code[256];
};

constexpr NameIndex BuildNameIndex() {
  NameIndex index{};
  for (const char*& name : index.by_code) name = kOtherName;
  for (const NameRow& row : kNameRows) index.by_code[row.code] = row.name;
  return index;
}
constexpr NameIndex kNameIndex = BuildNameIndex();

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
  for (const char* suffix : kIrigSuffixes)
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
    end = CopyText(end, kIrigSuffixes[tcconv::IrigSubtype(tctype)]);
  *end = '\0';
  return 0;
}
