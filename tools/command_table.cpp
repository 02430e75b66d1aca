// The command table: each row a name, how many fields one input holds,
// the function that converts an input, and the command's help.
#include "commands.h"

namespace tcconv_cli {
namespace {

// Ties each command word to its converter and help, so that lookup by typed word and lookup by
// Command value read the same rows. Initializers are positional: name, alias, Command value,
// fields per input, converter, argument synopsis, one-line summary, long help. An empty alias
// means none. A row with 0 fields has a null converter (types, edl, subs, scc, help), so test the
// pointer before calling through it. Converters index their fields directly, as ToTimecode does
// with fields[0], so the field count must cover what the function reads. Names and aliases must
// stay distinct, and the first row doubles as RowOf's fallback.
constexpr CommandRow kCommands[] = {
    {"to-tc", "tc", Command::kToTimecode, 1, ToTimecode, "COUNT...",
     "frame count to timecode",
     "Writes each frame count as a timecode of the type: text by default,\n"
     "or with --format the four bytes (BCD, bytes) or the packed word in\n"
     "hex. A COUNT is decimal or 0x hex, 0 to 4294967295. For --type irig a\n"
     "COUNT is an IRIG time value, or a time of day HH:MM:SS[.fff].\n"
     "A count past the day's last label (2589407 for df, 2071871 for\n"
     "df2398) is an error naming the two ways to write it: --wrap wraps it\n"
     "into the day, --extended writes hours past 24 (up to 99; df2398's\n"
     "hours past 24 do not read back). --raw writes what tc2String gives:\n"
     "hours 24 for a count of one day (24:00:00;00 for df; 24:00:00+00 to\n"
     "24:01:12+00 for df2398 from 2071872), the day's last label for a\n"
     "greater one; none of these is a label that check accepts.\n"
     "--editor writes ':' before the frames of every type but drop frame,\n"
     "which keeps ';', as editors write; name the type to read it back.\n"
     "With --duration a COUNT is a signed number of frames of 64 bits\n"
     "(decimal with an optional sign, or 0x hex) and is written as a\n"
     "duration: '-' before a negative one, hours with as many digits as\n"
     "they need (at least two), then the minutes, seconds and frames of its\n"
     "count within a day, 24 hours added per whole day; to-frames\n"
     "--duration reads it back.\n"
     "\n"
     "  tcconv to-tc -t df 107892          01:00:00;00\n"
     "  tcconv to-tc -t df --short --suffix 107892   1:00:00;00 D\n"
     "  tcconv to-tc -t pal --editor 90000     01:00:00:00\n"
     "  tcconv to-tc --format bcd 111694   01 02 03 04\n"
     "  tcconv to-tc -t irig --irig-subtype g 23:59:58.99   23:59:58.99\n"
     "  tcconv to-tc -t df --duration 3751828   34:46:26;04\n"
     "  tcconv to-tc -t df --duration -- -300   -00:00:10;00\n"},
    {"to-frames", "frames", Command::kToFrames, 1, ToFrames, "TIMECODE...",
     "timecode to frame count",
     "Reads each timecode and prints its frame count. Without --type the\n"
     "type comes from the text's mark before the frames (';' df, '-' film,\n"
     "'.' pal, '_' film2398, '+' df2398, otherwise ndf). A text holds at\n"
     "most 15 characters, with at least one digit; only a type letter may\n"
     "follow a space. With --format bcd or bytes a TIMECODE is four hex\n"
     "bytes (01 02 03 04 or 01020304); with packed or packed-shifted a hex\n"
     "word (0x000850C4). A type without a count (irig, or auto in the\n"
     "packed form) is an error for that input. The text is read as check\n"
     "reads it (--strict, the default), and a text that check refuses is an\n"
     "error with check's reason; the digits-only form only under\n"
     "--no-separators. With --raw it is read as tc2Frame reads any text.\n"
     "With --duration each TIMECODE is a duration as to-tc --duration\n"
     "writes it, [-]HH:MM:SS;FF with hours past 24, read strictly (its\n"
     "hours within the day and the rest must be a label of the type), and\n"
     "its signed frame count is printed.\n"
     "\n"
     "  tcconv to-frames '01:00:00;00'       107892\n"
     "  tcconv to-frames -t ndf '01:00:00:00'   108000\n"
     "  tcconv to-frames -t ndf --format packed 0x000850C4   111694\n"
     "  tcconv to-frames -t df '00:01:00;00'   (error: skipped)\n"
     "  tcconv to-frames -t df --raw '00:01:00;00'   1798\n"
     "  tcconv to-frames --duration '-00:00:10;00'   -300\n"
     "  tcconv to-frames --duration '34:46:26;04'    3751828\n"},
    {"check", "", Command::kCheck, 1, Check, "TIMECODE...",
     "whether each text is a label of the type",
     "Prints 'valid' or 'invalid: REASON' for each text; the exit status is\n"
     "1 when any is invalid. Accepted forms: HH:MM:SS;FF, with the type's\n"
     "separator in place of ';' or, with the type named, ':'; under\n"
     "--no-separators the digits-only HHMMSSFF (01000000 is also a frame\n"
     "count, so it is a label only when asked); under --short the forms\n"
     "without leading zeros\n"
     "that --short writes (10:00;00); each may end in a space and the type\n"
     "letter.\n"
     "Under --reverse the fields stand as FF:SS:MM;HH. A label is valid\n"
     "when hours are 00-23 (00-99 with --extended), minutes and seconds\n"
     "00-59, frames below the type's labels per second (halved by --pairs),\n"
     "it is not a label that drop-frame counting skips, and writing its\n"
     "count back gives the same text. Without --type, the separator names\n"
     "the type as in to-frames (the letter, in the digits-only form), and\n"
     "--json names the type \"auto\" for a text that names none.\n"
     "df5994b is written with four labels dropped and read with two, so\n"
     "past its first minute few of its labels are valid.\n"
     "\n"
     "  tcconv check -t df '00:01:00;02'     valid\n"
     "  tcconv check -t df '00:01:00;00'     invalid: 00:01:00;00 is "
     "skipped in df; the next label is 00:01:00;02\n"},
    {"range", "", Command::kRange, 1, Range, "COUNT...",
     "count wrapped into one day",
     "Prints each count wrapped into one day of the type's labels, 0 to the\n"
     "last count that to-tc writes, negative counts included. With --raw it\n"
     "prints what tc2Range gives: a negative count has the day added once\n"
     "(and may stay negative), any other is reduced modulo the day. A COUNT\n"
     "is decimal with an optional sign, or 0x hex, in the signed 32-bit\n"
     "range.\n"
     "\n"
     "  tcconv range -t ndf -- -1          2591999\n"
     "  tcconv range -t ndf 2592001        1\n"
     "  tcconv range -t df -- -2589409     2589407\n"},
    {"add", "", Command::kAdd, 2, Add, "TIMECODE AMOUNT",
     "a number of frames added to a timecode",
     "Adds AMOUNT to the TIMECODE, a full label of the type, and writes the\n"
     "result wrapped into the day. AMOUNT is a signed number of frames\n"
     "(decimal or 0x hex) or a label of the type, optionally after '-' or\n"
     "'+', meaning its count, or a duration past a day as to-tc --duration\n"
     "writes it (hours 24 or more). On standard input each line holds\n"
     "TIMECODE and AMOUNT separated by blanks. Labels are read as check\n"
     "reads them, under --short in the short form as well. Without --type\n"
     "the first label's mark names the type, as in to-frames (ndf when\n"
     "none does).\n"
     "\n"
     "  tcconv add -t df '00:09:59;29' 1       00:10:00;00\n"
     "  tcconv add -t df '00:00:00;00' -1      23:59:59;29\n"},
    {"diff", "", Command::kDiff, 2, Diff, "IN OUT",
     "the frames from one timecode to another",
     "Prints the signed number of frames from IN to OUT, both full labels\n"
     "of the type, then a space and that duration ('-' before it when OUT\n"
     "comes before IN), which to-frames --duration reads back. Under --json\n"
     "the members \"frames\" and \"duration\" hold the two and \"type\"\n"
     "names the type. On standard input each line holds IN and OUT\n"
     "separated by blanks. Without --type the first mark of IN or OUT names\n"
     "the type of both.\n"
     "\n"
     "  tcconv diff -t df '00:59:58;00' '01:00:02;10'   130 00:00:04;10\n"
     "  tcconv diff -t df '01:00:02;10' '00:59:58;00'   -130 "
     "-00:00:04;10\n"},
    {"convert", "", Command::kConvert, 1, Convert, "TIMECODE...",
     "a timecode moved to another type by real time",
     "Reads each TIMECODE as a full label of the --from type and writes the\n"
     "label of the --to type at the same real time, rounded to the nearest\n"
     "frame (a half frame goes up), or down or up with --rounding, and\n"
     "wrapped into the day. Each type runs at its real rate (df 30000/1001,\n"
     "pal 25, ...); --from-rate and --to-rate give others, as N, N/D or a\n"
     "decimal (23.976 is 24000/1001). The arithmetic is exact. Without\n"
     "--from the label's mark names its type, as in to-frames.\n"
     "\n"
     "  tcconv convert --from pal --to df '01:00:00.00'     01:00:00;00\n"
     "  tcconv convert --from df --to pal --rounding down '01:00:00;00'   "
     "00:59:59.24\n"},
    {"to-clock", "", Command::kToClock, 1, ToClock, "TIMECODE...",
     "a timecode as clock time",
     "Writes the real time of each TIMECODE, a label read as check reads\n"
     "it, as clock time HH:MM:SS.mmm from midnight: the count at the type's\n"
     "real rate (or --rate), rounded to --places decimal places (3),\n"
     "halves up; --comma writes ',' before them, as subtitle files do.\n"
     "Without --type the label's mark names the type. The real time of\n"
     "ndf and df2398 labels runs past 24 hours late in the day.\n"
     "\n"
     "  tcconv to-clock -t ndf '01:00:00:00'      01:00:03.600\n"
     "  tcconv to-clock --comma '00:00:01.12'     00:00:01,480\n"},
    {"from-clock", "", Command::kFromClock, 1, FromClock, "TIME...",
     "clock time as a timecode",
     "Writes the label of the --type at each clock time HH:MM:SS, with an\n"
     "optional '.' or ',' and up to nine decimal places: the frame at that\n"
     "real time at the type's real rate (or --rate), rounded to the\n"
     "nearest (halves up), or down or up with --rounding, and wrapped into\n"
     "the day. It reads every form that to-clock writes.\n"
     "\n"
     "  tcconv from-clock -t ndf '01:00:03.600'   01:00:00:00\n"
     "  tcconv from-clock -t df '00:00:01,5'      00:00:01;15\n"},
    {"span-contains", "", Command::kSpanContains, 2, SpanContains,
     "RANGE TIMECODE", "whether a time range holds a timecode",
     "Prints 'true' when the RANGE holds the TIMECODE, else 'false'. A\n"
     "RANGE is IN/OUT: the in label, '/', and the exclusive out, a label of\n"
     "the type (an out before the in crosses midnight) or a duration from\n"
     "the midnight before the in, as the span commands write it (hours past\n"
     "24 where the range passes midnight). A range of a day or more holds\n"
     "every label. Labels are read as check reads them. On standard input\n"
     "each line holds RANGE and TIMECODE separated by blanks. Without\n"
     "--type the first mark names the type. A 'false' is an answer, not an\n"
     "error: the exit status is 1 only for a bad input.\n"
     "\n"
     "  tcconv span-contains '01:00:00;00/01:00:10;00' '01:00:09;29'   true\n"
     "  tcconv span-contains '01:00:00;00/01:00:10;00' '01:00:10;00'   "
     "false\n"
     "  tcconv span-contains '23:59:50;00/00:00:10;00' '00:00:05;00'   "
     "true\n"},
    {"span-overlap", "", Command::kSpanOverlap, 2, SpanOverlap, "RANGE RANGE",
     "whether two time ranges overlap: their intersection, union",
     "Prints 'true' or 'false' for whether the two ranges (IN/OUT, as\n"
     "span-contains reads them) hold a frame in common, then their\n"
     "intersection and their union as ranges, each 'none' where there is\n"
     "none: ranges that only touch have a union but no intersection, and\n"
     "two ranges that each wrap round midnight into the other meet in two\n"
     "separate spans, which no one range holds. Under --json \"overlaps\" is\n"
     "the verdict, and \"intersection\" and \"union\" are objects\n"
     "{\"range\": IN/OUT, \"type\": NAME} or null. On standard input each\n"
     "line holds two ranges separated by blanks.\n"
     "\n"
     "  tcconv span-overlap -t ndf 01:00:00:00/01:00:10:00 "
     "01:00:05:00/01:00:20:00\n"
     "      true 01:00:05:00/01:00:10:00 01:00:00:00/01:00:20:00\n"
     "  tcconv span-overlap -t ndf 01:00:00:00/01:00:10:00 "
     "01:00:10:00/01:00:20:00\n"
     "      false none 01:00:00:00/01:00:20:00\n"},
    {"span-convert", "", Command::kSpanConvert, 1, SpanConvert, "RANGE...",
     "a time range moved to another type by real time",
     "Reads each RANGE (IN/OUT, as span-contains reads it) of the --from\n"
     "type and writes the range of the --to type whose in and out stand at\n"
     "the real times of its in and out, each rounded the same way (nearest,\n"
     "halves up, or down or up with --rounding), so that ranges that touch\n"
     "before touch after: a list of adjacent shots converted between rates\n"
     "stays free of gaps and overlaps. The out is counted from the in's\n"
     "midnight. --from-rate and --to-rate give other rates, as for convert.\n"
     "Without --from the mark names the type.\n"
     "\n"
     "  tcconv span-convert --from pal --to df 01:00:00.00/01:00:10.00\n"
     "      01:00:00;00/01:00:10;00\n"},
    {"types", "", Command::kTypes, 0, nullptr, "", "list the named types",
     "Lists every named type: name, code, display name, labels per second,\n"
     "last frame of the day (widened by --fields where the type's day\n"
     "widens), the separator before the frames, the type letter and the\n"
     "rates that also name it wherever a type is named.\n"},
    {"colons", "", Command::kColons, 1, Colons, "DIGITS...",
     "separators into a digit string",
     "Puts ':' between digit pairs counted from the end, and the type's\n"
     "separator before the last pair. DIGITS are 0-9 only.\n"
     "\n"
     "  tcconv colons -t df 01020304       01:02:03;04\n"},
    {"userbits", "ub", Command::kUserBits, 1, UserBits,
     "VALUE... | --parse TEXT...", "user bits to and from eight hex digits",
     "Writes each VALUE (decimal, or 0x hex, 0 to 4294967295) as eight\n"
     "upper-case hex digits. With --parse reads each TEXT (an optional 0x,\n"
     "then hex digits, which blanks, ':', '-', '.', '_' or '/' may\n"
     "separate, all within eight characters) and prints the value as 0x and\n"
     "eight hex digits.\n"
     "\n"
     "  tcconv userbits 0x0123abcd         0123ABCD\n"
     "  tcconv userbits --parse 12-34-56   0x00123456\n"},
    {"edl", "", Command::kEdl, 0, nullptr,
     "check|offset|conform|relabel [OPTIONS] [FILE]",
     "edit lists checked, offset, conformed, relabelled",
     "'tcconv edl --help' describes the edit-list commands.\n"},
    {"subs", "", Command::kSubs, 0, nullptr,
     "check|shift|conform|snap|cues [OPTIONS] [FILE]",
     "subtitles (SRT, WebVTT) shifted, conformed, snapped",
     "'tcconv subs --help' describes the subtitle commands.\n"},
    {"scc", "", Command::kScc, 0, nullptr,
     "check|shift|relabel [OPTIONS] [FILE]",
     "caption files (SCC) checked, shifted, relabelled",
     "'tcconv scc --help' describes the caption commands.\n"},
    {"help", "", Command::kHelp, 0, nullptr, "[COMMAND]",
     "this text, or a command's", ""},
};

}  // namespace

// The array has internal linkage, so other source files reach it through this view. The span takes
// its length from the array, so a new row is included without a count to update, and rows come out
// in the order written above, from to-tc to help. Nothing is copied: the span points at constant
// data with static storage, so it and pointers taken from it stay valid for the whole run. A
// caller that walks it also meets the rows with a null converter and the help row, whose long help
// is empty.
std::span<const CommandRow> CommandTable() { return kCommands; }

// Resolves a typed word to its row by exact comparison with the name, then with the alias. Case
// and length both count: "to-tc" and "tc" give the first row, while "TC" or "to-t" give no row, as
// there is no prefix matching. The result points into the constant table, so the caller must not
// free it and may keep it for the whole run. The text behind `name` is needed only during the
// call. Unlike RowOf, this can answer that nothing matched, so the result must be tested before it
// is dereferenced.
const CommandRow* FindCommand(std::string_view name) {
  // The scan runs in table order and the first match wins, so a new name or alias equal to an
  // earlier one would never be reached. For example "ub" passes every row before userbits and
  // matches there by alias. The test for a non-empty alias keeps an empty `name` from matching:
  // without it "" would equal the empty alias of check, the first row that has none, and would
  // select that command. Binding `row` by reference matters too, since its address is returned and
  // the address of a loop copy would dangle.
  for (const CommandRow& row : kCommands)
    if (name == row.name || (row.alias[0] != '\0' && name == row.alias))
      return &row;
  // Reached when no name or alias equals the word, which covers the empty string, a different
  // letter case and an abbreviation such as "conv". Null is the only sign of failure: no message
  // is written here, so reporting the unknown word is left to the caller. Substituting a default
  // row, as RowOf does, would make a mistyped command run as to-tc.
  return nullptr;
}

// Goes from a Command value back to its row, for code that already holds the value and needs the
// name, field count or help. The match is on the row's own `command` member and not on its
// position, so rows can be reordered without touching the enumeration, apart from the first row,
// which is also the fallback. The reference is to the constant table and stays valid for the whole
// run. A row found this way may still have a null converter: RowOf(Command::kEdl) gives one with 0
// fields.
const CommandRow& RowOf(Command command) {
  // Each Command value in the table stands in a single row, so at most one row matches and the
  // order of the scan does not change which is found. If a second row were given the same value,
  // only the earlier would be returned here, though FindCommand would still find the later one by
  // name; another spelling of a command therefore belongs in the alias column. The loop variable
  // has to be a reference, because the function returns `row` itself and a copy would end with the
  // iteration.
  for (const CommandRow& row : kCommands)
    if (row.command == command) return row;
  // A reference cannot be null, so a value that no row carries gets the first row, to-tc. The
  // caller receives no signal of this; it can tell only by comparing the returned row's `command`
  // with the value it asked for. Adding a Command value therefore means adding its row as well, or
  // its name, field count and help are read from to-tc. Moving another row to the top changes this
  // fallback, and the array must keep at least one row for the index to be valid.
  return kCommands[0];
}

}  // namespace tcconv_cli
