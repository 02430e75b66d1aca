// The length of one day per type code, in frames: the day that the day
// queries wrap by and that bounds a count before it is split.
#ifndef TCCONV_SRC_TYPES_DAY_ROWS_H
#define TCCONV_SRC_TYPES_DAY_ROWS_H

#include <cstdint>

#include "tcconv.h"
#include "types/type_word.h"

namespace tcconv {

struct DayRow {
  uint32_t code;
  uint32_t per_hour;  // frames, not labels, in one hour of counting
  bool widens;        // TC_FIELDS doubles the last count of the day
};

// 29.97 drop frame leaves out labels 00 and 01 in 54 minutes of each
// hour; 59.94 drop frame leaves out 00 to 03.
inline constexpr uint32_t kDropFrameHour = 60 * 60 * 30 - 54 * 2;
inline constexpr uint32_t kDropFrame720pHour = 60 * 60 * 60 - 54 * 4;
static_assert(kDropFrameHour == 107892);
static_assert(kDropFrame720pHour == 215784);

// The 50 and 60 frame types keep their day under TC_FIELDS. Type 132
// keeps the day of the 24-label types although its labels hold fewer
// frames, and type 34 keeps the day of type 32.
inline constexpr DayRow kDayRows[] = {
    {TC_TYPE_FILM, 60 * 60 * 24, true},
    {TC_TYPE_NDF, 60 * 60 * 30, true},
    {TC_TYPE_PAL, 60 * 60 * 25, true},
    {TC_TYPE_PAL_720P, 60 * 60 * 50, false},
    {TC_TYPE_DF_720P, kDropFrame720pHour, false},
    {TC_TYPE_DF_720P_B, kDropFrame720pHour, false},
    {TC_TYPE_NDF_720P, 60 * 60 * 60, false},
    {TC_TYPE_HUNDREDTHS, 60 * 60 * 100, true},
    {TC_TYPE_FILM_2398, 60 * 60 * 24, true},
    {TC_TYPE_FILM_2398_DF, 60 * 60 * 24, true},
};
// Every other code, 4 and 69 among them, has the day of 29.97 drop frame.
inline constexpr DayRow kOtherDay = {0, kDropFrameHour, true};

// The last frame of a day without TC_FIELDS.
constexpr uint32_t LastFrame(const DayRow& row) {
  return 24 * row.per_hour - 1;
}

struct DayIndex {
  DayRow by_code[256];
};

constexpr DayIndex BuildDayIndex() {
  DayIndex index{};
  for (DayRow& row : index.by_code) row = kOtherDay;
  for (const DayRow& row : kDayRows) index.by_code[row.code] = row;
  return index;
}
inline constexpr DayIndex kDayIndex = BuildDayIndex();

constexpr const DayRow& FindDayRow(uint32_t tctype) {
  return kDayIndex.by_code[TypeCode(tctype)];
}

// The last valid count of a day in the units of the word: under TC_FIELDS
// a widened day ends at the first field of its last frame, 2L, not 2L + 1.
constexpr uint32_t LastCountOfDay(uint32_t tctype) {
  const DayRow& row = FindDayRow(tctype);
  return LastFrame(row) << (row.widens ? FieldShift(tctype) : 0u);
}

constexpr bool DayCodesDistinct() {
  for (const DayRow& a : kDayRows) {
    if (a.code > 0xFF) return false;
    int same = 0;
    for (const DayRow& b : kDayRows) same += a.code == b.code ? 1 : 0;
    if (same != 1) return false;
  }
  return true;
}
static_assert(DayCodesDistinct(), "a type code has two day rows");

// Every last count, widened or not, reads the same as signed and unsigned.
constexpr bool LastCountsFitSigned() {
  for (uint32_t word = 0; word < 256; ++word) {
    const uint32_t plain = LastCountOfDay(word);
    const uint32_t widened = LastCountOfDay(word | TC_FIELDS);
    if (plain < 2073599 || widened > 17279998 || widened < plain) return false;
  }
  return true;
}
static_assert(LastCountsFitSigned(), "a day's last count leaves its range");
static_assert(LastCountOfDay(TC_TYPE_FILM | TC_FIELDS) == 4147198);
static_assert(LastCountOfDay(TC_TYPE_DF) == 2589407);
static_assert(LastCountOfDay(TC_TYPE_PAL_720P | TC_FIELDS) == 4319999);

}  // namespace tcconv

#endif  // TCCONV_SRC_TYPES_DAY_ROWS_H
