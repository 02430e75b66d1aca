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

// Converts one input. `word` is TypeWord(o), computed once per run.
using RunInput = Outcome (*)(const Options& o, uint32_t word, Fields fields);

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
Outcome ToTimecode(const Options& o, uint32_t word, Fields fields);
Outcome ToFrames(const Options& o, uint32_t word, Fields fields);
Outcome Range(const Options& o, uint32_t word, Fields fields);
Outcome Colons(const Options& o, uint32_t word, Fields fields);
Outcome UserBits(const Options& o, uint32_t word, Fields fields);

// The commands on timecode values.
Outcome Check(const Options& o, uint32_t word, Fields fields);
Outcome Add(const Options& o, uint32_t word, Fields fields);
Outcome Diff(const Options& o, uint32_t word, Fields fields);
Outcome Convert(const Options& o, uint32_t word, Fields fields);
Outcome ToClock(const Options& o, uint32_t word, Fields fields);
Outcome FromClock(const Options& o, uint32_t word, Fields fields);

// Durations and spans: to-tc and to-frames under --duration run the
// rows DurationRow gives (the command's own row for any other command);
// the span commands read time ranges IN/OUT.
const CommandRow& DurationRow(const CommandRow& row);
Outcome SpanContains(const Options& o, uint32_t word, Fields fields);
Outcome SpanOverlap(const Options& o, uint32_t word, Fields fields);
Outcome SpanConvert(const Options& o, uint32_t word, Fields fields);

// Usage errors of --duration: an option that shapes a timecode of the
// day, or a type without a count.
void CheckDurationOptions(const Options& o);

// add's amount: a duration label past a day (hours 24 or more) as the
// core reads it, signed; anything else as ParseAmount reads it.
bool ParseOffset(std::string_view text, tcconv::Type type,
                 tcconv::ParseOptions options, int64_t* frames,
                 std::string* why);

// The strict check of one text as check runs it, which to-frames --strict
// shares.
tcconv::CheckResult CheckText(const Options& o, uint32_t word,
                              std::string_view text);

// The `types` listing, one line (or object) per named type.
void ListTypes(const Options& o);

}  // namespace tcconv_cli

#endif  // TCCONV_TOOLS_COMMANDS_H
