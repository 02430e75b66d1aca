// The file commands on edit lists: `tcconv edl check|offset|conform|
// relabel`. Each reads one file (a path, or standard input as one file),
// runs the core's edit-list operation on it and writes the new list as the
// file commands write (file_io.h); from standard input to standard output
// the list streams an event at a time.
#include "edl_commands.h"

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "file_io.h"
#include "json_text.h"
#include "options.h"
#include "output.h"
#include "tcconv.hpp"
#include "tcconv/files/edl.hpp"

namespace tcconv_cli {
namespace {

// Turns the arguments of an edit-list command into one operation on a list and returns the exit
// status. RunEdl lets ReadArguments parse and cross-check the options, works out the offset and
// the relabel check, and only then touches the input. A changed list going from standard input to
// standard output passes through Stream part by part; the other cases read the list whole and end
// in FinishCheck or FinishWrite. Both ways leave the operation itself to RunOn. A usage error
// exits the process where it is found, so the code after a check can rely on it.
constexpr const char* kEdlHelp =
    "Usage: tcconv edl check   --type T [--json] [FILE]\n"
    "       tcconv edl offset  --type T --by DURATION [--by-type T]\n"
    "                          [--side record|source|both]\n"
    "                          [-o OUT | --in-place] [FILE]\n"
    "       tcconv edl conform --from T --to T [--rounding MODE]\n"
    "                          [-o OUT | --in-place] [FILE]\n"
    "       tcconv edl relabel --type T --to T [-o OUT | --in-place] [FILE]\n"
    "edl: edit lists (CMX 3600) checked, offset, conformed and relabelled.\n"
    "\n"
    "FILE is one edit list; without it, or with '-', standard input is read\n"
    "as one file. The result goes to standard output, to OUT with -o, or\n"
    "over FILE with --in-place; only the timecodes an operation changes are\n"
    "rewritten, and every other byte (line ends, a byte order mark,\n"
    "trailing blanks, names in any encoding) is written back as it was.\n"
    "With FILE the whole operation is done before a byte is written; -o\n"
    "and --in-place write a temporary file beside the target and rename it\n"
    "over only when the whole operation succeeded. From standard input to\n"
    "standard output the list streams an event at a time, and a refusal\n"
    "stops it at that event.\n"
    "\n"
    "--type (--from for conform) gives the list's rate, as any type is\n"
    "named (29.97, 25, df, ...); an FCM: DROP FRAME line puts the drop-frame\n"
    "type of that rate in force (df for 29.97 and 30, df5994 for 59.94 and\n"
    "60), FCM: NON-DROP FRAME the non-drop one, for the events after it.\n"
    "\n"
    "check    every timecode a label of the type in force, with ';' before\n"
    "         the frames of drop frame and ':' of non-drop; source and\n"
    "         record durations equal (under an M2 line, the source lasting\n"
    "         the record times the speed over the labels a second, within\n"
    "         one frame; a freeze one frame); record events in order and no\n"
    "         two events of different numbers overlapping on a channel.\n"
    "offset   every timecode of --side (record, the default; source, with\n"
    "         the M2 timecodes; or both) moved by DURATION, a signed number\n"
    "         of frames or a duration label (-01:00:00:00), counted in the\n"
    "         --by-type type (by default the list type), which must have\n"
    "         the list's labels a second; SPLIT delays stay as they are;\n"
    "         refused where a timecode would fall below zero or past the\n"
    "         day.\n"
    "conform  every timecode moved to the --to type by real time, rounded\n"
    "         as --rounding says (nearest, halves up; down; up); events that\n"
    "         touched still touch; transition durations, M2 speeds and\n"
    "         SPLIT delays converted with them; FCM lines rewritten.\n"
    "relabel  the same frame counts written as labels of the --to type, of\n"
    "         the same labels a second (29.97 drop frame and non-drop); FCM\n"
    "         lines rewritten.\n"
    "\n"
    "Each finding is written as LINE:COLUMN: REASON (after FILE: for a\n"
    "file), by check on standard output (--json: one JSON list of objects\n"
    "with line, column and reason), by the others on standard error with\n"
    "nothing written. Exit status: 0, 1 when there is any finding or a file\n"
    "cannot be read or written, 2 for a usage error.\n"
    "\n"
    "  tcconv edl check --type 25 cut.edl\n"
    "  tcconv edl conform --from 25 --to 29.97 cut.edl -o cut_2997.edl\n"
    "  tcconv edl relabel --type 29.97 --to ndf --in-place cut.edl\n";

// Chosen by the word in argv[1]. RunOn names two of these and treats the rest as relabel, so a new
// operation needs its own case there as well as its own rules in ReadArguments.
enum class Operation : uint8_t { kCheck, kOffset, kConform, kRelabel };

// The shared code builds its messages from these words, so the second must read well both in
// "reading an edit list from the terminal" and in "an edit list needs a type with a frame count".
constexpr FileCommand kEdl = {"edl", "an edit list", kEdlHelp,
                              "offset, conform and relabel"};

// An empty optional means that the option was not given. Side and rounding have defaults instead,
// so separate flags record whether they were given; without them `check --side record` could not
// be told from plain `check` and refused. The text of --by is a view into argv and is parsed
// later, once the type it counts in is known.
struct EdlOptions {
  Operation operation = Operation::kCheck;
  std::optional<tcconv::Type> type, from, to, by_type;
  std::optional<std::string_view> by;
  tcconv::edl::Side side = tcconv::edl::Side::kRecord;
  bool side_given = false, rounding_given = false;
  tcconv::Rounding rounding = tcconv::Rounding::kNearest;
  FileOptions file;
};

// Exits with the usage status. Callers read optionals right after a failed check would have come
// here, so it must not return.
[[noreturn]] void EdlUsage(const std::string& message) {
  FileUsage(kEdl, message);
}

// Exits on a type that is unknown or has no frame count, so a type stored in EdlOptions can be
// counted in.
tcconv::Type ReadType(std::string_view option, std::string_view text) {
  return ReadCountType(kEdl, option, text);
}

// Returns only options that fit the operation: conform has from and to, relabel has type and to,
// offset has type and by, check has type. RunEdl and RunOn dereference those optionals without
// testing them again.
EdlOptions ReadArguments(int argc, char** argv) {
  EdlOptions o;
  if (argc < 2) EdlUsage("expected check, offset, conform or relabel");
  const std::string_view op = argv[1];
  // The shared parser starts at argv[2] and would not see a help option standing in the
  // operation's place.
  if (op == "--help" || op == "-h") {
    Write(kEdlHelp);
    std::exit(Finish(kExitOk));
  }
  if (op == "check")
    o.operation = Operation::kCheck;
  else if (op == "offset")
    o.operation = Operation::kOffset;
  else if (op == "conform")
    o.operation = Operation::kConform;
  else if (op == "relabel")
    o.operation = Operation::kRelabel;
  else
    EdlUsage("unknown operation " + QuoteForMessage(op) +
             "; expected check, offset, conform or relabel");
  // Parsing starts after the operation word. The callback sees only what the shared parser does
  // not handle itself (help, output, in-place and JSON), and it calls take at most once per
  // option, since each call may consume an argument.
  ReadFileArguments(
      kEdl, argc, argv, 2, &o.file,
      [&](std::string_view arg, const std::function<std::string_view()>& take) {
        if (arg == "--type" || arg == "-t") {
          // The long name is passed even for -t, so an error message names --type either way.
          o.type = ReadType("--type", take());
        } else if (arg == "--from") {
          o.from = ReadType("--from", take());
        } else if (arg == "--to") {
          o.to = ReadType("--to", take());
        } else if (arg == "--by") {
          o.by = take();
        } else if (arg == "--by-type") {
          o.by_type = ReadType("--by-type", take());
        } else if (arg == "--side") {
          const tcconv::edl::SideResult side = tcconv::edl::ParseSide(take());
          if (!side.side) EdlUsage("--side: " + side.reason);
          o.side = *side.side;
          o.side_given = true;
        } else if (arg == "--rounding") {
          o.rounding = ReadRounding(kEdl, take());
          o.rounding_given = true;
        } else {
          // False makes the shared parser report the option as unknown.
          return false;
        }
        return true;
      });
  const Operation p = o.operation;
  const std::string name(op);
  // Misplaced options are refused before missing ones are asked for, so `conform --type 25` hears
  // that conform takes --from and not merely that --from is missing.
  Refuse(kEdl, o.by && p != Operation::kOffset, "--by", "offset");
  Refuse(kEdl, o.by_type && p != Operation::kOffset, "--by-type", "offset");
  Refuse(kEdl, o.side_given && p != Operation::kOffset, "--side", "offset");
  Refuse(kEdl, o.rounding_given && p != Operation::kConform, "--rounding",
         "conform");
  Refuse(kEdl, o.from && p != Operation::kConform, "--from", "conform");
  Refuse(kEdl, o.type && p == Operation::kConform, "--type",
         "check, offset and relabel (conform takes --from)");
  Refuse(kEdl, o.to && p != Operation::kConform && p != Operation::kRelabel,
         "--to", "conform and relabel");
  // Every operation but check writes a list, which decides whether -o, --in-place or --json is
  // allowed.
  CheckFileOptions(kEdl, o.file, p != Operation::kCheck);
  if (p == Operation::kConform ? !o.from : !o.type)
    EdlUsage(name + " needs " +
             (p == Operation::kConform ? "--from" : "--type") +
             " TYPE, the list's rate");
  if ((p == Operation::kConform || p == Operation::kRelabel) && !o.to)
    EdlUsage(name + " needs --to TYPE");
  if (p == Operation::kOffset && !o.by) EdlUsage("offset needs --by DURATION");
  return o;
}

// The number of an event line: its first word where that is all digits.
std::string_view EventNumber(std::string_view line) {
  size_t at = 0;
  while (at < line.size() && tcconv::files::IsBlank(line[at])) ++at;
  // The digits must end at a blank, a newline or the end of the text: "001  AX" gives "001", while
  // "001A" and "TITLE: 001" give an empty view, which Stream takes as no event line. The result
  // points into the line and keeps its leading zeros.
  size_t end = at;
  while (end < line.size() && line[end] >= '0' && line[end] <= '9') ++end;
  if (end == at || (end < line.size() && !tcconv::files::IsBlank(line[end]) &&
                    line[end] != '\n'))
    return {};
  return line.substr(at, end - at);
}

// The operation on a list, or on one part of one.
tcconv::edl::Result RunOn(const EdlOptions& o, const tcconv::edl::List& list,
                          int64_t by) {
  // Check must not be passed in: it would land in the default case and read a --to it does not
  // have. RunEdl keeps it out by never streaming it and by returning before the call for whole
  // lists.
  switch (o.operation) {
    case Operation::kOffset:
      return tcconv::edl::Offset(list, by, o.side);
    case Operation::kConform:
      return tcconv::edl::Conform(list, *o.to, o.rounding);
    default:
      return tcconv::edl::Relabel(list, *o.to);
  }
}

// From standard input to standard output, an event at a time: each part
// (the lines up to the next event line of another number) is written once
// it is done, so that a list of any length runs in the memory of one
// event. A refusal stops the stream at its part, naming the place.
int Stream(const EdlOptions& o, tcconv::Type type, int64_t by) {
  // Lives across all the parts: each Read is handed the same object, so what one part leaves in it
  // is there for the next.
  tcconv::edl::Part part;
  std::string number;
  bool has_event = false;
  return StreamParts(
      kEdl,
      [&](std::string_view line) {
        // Lines without an event number never start a part, so comments and other lines stay with
        // the event above them.
        const std::string_view n = EventNumber(line);
        if (n.empty()) return false;
        // The first event does not start a part, which keeps the header lines with it. For a title
        // line and events 001, 001, 002, only the 002 line returns true, and the two 001 lines are
        // worked on together. Numbers are compared as text, so "1" and "001" count as different.
        const bool starts = has_event && n != number;
        // A copy, because the view points into a line buffer that the next read overwrites.
        number.assign(n);
        has_event = true;
        return starts;
      },
      [&](const std::string& chunk) {
        PartResult r;
        // Taken before Read gets the part to update, so a refusal names the line where this chunk
        // starts.
        r.first_line = part.first_line;
        tcconv::edl::Result result =
            RunOn(o, tcconv::edl::Read(chunk, type, &part), by);
        r.bytes = std::move(result.bytes);
        r.findings = std::move(result.findings);
        return r;
      });
}

}  // namespace

void PrintEdlHelp() { Write(kEdlHelp); }

// Bad values of --by, --by-type and --to are all refused before any input is read, so a usage
// error never leaves half a stream written.
int RunEdl(int argc, char** argv) {
  const EdlOptions o = ReadArguments(argc, argv);
  // The list's own type comes from --from for conform and from --type otherwise; ReadArguments
  // made sure that the one read here is set.
  const tcconv::Type type =
      o.operation == Operation::kConform ? *o.from : *o.type;
  // Stays 0 for conform and relabel, which pass it along unused.
  int64_t by = 0;
  if (o.operation == Operation::kOffset) {
    // The amount is counted in --by-type, or in the list's type without it. Whether the two types
    // go together is settled first, so the text is parsed only in a type that can offset this
    // list. An amount of -25 ends up as a count of -25 frames.
    const tcconv::Type by_type = o.by_type.value_or(type);
    const std::string why = tcconv::edl::WhyNotOffsetBy(by_type, type);
    if (!why.empty()) EdlUsage("--by-type: " + why);
    const tcconv::DurationResult read =
        tcconv::edl::ParseOffset(*o.by, by_type);
    if (!read)
      EdlUsage("--by " + QuoteForMessage(*o.by) + ": " +
               std::string(read.reason.view()) +
               "; expected a signed number of frames or a duration label");
    by = read.duration->frames();
  }
  if (o.operation == Operation::kRelabel) {
    const std::string why = tcconv::edl::WhyNotRelabel(type, *o.to);
    if (!why.empty()) EdlUsage("--to: " + why);
  }
  // Check takes the whole list even from standard input, as its findings on order and overlap
  // compare events that streaming would put in separate parts.
  if (o.operation != Operation::kCheck && Streams(o.file))
    return Stream(o, type, by);
  const tcconv::edl::List list =
      tcconv::edl::Read(ReadInput(kEdl, o.file), type);
  // Leaves before RunOn, which has no case for check.
  if (o.operation == Operation::kCheck)
    return FinishCheck(kEdl, o.file, tcconv::edl::Check(list));
  const tcconv::edl::Result result = RunOn(o, list, by);
  // Findings here mean that the operation was refused, and FinishWrite then drops the bytes.
  return FinishWrite(kEdl, o.file, result.bytes, result.findings);
}

}  // namespace tcconv_cli
