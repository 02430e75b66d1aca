// The commands: one function per command, reached from the command table.
#ifndef TCCONV_TOOLS_COMMANDS_H
#define TCCONV_TOOLS_COMMANDS_H

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "options.h"
#include "output.h"

namespace tcconv_cli {

// One input's fields: one for most commands, two for add and diff.
using Fields = std::span<const std::string_view>;

// Converts one input into `r`, which comes Reset for it. `word` is
// TypeWord(o), computed once per run.
using RunInput = void (*)(const Options& o, uint32_t word, Fields fields,
                          Outcome* r);

struct CommandRow {
  const char* name;
  const char* alias;  // "" for none
  Command command;
  size_t fields;  // fields per input; 0 for a command without inputs
  RunInput run;   // nullptr for a command without inputs
  const char* operands;
  const char* summary;
  const char* details;
};

std::span<const CommandRow> CommandTable();
const CommandRow* FindCommand(std::string_view name);
const CommandRow& RowOf(Command command);

// The conversions of the library, one input each.
void ToTimecode(const Options& o, uint32_t word, Fields fields, Outcome* r);
void ToFrames(const Options& o, uint32_t word, Fields fields, Outcome* r);
void Range(const Options& o, uint32_t word, Fields fields, Outcome* r);
void Colons(const Options& o, uint32_t word, Fields fields, Outcome* r);
void UserBits(const Options& o, uint32_t word, Fields fields, Outcome* r);

// The commands on timecode values.
void Check(const Options& o, uint32_t word, Fields fields, Outcome* r);
void Add(const Options& o, uint32_t word, Fields fields, Outcome* r);
void Diff(const Options& o, uint32_t word, Fields fields, Outcome* r);
void Convert(const Options& o, uint32_t word, Fields fields, Outcome* r);
void ToClock(const Options& o, uint32_t word, Fields fields, Outcome* r);
void FromClock(const Options& o, uint32_t word, Fields fields, Outcome* r);

// The flags that the strict check reads from the type word besides the
// type code.
inline constexpr uint32_t kCheckFlags =
    TC_REVERSE | TC_FIELDS | TC_FRAME_PAIRS | TC_EXTENDED | TC_IRIG_SUBTYPE;

// Durations and spans: to-tc and to-frames under --duration run the
// rows DurationRow gives (the command's own row for any other command);
// the span commands read time ranges IN/OUT.
const CommandRow& DurationRow(const CommandRow& row);
void SpanContains(const Options& o, uint32_t word, Fields fields, Outcome* r);
void SpanOverlap(const Options& o, uint32_t word, Fields fields, Outcome* r);
void SpanConvert(const Options& o, uint32_t word, Fields fields, Outcome* r);

// Usage errors of --duration: an option that shapes a timecode of the
// day, or a type without a count.
void CheckDurationOptions(const Options& o);

// add's amount: a duration label past a day (hours 24 or more) as the
// core reads it, signed; anything else as ParseAmount reads it.
bool ParseOffset(std::string_view text, tcconv::Type type,
                 tcconv::ParseOptions options, int64_t* frames,
                 std::string* why);

// The strict check of one text as check runs it, which to-frames --strict
// shares. Inline, as both run it once a line.
inline tcconv::CheckResult CheckText(const Options& o, uint32_t word,
                                     std::string_view text) {
  return tcconv::CheckLabel(
      text,
      tcconv::TypeWord::FromRaw((word & TC_TYPE_MASK) | (word & kCheckFlags)),
      ReadOptions(o));
}

// The `types` listing, one line (or object) per named type.
void ListTypes(const Options& o);

}  // namespace tcconv_cli

#endif  // TCCONV_TOOLS_COMMANDS_H
