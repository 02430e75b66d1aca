// tcconv/type_facts.hpp: the facts of each frame-rate type that the value
// layer needs beside the C calls: names, label ranges, drop rules, real
// rates, the frames of a day and the characters that mark a type. Every
// count and every label still comes from the C calls.
#ifndef TCCONV_TYPE_FACTS_HPP
#define TCCONV_TYPE_FACTS_HPP

#include <stdint.h>

#include <array>
#include <optional>
#include <string_view>
#include <utility>

#include "tcconv/calls.hpp"
#include "tcconv/rates.hpp"
#include "tcconv/type_table.hpp"

namespace tcconv {

struct TypeFacts {
  std::string_view name;  // the tool's type name
  Type type;
  // Labels per second, the frames field running 0 to labels - 1; 0 for a
  // type without a frame count.
  uint32_t labels;
  // Labels missing at the start of each minute that is not a multiple of
  // ten, as the type is written.
  uint32_t dropped;
  // The label whose index ((h * 60 + m) * 60 + s) * labels + f leaves
  // 1199 mod 1200 is missing.
  bool skips_one_in_1200;
  Rate rate;  // real frames per second, in lowest terms
  // Frames in one day of labels, 00:00:00 to 23:59:59 and its last frame:
  // tc2Maximum + 1, except for df2398, whose 24 hours of labels hold
  // 2071872 frames (the C library's day of 2073600 would show its last
  // 1728 counts as 24:00:00+00 to 24:01:12+00, labels no day has). 0 for a
  // type without a frame count. Kept here so that making a value asks the
  // library for nothing.
  uint32_t day;
  // Written before the frames field; 0 for a type without labels.
  char separator;
  // Written after a space under TC_SUFFIX; a space when the type has none.
  char letter;
  // The text reader takes the separator as naming this type.
  bool separator_is_mark;
  // Every label of the day, read with this type, gives the count whose
  // label it is: the reader and the writer drop the same labels.
  bool reads_as_written;
  const char* description;
};

namespace detail {

// The facts of a row of the type table. A type without a count has no
// separator here, as it writes no label; its day is empty. The day is 24
// hours of the labels as written, less the one in 1200 that df2398
// skips.
constexpr TypeFacts FactsOf(const TypeRow& row) noexcept {
  const bool counted = row.labels != 0;
  const uint32_t labels_of_day =
      counted ? 24 * UnitsOf(row.labels, row.dropped).per_hour : 0;
  return {row.name,
          static_cast<Type>(row.code),
          row.labels,
          row.dropped,
          row.skips_one_in_1200,
          Rate{row.rate_num, row.rate_den},
          labels_of_day - (row.skips_one_in_1200 ? labels_of_day / 1200 : 0),
          counted ? row.separator : '\0',
          row.letter,
          row.separator_is_mark,
          counted && row.dropped_read == row.dropped,
          row.description};
}

template <size_t... kIndex>
struct TypeFactsTable {
  static constexpr TypeFacts kRows[] = {FactsOf(kTypeRows[kIndex])...};
};
template <size_t... kIndex>
constexpr const TypeFacts (
    &FactsTable(std::index_sequence<kIndex...>))[sizeof...(kIndex)] {
  return TypeFactsTable<kIndex...>::kRows;
}

}  // namespace detail

// One row per row of the type table, in its order.
inline constexpr const TypeFacts (&kTypeFacts)[kTypeRowCount] =
    detail::FactsTable(std::make_index_sequence<kTypeRowCount>());

namespace detail {
// The largest type code of the table; a table of rows by code finds a
// row in one load, as every value call looks a type up.
inline constexpr uint32_t kLastTypeCode = TC_TYPE_FILM_2398_DF;
using TypeFactsByCode = std::array<const TypeFacts*, kLastTypeCode + 1>;

constexpr TypeFactsByCode IndexTypeFacts() noexcept {
  TypeFactsByCode index{};
  for (const TypeFacts& row : kTypeFacts)
    index[static_cast<uint32_t>(row.type)] = &row;
  return index;
}
inline constexpr TypeFactsByCode kTypeFactsByCode = IndexTypeFacts();
}  // namespace detail

// The facts of a type code, or nullptr for a code that names no type.
constexpr const TypeFacts* FindTypeFacts(uint32_t code) noexcept {
  return code <= detail::kLastTypeCode ? detail::kTypeFactsByCode[code]
                                       : nullptr;
}

constexpr bool FactsAreIndexed() noexcept {
  for (const TypeFacts& row : kTypeFacts)
    if (FindTypeFacts(static_cast<uint32_t>(row.type)) != &row) return false;
  return true;
}
static_assert(FactsAreIndexed(), "FindTypeFacts disagrees with kTypeFacts");

constexpr bool SkipsFallOnWholeSeconds() noexcept {
  for (const TypeFacts& row : kTypeFacts)
    if (row.skips_one_in_1200 && 1200 % row.labels != 0) return false;
  return true;
}
static_assert(SkipsFallOnWholeSeconds(),
              "a label skipped one in 1200 must be the last of its second");

// "df"; empty for a value outside the named types.
constexpr std::string_view TypeNameOf(Type type) noexcept {
  const TypeFacts* row = FindTypeFacts(static_cast<uint32_t>(type));
  return row != nullptr ? row->name : std::string_view();
}

// Labels per second; 0 for a type without a frame count.
constexpr uint32_t LabelRate(Type type) noexcept {
  const TypeFacts* row = FindTypeFacts(static_cast<uint32_t>(type));
  return row != nullptr ? row->labels : 0;
}

// Real frames per second; {0, 1} for a type without a frame count.
constexpr Rate RealRate(Type type) noexcept {
  const TypeFacts* row = FindTypeFacts(static_cast<uint32_t>(type));
  return row != nullptr ? row->rate : Rate{0, 1};
}

constexpr bool HasCount(Type type) noexcept { return LabelRate(type) != 0; }

// Frames in one day of the type (its counts are 0 to Day - 1); 0 for a
// type without a frame count.
constexpr uint32_t Day(Type type) noexcept {
  const TypeFacts* row = FindTypeFacts(static_cast<uint32_t>(type));
  return row != nullptr ? row->day : 0;
}

// The text flags of the editors' form: ':' before the frames of every
// type but the drop-frame types (df, df5994, df5994b), which keep their
// ';', so that the mark says drop frame or not. Added to the other text
// flags (TC_SEPARATORS, TC_FULL, TC_SUFFIX), it is Flags::kColons or
// nothing. df2398 skips one label in 1200, not labels of each minute,
// and ';' would name df to every reader: it gets ':' as well. IRIG, which
// writes a time of day rather than a label, is written as it is.
constexpr Flags EditorFlags(TypeWord word) noexcept {
  const TypeFacts* facts = FindTypeFacts(word.type_code());
  if (facts != nullptr && (facts->labels == 0 || facts->separator == ';'))
    return Flags::kNone;
  return Flags::kColons;
}

static_assert(FindTypeFacts(TC_TYPE_DF)->dropped == 2);
static_assert(EditorFlags(Type::kDf720pB) == Flags::kNone);
static_assert(EditorFlags(Type::kPal) == Flags::kColons);
static_assert(!HasCount(Type::kIrig));
static_assert(RealRate(Type::kDf720pB) == Rate{60000, 1001});
static_assert(Day(Type::kFilm2398Df) == 2071872 && Day(Type::kDf) == 2589408);
static_assert(FindTypeFacts(TC_TYPE_IRIG)->separator == 0 &&
              !FindTypeFacts(TC_TYPE_DF_720P_B)->reads_as_written);

}  // namespace tcconv

#endif  // TCCONV_TYPE_FACTS_HPP
