// Per-type facts that the count-to-timecode direction reads: the day
// rule, the extended-range bound, the split, the saturated frames field and
// the characters of the text form, one row per row of the type table
// (tcconv/type_table.hpp), built from it at compile time: the split from
// the row's labels and drops, the day from the day table, the separator
// and letter as the row gives them. Own to tc2String: the default row
// for every other code, and that it has no extended bound.
#ifndef TCCONV_SRC_TYPES_SPLIT_ROWS_H
#define TCCONV_SRC_TYPES_SPLIT_ROWS_H

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "tcconv.h"
#include "tcconv/type_table.hpp"
#include "types/day_rows.h"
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

// The units of a split; a time of day has none.
constexpr RateUnits DivisorsOf(Split split) {
  switch (split) {
    case Split::k24:
    case Split::k24Skip1200:
      return UnitsOf(24, 0);
    case Split::k25:
      return UnitsOf(25, 0);
    case Split::k30:
      return UnitsOf(30, 0);
    case Split::k50:
      return UnitsOf(50, 0);
    case Split::k60:
      return UnitsOf(60, 0);
    case Split::k100:
      return UnitsOf(100, 0);
    case Split::kDrop2997:
      return UnitsOf(30, 2);
    case Split::kDrop5994:
      return UnitsOf(60, 4);
    case Split::kIrig:
      break;
  }
  return {0, 0, 0, 0, 0};
}

// Any value to be split at or above this gives the saturated fields:
// 100 hours of 29.97 drop-frame timecode, the same for every type.
inline constexpr uint32_t kOverflowLimit =
    100 * DivisorsOf(Split::kDrop2997).per_hour;
static_assert(kOverflowLimit == 10789200);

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
  uint8_t saturated_frames;  // the last label of a second
  char separator;            // written before the last field
  char letter;               // written after a space under TC_SUFFIX
};

// The row of a code from its own facts. The day rule follows the code's
// day; the extended bound is 99 hours of the split and the replacement the
// last frame of 100 hours; the saturated frames field is the last label of
// a second. A time of day has no count, so none of these.
constexpr SplitRow MakeSplitRow(uint32_t code, Split split, char separator,
                                char letter) {
  if (split == Split::kIrig)
    return {code, split, false, 0, 0, 0, 0, separator, letter};
  const DayRow& day = FindDayRow(code);
  const RateUnits units = DivisorsOf(split);
  return {code,
          split,
          !day.widens,
          day.widens ? LastFrame(day) : LastFrame(day) + 1,
          99 * units.per_hour,
          100 * units.per_hour - 1,
          static_cast<uint8_t>(units.per_second - 1),
          separator,
          letter};
}

// How the type's count is split: by its labels per second, the labels
// each minute leaves out as written, and the one label in 1200.
constexpr Split SplitOf(const TypeRow& row) {
  switch (row.labels) {
    case 24:
      return row.skips_one_in_1200 ? Split::k24Skip1200 : Split::k24;
    case 25:
      return Split::k25;
    case 30:
      return row.dropped != 0 ? Split::kDrop2997 : Split::k30;
    case 50:
      return Split::k50;
    case 60:
      return row.dropped != 0 ? Split::kDrop5994 : Split::k60;
    case 100:
      return Split::k100;
    default:
      return Split::kIrig;
  }
}

// One row per row of the type table, in its order.
template <std::size_t... kIndex>
constexpr std::array<SplitRow, sizeof...(kIndex)> MakeSplitRows(
    std::index_sequence<kIndex...>) {
  return {
      {MakeSplitRow(kTypeRows[kIndex].code, SplitOf(kTypeRows[kIndex]),
                    kTypeRows[kIndex].separator, kTypeRows[kIndex].letter)...}};
}
inline constexpr std::array<SplitRow, kTypeRowCount> kSplitRows =
    MakeSplitRows(std::make_index_sequence<kTypeRowCount>());

// The units of every split are those of its row's labels and drops.
constexpr bool SplitsCountTheirRows() {
  for (std::size_t i = 0; i < kTypeRowCount; ++i) {
    const RateUnits units = DivisorsOf(kSplitRows[i].split);
    if (units.per_second != kTypeRows[i].labels ||
        units.dropped != kTypeRows[i].dropped)
      return false;
  }
  return true;
}
static_assert(SplitsCountTheirRows(), "a type's split counts another rate");

// Every other code: the day of 29.97 drop frame, split at 30 labels per
// second without dropped labels, and no extended bound.
constexpr SplitRow OtherSplitRow() {
  SplitRow row = MakeSplitRow(0, Split::k30, kDefaultSeparator, kDefaultLetter);
  row.extended_bound = 0;
  row.extended_replacement = 0;
  return row;
}
inline constexpr SplitRow kOtherSplit = OtherSplitRow();

// Row index by type code; kSplitRowCount stands for the default row.
inline constexpr uint8_t kSplitRowCount = kSplitRows.size();

inline constexpr std::array<uint8_t, 256> kSplitIndex =
    BuildCodeIndex(kSplitRows);

// The row at an index of kSplitIndex, the default row for kSplitRowCount.
constexpr const SplitRow& SplitRowAt(uint8_t index) {
  return index < kSplitRowCount ? kSplitRows[index] : kOtherSplit;
}

constexpr const SplitRow& FindSplitRow(uint32_t code) {
  return SplitRowAt(kSplitIndex[code & TC_TYPE_MASK]);
}
static_assert(FindSplitRow(TC_TYPE_DF).separator == ';');
static_assert(FindSplitRow(0).day_limit == 2589407);
static_assert(FindSplitRow(TC_TYPE_PAL_720P).day_limit == 4320000);
static_assert(FindSplitRow(TC_TYPE_NDF).extended_bound == 10692000);
static_assert(&FindSplitRow(3) == &kOtherSplit);
static_assert(kSplitRowCount == 12, "tc2String dispatches on twelve rows");

}  // namespace tcconv

#endif  // TCCONV_SRC_TYPES_SPLIT_ROWS_H
