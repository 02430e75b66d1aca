// tcconv/type_table.hpp: one row per named type code, the facts of each
// type that the C library and the C++ core both read: names, labels per
// second, the labels each minute leaves out as written and as read, the
// one label in 1200 of 23.98 drop frame, the characters written before
// the frames and after the space, which of them the text reader takes as
// naming the type, and the real rate. The library's tables (the day, the
// split of a count, the sum of its fields, the separators, the display
// names) and the core's kTypeFacts are built from these rows at compile
// time. Plain C++17 over tcconv.h, so that both can include it.
#ifndef TCCONV_TYPE_TABLE_HPP
#define TCCONV_TYPE_TABLE_HPP

#include <stddef.h>
#include <stdint.h>

#include "tcconv.h"

namespace tcconv {

struct TypeRow {
  uint32_t code;
  const char* name;          // the tool's name
  const char* display_name;  // tctype2String's, before an IRIG subtype
  // Labels per second, the frames field running 0 to labels - 1; 0 for
  // IRIG, which writes a time of day in hundredths and has no count.
  uint32_t labels;
  // Labels left out at the start of each minute that is not a multiple of
  // ten, as the type is written, and as it is read.
  uint32_t dropped;
  uint32_t dropped_read;
  // The label whose index ((h * 60 + m) * 60 + s) * labels + f leaves
  // 1199 mod 1200 is never written.
  bool skips_one_in_1200;
  char separator;  // written before the last field
  char letter;     // written after a space under TC_SUFFIX; ' ' for none
  // The text reader takes the separator as naming this type.
  bool separator_is_mark;
  int64_t rate_num, rate_den;  // real frames per second, in lowest terms
  const char* description;
};

// df5994b is written with four labels dropped per minute, like df5994, but
// read with two. Columns: code, name, display name, labels, dropped as
// written and as read, skips one in 1200, separator, letter, separator is
// a type mark, real rate; then the description.
// clang-format off
inline constexpr TypeRow kTypeRows[] = {
    {TC_TYPE_FILM,         "film",       "NTSC FILM",           24, 0, 0, false, '-', 'F', true,  24,    1,
     "film, 24 frames per second"},
    {TC_TYPE_NDF,          "ndf",        "NTSC Non-Drop",       30, 0, 0, false, ':', 'N', false, 30000, 1001,
     "29.97 non-drop, 30 labels per second"},
    {TC_TYPE_DF,           "df",         "NTSC Drop Frame",     30, 2, 2, false, ';', 'D', true,  30000, 1001,
     "29.97 drop frame"},
    {TC_TYPE_PAL,          "pal",        "PAL",                 25, 0, 0, false, '.', 'P', true,  25,    1,
     "PAL, 25 frames per second"},
    {TC_TYPE_PAL_720P,     "pal50",      "PAL 720P",            50, 0, 0, false, '.', 'p', false, 50,    1,
     "50 progressive"},
    {TC_TYPE_DF_720P,      "df5994",     "NTSC 59.94 720P",     60, 4, 4, false, ';', 'd', false, 60000, 1001,
     "59.94 drop frame"},
    {TC_TYPE_DF_720P_B,    "df5994b",    "NTSC 59.94 720P",     60, 4, 2, false, ';', ' ', false, 60000, 1001,
     "59.94 drop frame, read with only 2 labels dropped"},
    {TC_TYPE_NDF_720P,     "ndf60",      "NTSC 60 720P",        60, 0, 0, false, ':', 'n', false, 60,    1,
     "60 progressive"},
    {TC_TYPE_HUNDREDTHS,   "hundredths", "100ths of a second", 100, 0, 0, false, '^', '0', false, 100,   1,
     "hundredths of a second"},
    {TC_TYPE_IRIG,         "irig",       "IRIG",                 0, 0, 0, false, '.', 'I', false, 0,     1,
     "IRIG time of day, written only"},
    {TC_TYPE_FILM_2398,    "film2398",   "NTSC FILM",           24, 0, 0, false, '_', 'f', true,  24000, 1001,
     "23.98 film, counted as 24"},
    {TC_TYPE_FILM_2398_DF, "df2398",     "23.98 Drop Frame",    24, 0, 0, true,  '+', 't', true,  24000, 1001,
     "23.98 drop frame, one label in 1200 skipped"},
};
// clang-format on
inline constexpr size_t kTypeRowCount = sizeof kTypeRows / sizeof kTypeRows[0];

// The units of counting at a label rate, the one fact that the day, the
// split of a count and the sum of its fields share: how many frames make
// an hour, ten minutes, a minute and a second. For drop-frame counting
// per_minute is the length of a minute that starts with dropped labels;
// the first minute of every ten carries all labels, so a ten-minute block
// holds one full minute and nine short ones.
struct RateUnits {
  uint32_t per_hour, per_ten_minutes, per_minute, per_second, dropped;
};

// The units of `per_second` labels a second, of which `dropped` are left
// out at the start of nine minutes in every ten.
constexpr RateUnits UnitsOf(uint32_t per_second, uint32_t dropped) noexcept {
  const uint32_t per_minute = 60 * per_second - dropped;
  const uint32_t per_ten_minutes = 60 * per_second + 9 * per_minute;
  return {6 * per_ten_minutes, per_ten_minutes, per_minute, per_second,
          dropped};
}
static_assert(UnitsOf(30, 2).per_hour == 107892 &&
              UnitsOf(30, 2).per_ten_minutes == 17982 &&
              UnitsOf(30, 2).per_minute == 1798);
static_assert(UnitsOf(60, 4).per_hour == 215784 &&
              UnitsOf(24, 0).per_hour == 86400);

// Every code without a row is named as the default type, and written as
// 30 labels per second without dropped labels, with ':' before the frames
// and no type letter.
inline constexpr uint32_t kDefaultTypeCode = TC_TYPE_NDF;
inline constexpr char kDefaultSeparator = ':';
inline constexpr char kDefaultLetter = ' ';

// The frames field of the 50 and 60 label types may count frame pairs
// (TC_FRAME_PAIRS), and their day stays in frames under TC_FIELDS.
constexpr bool CountsFramePairs(uint32_t labels) noexcept {
  return labels == 50 || labels == 60;
}

// The IRIG subtypes that have a letter, stored in bits 24-27 of the type
// word; the others (0, 7-15) have none.
struct IrigSubtypeRow {
  uint32_t subtype;
  char letter;  // "IRIG Type A"
};
inline constexpr IrigSubtypeRow kIrigSubtypeRows[] = {
    {1, 'A'}, {2, 'B'}, {3, 'D'}, {4, 'E'}, {5, 'G'}, {6, 'H'},
};

namespace detail {
constexpr bool TypeRowsAreWellFormed() noexcept {
  for (size_t i = 0; i < kTypeRowCount; ++i) {
    const TypeRow& row = kTypeRows[i];
    if (row.code > TC_TYPE_MASK || row.dropped_read > row.dropped) return false;
    if ((row.labels == 0) != (row.rate_num == 0) || row.rate_den <= 0)
      return false;
    for (size_t j = 0; j < i; ++j)
      if (kTypeRows[j].code == row.code) return false;
  }
  return true;
}
static_assert(TypeRowsAreWellFormed(),
              "a type row repeats a code, or its counts disagree");
}  // namespace detail

}  // namespace tcconv

#endif  // TCCONV_TYPE_TABLE_HPP
