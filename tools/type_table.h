// The named timecode types, IRIG subtypes and encodings of the command
// line. One table per family drives option parsing, the `types` listing
// and the help text, so the three cannot disagree.
#ifndef TCCONV_TOOLS_TYPE_TABLE_H
#define TCCONV_TOOLS_TYPE_TABLE_H

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "tcconv.h"
#include "tcconv.hpp"

namespace tcconv_cli {

// What --type accepts: "auto", a spelling of a type of the C++ layer (its
// name in any case or a rate such as 29.97), or a bare code. What a type
// is (its names, rates, fields, separator and skipped labels) comes from
// the C++ layer; "auto" is the tool's own.
inline constexpr std::string_view kAutoName = "auto";
inline constexpr const char* kAutoSummary =
    "reading only: the type named by the text's mark, else ndf";

// The code of a spelt type, 0 for "auto" (in any case).
constexpr std::optional<uint32_t> FindTypeCode(std::string_view name) {
  if (tcconv::detail::SameSpelling(name, kAutoName)) return 0u;
  if (const auto type = tcconv::TypeFromSpelling(name))
    return static_cast<uint32_t>(*type);
  return std::nullopt;
}

// "24" for film, "29.97 29.97df" for df: the rate spellings of a type.
inline std::string SpellingsOf(uint32_t code) {
  std::string out;
  const tcconv::TypeFacts* facts = tcconv::FindTypeFacts(code);
  if (!facts) return out;
  tcconv::ForEachSpellingOf(facts->type, [&](std::string_view spelling) {
    if (!out.empty()) out += ' ';
    out += spelling;
  });
  return out;
}

// The type of a value for a code: one of the types with a frame count.
constexpr std::optional<tcconv::Type> ValueType(uint32_t code) {
  const tcconv::TypeFacts* facts = tcconv::FindTypeFacts(code);
  if (!facts || !tcconv::HasCount(facts->type)) return std::nullopt;
  return facts->type;
}

// Calls visit(name, code, summary) for every name --type accepts, "auto"
// first, in the order of the type codes.
template <typename Visit>
void ForEachTypeName(Visit visit) {
  visit(kAutoName, 0u, kAutoSummary);
  for (const tcconv::TypeFacts& facts : tcconv::kTypeFacts)
    visit(facts.name, static_cast<uint32_t>(facts.type), facts.description);
}

// "df" for a named code, "type 3" for any other.
inline std::string TypeLabel(uint32_t code) {
  const tcconv::TypeFacts* facts = tcconv::FindTypeFacts(code);
  return facts ? std::string(facts->name) : "type " + std::to_string(code);
}

// An IRIG subtype as --irig-subtype names it: its letter in lower case.
struct SubtypeRow {
  char name[2];
  uint32_t subtype;  // stored in the type word shifted left by 24
};

inline constexpr size_t kIrigSubtypeCount =
    sizeof tcconv::kIrigSubtypeRows / sizeof tcconv::kIrigSubtypeRows[0];

constexpr std::array<SubtypeRow, kIrigSubtypeCount> IrigSubtypeNames() {
  std::array<SubtypeRow, kIrigSubtypeCount> rows{};
  for (size_t i = 0; i < kIrigSubtypeCount; ++i) {
    const tcconv::IrigSubtypeRow& row = tcconv::kIrigSubtypeRows[i];
    rows[i] = {{static_cast<char>(row.letter - 'A' + 'a'), '\0'}, row.subtype};
  }
  return rows;
}
inline constexpr std::array<SubtypeRow, kIrigSubtypeCount> kIrigSubtypes =
    IrigSubtypeNames();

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

static_assert(FindTypeCode("df") == TC_TYPE_DF);
static_assert(FindTypeCode("29.97") == TC_TYPE_DF);
static_assert(FindTypeCode("AUTO") == 0u);
static_assert(!ValueType(TC_TYPE_IRIG));
static_assert(kIrigSubtypes[2].name[0] == 'd' && kIrigSubtypes[2].subtype == 3);

}  // namespace tcconv_cli

#endif  // TCCONV_TOOLS_TYPE_TABLE_H
