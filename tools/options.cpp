/*
 * Turns the argument vector into one Options value, rejects what does not fit together, and works
 * out what the whole run shares. Parsing looks each option up in the option table and lets the
 * row's apply function store the value, while a bit in `given` records which row was used. The
 * combination checks read those bits back by row index, so they wait until every argument is read.
 * PrepareRun comes after them and builds on TypeWord, which packs type, format and flags into a
 * single word.
 */
#include "options.h"

#include <cstdio>
#include <cstdlib>

#include "commands.h"
#include "json_text.h"

namespace tcconv_cli {
namespace {

using C = Command;

// An operand that looks like a negative number is not an option, so that
// `range -1` works without "--".
bool IsOption(std::string_view arg) {
  // A lone "-" is too short to be an option and stays an operand, the one that names standard
  // input. "-5" is an operand too, but "-.5" counts as an option.
  return arg.size() >= 2 && arg[0] == '-' && !(arg[1] >= '0' && arg[1] <= '9');
}

const OptionRow* FindLong(std::string_view name) {
  for (const OptionRow& row : OptionTable())
    if (name == row.long_name) return &row;
  return nullptr;
}

const OptionRow* FindShort(char name) {
  for (const OptionRow& row : OptionTable())
    if (row.short_name != 0 && name == row.short_name) return &row;
  return nullptr;
}

}  // namespace

std::string CommandNames(CommandSet set) {
  std::vector<const char*> names;
  for (const CommandRow& row : CommandTable())
    if ((set & Only(row.command)) != 0 && row.run) names.push_back(row.name);
  // Rows without a run function are skipped above, so types is named here by hand and comes last.
  if ((set & Only(C::kTypes)) != 0) names.push_back("types");
  std::string out;
  for (size_t k = 0; k < names.size(); ++k) {
    // Three names come out as "a, b and c", two as "a and b".
    if (k > 0) out += k + 1 == names.size() ? " and " : ", ";
    out += names[k];
  }
  return out;
}

[[noreturn]] void UsageError(const std::string& message) {
  std::fprintf(stderr, "tcconv: %s\nTry 'tcconv --help'.\n", message.c_str());
  std::exit(kExitUsage);
}

Options ParseArguments(int argc, char** argv) {
  Options o;
  bool options_done = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (!options_done && arg == "--") {
      options_done = true;
      continue;
    }
    if (options_done || !IsOption(arg)) {
      if (o.command == Command::kNone) {
        // The first argument that is not an option names the command, so options may stand before
        // it.
        o.command_row = FindCommand(arg);
        if (!o.command_row) {
          std::string names;
          for (const CommandRow& row : CommandTable())
            names += std::string(names.empty() ? "" : ", ") + row.name;
          UsageError("unknown command " + QuoteForMessage(arg) +
                     "; expected one of " + names);
        }
        o.command = o.command_row->command;
      } else {
        // Operands are views into argv, not copies, so argv must outlive the Options.
        o.operands.push_back(arg);
      }
      continue;
    }
    const OptionRow* row = nullptr;
    std::string_view value;
    bool inline_value = false;
    if (arg[1] == '-') {
      std::string_view name = arg.substr(2);
      // Only the first '=' splits, so a value may hold more of them. "--name=" gives an empty
      // value that still counts as given, and the next argument is not consumed.
      const size_t eq = name.find('=');
      if (eq != std::string_view::npos) {
        value = name.substr(eq + 1);
        name = name.substr(0, eq);
        inline_value = true;
      }
      row = FindLong(name);
      if (!row) UsageError("unknown option " + QuoteForMessage(arg));
      if (inline_value && !row->argument)
        UsageError("option --" + std::string(name) + " takes no value");
    } else {
      row = FindShort(arg[1]);
      // Short flags cannot be bundled: extra characters are accepted only as the argument of an
      // option that takes one.
      if (!row || (arg.size() > 2 && !row->argument))
        UsageError("unknown option " + QuoteForMessage(arg));
      if (arg.size() > 2) {
        value = arg.substr(2);
        inline_value = true;
      }
    }
    if (row->argument && !inline_value) {
      if (i + 1 >= argc)
        UsageError("option " + std::string(arg) + " needs an argument " +
                   row->argument);
      // The next argument is taken whatever it looks like, even "--" or another option's name.
      value = argv[++i];
    }
    row->apply(&o, value);
    // The bit is the row's index in the table, so 64 rows are the most that `given` can record.
    o.given |= uint64_t{1} << (row - OptionTable().data());
  }
  // Done after the loop, as the duration option may come before or after the command.
  if (o.duration && o.command_row) o.command_row = &DurationRow(*o.command_row);
  return o;
}

