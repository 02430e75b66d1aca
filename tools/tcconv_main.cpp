// The tcconv command: every conversion of the library on the command line,
// one operand at a time or one line of standard input at a time.
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "check_label.h"
#include "json_text.h"
#include "parse_number.h"
#include "tcconv.h"
#include "type_table.h"

namespace tcconv_cli {
namespace {

constexpr int kExitOk = 0;
constexpr int kExitBadInput = 1;
constexpr int kExitUsage = 2;

enum class Command : uint8_t {
  kNone,
  kToTimecode,
  kToFrames,
  kCheck,
  kRange,
  kTypes,
  kColons,
  kUserBits,
  kHelp
};

struct CommandRow {
  const char* name;
  const char* alias;  // "" for none
  Command command;
  const char* operands;
  const char* summary;
  const char* details;
};

constexpr CommandRow kCommands[] = {
    {"to-tc", "tc", Command::kToTimecode, "COUNT...", "frame count to timecode",
     "Writes each frame count as a timecode of the type: text by default,\n"
     "or with --format the four bytes (BCD, bytes) or the packed word in\n"
     "hex. A COUNT is decimal or 0x hex, 0 to 4294967295. For --type irig a\n"
     "COUNT is an IRIG time value, or a time of day HH:MM:SS[.fff].\n"
     "A count past one day shows the day's last frame unless --extended.\n"
     "\n"
     "  tcconv to-tc -t df 107892          01:00:00;00\n"
     "  tcconv to-tc -t df --short --suffix 107892   1:00:00;00 D\n"
     "  tcconv to-tc --format bcd 111694   01 02 03 04\n"
     "  tcconv to-tc -t irig --irig-subtype g 23:59:58.99   23:59:58.99\n"},
    {"to-frames", "frames", Command::kToFrames, "TIMECODE...",
     "timecode to frame count",
     "Reads each timecode and prints its frame count. Without --type the\n"
     "type comes from the text's mark before the frames (';' df, '-' film,\n"
     "'.' pal, '_' film2398, '+' df2398, otherwise ndf). A text holds at\n"
     "most 15 characters, with at least one digit; only a type letter may\n"
     "follow a space. With --format bcd or bytes a TIMECODE is four hex\n"
     "bytes (01 02 03 04 or 01020304); with packed or packed-shifted a hex\n"
     "word (0x000850C4). A type without a count (irig, or auto in the\n"
     "packed form) is an error for that input.\n"
     "\n"
     "  tcconv to-frames '01:00:00;00'       107892\n"
     "  tcconv to-frames -t ndf '01:00:00;00'   108000\n"
     "  tcconv to-frames -t ndf --format packed 0x000850C4   111694\n"},
    {"check", "", Command::kCheck, "TIMECODE...",
     "whether each text is a label of the type",
     "Prints 'valid' or 'invalid: REASON' for each text; the exit status is\n"
     "1 when any is invalid. Accepted forms: HH:MM:SS;FF, with the type's\n"
     "separator in place of ';' (':' as well under --colons), and the\n"
     "digits-only HHMMSSFF; either may end in a space and the type letter.\n"
     "Under --reverse the fields stand as FF:SS:MM;HH. A label is valid\n"
     "when hours are 00-23 (00-99 with --extended), minutes and seconds\n"
     "00-59, frames below the type's labels per second (halved by --pairs),\n"
     "it is not a label that drop-frame counting skips, and writing its\n"
     "count back gives the same text. Without --type, the separator names\n"
     "the type as in to-frames (the letter, in the digits-only form).\n"
     "\n"
     "  tcconv check -t df '00:01:00;02'     valid\n"
     "  tcconv check -t df '00:01:00;00'     invalid: skipped drop-frame "
     "label\n"},
    {"range", "", Command::kRange, "COUNT...", "count wrapped into one day",
     "Prints each count wrapped into one day of the type: a negative count\n"
     "has the day added once, any other is reduced modulo the day. A COUNT\n"
     "is decimal with an optional sign, or 0x hex, in the signed 32-bit\n"
     "range.\n"
     "\n"
     "  tcconv range -t ndf -- -1          2591999\n"
     "  tcconv range -t ndf 2592001        1\n"},
    {"types", "", Command::kTypes, "", "list the named types",
     "Lists every named type: name, code, display name, labels per second,\n"
     "last frame of the day (widened by --fields where the type's day\n"
     "widens), the separator before the frames and the type letter.\n"},
    {"colons", "", Command::kColons, "DIGITS...",
     "separators into a digit string",
     "Puts ':' between digit pairs counted from the end, and the type's\n"
     "separator before the last pair. DIGITS are 0-9 only.\n"
     "\n"
     "  tcconv colons -t df 01020304       01:02:03;04\n"},
    {"userbits", "ub", Command::kUserBits, "VALUE... | --parse TEXT...",
     "user bits to and from eight hex digits",
     "Writes each VALUE (decimal, or 0x hex, 0 to 4294967295) as eight\n"
     "upper-case hex digits. With --parse reads each TEXT (an optional 0x,\n"
     "then hex digits, which blanks, ':', '-', '.', '_' or '/' may\n"
     "separate, all within eight characters) and prints the value as 0x and\n"
     "eight hex digits.\n"
     "\n"
     "  tcconv userbits 0x0123abcd         0123ABCD\n"
     "  tcconv userbits --parse 12-34-56   0x00123456\n"},
    {"help", "", Command::kHelp, "[COMMAND]", "this text, or a command's", ""},
};

enum class OptionId : uint8_t {
  kType,
  kIrigSubtype,
  kFields,
  kPairs,
  kReverse,
  kExtended,
  kNoSeparators,
  kShort,
  kSuffix,
  kColons,
  kFormat,
  kBcdDrop,
  kBcdColor,
  kMerge,
  kParse,
  kWithInput,
  kJson,
  kHelp,
  kVersion
};

struct OptionRow {
  const char* long_name;
  char short_name;       // 0 for none
  const char* argument;  // nullptr for a flag
  OptionId id;
  const char* help;
};

constexpr OptionRow kOptions[] = {
    {"type", 't', "NAME|N", OptionId::kType,
     "the timecode type: a name below, or a code 0-255"},
    {"irig-subtype", 0, "S", OptionId::kIrigSubtype,
     "IRIG subtype a, b, d, e, g, h or 0-15 (with --type irig)"},
    {"fields", 0, nullptr, OptionId::kFields,
     "counts are video fields, two per frame"},
    {"pairs", 0, nullptr, OptionId::kPairs,
     "the frames field counts frame pairs (pal50, df5994[b], ndf60)"},
    {"reverse", 0, nullptr, OptionId::kReverse,
     "fields in the order frames, seconds, minutes, hours"},
    {"extended", 0, nullptr, OptionId::kExtended,
     "counts past one day, up to 99 hours"},
    {"no-separators", 0, nullptr, OptionId::kNoSeparators,
     "text: digits only, as 01000000"},
    {"short", 0, nullptr, OptionId::kShort,
     "text: no leading zero fields, as 1:00:00;00"},
    {"suffix", 0, nullptr, OptionId::kSuffix,
     "text: a space and the type letter at the end"},
    {"colons", 0, nullptr, OptionId::kColons,
     "text: ':' before the frames instead of the type's separator"},
    {"format", 0, "F", OptionId::kFormat,
     "encoding of to-tc and to-frames (formats below)"},
    {"bcd-drop", 0, nullptr, OptionId::kBcdDrop,
     "BCD: set the drop-frame flag in byte 0 (types with code bit 4)"},
    {"bcd-color", 0, nullptr, OptionId::kBcdColor,
     "BCD: set the color-frame flag in byte 0"},
    {"merge", 0, "WORD", OptionId::kMerge,
     "packed to-tc: keep WORD's bits outside the layout"},
    {"parse", 0, nullptr, OptionId::kParse, "userbits: read hex text"},
    {"with-input", 0, nullptr, OptionId::kWithInput,
     "print each input, a tab, then its result"},
    {"json", 0, nullptr, OptionId::kJson, "one JSON object per input"},
    {"help", 'h', nullptr, OptionId::kHelp,
     "this help, or with a command that command's"},
    {"version", 0, nullptr, OptionId::kVersion, "print the version"},
};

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
  bool format_given = false;
  bool merge = false;
  uint32_t merge_word = 0;
  bool parse = false;
  bool with_input = false;
  bool json = false;
  bool help = false;
  bool version = false;
  std::vector<std::string_view> operands;
};

[[noreturn]] void UsageError(const std::string& message) {
  std::fprintf(stderr, "tcconv: %s\nTry 'tcconv --help'.\n", message.c_str());
  std::exit(kExitUsage);
}

const CommandRow* FindCommand(std::string_view name) {
  for (const CommandRow& row : kCommands)
    if (name == row.name || (row.alias[0] != '\0' && name == row.alias))
      return &row;
  return nullptr;
}

uint32_t ParseTypeOption(std::string_view text) {
  if (const TypeRow* row = FindTypeByName(text)) return row->code;
  uint32_t code = 0;
  std::string why;
  if (!text.empty() && text[0] >= '0' && text[0] <= '9') {
    if (ParseUnsigned(text, 255, &code, &why)) return code;
    UsageError("--type " + QuoteForMessage(text) + ": " + why +
               "; expected a type name or a code 0-255");
  }
  std::string names;
  for (const TypeRow& row : kTypeRows) names += std::string(" ") + row.name;
  UsageError("unknown type " + QuoteForMessage(text) + "; expected one of" +
             names + ", or a code 0-255");
}

int ParseSubtypeOption(std::string_view text) {
  for (const SubtypeRow& row : kIrigSubtypes)
    if (text == row.name) return static_cast<int>(row.subtype);
  uint32_t subtype = 0;
  std::string why;
  if (ParseUnsigned(text, 15, &subtype, &why)) return static_cast<int>(subtype);
  UsageError("--irig-subtype " + QuoteForMessage(text) +
             ": expected a, b, d, e, g, h or a number 0-15");
}

const FormatRow* ParseFormatOption(std::string_view text) {
  std::string names;
  for (const FormatRow& row : kFormats) {
    if (text == row.name) return &row;
    names += std::string(" ") + row.name;
  }
  UsageError("unknown format " + QuoteForMessage(text) + "; expected one of" +
             names);
}

void ApplyOption(Options* o, const OptionRow& row, std::string_view value) {
  switch (row.id) {
    case OptionId::kType:
      o->type_code = ParseTypeOption(value);
      o->type_given = true;
      o->type_auto = value == "auto";
      break;
    case OptionId::kIrigSubtype:
      o->irig_subtype = ParseSubtypeOption(value);
      break;
    case OptionId::kFields:
      o->flags |= TC_FIELDS;
      break;
    case OptionId::kPairs:
      o->flags |= TC_FRAME_PAIRS;
      break;
    case OptionId::kReverse:
      o->flags |= TC_REVERSE;
      break;
    case OptionId::kExtended:
      o->flags |= TC_EXTENDED;
      break;
    case OptionId::kNoSeparators:
      o->separators = false;
      break;
    case OptionId::kShort:
      o->full = false;
      break;
    case OptionId::kSuffix:
      o->flags |= TC_SUFFIX;
      break;
    case OptionId::kColons:
      o->flags |= TC_COLONS;
      break;
    case OptionId::kFormat:
      o->format = ParseFormatOption(value);
      o->format_given = true;
      break;
    case OptionId::kBcdDrop:
      o->flags |= TC_BCD_DROP_BIT;
      break;
    case OptionId::kBcdColor:
      o->flags |= TC_BCD_COLOR_BIT;
      break;
    case OptionId::kMerge: {
      std::string why;
      if (!ParseUnsigned(value, 0xFFFFFFFFu, &o->merge_word, &why))
        UsageError("--merge " + QuoteForMessage(value) + ": " + why +
                   "; expected a 32-bit word, decimal or 0x hex");
      o->merge = true;
      break;
    }
    case OptionId::kParse:
      o->parse = true;
      break;
    case OptionId::kWithInput:
      o->with_input = true;
      break;
    case OptionId::kJson:
      o->json = true;
      break;
    case OptionId::kHelp:
      o->help = true;
      break;
    case OptionId::kVersion:
      o->version = true;
      break;
  }
}

// An operand that looks like a negative number is not an option, so that
// `range -1` works without "--".
bool IsOption(std::string_view arg) {
  return arg.size() >= 2 && arg[0] == '-' && !(arg[1] >= '0' && arg[1] <= '9');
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
        o.command_row = FindCommand(arg);
        if (!o.command_row)
          UsageError("unknown command " + QuoteForMessage(arg) +
                     "; expected to-tc, to-frames, check, range, types, "
                     "colons, userbits or help");
        o.command = o.command_row->command;
      } else {
        o.operands.push_back(arg);
      }
      continue;
    }
    const OptionRow* row = nullptr;
    std::string_view value;
    bool inline_value = false;
    if (arg[1] == '-') {
      std::string_view name = arg.substr(2);
      const size_t eq = name.find('=');
      if (eq != std::string_view::npos) {
        value = name.substr(eq + 1);
        name = name.substr(0, eq);
        inline_value = true;
      }
      for (const OptionRow& r : kOptions)
        if (name == r.long_name) row = &r;
      if (!row) UsageError("unknown option " + QuoteForMessage(arg));
      if (inline_value && !row->argument)
        UsageError("option --" + std::string(name) + " takes no value");
    } else {
      for (const OptionRow& r : kOptions)
        if (r.short_name != 0 && arg[1] == r.short_name) row = &r;
      if (!row) UsageError("unknown option " + QuoteForMessage(arg));
      if (arg.size() > 2) {
        if (!row->argument)
          UsageError("unknown option " + QuoteForMessage(arg));
        value = arg.substr(2);
        inline_value = true;
      }
    }
    if (row->argument && !inline_value) {
      if (i + 1 >= argc)
        UsageError("option " + std::string(arg) + " needs an argument " +
                   row->argument);
      value = argv[++i];
    }
    ApplyOption(&o, *row, value);
  }
  return o;
}

