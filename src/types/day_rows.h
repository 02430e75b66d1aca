// The length of one day per type code, in frames: the day that the day
// queries wrap by and that bounds a count before it is split.
#ifndef TCCONV_SRC_TYPES_DAY_ROWS_H
#define TCCONV_SRC_TYPES_DAY_ROWS_H

#include <cstdint>

#include "tcconv.h"
#include "tcconv/type_table.hpp"
#include "types/type_word.h"

namespace tcconv {

// A day is 24 hours of the type's frames. The hour comes from the rate
// units that the split and the sum share, as each type is written; the
// 50 and 60 label types keep their day under TC_FIELDS, every other day
// widens. 23.98 drop frame so keeps the day of the 24-label types
// although its labels hold fewer frames, and the second 59.94 drop-frame
// type keeps the day of the first.
struct DayRow {
  uint32_t code;
  uint32_t per_hour;  // frames, not labels, in one hour of counting
  bool widens;        // TC_FIELDS doubles the last count of the day
};

// 29.97 drop frame leaves out labels 00 and 01 in 54 minutes of each
// hour; 59.94 drop frame leaves out 00 to 03.
inline constexpr uint32_t kDropFrameHour = UnitsOf(30, 2).per_hour;
inline constexpr uint32_t kDropFrame720pHour = UnitsOf(60, 4).per_hour;

constexpr DayRow MakeDayRow(const TypeRow& row) {
  return {row.code, UnitsOf(row.labels, row.dropped).per_hour,
          !CountsFramePairs(row.labels)};
}
// Every other code, IRIG among them, has the day of 29.97 drop frame.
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
  for (const TypeRow& row : kTypeRows)
    if (row.labels != 0) index.by_code[row.code] = MakeDayRow(row);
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
static_assert(LastCountOfDay(TC_TYPE_DF_720P_B) == 5178815);
static_assert(LastCountOfDay(TC_TYPE_IRIG) == 2589407);

}  // namespace tcconv

#endif  // TCCONV_SRC_TYPES_DAY_ROWS_H
