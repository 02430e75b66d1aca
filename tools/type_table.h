// The named timecode types, IRIG subtypes and encodings of the command
// line. One table per family drives option parsing, the `types` listing
// and the help text, so the three cannot disagree.
#ifndef TCCONV_TOOLS_TYPE_TABLE_H
#define TCCONV_TOOLS_TYPE_TABLE_H

#include <cstdint>
#include <string_view>

#include "tcconv.h"

namespace tcconv_cli {

struct TypeRow {
  const char* name;  // what --type accepts
  uint32_t code;     // the type code, bits 0-7 of the type word
  // Labels per second, the frames field running 0 to labels - 1; 0 for a
  // type without labels of its own.
  uint32_t labels;
  // Labels missing at the start of each minute that is not a multiple of
  // ten, as the type is written; 0 for a type that skips none this way.
  uint32_t dropped;
  // The reader names this type from a type mark in the text (its
  // separator before the frames), so `auto` can resolve to it.
  bool marked;
  const char* summary;
};

inline constexpr TypeRow kTypeRows[] = {
    {"auto", 0, 0, 0, false,
     "reading only: the type named by the text's mark, else ndf"},
    {"film", TC_TYPE_FILM, 24, 0, true, "film, 24 frames per second"},
    {"ndf", TC_TYPE_NDF, 30, 0, true, "30 non-drop"},
    {"df", TC_TYPE_DF, 30, 2, true, "29.97 drop frame"},
    {"pal", TC_TYPE_PAL, 25, 0, true, "PAL, 25 frames per second"},
    {"pal50", TC_TYPE_PAL_720P, 50, 0, false, "50 progressive"},
    {"df5994", TC_TYPE_DF_720P, 60, 4, false, "59.94 drop frame"},
    {"df5994b", TC_TYPE_DF_720P_B, 60, 4, false,
     "59.94 drop frame, read with only 2 labels dropped"},
    {"ndf60", TC_TYPE_NDF_720P, 60, 0, false, "60 progressive"},
    {"hundredths", TC_TYPE_HUNDREDTHS, 100, 0, false, "hundredths of a second"},
    {"irig", TC_TYPE_IRIG, 0, 0, false,
     "IRIG time of day (written only; see --irig-subtype)"},
    {"film2398", TC_TYPE_FILM_2398, 24, 0, true, "23.98 film, counted as 24"},
    {"df2398", TC_TYPE_FILM_2398_DF, 24, 0, true,
     "23.98 drop frame, one label in 1200 skipped"},
};

// The only type whose count is not split by minutes: it skips the label
// whose index in the plain 24-per-second sequence leaves 1199 mod 1200.
inline constexpr uint32_t kSkipEvery1200Code = TC_TYPE_FILM_2398_DF;

constexpr const TypeRow* FindTypeByName(std::string_view name) {
  for (const TypeRow& row : kTypeRows)
    if (name == row.name) return &row;
  return nullptr;
}

constexpr const TypeRow* FindTypeByCode(uint32_t code) {
  for (const TypeRow& row : kTypeRows)
    if (row.code == code) return &row;
  return nullptr;
}

struct SubtypeRow {
  const char* name;
  uint32_t subtype;  // stored in the type word shifted left by 24
};

inline constexpr SubtypeRow kIrigSubtypes[] = {
    {"a", 1}, {"b", 2}, {"d", 3}, {"e", 4}, {"g", 5}, {"h", 6},
};

enum class Format : uint8_t { kText, kBcd, kBytes, kPacked, kPackedShifted };

struct FormatRow {
  const char* name;
  Format format;
  uint32_t bits;  // selector and layout bits OR-ed into the type word
  const char* summary;
};

inline constexpr FormatRow kFormats[] = {
    {"text", Format::kText, TC_FMT_TEXT, "text, as 01:00:00;00 (default)"},
    {"bcd", Format::kBcd, TC_FMT_BCD, "four BCD bytes, as 01 00 00 00"},
    {"bytes", Format::kBytes, TC_FMT_BYTES,
     "four binary bytes, as 01 00 00 00"},
    {"packed", Format::kPacked, TC_FMT_PACKED,
     "one 32-bit word, as 0x00081000"},
    {"packed-shifted", Format::kPackedShifted,
     TC_FMT_PACKED | TC_PACKED_SHIFTED,
     "the packed word with its fields 7 bits higher"},
};

static_assert(FindTypeByName("df")->code == TC_TYPE_DF);
static_assert(FindTypeByCode(TC_TYPE_IRIG)->labels == 0);

}  // namespace tcconv_cli

#endif  // TCCONV_TOOLS_TYPE_TABLE_H