// Options that belong to one command are usage errors elsewhere, so that a
// misplaced option is reported instead of silently doing nothing.
void CheckCombinations(const Options& o) {
  const Command c = o.command;
  if (o.format_given && c != Command::kToTimecode && c != Command::kToFrames)
    UsageError("--format applies to to-tc and to-frames only");
  if (o.merge) {
    if (c != Command::kToTimecode) UsageError("--merge applies to to-tc only");
    if (o.format->format != Format::kPacked &&
        o.format->format != Format::kPackedShifted)
      UsageError("--merge needs --format packed or packed-shifted");
  }
  if (o.parse && c != Command::kUserBits)
    UsageError("--parse applies to userbits only");
  if (o.irig_subtype >= 0 && o.type_code != TC_TYPE_IRIG)
    UsageError("--irig-subtype needs --type irig");
  if (o.type_auto && c != Command::kToFrames && c != Command::kCheck &&
      c != Command::kTypes)
    UsageError("--type auto applies to to-frames and check; name a type");
  if (c == Command::kTypes && !o.operands.empty())
    UsageError("types takes no operands");
}

// The type word of every conversion but check, which builds its own text
// flags from the form it reads.
uint32_t TypeWord(const Options& o) {
  uint32_t code = o.type_code;
  if (!o.type_given && o.command != Command::kToFrames &&
      o.command != Command::kCheck)
    code = TC_TYPE_NDF;
  uint32_t word = code | o.flags | o.format->bits;
  if (o.separators) word |= TC_SEPARATORS;
  if (o.full) word |= TC_FULL;
  if (o.irig_subtype > 0) word |= static_cast<uint32_t>(o.irig_subtype) << 24;
  if (o.merge) word |= TC_PACKED_MERGE;
  return word;
}

