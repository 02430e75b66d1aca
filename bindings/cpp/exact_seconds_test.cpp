// The shared table of seconds (tests/data/seconds.json): floats and
// fractions too long for 64 bits, brought to 64-bit terms by the core and
// read as a timecode or a duration, with the terms, the count and the
// reason that every layer gives.
#include <stdint.h>
#include <stdlib.h>

#include <optional>
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "json_table.h"
#include "tcconv.hpp"

namespace {

using json_table::Value;
using tcconv::Rate;
using tcconv::SecondsOf;
using tcconv::SecondsTermsResult;
using tcconv::Type;

// The little-endian 64-bit limbs of a decimal text's magnitude.
std::vector<uint64_t> LimbsOf(const std::string& text) {
  // Built by long multiplication: each digit multiplies the number so far by ten and adds itself,
  // lowest limb first. For 18446744073709551616 the last digit turns the single limb
  // 1844674407370955161 into 0 with a carry of 1, giving {0, 1}.
  std::vector<uint64_t> limbs;
  for (const char c : text) {
    // Skips the minus sign too, so TermsOf has to pass the sign separately.
    if (c < '0' || c > '9') continue;
    uint64_t carry = static_cast<uint64_t>(c - '0');
    for (uint64_t& limb : limbs) {
      using tcconv::detail::U128;
      // At most ten times 2^64 less one, so the carry into the next limb stays at 9 or below.
      const U128 v = U128{limb} * 10u + carry;
      limb = static_cast<uint64_t>(v);
      // Dividing by 2^64 keeps the high half; the divisor is a product because 2^64 itself does
      // not fit a uint64_t.
      carry = static_cast<uint64_t>(
          v / (U128{uint64_t{1} << 32} * (uint64_t{1} << 32)));
    }
    // A zero adds no limb, so the text "0" gives an empty vector.
    if (carry != 0) limbs.push_back(carry);
  }
  return limbs;
}

SecondsTermsResult TermsOf(const Value& row, Type type,
                           std::optional<Rate> rate, SecondsOf of) {
  if (row.Has("float"))
    return tcconv::ExactSeconds(strtod(row["float"].text.c_str(), nullptr),
                                type, rate, of);
  const std::vector<uint64_t> num = LimbsOf(row["num"].text);
  const std::vector<uint64_t> den = LimbsOf(row["den"].text);
  // The scratch size depends on the denominator's limb count alone.
  std::vector<uint64_t> scratch(tcconv::ExactSecondsScratch(den.size()));
  return tcconv::ExactSeconds(row["num"].text[0] == '-', num.data(), num.size(),
                              den.data(), den.size(), scratch.data(), type,
                              rate, of);
}

void RunRow(const Value& row) {
  const Type type =
      tcconv::TypeFromSpelling(row["type"].text).value_or(Type::kIrig);
  std::optional<Rate> rate;
  if (row.Has("rate")) rate = tcconv::ParseRate(row["rate"].text).rate;
  const bool duration = row["of"].text == "duration";
  const SecondsTermsResult terms = TermsOf(
      row, type, rate, duration ? SecondsOf::kDuration : SecondsOf::kTimecode);
  // Holds the reason of the last stage reached: replaced below once the terms exist and the
  // conversion has run.
  std::string reason(terms.reason.view());
  std::optional<int64_t> made;
  if (terms && duration) {
    const tcconv::DurationResult d = tcconv::Duration::FromSeconds(
        *terms.seconds, type, tcconv::Rounding::kNearest, rate);
    reason = std::string(d.reason.view());
    if (d) made = d.duration->frames();
  } else if (terms) {
    const tcconv::ParseResult t = tcconv::Timecode::FromSeconds(
        *terms.seconds, type, tcconv::Rounding::kNearest, rate);
    reason = std::string(t.reason.view());
    if (t) made = t.timecode->count();
  }
  // The expected reason may come from either stage, and such a row has no terms or result
  // compared.
  if (row.Has("reason")) {
    EXPECT_EQ(reason, row["reason"].text);
    return;
  }
  ASSERT_TRUE(terms) << terms.reason.view();
  EXPECT_EQ(std::to_string(terms.seconds->num), row["terms"].items[0].text);
  EXPECT_EQ(std::to_string(terms.seconds->den), row["terms"].items[1].text);
  // A failed conversion leaves `made` empty, which equals no number, so it fails here.
  EXPECT_EQ(made, std::optional<int64_t>(row["result"].Int()));
}

TEST(SecondsTable, EveryRowGetsItsTermsValueOrReason) {
  const Value table = json_table::ReadFile(TCCONV_SECONDS_JSON);
  // Without this an empty table would pass with no row run.
  ASSERT_FALSE(table["cases"].items.empty());
  for (const Value& row : table["cases"].items) {
    SCOPED_TRACE(row["of"].text + " " + row["type"].text + " " +
                 (row.Has("float") ? row["float"].text
                                   : row["num"].text + "/" + row["den"].text));
    RunRow(row);
  }
}

}  // namespace
