// Per-type facts that the count-to-timecode direction reads: the day
// rule, the extended-range bound, the split, the saturated frames field and
// the characters of the text form. This list of codes and its default row
// belong to tc2String alone; the other operations keep their own.
#ifndef TCCONV_SRC_TYPES_SPLIT_ROWS_H
#define TCCONV_SRC_TYPES_SPLIT_ROWS_H

#include <array>
#include <cstdint>

#include "tcconv.h"
#include "types/type_word.h"

namespace tcconv {

// How a frame count becomes hours, minutes, seconds and frames.
enum class Split : uint8_t {
  k24,          // 24 labels per second
  k25,          // 25
  k30,          // 30
  k50,          // 50
  k60,          // 60
  k100,         // hundredths of a second
  kDrop2997,    // 30 labels, 00 and 01 dropped in 9 minutes of every 10
  kDrop5994,    // 60 labels, 00 to 03 dropped in 9 minutes of every 10
  k24Skip1200,  // 24 labels, the label of index 1199 mod 1200 never written
  kIrig,        // not a count: a packed time of day
};

// Divisors of a split. For the drop-frame splits per_minute is the length
// of a minute that starts with dropped labels; the first minute of every
// ten carries all labels, so a ten-minute block holds per_ten_minutes.
struct SplitDivisors {
  uint32_t per_hour, per_ten_minutes, per_minute, per_second, dropped;
};

constexpr SplitDivisors DivisorsOf(Split split) {
  switch (split) {
    case Split::k24:
    case Split::k24Skip1200:
      return {86400, 14400, 1440, 24, 0};
    case Split::k25:
      return {90000, 15000, 1500, 25, 0};
    case Split::k30:
      return {108000, 18000, 1800, 30, 0};
    case Split::k50:
      return {180000, 30000, 3000, 50, 0};
    case Split::k60:
      return {216000, 36000, 3600, 60, 0};
    case Split::k100:
      return {360000, 60000, 6000, 100, 0};
    case Split::kDrop2997:
      return {107892, 17982, 1798, 30, 2};
    case Split::kDrop5994:
      return {215784, 35964, 3596, 60, 4};
    case Split::kIrig:
      break;
  }
  return {0, 0, 0, 0, 0};
}

// Every split's units nest: a minute that drops labels is one full minute
// less the dropped labels, ten minutes are one full minute and nine short
// ones, an hour is six ten-minute blocks.
constexpr bool DivisorsNest(Split split) {
  const SplitDivisors d = DivisorsOf(split);
  return d.per_minute == 60 * d.per_second - d.dropped &&
         d.per_ten_minutes == 60 * d.per_second + 9 * d.per_minute &&
         d.per_hour == 6 * d.per_ten_minutes;
}
static_assert(DivisorsNest(Split::k24) && DivisorsNest(Split::k25) &&
                  DivisorsNest(Split::k30) && DivisorsNest(Split::k50) &&
                  DivisorsNest(Split::k60) && DivisorsNest(Split::k100) &&
                  DivisorsNest(Split::kDrop2997) &&
                  DivisorsNest(Split::kDrop5994),
              "split divisors disagree");

// Any value to be split at or above this gives the saturated fields:
// 100 hours of 29.97 drop-frame timecode, the same for every type.
inline constexpr uint32_t kOverflowLimit = 10789200;
static_assert(kOverflowLimit == 100 * DivisorsOf(Split::kDrop2997).per_hour);

struct SplitRow {
  uint32_t code;
  Split split;
  // Day rule without TC_EXTENDED. With day_is_exclusive the limit is the
  // day D (types whose day does not widen with TC_FIELDS); otherwise it is
  // the last frame L of the day.
  bool day_is_exclusive;
  uint32_t day_limit;
  // TC_EXTENDED: a count below the bound stays, any other becomes the
  // replacement. A bound of 0 means no bound.
  uint32_t extended_bound, extended_replacement;
  uint8_t saturated_frames;
  char separator;  // written before the last field
  char letter;     // written after a space under TC_SUFFIX
};

inline constexpr SplitRow kSplitRows[] = {
    {TC_TYPE_FILM, Split::k24, false, 2073599, 8553600, 8639999, 23, '-', 'F'},
    {TC_TYPE_NDF, Split::k30, false, 2591999, 10692000, 10799999, 29, ':', 'N'},
    {TC_TYPE_DF, Split::kDrop2997, false, 2589407, 10681308, 10789199, 29, ';',
     'D'},
    {TC_TYPE_PAL, Split::k25, false, 2159999, 8910000, 8999999, 24, '.', 'P'},
    {TC_TYPE_PAL_720P, Split::k50, true, 4320000, 17820000, 17999999, 49, '.',
     'p'},
    {TC_TYPE_DF_720P, Split::kDrop5994, true, 5178816, 21362616, 21578399, 59,
     ';', 'd'},
    {TC_TYPE_DF_720P_B, Split::kDrop5994, true, 5178816, 21362616, 21578399, 59,
     ';', ' '},
    {TC_TYPE_NDF_720P, Split::k60, true, 5184000, 21384000, 21599999, 59, ':',
     'n'},
    {TC_TYPE_HUNDREDTHS, Split::k100, false, 8639999, 35640000, 35999999, 99,
     '^', '0'},
    {TC_TYPE_IRIG, Split::kIrig, false, 0, 0, 0, 0, '.', 'I'},
    {TC_TYPE_FILM_2398, Split::k24, false, 2073599, 8553600, 8639999, 23, '_',
     'f'},
    {TC_TYPE_FILM_2398_DF, Split::k24Skip1200, false, 2073599, 8553600, 8639999,
     23, '+', 't'},
};

// Every other code: the day of 29.97 drop frame, split at 30 labels per
// second without dropped labels, and no extended bound.
inline constexpr SplitRow kOtherSplit = {0, Split::k30, false, 2589407, 0,
                                         0, 29,         ':',   ' '};

// The extended bound is 99 hours of the row's split and the replacement the
// last frame of 100 hours.
constexpr bool ExtendedRangeFollowsSplit(const SplitRow& row) {
  if (row.split == Split::kIrig || row.extended_bound == 0) return true;
  const uint32_t per_hour = DivisorsOf(row.split).per_hour;
  return row.extended_bound == 99 * per_hour &&
         row.extended_replacement == 100 * per_hour - 1;
}
constexpr bool AllExtendedRangesFollowSplit() {
  for (const SplitRow& row : kSplitRows)
    if (!ExtendedRangeFollowsSplit(row)) return false;
  return true;
}
static_assert(AllExtendedRangesFollowSplit(), "extended bounds disagree");

// Row index by type code; kSplitRowCount stands for the default row.
inline constexpr uint8_t kSplitRowCount =
    sizeof kSplitRows / sizeof kSplitRows[0];

inline constexpr std::array<uint8_t, 256> kSplitIndex =
    BuildCodeIndex(kSplitRows);

// The row at an index of kSplitIndex, the default row for kSplitRowCount.
constexpr const SplitRow& SplitRowAt(uint8_t index) {
  return index < kSplitRowCount ? kSplitRows[index] : kOtherSplit;
}

constexpr const SplitRow& FindSplitRow(uint32_t code) {
  const uint8_t i = kSplitIndex[code & 0xFFu];
  return i == kSplitRowCount ? kOtherSplit : kSplitRows[i];
}
static_assert(FindSplitRow(TC_TYPE_DF).separator == ';');
static_assert(FindSplitRow(0).day_limit == 2589407);
static_assert(&FindSplitRow(3) == &kOtherSplit);
static_assert(kSplitRowCount == 12, "tc2String dispatches on twelve rows");

}  // namespace tcconv

#endif  // TCCONV_SRC_TYPES_SPLIT_ROWS_H