// ---- Help ------------------------------------------------------------

void PrintTypeTable(std::FILE* out) {
  std::fprintf(out, "Types (--type):\n");
  for (const TypeRow& row : kTypeRows)
    std::fprintf(out, "  %-11s %3u  %s\n", row.name, row.code, row.summary);
  std::fprintf(out,
               "  any other code 0-255 is passed to the library as it is\n");
  std::fprintf(out, "IRIG subtypes (--irig-subtype):");
  for (const SubtypeRow& row : kIrigSubtypes)
    std::fprintf(out, " %s=%u", row.name, row.subtype);
  std::fprintf(out, ", or 0-15\nFormats (--format):\n");
  for (const FormatRow& row : kFormats)
    std::fprintf(out, "  %-15s %s\n", row.name, row.summary);
}

void PrintOptionTable(std::FILE* out) {
  std::fprintf(out, "Options:\n");
  for (const OptionRow& row : kOptions) {
    std::string left = row.short_name ? std::string("-") + row.short_name + ", "
                                      : std::string("    ");
    left += std::string("--") + row.long_name;
    if (row.argument) left += std::string(" ") + row.argument;
    std::fprintf(out, "  %-24s %s\n", left.c_str(), row.help);
  }
}

void PrintMainHelp() {
  std::printf(
      "Usage: tcconv [OPTIONS] COMMAND [OPERAND...]\n"
      "Converts between frame counts and SMPTE-style "
      "timecodes.\n\nCommands:\n");
  for (const CommandRow& row : kCommands) {
    std::string left = row.name;
    if (row.alias[0] != '\0') left += std::string(", ") + row.alias;
    left += std::string(" ") + row.operands;
    // A long left column stands on a line of its own.
    if (left.size() > 34)
      std::printf("  %s\n  %-34s %s\n", left.c_str(), "", row.summary);
    else
      std::printf("  %-34s %s\n", left.c_str(), row.summary);
  }
  std::printf(
      "\nWith no OPERAND, or with '-', each line of standard input is one\n"
      "operand (blanks and a CR around it are ignored). Every input gives\n"
      "one output line, in order; a bad input gives an empty line (an\n"
      "object with \"error\" under --json) and a message on standard error.\n"
      "Options may stand before or after the command; '--' ends them.\n"
      "Without --type, to-frames and check take the type from the text\n"
      "(auto); the other commands use ndf.\n\n");
  PrintOptionTable(stdout);
  std::printf("\n");
  PrintTypeTable(stdout);
  std::printf(
      "\nExit status: 0 when every input converted, 1 when any input was\n"
      "bad (or check found an invalid label), 2 for a usage error.\n"
      "'tcconv help COMMAND' or 'tcconv COMMAND --help' shows a command's "
      "help.\n");
}

