// The commands on timecode values, each on the C++ layer: check, add,
// diff and convert. Every input is read strictly; a bad one gives the
// layer's reason.
#include <string>

#include "commands.h"
#include "json_text.h"
#include "operands.h"

namespace tcconv_cli {
namespace {

// The flags that the strict check reads from the type word besides the
// type code.
constexpr uint32_t kCheckFlags =
    TC_REVERSE | TC_FIELDS | TC_FRAME_PAIRS | TC_EXTENDED | TC_IRIG_SUBTYPE;

// What a value's text looks like on output: --short, --suffix, --colons,
// --no-separators.
tcconv::Flags OutputFlags(const Options& o) {
  return static_cast<tcconv::Flags>(TextFlags(o));
}

// The type of add and diff, checked to have a count before any input.
tcconv::Type ValueTypeOf(uint32_t word) {
  return ValueType(word & TC_TYPE_MASK).value_or(tcconv::Type::kNdf);
}

// The type is named by the command line, so ':' before the frames is as
// clear as the type's own separator and is read as well.
constexpr bool kReadColons = true;

// A field of a two-field input, named in its message.
Outcome FieldFail(const char* role, std::string_view field,
                  const std::string& why) {
  return Fail(std::string(role) + " " + QuoteForMessage(field) + ": " + why);
}

std::string Text(const tcconv::Timecode& t, const Options& o) {
  return std::string(t.Format(OutputFlags(o)).view());
}

}  // namespace

Outcome Check(const Options& o, uint32_t word, Fields fields) {
  tcconv::ParseOptions options;
  options.colons = (o.flags & TC_COLONS) != 0;
  options.digits = true;
  const tcconv::CheckResult c = tcconv::CheckLabel(
      fields[0],
      tcconv::TypeWord::FromRaw((word & TC_TYPE_MASK) | (word & kCheckFlags)),
      options);
  Outcome r = Begin(o);
  r.json.Add("type", TypeLabel(c.code));
  if (c.valid) {
    r.text = "valid";
    r.json.AddBool("valid", true).Add("count", int64_t{c.count});
  } else {
    r.ok = false;
    r.report = false;  // the verdict is the output
    r.text = "invalid: " + std::string(c.reason.view());
    r.json.AddBool("valid", false).Add("reason", c.reason.view());
  }
  r.json.Add("result", r.text);
  return r;
}

Outcome Add(const Options& o, uint32_t word, Fields fields) {
  const tcconv::Type type = ValueTypeOf(word);
  std::string why;
  const auto start = ParseLabel(fields[0], type, kReadColons, &why);
  if (!start) return FieldFail("timecode", fields[0], why);
  int64_t frames = 0;
  if (!ParseAmount(fields[1], type, kReadColons, &frames, &why))
    return FieldFail("amount", fields[1], why);
  const tcconv::Timecode sum = *start + frames;
  Outcome r = Begin(o);
  r.text = Text(sum, o);
  r.json.Add("count", int64_t{sum.count()}).Add("result", r.text);
  return r;
}

Outcome Diff(const Options& o, uint32_t word, Fields fields) {
  const tcconv::Type type = ValueTypeOf(word);
  std::string why;
  const auto in = ParseLabel(fields[0], type, kReadColons, &why);
  if (!in) return FieldFail("in point", fields[0], why);
  const auto out = ParseLabel(fields[1], type, kReadColons, &why);
  if (!out) return FieldFail("out point", fields[1], why);
  // Both counts lie within one day, so the magnitude is a count of it.
  const int64_t frames = in->FramesUntil(*out).value_or(0);
  const auto length =
      tcconv::Timecode::FromCount(frames < 0 ? -frames : frames, type);
  std::string duration = frames < 0 ? "-" : "";
  duration += Text(length.value_or(*in), o);
  Outcome r = Begin(o);
  r.text = std::to_string(frames) + " " + duration;
  r.json.Add("frames", frames).Add("duration", duration).Add("result", r.text);
  return r;
}

Outcome Convert(const Options& o, uint32_t, Fields fields) {
  const tcconv::Type from =
      ValueType(o.from_code.value_or(0)).value_or(tcconv::Type::kNdf);
  const tcconv::Type to =
      ValueType(o.to_code.value_or(0)).value_or(tcconv::Type::kNdf);
  std::string why;
  const auto source = ParseLabel(fields[0], from, kReadColons, &why);
  if (!source) return Fail(why);
  const auto result = source->ConvertTo(to, o.rounding, o.from_rate, o.to_rate);
  if (!result)
    return Fail("the real time does not fit the arithmetic at these rates");
  Outcome r = Begin(o);
  r.text = Text(*result, o);
  r.json.Add("from_count", int64_t{source->count()})
      .Add("count", int64_t{result->count()})
      .Add("result", r.text);
  return r;
}

}  // namespace tcconv_cli
