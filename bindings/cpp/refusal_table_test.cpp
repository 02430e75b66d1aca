// The shared table of bad and odd inputs (tests/data/refusals.json), each
// row given to the core's own reader of its kind: the verdict and the
// reason here are the ones every binding and the tool must show.
#include <string>

#include "gtest/gtest.h"
#include "json_table.h"
#include "tcconv.hpp"

namespace {

using json_table::Value;
using tcconv::Timecode;
using tcconv::Type;

// A name the core does not know is recorded as a failure, but the row goes on as kNdf instead of
// reading an empty optional. Later mismatches in the same row may then only follow from that first
// one.
Type TypeOf(const Value& name) {
  const auto type = tcconv::TypeFromSpelling(name.text);
  EXPECT_TRUE(type.has_value()) << name.text;
  return type.value_or(Type::kNdf);
}

std::string NameOf(Type type) { return std::string(tcconv::TypeNameOf(type)); }

// A refusal's reason against the row's "reason" or "reasonStarts"; a row
// with a "result" must not be refused.
void ExpectReason(const Value& row, std::string_view reason) {
  // The order of these tests matters: a row with a result demands an empty reason whatever other
  // keys it carries.
  if (row.Has("result")) {
    EXPECT_EQ(reason, "") << "refused where the table gives a result";
  } else if (row.Has("reason")) {
    EXPECT_EQ(reason, row["reason"].text);
  } else {
    // Compares only the start, for reasons whose tail the table leaves open. substr cuts its count
    // to the length there is, so a reason shorter than the expected start compares unequal and
    // does not throw.
    EXPECT_EQ(reason.substr(0, row["reasonStarts"].text.size()),
              row["reasonStarts"].text);
  }
}

// Numerator and denominator are compared one by one against the two items of the result, so an
// equal but unreduced fraction fails: 50/2 does not pass for 25/1. The test of r keeps a refused
// result from being dereferenced.
void ExpectRate(const Value& row, const tcconv::RateResult& r) {
  ExpectReason(row, r.reason.view());
  if (row.Has("result") && r) {
    EXPECT_EQ(r.rate->num, row["result"].items[0].Int());
    EXPECT_EQ(r.rate->den, row["result"].items[1].Int());
  }
}

// A template because label, clock, seconds and bcd rows only need a result with a reason and a
// timecode in it.
template <typename Result>
void ExpectCount(const Value& row, const Result& r) {
  ExpectReason(row, r.reason.view());
  if (row.Has("result") && r) {
    // The braces allow only a widening of the count, so it is compared as a signed 64-bit number.
    EXPECT_EQ(int64_t{r.timecode->count()}, row["result"].Int());
  }
}

// The type is compared by its name, since the table holds types as text.
void ExpectType(const Value& row, const tcconv::SpellingResult& r) {
  ExpectReason(row, r.reason.view());
  if (row.Has("result") && r) {
    EXPECT_EQ(NameOf(*r.type), row["result"].text);
  }
}

// Picks the core function by the row's kind; the last branch fails, so a row with a misspelt kind
// cannot pass unchecked.
void RunRow(const Value& row) {
  const std::string& kind = row["kind"].text;
  // A row without an input, as a mix row may be, binds the reference to its kind instead; the
  // branches for such rows never read it.
  const Value& input = row.Has("input") ? row["input"] : row["kind"];
  if (kind == "rate") {
    ExpectRate(row, tcconv::ParseRate(input.text));
  } else if (kind == "real-rate") {
    ExpectRate(row, tcconv::RateFromReal(input.Real()));
  } else if (kind == "rounding") {
    const tcconv::RoundingResult r = tcconv::ParseRounding(input.text);
    ExpectReason(row, r.reason.view());
    if (row.Has("result") && r) {
      // The enum's value is the index here, so the names must stand in the order of the
      // enumerators.
      EXPECT_EQ(tcconv::kRoundingNames[static_cast<int>(*r.rounding)].name,
                row["result"].text);
    }
  } else if (kind == "spelling") {
    ExpectType(row, tcconv::ParseTypeSpelling(input.text));
  } else if (kind == "type-number") {
    ExpectType(row, tcconv::ParseTypeNumber(input.text));
  } else if (kind == "count") {
    const Type type = TypeOf(row["type"]);
    // The reason and the value come from two separate calls, and both must give the same verdict
    // for the row.
    ExpectReason(row, Timecode::WhyNotCount(input.Int(), type).view());
    EXPECT_EQ(Timecode::FromCount(input.Int(), type).has_value(),
              row.Has("result"));
  } else if (kind == "label") {
    ExpectCount(row, Timecode::Parse(input.text, TypeOf(row["type"])));
  } else if (kind == "clock") {
    ExpectCount(row, Timecode::FromTimeString(input.text, TypeOf(row["type"])));
  } else if (kind == "time-string") {
    // The optional is taken without a check: the input must be a count its type holds, because
    // this kind tests the writing of the time and not the count.
    const Timecode value =
        *Timecode::FromCount(input.Int(), TypeOf(row["type"]));
    const auto rate = tcconv::ParseRate(row["rate"].text).rate;
    const auto places = static_cast<uint32_t>(row["places"].Int());
    ExpectReason(row, value.WhyNotTimeString('.', places, rate).view());
    const tcconv::ClockText text = value.ToTimeString('.', places, rate);
    // An empty text is how ToTimeString refuses, so it must go with a row that has no result. On a
    // mismatch ASSERT leaves RunRow before the texts are compared.
    ASSERT_EQ(text.empty(), !row.Has("result"));
    if (row.Has("result")) {
      EXPECT_EQ(text.view(), row["result"].text);
    }
  } else if (kind == "seconds") {
    // A Rate serves here as a plain fraction of seconds: items 3 and 2 mean one and a half
    // seconds.
    const tcconv::Rate seconds{input.items[0].Int(), input.items[1].Int()};
    ExpectCount(row, Timecode::FromSeconds(seconds, TypeOf(row["type"])));
  } else if (kind == "bcd") {
    // The four items are the bytes in order; the cast keeps the low eight bits, so the table must
    // hold values from 0 to 255.
    tcconv::Bytes4 bytes{};
    for (size_t i = 0; i < 4; ++i)
      bytes[i] = static_cast<uint8_t>(input.items[i].Int());
    ExpectCount(row, Timecode::FromBcd(bytes, TypeOf(row["type"])));
  } else if (kind == "convert") {
    const Timecode value =
        *Timecode::FromCount(input.Int(), TypeOf(row["type"]));
    const Type to = TypeOf(row["to"]);
    const auto rate = tcconv::ParseRate(row["rate"].text).rate;
    const auto to_rate = tcconv::ParseRate(row["toRate"].text).rate;
    ExpectReason(row, tcconv::WhyNotConvert(value, to, rate, to_rate).view());
    // The rounding is fixed, so results in the table are those of kNearest.
    const auto target =
        value.ConvertTo(to, tcconv::Rounding::kNearest, rate, to_rate);
    ASSERT_EQ(target.has_value(), row.Has("result"));
    if (target) {
      EXPECT_EQ(int64_t{target->count()}, row["result"].Int());
    }
  } else if (kind == "mix") {
    // Both counts are zero, so sum and difference stay in range and the types alone can cause a
    // refusal. Plus, Minus and WhyOtherType must all give the same reason.
    const Timecode a = *Timecode::FromCount(0, TypeOf(row["type"]));
    const Timecode b = *Timecode::FromCount(0, TypeOf(row["other"]));
    ExpectReason(row, a.Plus(b).reason.view());
    ExpectReason(row, a.Minus(b).reason.view());
    ExpectReason(row, tcconv::WhyOtherType(a.type(), b.type()).view());
  } else if (kind == "duration") {
    const tcconv::DurationResult r =
        tcconv::Duration::Parse(input.text, TypeOf(row["type"]));
    ExpectReason(row, r.reason.view());
    if (row.Has("result") && r) {
      EXPECT_EQ(r.duration->frames(), row["result"].Int());
    }
  } else if (kind == "duration-frames") {
    const auto d =
        tcconv::Duration::FromFrames(input.Int(), TypeOf(row["type"]));
    // This kind has no refusals: each such row needs a frame count that makes a duration, and a
    // result to compare.
    ASSERT_TRUE(d);
    EXPECT_EQ(d.duration->Format().view(), row["result"].text);
  } else if (kind == "range" || kind == "range-between" ||
             kind == "range-make") {
    const Type type = TypeOf(row["type"]);
    // Only the chosen arm is evaluated, so items are read just for the kinds whose input is a
    // list. For range-make the start and the duration are dereferenced unchecked: each must be
    // good alone, and only their combination may be refused.
    const tcconv::RangeResult r =
        kind == "range" ? tcconv::TimeRange::Parse(input.text, type)
        : kind == "range-between"
            ? tcconv::TimeRange::Between(input.items[0].text,
                                         input.items[1].text, type)
            : tcconv::TimeRange::Make(
                  *Timecode::FromCount(
                      static_cast<uint32_t>(input.items[0].Int()), type),
                  *tcconv::Duration::FromFrames(input.items[1].Int(), type)
                       .duration);
    ExpectReason(row, r.reason.view());
    if (row.Has("result") && r) {
      // A range is given as its start and its length in frames, not as start and end.
      EXPECT_EQ(int64_t{r.range->start().count()},
                row["result"].items[0].Int());
      EXPECT_EQ(r.range->duration().frames(), row["result"].items[1].Int());
    }
  } else if (kind == "range-union" || kind == "range-intersection") {
    const Type type = TypeOf(row["type"]);
    const auto a = tcconv::TimeRange::Parse(input.items[0].text, type);
    const auto b = tcconv::TimeRange::Parse(input.items[1].text, type);
    // Both operands must parse before they are dereferenced; a refusal can only be that of the
    // union or intersection itself.
    ASSERT_TRUE(a && b);
    const tcconv::RangeResult r = kind == "range-union"
                                      ? a.range->Union(*b.range)
                                      : a.range->Intersection(*b.range);
    ExpectReason(row, r.reason.view());
    if (row.Has("result") && r) {
      EXPECT_EQ(r.range->Format().view(), row["result"].text);
    }
  } else {
    ADD_FAILURE() << "a row of an unknown kind: " << kind;
  }
}

TEST(RefusalTable, EveryRowGetsItsVerdictAndReason) {
  const Value table = json_table::ReadFile(TCCONV_REFUSALS_JSON);
  // Without this an empty or misread list would let the test pass with nothing checked.
  ASSERT_FALSE(table["cases"].items.empty());
  for (const Value& row : table["cases"].items) {
    SCOPED_TRACE(row["kind"].text + " " +
                 (row.Has("input") ? row["input"].text : std::string()));
    // An ASSERT that fails in RunRow returns only from that call, so the rows after it still run.
    RunRow(row);
  }
}

}  // namespace