void PrintCommandHelp(const CommandRow& row) {
  std::printf("Usage: tcconv %s [OPTIONS] %s\n", row.name, row.operands);
  if (row.alias[0] != '\0') std::printf("Alias: %s\n", row.alias);
  std::printf("%s: %s.\n\n%s\n", row.name, row.summary, row.details);
  PrintOptionTable(stdout);
  std::printf("\n");
  PrintTypeTable(stdout);
}

// ---- Conversions -------------------------------------------------------

struct Outcome {
  bool ok = true;
  bool report = true;      // an error goes to stderr as well
  bool with_json = false;  // whether the members below are wanted
  std::string text;        // the result line, or the error message
  std::string json;        // members after "input", each starting with ','
};

Outcome Begin(const Options& o) {
  Outcome r;
  r.with_json = o.json;
  return r;
}

Outcome Fail(std::string message) {
  Outcome r;
  r.ok = false;
  r.text = std::move(message);
  return r;
}

void AddMember(Outcome* r, const char* key, const std::string& value) {
  if (!r->with_json) return;
  r->json += std::string(",\"") + key + "\":";
  AppendJsonString(&r->json, value);
}

void AddNumber(Outcome* r, const char* key, long long value) {
  if (!r->with_json) return;
  r->json += std::string(",\"") + key + "\":" + std::to_string(value);
}

