// The commands on timecode values, each on the C++ layer: check, add,
// diff, convert, to-clock and from-clock. Every label is read strictly; a
// bad one gives the layer's reason.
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
// --no-separators, --editor.
tcconv::Flags OutputFlags(const Options& o, tcconv::Type type) {
  return static_cast<tcconv::Flags>(TextFlags(o, static_cast<uint32_t>(type)));
}

// The type of an input's labels: the named one, or without a name (code
// 0) the one their marks name. A named type was checked to have a count
// before any input.
tcconv::Type InputType(uint32_t code, Fields labels) {
  if (code == 0) return TypeOfMarks(labels);
  return ValueType(code).value_or(tcconv::Type::kNdf);
}

// A field of a two-field input, named in its message.
Outcome FieldFail(const char* role, std::string_view field,
                  const std::string& why) {
  return Fail(std::string(role) + " " + QuoteForMessage(field) + ": " + why);
}

std::string Text(const tcconv::Timecode& t, const Options& o) {
  return std::string(t.Format(OutputFlags(o, t.type())).view());
}

}  // namespace

tcconv::CheckResult CheckText(const Options& o, uint32_t word,
                              std::string_view text) {
  return tcconv::CheckLabel(
      text,
      tcconv::TypeWord::FromRaw((word & TC_TYPE_MASK) | (word & kCheckFlags)),
      ReadOptions(o));
}

Outcome Check(const Options& o, uint32_t word, Fields fields) {
  const tcconv::CheckResult c = CheckText(o, word, fields[0]);
  Outcome r = Begin(o);
  // A text that names no type before it is read was checked as auto.
  r.json.Add("type", c.code == 0 ? std::string(kAutoName) : TypeLabel(c.code));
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
  const tcconv::Type type = InputType(word & TC_TYPE_MASK, fields);
  std::string why;
  const auto start = ParseLabel(fields[0], type, ReadOptions(o), &why);
  if (!start) return FieldFail("timecode", fields[0], why);
  int64_t frames = 0;
  if (!ParseAmount(fields[1], type, ReadOptions(o), &frames, &why))
    return FieldFail("amount", fields[1], why);
  const tcconv::Timecode sum = *start + frames;
  Outcome r = Begin(o);
  r.text = Text(sum, o);
  r.json.Add("count", int64_t{sum.count()}).Add("result", r.text);
  return r;
}

Outcome Diff(const Options& o, uint32_t word, Fields fields) {
  const tcconv::Type type = InputType(word & TC_TYPE_MASK, fields);
  std::string why;
  const auto in = ParseLabel(fields[0], type, ReadOptions(o), &why);
  if (!in) return FieldFail("in point", fields[0], why);
  const auto out = ParseLabel(fields[1], type, ReadOptions(o), &why);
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
  const tcconv::Type from = InputType(o.from_code.value_or(0), fields);
  const tcconv::Type to =
      ValueType(o.to_code.value_or(0)).value_or(tcconv::Type::kNdf);
  std::string why;
  const auto source = ParseLabel(fields[0], from, ReadOptions(o), &why);
  if (!source) return Fail(why);
  const auto result = source->ConvertTo(to, o.rounding, o.from_rate, o.to_rate);
  if (!result)
    return Fail(std::string(
        tcconv::WhyNotConvert(*source, to, o.from_rate, o.to_rate).view()));
  Outcome r = Begin(o);
  r.text = Text(*result, o);
  r.json.Add("from_count", int64_t{source->count()})
      .Add("count", int64_t{result->count()})
      .Add("result", r.text);
  return r;
}

Outcome ToClock(const Options& o, uint32_t word, Fields fields) {
  const tcconv::Type type = InputType(word & TC_TYPE_MASK, fields);
  std::string why;
  const auto t = ParseLabel(fields[0], type, ReadOptions(o), &why);
  if (!t) return Fail(why);
  const tcconv::ClockText clock = t->ToTimeString(o.decimal, o.places, o.rate);
  if (clock.empty())
    return Fail(
        std::string(t->WhyNotTimeString(o.decimal, o.places, o.rate).view()));
  Outcome r = Begin(o);
  r.text = std::string(clock.view());
  r.json.Add("count", int64_t{t->count()}).Add("result", r.text);
  return r;
}

Outcome FromClock(const Options& o, uint32_t word, Fields fields) {
  const tcconv::Type type =
      ValueType(word & TC_TYPE_MASK).value_or(tcconv::Type::kNdf);
  const tcconv::ParseResult t =
      tcconv::Timecode::FromTimeString(fields[0], type, o.rounding, o.rate);
  if (!t) return Fail(std::string(t.reason.view()));
  Outcome r = Begin(o);
  r.text = Text(*t.timecode, o);
  r.json.Add("count", int64_t{t.timecode->count()}).Add("result", r.text);
  return r;
}

}  // namespace tcconv_cli
