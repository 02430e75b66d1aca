// The option table: what each option sets and which commands take it.
#include <cstdlib>

#include "commands.h"
#include "json_text.h"
#include "operands.h"
#include "options.h"
#include "parse_number.h"

namespace tcconv_cli {
namespace {

using C = Command;

// "auto", a type's code in hex (0x30: any code, named or not), or a type
// as the core reads a type given as a number or a spelling: a name in any
// case, a named type's code (4), a rate spelling (25, 29.97, 25.0).
uint32_t ParseTypeName(std::string_view option, std::string_view text) {
  // The readings are tried in a fixed order: table names, then 0, then hex, and last the core's
  // own reading of numbers and rates. The first that accepts the text decides.
  if (const auto code = FindTypeCode(text)) return *code;
  if (text == "0") return 0;  // auto's code
  uint32_t code = 0;
  std::string why;
  // Hex comes before the core's reading so that a code which is also a rate can still be given:
  // 0x19 is taken as code 25, while a plain 25 goes on to ParseTypeNumber. A bare "0x" has no
  // digits and is left to that call too.
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    // The mask is the upper limit, so a code that passes cannot spill into the flag bits of a type
    // word. A failure ends in UsageError, which must not return: this function goes on as if the
    // text were no hex at all otherwise.
    if (ParseUnsigned(text, TC_TYPE_MASK, &code, &why)) return code;
    UsageError(std::string(option) + " " + QuoteForMessage(text) + ": " + why +
               "; expected a code in hex, 0x00-0xFF");
  }
  // The last reading, so its reason is the one shown when nothing accepts the text; the message
  // adds the forms that only the tool knows.
  const tcconv::SpellingResult number = tcconv::ParseTypeNumber(text);
  if (number) return static_cast<uint32_t>(*number.type);
  UsageError(std::string(option) + ": " + std::string(number.reason.view()) +
             "; the tool also takes auto, and any code in hex (0x30)");
}

// The types of convert have a frame count; --from also takes auto.
uint32_t ParseValueType(std::string_view option, std::string_view text) {
  // A text that names no type at all is already refused in here, under the same option name; the
  // test below sees only real codes.
  const uint32_t code = ParseTypeName(option, text);
  // Code 0 means that the type is taken from the label, which only an input has. For --to it goes
  // on to the frame count test like any other code.
  if (code == 0 && option == "--from") return code;
  if (!ValueType(code))
    UsageError(std::string(option) + " " + QuoteForMessage(text) +
               ": expected the name of a type with a frame count");
  return code;
}

// Names are compared exactly, in lower case as the table has them; a text that matches none is
// read as a number.
int ParseSubtype(std::string_view text) {
  for (const SubtypeRow& row : kIrigSubtypes)
    if (text == row.name) return static_cast<int>(row.subtype);
  uint32_t subtype = 0;
  std::string why;
  // The mask moved down by 24 bits gives the largest subtype, 15, so an accepted number fits the
  // field when it is moved back up.
  if (ParseUnsigned(text, TC_IRIG_SUBTYPE >> 24, &subtype, &why))
    return static_cast<int>(subtype);
  UsageError("--irig-subtype " + QuoteForMessage(text) +
             ": expected a, b, d, e, g, h or a number 0-15");
}

// Returns a pointer to the row in kFormats, not a copy. The names passed on the way are gathered
// for the message, so when no row matches, the list in it is complete.
const FormatRow* ParseFormat(std::string_view text) {
  std::string names;
  for (const FormatRow& row : kFormats) {
    if (text == row.name) return &row;
    names += std::string(" ") + row.name;
  }
  UsageError("unknown format " + QuoteForMessage(text) + "; expected one of" +
             names);
}

// Shared by --from-rate, --to-rate and --rate; the option's name is passed in only so that the
// message can show which of them was wrong.
tcconv::Rate ParseRateOption(std::string_view option, std::string_view text) {
  tcconv::Rate rate{};
  std::string why;
  if (!ParseRate(text, &rate, &why))
    UsageError(std::string(option) + ": " + why);
  return rate;
}

// Has the same parameters as the setters in the table, so its row names it directly instead of
// wrapping it in a lambda.
void ParseRoundingOption(Options* o, std::string_view v) {
  const tcconv::RoundingResult read = tcconv::ParseRounding(v);
  if (!read) UsageError("--rounding: " + std::string(read.reason.view()));
  o->rounding = *read.rounding;
}

// The commands that pass the options into one type word for the C calls;
// each takes every flag, as it always has.
constexpr CommandSet kWordUsers =
    Only(C::kToTimecode, C::kToFrames, C::kCheck, C::kRange, C::kColons,
         C::kUserBits, C::kTypes, C::kHelp);
// The commands on values take the text flags for what they write.
constexpr CommandSet kValues =
    Only(C::kAdd, C::kDiff, C::kConvert, C::kToClock, C::kFromClock);
constexpr CommandSet kClock = Only(C::kToClock, C::kFromClock);
// The commands that move a value between types by real time.
constexpr CommandSet kConverts = Only(C::kConvert, C::kSpanConvert);
// Set by complement rather than by listing commands, so a command added later takes these options
// without an edit here.
constexpr CommandSet kAll = ~CommandSet{0};

// Each row holds the long name, the short letter or 0, the argument's name or nullptr for a plain
// switch, the setter, the commands that take the option, and the help text. Setters both check and
// store: a bad value ends in UsageError before the option counts as set, and a switch ignores the
// text it is passed. The help lists the rows in this order.
constexpr OptionRow kOptions[] = {
    {"type", 't', "NAME|N",
     [](Options* o, std::string_view v) {
       // All three fields are assigned each time, so running this again leaves nothing of the
       // earlier value: auto followed by df ends with type_auto false.
       o->type_code = ParseTypeName("--type", v);
       o->type_given = true;
       o->type_auto = v == "auto";
     },
     kWordUsers | Only(C::kAdd, C::kDiff, C::kSpanContains, C::kSpanOverlap) |
         kClock,
     "the timecode type: a name or rate below, a named type's code, or any "
     "code in hex (0x30)"},
    {"irig-subtype", 0, "S",
     [](Options* o, std::string_view v) { o->irig_subtype = ParseSubtype(v); },
     kWordUsers, "IRIG subtype a, b, d, e, g, h or 0-15 (with --type irig)"},
    {"fields", 0, nullptr,
     [](Options* o, std::string_view) { o->flags |= TC_FIELDS; }, kWordUsers,
     "counts are video fields, two per frame"},
    {"pairs", 0, nullptr,
     [](Options* o, std::string_view) { o->flags |= TC_FRAME_PAIRS; },
     kWordUsers,
     "the frames field counts frame pairs (pal50, df5994[b], ndf60)"},
    {"reverse", 0, nullptr,
     [](Options* o, std::string_view) { o->flags |= TC_REVERSE; }, kWordUsers,
     "fields in the order frames, seconds, minutes, hours"},
    {"extended", 0, nullptr,
     [](Options* o, std::string_view) { o->flags |= TC_EXTENDED; }, kWordUsers,
     "counts past one day, up to 99 hours"},
    {"no-separators", 0, nullptr,
     [](Options* o, std::string_view) { o->separators = false; },
     kWordUsers | kValues, "text: digits only, as 01000000"},
    {"short", 0, nullptr, [](Options* o, std::string_view) { o->full = false; },
     kWordUsers | kValues,
     "text: no leading zero fields, as 1:00:00;00; labels are read in "
     "that form too"},
    {"suffix", 0, nullptr,
     [](Options* o, std::string_view) { o->flags |= TC_SUFFIX; },
     kWordUsers | kValues, "text: a space and the type letter at the end"},
    {"colons", 0, nullptr,
     [](Options* o, std::string_view) { o->flags |= TC_COLONS; },
     kWordUsers | kValues,
     "text: ':' before the frames instead of the type's own (read with "
     "any named type)"},
    {"editor", 0, nullptr,
     [](Options* o, std::string_view) { o->editor = true; },
     kWordUsers | kValues,
     "text: the editors' form, ':' before the frames, ';' for drop frame "
     "(read back with the type named)"},
    {"format", 0, "F",
     [](Options* o, std::string_view v) { o->format = ParseFormat(v); },
     Only(C::kToTimecode, C::kToFrames),
     "encoding of to-tc and to-frames (formats below)"},
    {"bcd-drop", 0, nullptr,
     [](Options* o, std::string_view) { o->flags |= TC_BCD_DROP_BIT; },
     kWordUsers,
     "BCD: set the drop-frame flag in byte 0 (types with code bit 4)"},
    {"bcd-color", 0, nullptr,
     [](Options* o, std::string_view) { o->flags |= TC_BCD_COLOR_BIT; },
     kWordUsers, "BCD: set the color-frame flag in byte 0"},
    {"merge", 0, "WORD",
     [](Options* o, std::string_view v) {
       std::string why;
       // The limit lets through the full 32-bit range, and the word is stored straight into the
       // options.
       if (!ParseUnsigned(v, 0xFFFFFFFFu, &o->merge_word, &why))
         UsageError("--merge " + QuoteForMessage(v) + ": " + why +
                    "; expected a 32-bit word, decimal or 0x hex");
       // A flag of its own, since 0 is a valid WORD and could not also stand for an option that
       // was not given.
       o->merge = true;
     },
     Only(C::kToTimecode), "packed to-tc: keep WORD's bits outside the layout"},
    {"parse", 0, nullptr, [](Options* o, std::string_view) { o->parse = true; },
     Only(C::kUserBits), "userbits: read hex text"},
    {"from", 0, "TYPE",
     [](Options* o, std::string_view v) {
       // May store 0 here, for auto.
       o->from_code = ParseValueType("--from", v);
     },
     kConverts,
     "convert, span-convert: the type of the input (else the label's mark "
     "names it)"},
    {"to", 0, "TYPE",
     [](Options* o, std::string_view v) {
       o->to_code = ParseValueType("--to", v);
     },
     kConverts, "convert, span-convert: the type of the result"},
    {"rounding", 0, "MODE", ParseRoundingOption,
     kConverts | Only(C::kFromClock),
     "convert, span-convert, from-clock: nearest (halves up, the default), "
     "down or up"},
    {"from-rate", 0, "R",
     [](Options* o, std::string_view v) {
       // Stored as a rate beside from_code, not in place of it: the type still says how the label
       // is read, and the rate replaces only its frames per second.
       o->from_rate = ParseRateOption("--from-rate", v);
     },
     kConverts,
     "convert, span-convert: frames per second of the input (N, N/D or "
     "23.976) for the type's own"},
    {"to-rate", 0, "R",
     [](Options* o, std::string_view v) {
       o->to_rate = ParseRateOption("--to-rate", v);
     },
     kConverts,
     "convert, span-convert: frames per second of the result (N, N/D or "
     "23.976) for the type's own"},
    {"rate", 0, "R",
     [](Options* o, std::string_view v) {
       o->rate = ParseRateOption("--rate", v);
     },
     kClock,
     "clock time: frames per second (N, N/D or 23.976) for the type's own"},
    {"places", 0, "N",
     [](Options* o, std::string_view v) {
       std::string why;
       // The limit and the range in the message come from the same constant, so they cannot drift
       // apart.
       if (!ParseUnsigned(v, tcconv::kMaxClockPlaces, &o->places, &why))
         UsageError("--places " + QuoteForMessage(v) + ": " + why +
                    "; expected 0-" + std::to_string(tcconv::kMaxClockPlaces));
     },
     Only(C::kToClock), "to-clock: decimal places of the seconds (3)"},
    {"comma", 0, nullptr,
     [](Options* o, std::string_view) { o->decimal = ','; }, Only(C::kToClock),
     "to-clock: ',' before the decimal places, as subtitle files write"},
    {"strict", 0, nullptr,
     [](Options* o, std::string_view) { o->strict = true; }, Only(C::kToFrames),
     "to-frames: refuse what check refuses, and BCD bytes that the count's "
     "own BCD does not write, with the reason (the default)"},
    {"raw", 0, nullptr, [](Options* o, std::string_view) { o->raw = true; },
     Only(C::kToTimecode, C::kToFrames, C::kRange),
     "the C function's own answer: to-frames reads any text or BCD as "
     "tc2Frame does, to-tc writes a count past the day as tc2String does (the "
     "day's last label), range adds one day to a negative count as "
     "tc2Range does"},
    {"wrap", 0, nullptr, [](Options* o, std::string_view) { o->wrap = true; },
     Only(C::kToTimecode), "to-tc: a count past the day wrapped into it"},
    {"duration", 0, nullptr,
     [](Options* o, std::string_view) { o->duration = true; },
     Only(C::kToTimecode, C::kToFrames),
     "to-tc, to-frames: signed durations, [-]HH:MM:SS;FF with hours past 24"},
    {"with-input", 0, nullptr,
     [](Options* o, std::string_view) { o->with_input = true; }, kAll,
     "print each input, a tab, then its result"},
    {"json", 0, nullptr, [](Options* o, std::string_view) { o->json = true; },
     kAll, "one JSON object per input"},
    {"help", 'h', nullptr, [](Options* o, std::string_view) { o->help = true; },
     kAll, "this help, or with a command that command's"},
    {"version", 0, nullptr,
     [](Options* o, std::string_view) { o->version = true; }, kAll,
     "print the version"},
};
// A 65th row would have no bit left, so the build stops here; Options::given has to be widened
// before the table can grow past 64.
static_assert(std::size(kOptions) <= 64, "Options::given holds one bit a row");

}  // namespace

// The span views the static table itself, so it stays valid for the whole run and its order is the
// order of the rows above.
std::span<const OptionRow> OptionTable() { return kOptions; }

}  // namespace tcconv_cli