std::string HexWord(uint32_t word) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", word);
  return text;
}

std::string HexBytes(const unsigned char bytes[4]) {
  char text[16];
  std::snprintf(text, sizeof text, "%02X %02X %02X %02X", bytes[0], bytes[1],
                bytes[2], bytes[3]);
  return text;
}

Outcome ToTimecode(const Options& o, uint32_t word, std::string_view input) {
  uint32_t count = 0;
  std::string why;
  const bool irig = (word & 0xFFu) == TC_TYPE_IRIG;
  if (irig && input.find(':') != std::string_view::npos) {
    if (!ParseIrigClock(input, &count, &why)) return Fail(why);
  } else if (!ParseUnsigned(input, 0xFFFFFFFFu, &count, &why)) {
    return Fail(why + (irig ? "; expected an IRIG time value or HH:MM:SS[.fff]"
                            : "; expected a frame count, decimal or 0x hex, "
                              "0-4294967295"));
  }
  Outcome r = Begin(o);
  unsigned char out[16] = {};
  if (o.merge) std::memcpy(out, &o.merge_word, 4);
  tc2String(count, word, reinterpret_cast<char*>(out));
  switch (o.format->format) {
    case Format::kText:
      r.text = reinterpret_cast<const char*>(out);
      break;
    case Format::kBcd:
    case Format::kBytes:
      r.text = HexBytes(out);
      break;
    case Format::kPacked:
    case Format::kPackedShifted: {
      uint32_t packed = 0;
      std::memcpy(&packed, out, 4);
      r.text = HexWord(packed);
      break;
    }
  }
  AddNumber(&r, "count", count);
  AddMember(&r, "result", r.text);
  return r;
}

