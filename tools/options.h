// The command line: which command runs, and what the options set. One
// table of options says what each sets and which commands take it, so
// that the checks and each command's help come from the same rows.
#ifndef TCCONV_TOOLS_OPTIONS_H
#define TCCONV_TOOLS_OPTIONS_H

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tcconv.hpp"
#include "type_table.h"

namespace tcconv_cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitBadInput = 1;
inline constexpr int kExitUsage = 2;

enum class Command : uint8_t {
  kNone,
  kToTimecode,
  kToFrames,
  kCheck,
  kRange,
  kTypes,
  kColons,
  kUserBits,
  kAdd,
  kDiff,
  kConvert,
  kToClock,
  kFromClock,
  kSpanContains,
  kSpanOverlap,
  kSpanConvert,
  kEdl,
  kSubs,
  kScc,
  kHelp
};

// A set of commands, one bit per Command.
using CommandSet = uint32_t;
constexpr CommandSet Only(Command c) {
  return CommandSet{1} << static_cast<unsigned>(c);
}
template <typename... More>
constexpr CommandSet Only(Command c, More... more) {
  return Only(c) | Only(more...);
}

struct CommandRow;

struct Options {
  Command command = Command::kNone;
  const CommandRow* command_row = nullptr;
  bool type_given = false;
  bool type_auto = false;  // given by the name "auto"
  uint32_t type_code = 0;
  int irig_subtype = -1;
  uint32_t flags = 0;  // TC_ flags set by options
  bool separators = true;
  bool full = true;
  const FormatRow* format = &kFormats[0];
  bool merge = false;  // --merge given, with its word
  uint32_t merge_word = 0;
  bool parse = false;
  bool with_input = false;
  bool json = false;
  bool help = false;
  bool version = false;
  // convert: the two types, the rounding and the rates that replace the
  // types' own.
  std::optional<uint32_t> from_code, to_code;
  tcconv::Rounding rounding = tcconv::Rounding::kNearest;
  std::optional<tcconv::Rate> from_rate, to_rate;
  // to-frames: --strict, the default reading, given.
  bool strict = false;
  // to-tc, to-frames and range: the C call's own answer (the lenient
  // reading, the last label for a count past the day, one day added to a
  // negative count).
  bool raw = false;
  // to-tc: a count past the day wrapped into it.
  bool wrap = false;
  // to-tc and to-frames: signed durations with hours past 24.
  bool duration = false;
  // Text output in the editors' form: ':' before the frames, ';' for drop
  // frame.
  bool editor = false;
  // to-clock and from-clock: the decimal places and mark of a clock time,
  // and the rate that replaces the type's own.
  uint32_t places = 3;
  char decimal = '.';
  std::optional<tcconv::Rate> rate;
  uint64_t given = 0;  // one bit per row of the option table
  std::vector<std::string_view> operands;
  // Worked out by PrepareRun before the first input, so that no input
  // pays for it: the last count that TypeWord writes as a label of its
  // type, the most that to-tc writes; empty where to-tc writes any count
  // as the C call does (--raw, IRIG time values, a type without a count).
  std::optional<uint32_t> last_label;
  // The first to-tc count that the type word may write as no label of
  // its own: past the last label, and under --extended past the day, where
  // the C writer clamps from 99 hours on. Counts below it need no check.
  uint64_t checked_from = UINT64_MAX;
  // convert: the types of --from (empty without it: each label's mark
  // names its type) and --to.
  std::optional<tcconv::Type> from_type;
  tcconv::Type to_type = tcconv::Type::kNdf;
};

struct OptionRow {
  const char* long_name;
  char short_name;       // 0 for none
  const char* argument;  // nullptr for a flag
  // What the option sets; `value` is its argument, empty for a flag.
  void (*apply)(Options* o, std::string_view value);
  CommandSet commands;  // the commands that take it
  const char* help;
};

std::span<const OptionRow> OptionTable();

// "to-tc and to-frames", the names of the commands in the set.
std::string CommandNames(CommandSet set);

// Prints the message and the hint to run --help, exits with kExitUsage.
[[noreturn]] void UsageError(const std::string& message);

// Reads every argument; a usage error ends the program.
Options ParseArguments(int argc, char** argv);

// Options that do not belong to the command, or that contradict each
// other, are usage errors, so a misplaced option is reported instead of
// silently doing nothing.
void CheckCombinations(const Options& o);

// The type word of the commands that pass the options to the C calls.
uint32_t TypeWord(const Options& o);

// Sets what every input of the run shares, once the options are checked.
void PrepareRun(Options* o);

// The text flags of a value's output of the type: --short, --suffix,
// --colons, --no-separators and --editor.
inline uint32_t TextFlags(const Options& o, uint32_t code) {
  uint32_t flags = (o.separators ? TC_SEPARATORS : 0u) |
                   (o.full ? TC_FULL : 0u) |
                   (o.flags & (TC_SUFFIX | TC_COLONS));
  if (o.editor)
    flags |= static_cast<uint32_t>(
        tcconv::EditorFlags(tcconv::TypeWord::FromRaw(code)));
  return flags;
}

// How the commands that read labels strictly read them: under
// --no-separators the digits form as well, and under --short the short
// form that --short writes.
inline tcconv::ParseOptions ReadOptions(const Options& o) {
  tcconv::ParseOptions options;
  options.digits = !o.separators;
  options.short_form = !o.full;
  return options;
}

}  // namespace tcconv_cli

#endif  // TCCONV_TOOLS_OPTIONS_H
