// Durations and spans on the command line: to-tc --duration and
// to-frames --duration write and read signed durations with hours past
// 24, add takes a duration as its amount, and the span commands test,
// intersect and convert time ranges written IN/OUT. Every label, limit
// and reason is the C++ core's (Duration, TimeRange); this file only
// reads the fields and writes the results.
#include <charconv>
#include <limits>
#include <string>
#include <utility>

#include "commands.h"
#include "json_text.h"
#include "operands.h"

namespace tcconv_cli {
namespace {

// The options that apply under --duration; every other one shapes a
// timecode of the day or its encodings, which a duration has not.
constexpr const char* kDurationOptions[] = {
    "type", "duration", "strict", "with-input", "json", "help", "version"};

// The type of the labels: the named one, or without a name (code 0) the
// one their marks name. A named type was checked to have a count.
tcconv::Type LabelType(uint32_t code, Fields fields) {
  if (code == 0) return TypeOfMarks(fields);
  return ValueType(code).value_or(tcconv::Type::kNdf);
}

std::string TypeName(tcconv::Type type) {
  return TypeLabel(static_cast<uint32_t>(type));
}

// The message about a field of a two-field input, which names it.
std::string FieldMessage(const char* role, std::string_view field,
                         std::string_view why) {
  return std::string(role) + " " + QuoteForMessage(field) + ": " +
         std::string(why);
}

// A signed number of frames of 64 bits: decimal with an optional '-' or
// '+', or 0x hex without a sign. A text of another shape says what is
// expected; a number past 64 bits gets the core's reason.
bool ReadFrames(std::string_view text, int64_t* frames, std::string* why) {
  constexpr const char* kExpected =
      "; expected a number of frames, decimal with an optional sign or 0x hex";
  const bool negative = !text.empty() && text[0] == '-';
  std::string_view digits = text;
  if (!text.empty() && (text[0] == '-' || text[0] == '+'))
    digits.remove_prefix(1);
  const bool hex = digits.size() >= 2 && digits[0] == '0' &&
                   (digits[1] == 'x' || digits[1] == 'X');
  if (hex && digits.size() != text.size()) {
    *why = std::string("a hex value takes no sign") + kExpected;
    return false;
  }
  if (hex) digits.remove_prefix(2);
  if (digits.empty()) {
    *why = std::string(text.empty() ? "empty"
                       : hex        ? "no hex digits after 0x"
                                    : "no digits") +
           kExpected;
    return false;
  }
  for (size_t i = 0; i < digits.size(); ++i) {
    const char c = digits[i];
    const bool digit =
        (c >= '0' && c <= '9') ||
        (hex && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')));
    if (!digit) {
      *why = QuoteForMessage(digits.substr(i, 1)) +
             (hex ? " is not a hex digit" : " is not a digit") + kExpected;
      return false;
    }
  }
  // The magnitude, then the sign: the negative range reaches one further.
  uint64_t magnitude = 0;
  const char* end = digits.data() + digits.size();
  const auto read =
      std::from_chars(digits.data(), end, magnitude, hex ? 16 : 10);
  constexpr uint64_t kMax = std::numeric_limits<int64_t>::max();
  if (read.ec != std::errc() || magnitude > kMax + (negative ? 1u : 0u)) {
    *why = std::string(tcconv::WhyNotFrames64().view());
    return false;
  }
  *frames = negative ? static_cast<int64_t>(0 - magnitude)
                     : static_cast<int64_t>(magnitude);
  return true;
}

void DurationToTimecode(const Options&, uint32_t word, Fields fields,
                        Outcome* r) {
  int64_t frames = 0;
  std::string why;
  if (!ReadFrames(fields[0], &frames, &why)) return r->Fail(why);
  const tcconv::DurationResult d =
      tcconv::Duration::FromFrames(frames, LabelType(word & TC_TYPE_MASK, {}));
  if (!d) return r->Fail(std::string(d.reason.view()));
  r->text = d.duration->Format().view();
  r->json.Add("frames", frames)
      .Add("duration", r->text.view())
      .Add("type", TypeName(d.duration->type()))
      .Add("result", r->text.view());
}

void DurationToFrames(const Options&, uint32_t word, Fields fields,
                      Outcome* r) {
  const tcconv::DurationResult d = tcconv::Duration::Parse(
      fields[0], LabelType(word & TC_TYPE_MASK, fields));
  if (!d) return r->Fail(std::string(d.reason.view()));
  r->text.AssignNumber(d.duration->frames());
  r->json.Add("frames", d.duration->frames())
      .Add("duration", d.duration->Format().view())
      .Add("type", TypeName(d.duration->type()))
      .Add("result", r->text.view());
}

// A copy of a command's row that runs `run` on each input.
CommandRow WithRun(const CommandRow& row, RunInput run) {
  CommandRow copy = row;
  copy.run = run;
  return copy;
}

std::optional<tcconv::TimeRange> ReadSpan(std::string_view text,
                                          tcconv::Type type, std::string* why) {
  const tcconv::RangeResult span = tcconv::TimeRange::Parse(text, type);
  if (!span) *why = std::string(span.reason.view());
  return span.range;
}

// {"range": IN/OUT, "type": NAME}, as every layer writes a range.
JsonObject RangeJson(const tcconv::TimeRange& range) {
  JsonObject json;
  json.Add("range", range.Format().view()).Add("type", TypeName(range.type()));
  return json;
}

}  // namespace

const CommandRow& DurationRow(const CommandRow& row) {
  static const CommandRow to_tc =
      WithRun(RowOf(Command::kToTimecode), DurationToTimecode);
  static const CommandRow to_frames =
      WithRun(RowOf(Command::kToFrames), DurationToFrames);
  if (row.command == Command::kToTimecode) return to_tc;
  if (row.command == Command::kToFrames) return to_frames;
  return row;
}

void CheckDurationOptions(const Options& o) {
  if (!o.duration) return;
  const std::span<const OptionRow> table = OptionTable();
  for (size_t k = 0; k < table.size(); ++k) {
    if ((o.given >> k & 1) == 0) continue;
    bool applies = false;
    for (const char* name : kDurationOptions)
      applies = applies || std::string_view(name) == table[k].long_name;
    if (!applies)
      UsageError(std::string("--") + table[k].long_name +
                 " does not apply under --duration, which writes and reads "
                 "[-]HH:MM:SS;FF with hours past 24");
  }
  if (o.type_given && !o.type_auto && !ValueType(o.type_code))
    UsageError("--duration needs a type with a frame count");
}

bool ParseOffset(std::string_view text, tcconv::Type type,
                 tcconv::ParseOptions options, int64_t* frames,
                 std::string* why) {
  // A label whose hours are past the day's (24 or more, or more than two
  // digits) is a duration; any other amount is read as it always was.
  std::string_view body = text;
  const bool negative = !body.empty() && body[0] == '-';
  if (!body.empty() && (body[0] == '-' || body[0] == '+'))
    body.remove_prefix(1);
  size_t digits = 0;
  while (digits < body.size() && body[digits] >= '0' && body[digits] <= '9')
    ++digits;
  const bool past_day =
      !LooksLikeNumber(text) && digits >= 2 && digits < body.size() &&
      body[digits] == ':' &&
      (digits > 2 || (body[0] - '0') * 10 + (body[1] - '0') >= 24);
  if (!past_day) return ParseAmount(text, type, options, frames, why);
  const tcconv::DurationResult d = tcconv::Duration::Parse(body, type);
  if (!d) {
    *why = std::string(d.reason.view());
    return false;
  }
  // The magnitude is below 2^63, so the negation fits.
  *frames = negative ? -d.duration->frames() : d.duration->frames();
  return true;
}

void SpanContains(const Options& o, uint32_t word, Fields fields, Outcome* r) {
  const tcconv::Type type = LabelType(word & TC_TYPE_MASK, fields);
  std::string why;
  const auto span = ReadSpan(fields[0], type, &why);
  if (!span) return r->Fail(FieldMessage("range", fields[0], why));
  const auto t = ParseLabel(fields[1], type, ReadOptions(o), &why);
  if (!t) return r->Fail(FieldMessage("timecode", fields[1], why));
  const bool contains = span->Contains(*t);
  r->text = contains ? "true" : "false";
  r->json.AddBool("contains", contains)
      .Add("range", span->Format().view())
      .Add("type", TypeName(type))
      .Add("result", r->text.view());
}

void SpanOverlap(const Options&, uint32_t word, Fields fields, Outcome* r) {
  const tcconv::Type type = LabelType(word & TC_TYPE_MASK, fields);
  std::string why;
  const auto first = ReadSpan(fields[0], type, &why);
  if (!first) return r->Fail(FieldMessage("first range", fields[0], why));
  const auto second = ReadSpan(fields[1], type, &why);
  if (!second) return r->Fail(FieldMessage("second range", fields[1], why));
  const bool overlaps = first->Overlaps(*second);
  // Ranges that only touch have a union and no intersection; two that
  // each wrap round to the other's start share two separate stretches,
  // which no one range holds.
  const tcconv::RangeResult common = first->Intersection(*second);
  const tcconv::RangeResult joined = first->Union(*second);
  r->text = overlaps ? "true" : "false";
  r->json.AddBool("overlaps", overlaps);
  for (const auto& [name, part] :
       {std::pair{"intersection", &common}, std::pair{"union", &joined}}) {
    r->text.append(" ");
    if (*part) {
      r->text.append(part->range->Format().view());
      r->json.AddObject(name, RangeJson(*part->range));
    } else {
      r->text.append("none");
      r->json.AddNull(name);
    }
  }
  r->json.Add("type", TypeName(type)).Add("result", r->text.view());
}

void SpanConvert(const Options& o, uint32_t, Fields fields, Outcome* r) {
  const tcconv::Type from = LabelType(o.from_code.value_or(0), fields);
  const tcconv::Type to =
      ValueType(o.to_code.value_or(0)).value_or(tcconv::Type::kNdf);
  std::string why;
  const auto span = ReadSpan(fields[0], from, &why);
  if (!span) return r->Fail(why);
  const tcconv::RangeResult converted =
      span->Convert(to, o.rounding, o.from_rate, o.to_rate);
  if (!converted) return r->Fail(std::string(converted.reason.view()));
  r->text = converted.range->Format().view();
  r->json.AddObject("from", RangeJson(*span))
      .Add("range", r->text.view())
      .Add("type", TypeName(to))
      .Add("result", r->text.view());
}

}  // namespace tcconv_cli