// The text reader stops at the first blank, control byte or byte from 0x80
// and reads 15 characters at most; anything it would not see is an error
// rather than dropped in silence, except a type letter after one space.
bool TextTimecodeFits(std::string_view input, std::string* why) {
  if (input.empty()) {
    *why = "empty";
    return false;
  }
  if (input.size() > 15) {
    *why = "longer than 15 characters, the most a timecode text holds";
    return false;
  }
  bool digit = false;
  for (size_t i = 0; i < input.size(); ++i) {
    const auto c = static_cast<unsigned char>(input[i]);
    if (c == ' ') {
      if (i + 2 != input.size() || input[i + 1] == ' ') {
        *why = "only a type letter may follow a space";
        return false;
      }
      break;
    }
    if (c < 0x20 || c >= 0x7F) {
      *why = "holds " + QuoteForMessage(input.substr(i, 1)) +
             ", which is not timecode text";
      return false;
    }
    digit = digit || (c >= '0' && c <= '9');
  }
  if (!digit) {
    *why = "no digits";
    return false;
  }
  return true;
}

Outcome ToFrames(const Options& o, uint32_t word, std::string_view input) {
  std::string why;
  char timecode[16] = {};
  switch (o.format->format) {
    case Format::kText:
      if (!TextTimecodeFits(input, &why))
        return Fail(why + "; expected a timecode such as 01:00:00;00");
      std::memcpy(timecode, input.data(), input.size());
      break;
    case Format::kBcd:
    case Format::kBytes:
      if (!ParseHexBytes(input, reinterpret_cast<unsigned char*>(timecode),
                         &why))
        return Fail(why);
      break;
    case Format::kPacked:
    case Format::kPackedShifted: {
      uint32_t packed = 0;
      if (!ParseHexWord(input, &packed, &why))
        return Fail(why + "; expected a packed word in hex, as 0x000850C4");
      std::memcpy(timecode, &packed, 4);
      break;
    }
  }
  uint32_t stored = 0;
  const int32_t count = tc2Frame(timecode, word, &stored);
  if (count < 0) {
    const uint32_t code = word & 0xFFu;
    if (code == 0)
      return Fail("auto has no frame count in the packed form; give --type");
    return Fail(TypeLabel(code) + " (" + std::to_string(code) +
                ") has no frame count");
  }
  Outcome r = Begin(o);
  r.text = std::to_string(count);
  AddNumber(&r, "count", count);
  AddMember(&r, "result", r.text);
  return r;
}

Outcome Check(const Options& o, uint32_t word, std::string_view input) {
  const CheckResult c = CheckLabel(input, word);
  Outcome r = Begin(o);
  if (o.json) AddMember(&r, "type", TypeLabel(c.code));
  if (c.valid) {
    r.text = "valid";
    if (o.json) r.json += ",\"valid\":true";
    AddNumber(&r, "count", c.count);
  } else {
    r.ok = false;
    r.report = false;  // the verdict is the output
    r.text = "invalid: " + c.reason;
    if (o.json) r.json += ",\"valid\":false";
    AddMember(&r, "reason", c.reason);
  }
  AddMember(&r, "result", r.text);
  return r;
}

Outcome Range(const Options& o, uint32_t word, std::string_view input) {
  int32_t count = 0;
  std::string why;
  if (!ParseSigned(input, &count, &why))
    return Fail(why +
                "; expected a count, decimal with an optional sign or "
                "0x hex, -2147483648 to 2147483647");
  Outcome r = Begin(o);
  const int32_t wrapped = tc2Range(count, word);
  r.text = std::to_string(wrapped);
  AddNumber(&r, "count", count);
  AddNumber(&r, "range", wrapped);
  AddMember(&r, "result", r.text);
  return r;
}

Outcome Colons(const Options& o, uint32_t word, std::string_view input) {
  if (input.empty()) return Fail("empty; expected digits 0-9");
  for (char c : input)
    if (c < '0' || c > '9')
      return Fail(QuoteForMessage(std::string_view(&c, 1)) +
                  " is not a digit; expected digits 0-9");
  const std::string digits(input);
  // n digits gain (n - 1) / 2 separators; the full form writes 12 bytes.
  std::vector<char> out(digits.size() + digits.size() / 2 + 13, '\0');
  tc2AddColons(out.data(), digits.c_str(), word);
  Outcome r = Begin(o);
  r.text = out.data();
  AddMember(&r, "result", r.text);
  return r;
}

