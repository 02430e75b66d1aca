// The commands on timecode values, each on the C++ layer: check, add,
// diff, convert, to-clock and from-clock. Every label is read strictly; a
// bad one gives the layer's reason.
#include <string>

#include "commands.h"
#include "json_text.h"
#include "operands.h"

namespace tcconv_cli {
namespace {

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

// The message about a field of a two-field input, which names it.
std::string FieldMessage(const char* role, std::string_view field,
                         const std::string& why) {
  return std::string(role) + " " + QuoteForMessage(field) + ": " + why;
}

// The value's text as Text gives it, written straight into the outcome's
// text, as to-tc writes its labels.
void SetText(const tcconv::Timecode& t, const Options& o, ResultText* text) {
  static_assert(ResultText::kInPlace >= TCCONV_TEXT_SIZE);
  text->FillInPlace([&](char* room) {
    return tcconv::WriteText(t.count(), t.type() | OutputFlags(o, t.type()),
                             room);
  });
}

// check's JSON members beside its verdict.
[[gnu::cold, gnu::noinline]] void AddCheckMembers(const tcconv::CheckResult& c,
                                                  Outcome* r) {
  // A text that names no type before it is read was checked as auto.
  r->json.Add("type", c.code == 0 ? std::string(kAutoName) : TypeLabel(c.code))
      .AddBool("valid", c.valid);
  if (c.valid)
    r->json.Add("count", int64_t{c.count});
  else
    r->json.Add("reason", c.reason.view());
  r->json.Add("result", r->text);
}

}  // namespace

void Check(const Options& o, uint32_t word, Fields fields, Outcome* r) {
  const tcconv::CheckResult c = CheckText(o, word, fields[0]);
  if (c.valid) {
    r->text = "valid";
  } else {
    r->ok = false;
    r->report = false;  // the verdict is the output
    r->text.assign("invalid: ").append(c.reason.view());
  }
  if (r->json.enabled()) AddCheckMembers(c, r);
}

void Add(const Options& o, uint32_t word, Fields fields, Outcome* r) {
  const tcconv::Type type = InputType(word & TC_TYPE_MASK, fields);
  std::string why;
  const auto start = ParseLabel(fields[0], type, ReadOptions(o), &why);
  if (!start) return r->Fail(FieldMessage("timecode", fields[0], why));
  int64_t frames = 0;
  if (!ParseOffset(fields[1], type, ReadOptions(o), &frames, &why))
    return r->Fail(FieldMessage("amount", fields[1], why));
  const tcconv::Timecode sum = *start + frames;
  SetText(sum, o, &r->text);
  r->json.Add("count", int64_t{sum.count()}).Add("result", r->text);
}

void Diff(const Options& o, uint32_t word, Fields fields, Outcome* r) {
  const tcconv::Type type = InputType(word & TC_TYPE_MASK, fields);
  std::string why;
  const auto in = ParseLabel(fields[0], type, ReadOptions(o), &why);
  if (!in) return r->Fail(FieldMessage("in point", fields[0], why));
  const auto out = ParseLabel(fields[1], type, ReadOptions(o), &why);
  if (!out) return r->Fail(FieldMessage("out point", fields[1], why));
  const tcconv::Duration length =
      *tcconv::Duration::Between(*in, *out).duration;
  const int64_t frames = length.frames();
  // The duration as to-frames --duration reads it; under a text option
  // its magnitude, a count of the day, in that option's form.
  std::string duration;
  if (TextFlags(o, static_cast<uint32_t>(type)) == (TC_SEPARATORS | TC_FULL)) {
    duration = std::string(length.Format().view());
  } else {
    const tcconv::Timecode magnitude =
        *tcconv::Timecode::FromCount(frames < 0 ? -frames : frames, type);
    const tcconv::Text label = magnitude.Format(OutputFlags(o, type));
    duration.reserve(label.size() + 1);
    if (frames < 0) duration.push_back('-');
    duration.append(label.c_str(), label.size());
  }
  r->text = std::to_string(frames) + " " + duration;
  r->json.Add("frames", frames)
      .Add("duration", duration)
      .Add("type", TypeLabel(static_cast<uint32_t>(type)))
      .Add("result", r->text.view());
}

void Convert(const Options& o, uint32_t, Fields fields, Outcome* r) {
  const tcconv::Type from = o.from_type ? *o.from_type : InputType(0, fields);
  const tcconv::Type to = o.to_type;
  // The result itself, not a copy: convert is the batch command that
  // reads the most lines.
  const tcconv::ParseResult source =
      tcconv::Timecode::Parse(fields[0], from, ReadOptions(o));
  if (!source) return r->Fail(source.reason.view());
  const auto result =
      source.timecode->ConvertTo(to, o.rounding, o.from_rate, o.to_rate);
  if (!result)
    return r->Fail(
        tcconv::WhyNotConvert(*source.timecode, to, o.from_rate, o.to_rate)
            .view());
  SetText(*result, o, &r->text);
  r->json.Add("from_count", int64_t{source.timecode->count()})
      .Add("count", int64_t{result->count()})
      .Add("result", r->text);
}

void ToClock(const Options& o, uint32_t word, Fields fields, Outcome* r) {
  const tcconv::Type type = InputType(word & TC_TYPE_MASK, fields);
  std::string why;
  const auto t = ParseLabel(fields[0], type, ReadOptions(o), &why);
  if (!t) return r->Fail(why);
  const tcconv::ClockText clock = t->ToTimeString(o.decimal, o.places, o.rate);
  if (clock.empty())
    return r->Fail(
        std::string(t->WhyNotTimeString(o.decimal, o.places, o.rate).view()));
  r->text = std::string(clock.view());
  r->json.Add("count", int64_t{t->count()}).Add("result", r->text);
}

void FromClock(const Options& o, uint32_t word, Fields fields, Outcome* r) {
  const tcconv::Type type =
      ValueType(word & TC_TYPE_MASK).value_or(tcconv::Type::kNdf);
  const tcconv::ParseResult t =
      tcconv::Timecode::FromTimeString(fields[0], type, o.rounding, o.rate);
  if (!t) return r->Fail(std::string(t.reason.view()));
  SetText(*t.timecode, o, &r->text);
  r->json.Add("count", int64_t{t.timecode->count()}).Add("result", r->text);
}

}  // namespace tcconv_cli