void CheckCombinations(const Options& o) {
  const Command c = o.command;
  const std::span<const OptionRow> table = OptionTable();
  for (size_t k = 0; k < table.size(); ++k) {
    const OptionRow& row = table[k];
    // Without a command, c is kNone, which has a bit of its own, so a row must include that bit to
    // be accepted alone.
    if ((o.given >> k & 1) != 0 && (row.commands & Only(c)) == 0)
      UsageError(std::string("--") + row.long_name + " applies to " +
                 CommandNames(row.commands) + " only");
  }
  const bool packed = o.format->format == Format::kPacked ||
                      o.format->format == Format::kPackedShifted;
  if (o.merge && !packed)
    UsageError("--merge needs --format packed or packed-shifted");
  // -1 means not given, so an explicit subtype 0 is held to this rule as well.
  if (o.irig_subtype >= 0 && o.type_code != TC_TYPE_IRIG)
    UsageError("--irig-subtype needs --type irig");
  // Only the commands that read a label take the type from its mark.
  constexpr CommandSet kReadsMarks =
      Only(C::kToFrames, C::kCheck, C::kTypes, C::kAdd, C::kDiff, C::kToClock,
           C::kSpanContains, C::kSpanOverlap);
  if (o.type_auto && (kReadsMarks & Only(c)) == 0)
    UsageError("--type auto applies to " + CommandNames(kReadsMarks) +
               "; name a type");
  constexpr CommandSet kValueTypes =
      Only(C::kAdd, C::kDiff, C::kToClock, C::kFromClock, C::kSpanContains,
           C::kSpanOverlap);
  if ((kValueTypes & Only(c)) != 0 && o.type_given && !o.type_auto &&
      !ValueType(o.type_code))
    UsageError(std::string(o.command_row->name) +
               " needs a type with a frame count");
  if (c == C::kConvert && !o.to_code) UsageError("convert needs --to TYPE");
  if (c == C::kSpanConvert && !o.to_code)
    UsageError("span-convert needs --to TYPE");
  CheckDurationOptions(o);
  if (c == C::kFromClock && (!o.type_given || o.type_auto))
    UsageError("from-clock needs --type TYPE, the type of the labels");
  if (o.strict && o.format->format != Format::kText &&
      o.format->format != Format::kBcd)
    UsageError("--strict reads the text and BCD forms only");
  if (o.strict && o.raw) UsageError("--strict and --raw contradict");
  if (o.wrap && o.raw) UsageError("--wrap and --raw contradict");
  if (o.wrap && (o.flags & TC_EXTENDED) != 0)
    UsageError("--wrap and --extended contradict");
  if (o.editor) {
    if ((o.flags & TC_COLONS) != 0)
      UsageError("--editor and --colons contradict");
    if (!o.separators)
      UsageError("--editor writes separators; --no-separators contradicts");
    if (o.format->format != Format::kText)
      UsageError("--editor writes the text form only");
  }
  if (c == C::kTypes && !o.operands.empty())
    UsageError("types takes no operands");
  // Operands between the '-' that read standard input make whole inputs.
  const size_t fields = o.command_row ? o.command_row->fields : 1;
  size_t run = 0;
  // One step past the last operand closes the final run as a '-' would. With two fields, "a b - c"
  // passes at the '-' with a run of 2, then fails at the end with a run of 1.
  for (size_t k = 0; k <= o.operands.size(); ++k) {
    if (k < o.operands.size() && o.operands[k] != "-") {
      ++run;
    } else if (fields > 1 && run % fields != 0) {
      UsageError(std::string(o.command_row->name) + " takes " +
                 o.command_row->operands + " in pairs");
    } else {
      run = 0;
    }
  }
}

uint32_t TypeWord(const Options& o) {
  // Without --type the commands that read a label take its mark (code 0);
  // the others write ndf.
  constexpr CommandSet kMarkReaders =
      Only(C::kToFrames, C::kCheck, C::kAdd, C::kDiff, C::kToClock,
           C::kSpanContains, C::kSpanOverlap);
  uint32_t code = o.type_code;
  if (!o.type_given && (kMarkReaders & Only(o.command)) == 0)
    code = TC_TYPE_NDF;
  uint32_t word = code | o.flags | o.format->bits;
  if (o.separators) word |= TC_SEPARATORS;
  if (o.full) word |= TC_FULL;
  // Subtype 3 adds 0x03000000. The unset -1 must stay out, as its cast would fill the whole top
  // byte; 0 would add nothing.
  if (o.irig_subtype > 0) word |= static_cast<uint32_t>(o.irig_subtype) << 24;
  if (o.merge) word |= TC_PACKED_MERGE;
  if (o.editor)
    word |= static_cast<uint32_t>(
        tcconv::EditorFlags(tcconv::TypeWord::FromRaw(code)));
  return word;
}

void PrepareRun(Options* o) {
  const uint32_t word = TypeWord(*o);
  // Under --raw or for IRIG both fields keep their defaults: no last label, and a threshold that
  // no smaller count reaches.
  if (!o->raw && (word & TC_TYPE_MASK) != TC_TYPE_IRIG) {
    const tcconv::TypeWord type_word = tcconv::TypeWord::FromRaw(word);
    o->last_label = tcconv::LastLabelCount(type_word);
    if (o->last_label) o->checked_from = *o->last_label + 1;
    // Comes second so that the extended threshold replaces the one from the last label.
    if (tcconv::ExtendsPastTheDay(type_word))
      o->checked_from = tcconv::FindTypeFacts(word & TC_TYPE_MASK)->day;
  }
  // An absent or zero code leaves from_type empty, so each label's mark decides; a code with no
  // value type falls back to kNdf.
  if (o->from_code && *o->from_code != 0)
    o->from_type = ValueType(*o->from_code).value_or(tcconv::Type::kNdf);
  o->to_type = ValueType(o->to_code.value_or(0)).value_or(tcconv::Type::kNdf);
}

}  // namespace tcconv_cli