// User bits text that the library would read in part is rejected: it reads
// only eight characters after an optional 0x and skips what is not a digit.
bool UserBitsTextFits(std::string_view input, std::string* why) {
  std::string_view body = input;
  if (body.size() >= 2 && body[0] == '0' && (body[1] == 'x' || body[1] == 'X'))
    body.remove_prefix(2);
  bool digit = false;
  for (size_t i = 0; i < body.size(); ++i) {
    const char c = body[i];
    const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') ||
                     (c >= 'A' && c <= 'F');
    if (!hex && std::strchr(" :-._/", c) == nullptr) {
      *why = QuoteForMessage(body.substr(i, 1)) + " is not a hex digit";
      return false;
    }
    if (hex && i >= 8) {
      *why = "more than eight characters of user bits";
      return false;
    }
    digit = digit || hex;
  }
  if (!digit) {
    *why = input.empty() ? "empty" : "no hex digits";
    return false;
  }
  return true;
}

Outcome UserBits(const Options& o, uint32_t word, std::string_view input) {
  std::string why;
  Outcome r = Begin(o);
  if (o.parse) {
    if (!UserBitsTextFits(input, &why))
      return Fail(why + "; expected up to eight hex digits, as 0x0123ABCD");
    const std::string text(input);
    uint32_t stored = 0;
    const uint32_t value = ub2Value(text.c_str(), word, &stored);
    r.text = HexWord(value);
    AddNumber(&r, "value", value);
  } else {
    uint32_t value = 0;
    if (!ParseUnsigned(input, 0xFFFFFFFFu, &value, &why))
      return Fail(why +
                  "; expected user bits, decimal or 0x hex, "
                  "0-4294967295");
    char out[16] = {};
    ub2String(value, word, out);
    r.text = out;
    AddNumber(&r, "value", value);
  }
  AddMember(&r, "result", r.text);
  return r;
}

Outcome Convert(const Options& o, uint32_t word, std::string_view input) {
  switch (o.command) {
    case Command::kToTimecode:
      return ToTimecode(o, word, input);
    case Command::kToFrames:
      return ToFrames(o, word, input);
    case Command::kCheck:
      return Check(o, word, input);
    case Command::kRange:
      return Range(o, word, input);
    case Command::kColons:
      return Colons(o, word, input);
    case Command::kUserBits:
      return UserBits(o, word, input);
    default:
      return Fail("no conversion");
  }
}

// ---- Output ------------------------------------------------------------

class Output {
 public:
  explicit Output(const Options& o) : options_(o) {
    // A terminal sees each line at once; a pipe or file gets large writes.
    if (isatty(STDOUT_FILENO)) {
      std::setvbuf(stdout, nullptr, _IOLBF, 0);
    } else {
      std::setvbuf(stdout, nullptr, _IOFBF, 1 << 16);
    }
  }

  // line is 0 for an operand given on the command line.
  void Emit(std::string_view input, long line, const Outcome& r) {
    std::string& s = line_;
    s.clear();
    if (options_.json) {
      s = "{";
      if (line > 0) s += "\"line\":" + std::to_string(line) + ",";
      s += "\"input\":";
      AppendJsonString(&s, input);
      if (r.ok || !r.report) {
        s += r.json;
      } else {
        s += ",\"error\":";
        AppendJsonString(&s, r.text);
      }
      s += "}\n";
    } else {
      if (options_.with_input) {
        s.append(input);
        s.push_back('\t');
      }
      if (r.ok || !r.report) s += r.text;
      s.push_back('\n');
    }
    // A full disk or a closed pipe ends the run: nothing later could be
    // written either.
    if (std::fwrite(s.data(), 1, s.size(), stdout) != s.size()) {
      std::fprintf(stderr, "tcconv: cannot write output: %s\n",
                   std::strerror(errno));
      std::exit(kExitBadInput);
    }
    if (!r.ok && r.report) {
      const std::string where =
          line > 0 ? "line " + std::to_string(line) + ": " : std::string();
      std::fprintf(stderr, "tcconv: %s: %s%s: %s\n", options_.command_row->name,
                   where.c_str(), QuoteForMessage(input).c_str(),
                   r.text.c_str());
    }
    if (!r.ok) any_bad_ = true;
  }

  bool any_bad() const { return any_bad_; }

 private:
  const Options& options_;
  std::string line_;
  bool any_bad_ = false;
};

// Each line of standard input is one operand, without its newline, a CR
// before it and the blanks around it.
void RunBatch(const Options& o, uint32_t word, Output* out) {
  static char buffer[1 << 16];
  static bool buffered = false;
  if (!buffered) std::setvbuf(stdin, buffer, _IOFBF, sizeof buffer);
  buffered = true;
  char* line = nullptr;
  size_t capacity = 0;
  long number = 0;
  ssize_t length;
  while ((length = getline(&line, &capacity, stdin)) >= 0) {
    ++number;
    std::string_view text(line, static_cast<size_t>(length));
    if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
    while (!text.empty() &&
           (text.back() == '\r' || text.back() == ' ' || text.back() == '\t'))
      text.remove_suffix(1);
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
      text.remove_prefix(1);
    out->Emit(text, number, Convert(o, word, text));
  }
  if (std::ferror(stdin)) {
    std::fprintf(stderr, "tcconv: cannot read standard input: %s\n",
                 std::strerror(errno));
    std::free(line);
    std::exit(kExitBadInput);
  }
  std::free(line);
}

void ListTypes(const Options& o) {
  if (!o.json)
    std::printf("%-11s %4s  %-18s %6s %10s %4s %6s\n", "name", "code",
                "display name", "labels", "last frame", "sep", "letter");
  for (const TypeRow& row : kTypeRows) {
    uint32_t word = row.code | (o.flags & TC_FIELDS);
    if (row.code == TC_TYPE_IRIG && o.irig_subtype > 0)
      word |= static_cast<uint32_t>(o.irig_subtype) << 24;
    char name[32] = {};
    tctype2String(word, name);
    const int32_t last = tc2Maximum(word);
    const std::string separator(1, WrittenSeparator(row.code));
    const std::string letter(1, WrittenLetter(row.code));
    if (o.json) {
      std::string s = "{\"name\":";
      AppendJsonString(&s, row.name);
      s += ",\"code\":" + std::to_string(row.code) + ",\"display_name\":";
      AppendJsonString(&s, name);
      s += ",\"labels\":" + std::to_string(row.labels) +
           ",\"last_frame\":" + std::to_string(last) + ",\"separator\":";
      AppendJsonString(&s, separator);
      s += ",\"letter\":";
      AppendJsonString(&s, letter);
      s += "}\n";
      std::fputs(s.c_str(), stdout);
    } else {
      const std::string labels =
          row.labels ? std::to_string(row.labels) : std::string("-");
      std::printf("%-11s %4u  %-18s %6s %10d %4s %6s\n", row.name, row.code,
                  name, labels.c_str(), last, separator.c_str(),
                  letter == " " ? "(space)" : letter.c_str());
    }
  }
}

int Main(int argc, char** argv) {
  Options o = ParseArguments(argc, argv);
  if (o.version) {
    std::printf("tcconv %d.%d.%d\n", TCCONV_VERSION_MAJOR, TCCONV_VERSION_MINOR,
                TCCONV_VERSION_PATCH);
    return kExitOk;
  }
  if (o.command == Command::kHelp) {
    if (o.operands.empty()) {
      PrintMainHelp();
    } else {
      const CommandRow* row = FindCommand(o.operands[0]);
      if (!row || row->command == Command::kHelp)
        UsageError("no help for " + QuoteForMessage(o.operands[0]));
      PrintCommandHelp(*row);
    }
    return kExitOk;
  }
  if (o.help) {
    if (o.command_row)
      PrintCommandHelp(*o.command_row);
    else
      PrintMainHelp();
    return kExitOk;
  }
  if (o.command == Command::kNone) UsageError("no command given");
  CheckCombinations(o);

  if (o.command == Command::kTypes) {
    ListTypes(o);
  } else {
    const uint32_t word = TypeWord(o);
    Output out(o);
    if (o.operands.empty()) {
      if (isatty(STDIN_FILENO))
        std::fprintf(stderr,
                     "tcconv: reading one operand per line from the terminal; "
                     "end with Ctrl-D\n");
      RunBatch(o, word, &out);
    } else {
      for (std::string_view operand : o.operands) {
        if (operand == "-")
          RunBatch(o, word, &out);
        else
          out.Emit(operand, 0, Convert(o, word, operand));
      }
    }
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
      std::fprintf(stderr, "tcconv: cannot write output: %s\n",
                   std::strerror(errno));
      return kExitBadInput;
    }
    return out.any_bad() ? kExitBadInput : kExitOk;
  }
  if (std::fflush(stdout) != 0) {
    std::fprintf(stderr, "tcconv: cannot write output: %s\n",
                 std::strerror(errno));
    return kExitBadInput;
  }
  return kExitOk;
}

}  // namespace
}  // namespace tcconv_cli

int main(int argc, char** argv) { return tcconv_cli::Main(argc, argv); }
