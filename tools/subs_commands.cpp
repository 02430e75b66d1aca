// The file commands on subtitle and caption files: `tcconv subs check|
// shift|conform|snap|cues` (SRT and WebVTT) and `tcconv scc check|shift|
// relabel`. Each reads one file, runs the core's operation on it and
// writes the result as the file commands write (file_io.h); from standard
// input to standard output a subtitle file streams a cue at a time and a
// caption file a line at a time.
#include "subs_commands.h"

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
#include "tcconv/files/scc.hpp"
#include "tcconv/files/subtitles.hpp"

namespace tcconv_cli {
namespace {

// Adjacent literals join into one, so a line split in two here, such as the one with 30000/1001,
// prints as a single line. The operation and option names are typed by hand and have to be kept in
// step with ReadSubsArguments.
constexpr const char* kSubsHelp =
    "Usage: tcconv subs check   [--json] [FILE]\n"
    "       tcconv subs shift   --by TIME [-o OUT | --in-place] [FILE]\n"
    "       tcconv subs conform --from-rate R --to-rate R [--rounding MODE]\n"
    "                           [-o OUT | --in-place] [FILE]\n"
    "       tcconv subs snap    --type T [--rounding MODE]\n"
    "                           [-o OUT | --in-place] [FILE]\n"
    "       tcconv subs cues    --type T [--rounding MODE] [--json] [FILE]\n"
    "subs: subtitle files (SRT and WebVTT) checked, shifted, conformed to a\n"
    "speed change, snapped to frames and listed as labels.\n"
    "\n"
    "A file whose first line is WEBVTT is read as WebVTT, any other as SRT.\n"
    "FILE is one file; without it, or with '-', standard input is read as\n"
    "one file. The result goes to standard output, to OUT with -o, or over\n"
    "FILE with --in-place; only the times an operation changes are\n"
    "rewritten, each in the form it was written in, and every other byte\n"
    "(line ends, a byte order mark, cue settings, NOTE, STYLE and REGION\n"
    "blocks, text in any encoding) is written back as it was. With FILE\n"
    "the whole operation is done before a byte is written; -o and\n"
    "--in-place write a temporary file beside the target and rename it\n"
    "over only when the whole operation succeeded. From standard input to\n"
    "standard output the file streams a cue at a time, and a refusal stops\n"
    "it at that cue.\n"
    "\n"
    "check    every time valid (minutes and seconds 00-59, three digits of\n"
    "         milliseconds), each out after its in, timestamps in the text\n"
    "         within their cue and in order, cues in order of their ins.\n"
    "shift    every time, timestamps in the text included, moved by TIME:\n"
    "         a signed clock time (-00:00:01.500, -1:30.250) or seconds\n"
    "         (-1.5), to the millisecond; refused where a time would fall\n"
    "         below zero or past what the format writes (99:59:59,999 in\n"
    "         SRT).\n"
    "conform  the speed change of a file timed at --from-rate played at\n"
    "         --to-rate (rates as convert reads them: 23.976, 25, "
    "30000/1001):\n"
    "         every time multiplied by from/to exactly, then rounded to the\n"
    "         millisecond as --rounding says (nearest, halves up; down; up).\n"
    "snap     every time moved to a frame of the type (the frame at it, by\n"
    "         --rounding), written as the millisecond nearest that frame; a\n"
    "         time that already is one stays, so snapping twice changes\n"
    "         nothing more.\n"
    "cues     one line per cue: its index (the SRT number or the WebVTT\n"
    "         identifier, else its place), the labels of the type at its in\n"
    "         and out (by --rounding) and the duration between them, tab-\n"
    "         separated; --json: one JSON list of objects with index, line,\n"
    "         in, out and duration.\n"
    "\n"
    "Each finding is written as LINE:COLUMN: REASON (after FILE: for a\n"
    "file), by check on standard output (--json: one JSON list of objects\n"
    "with line, column and reason), by the others on standard error with\n"
    "nothing written. Exit status: 0, 1 when there is any finding or a file\n"
    "cannot be read or written, 2 for a usage error.\n"
    "\n"
    "  tcconv subs shift --by -1.5 film.srt -o film_early.srt\n"
    "  tcconv subs conform --from-rate 23.976 --to-rate 25 --in-place "
    "film.vtt\n"
    "  tcconv subs cues --type 25 film.srt\n";

// Typed by hand like kSubsHelp; its names have to follow ReadSccArguments.
constexpr const char* kSccHelp =
    "Usage: tcconv scc check   [--json] [FILE]\n"
    "       tcconv scc shift   --by DURATION [-o OUT | --in-place] [FILE]\n"
    "       tcconv scc relabel --to df|ndf [-o OUT | --in-place] [FILE]\n"
    "scc: caption files (Scenarist_SCC V1.0) checked, shifted and relabelled\n"
    "between drop frame and non-drop.\n"
    "\n"
    "Each line of a caption file after its header is a 29.97 timecode, a\n"
    "tab and the caption words; ';' (or '.', ',') before the frames says\n"
    "drop frame, ':' non-drop. Only the timecodes are rewritten; the words\n"
    "and every other byte are written back as they were. FILE, -o and\n"
    "--in-place as for subs; from standard input to standard output the\n"
    "file streams a line at a time.\n"
    "\n"
    "check    the header, every timecode a label of its kind, the same kind\n"
    "         through the file (a finding at the first line that differs),\n"
    "         each timecode after the one before it.\n"
    "shift    every timecode moved by DURATION, a signed number of frames or\n"
    "         a duration label of the file's kind (-00:00:01;00); refused\n"
    "         where one would fall below zero or past the day.\n"
    "relabel  the same frame counts written as labels of the other kind, df\n"
    "         or ndf, the separators rewritten; refused where a count is\n"
    "         past the day of df.\n"
    "\n"
    "Findings and exit status as for subs.\n"
    "\n"
    "  tcconv scc check show.scc\n"
    "  tcconv scc relabel --to ndf show.scc -o show_ndf.scc\n";

// The last string lists the operations that write a file back. It has to name the same ones as the
// writes tests in ReadSubsArguments and RunSubs.
constexpr FileCommand kSubs = {"subs", "a subtitle file", kSubsHelp,
                               "shift, conform and snap"};
constexpr FileCommand kScc = {"scc", "a caption file", kSccHelp,
                              "shift and relabel"};

// ReadSubsArguments casts a position in its list of names to this enum, so the enumerators must
// stay in the order of that list.
enum class SubsOperation : uint8_t { kCheck, kShift, kConform, kSnap, kCues };

// The optionals record whether an option was given at all, which lets ReadSubsArguments refuse one
// that does not belong to the operation and ask for one that is missing.
struct SubsOptions {
  SubsOperation operation = SubsOperation::kCheck;
  // Kept as the text given, without owning it; RunSubs parses it into milliseconds.
  std::optional<std::string_view> by;
  std::optional<tcconv::Rate> from_rate, to_rate;
  std::optional<tcconv::Type> type;
  // rounding always holds a value, so only this flag tells an explicit --rounding nearest from the
  // default.
  bool rounding_given = false;
  tcconv::Rounding rounding = tcconv::Rounding::kNearest;
  FileOptions file;
};

tcconv::Rate ReadRate(const FileCommand& c, std::string_view option,
                      std::string_view text) {
  const tcconv::RateResult r = tcconv::ParseRate(text);
  // Relies on FileUsage not returning: after a refusal there is no rate to dereference below.
  if (!r)
    FileUsage(c, std::string(option) + ": " + std::string(r.reason.view()));
  return *r.rate;
}

// The operation's name, checked against the names the command knows.
size_t ReadOperation(const FileCommand& c, int argc, char** argv,
                     const std::vector<std::string_view>& names,
                     const char* expected) {
  if (argc < 2) FileUsage(c, std::string("expected ") + expected);
  const std::string_view op = argv[1];
  // Help is answered before the options are looked at, so it works without those the operation
  // would need. The process ends here with the status Finish gives.
  if (op == "--help" || op == "-h") {
    Write(c.help);
    std::exit(Finish(kExitOk));
  }
  // The position returned is what the callers cast to their operation enum.
  for (size_t k = 0; k < names.size(); ++k)
    if (names[k] == op) return k;
  FileUsage(
      c, "unknown operation " + QuoteForMessage(op) + "; expected " + expected);
}

SubsOptions ReadSubsArguments(int argc, char** argv) {
  SubsOptions o;
  const char* const expected = "check, shift, conform, snap or cues";
  o.operation = static_cast<SubsOperation>(
      ReadOperation(kSubs, argc, argv,
                    {"check", "shift", "conform", "snap", "cues"}, expected));
  // argv[0] is the command's name and argv[1] the operation, so the options start at 2.
  ReadFileArguments(
      kSubs, argc, argv, 2, &o.file,
      [&](std::string_view arg, const std::function<std::string_view()>& take) {
        if (arg == "--by") {
          o.by = take();
        } else if (arg == "--from-rate") {
          o.from_rate = ReadRate(kSubs, "--from-rate", take());
        } else if (arg == "--to-rate") {
          o.to_rate = ReadRate(kSubs, "--to-rate", take());
        } else if (arg == "--type" || arg == "-t") {
          o.type = ReadCountType(kSubs, "--type", take());
        } else if (arg == "--rounding") {
          o.rounding = ReadRounding(kSubs, take());
          o.rounding_given = true;
        } else {
          // Tells the shared reader that the argument is not one of this command's own options.
          return false;
        }
        return true;
      });
  // The checks wait until every argument has been read, so the order in which options are given
  // does not matter.
  const SubsOperation p = o.operation;
  Refuse(kSubs, o.by && p != SubsOperation::kShift, "--by", "shift");
  Refuse(kSubs, (o.from_rate || o.to_rate) && p != SubsOperation::kConform,
         "--from-rate and --to-rate", "conform");
  Refuse(kSubs,
         o.type && p != SubsOperation::kSnap && p != SubsOperation::kCues,
         "--type", "snap and cues");
  // Tests the flag and not the value, so shift --rounding nearest is refused although it names the
  // default.
  Refuse(kSubs,
         o.rounding_given && p != SubsOperation::kConform &&
             p != SubsOperation::kSnap && p != SubsOperation::kCues,
         "--rounding", "conform, snap and cues");
  const bool writes = p != SubsOperation::kCheck && p != SubsOperation::kCues;
  if (p == SubsOperation::kCues && o.file.json) {
    // cues takes --json for its rows.
    FileOptions without = o.file;
    // Only the copy loses the flag; o.file keeps it, as WriteCues reads it to choose between JSON
    // and tabbed rows.
    without.json = false;
    CheckFileOptions(kSubs, without, false);
  } else {
    CheckFileOptions(kSubs, o.file, writes);
  }
  // From here on the options an operation needs are known to be present. RunSubs, RunSubsOn and
  // WriteCues dereference them without a test, so a new operation with a required option needs its
  // check here.
  if (p == SubsOperation::kShift && !o.by)
    FileUsage(kSubs, "shift needs --by TIME");
  if (p == SubsOperation::kConform && (!o.from_rate || !o.to_rate))
    FileUsage(kSubs, "conform needs --from-rate R and --to-rate R");
  if ((p == SubsOperation::kSnap || p == SubsOperation::kCues) && !o.type)
    FileUsage(kSubs, std::string(p == SubsOperation::kSnap ? "snap" : "cues") +
                         " needs --type TYPE");
  return o;
}

// Handles the operations that write a file back. Only shift uses by_ms; the others get 0 and
// ignore it.
tcconv::subs::Result RunSubsOn(const SubsOptions& o,
                               const tcconv::subs::File& file, int64_t by_ms) {
  switch (o.operation) {
    case SubsOperation::kShift:
      return tcconv::subs::Shift(file, by_ms);
    case SubsOperation::kConform:
      return tcconv::subs::Conform(file, *o.from_rate, *o.to_rate, o.rounding);
    // Stands for snap alone. RunSubs sends check and cues elsewhere before this call; check in
    // particular would arrive with no type to dereference.
    default:
      return tcconv::subs::Snap(file, *o.type, o.rounding);
  }
}

// A label as the tool writes labels of the type.
std::string Label(tcconv::Timecode t) { return std::string(t.Format().view()); }

// Builds the whole listing in one string and writes it before the findings. Rows are therefore
// printed even when the table has findings, and the exit status then reports bad input.
int WriteCues(const SubsOptions& o, const tcconv::subs::File& file) {
  const tcconv::subs::CueTable table =
      tcconv::subs::Cues(file, *o.type, o.rounding);
  std::string s = o.file.json ? "[" : "";
  for (const tcconv::subs::CueRow& row : table.rows) {
    const std::string duration(row.duration.Format().view());
    if (o.file.json) {
      JsonObject object;
      object.Add("index", row.index)
          .Add("line", int64_t{row.line})
          .Add("in", Label(row.in))
          .Add("out", Label(row.out))
          .Add("duration", duration);
      // Before the first object the string holds only the opening bracket, so size 1 means no
      // comma yet. Later objects each get one in front.
      if (s.size() > 1) s += ",";
      s += object.Close();
    } else {
      s += row.index + "\t" + Label(row.in) + "\t" + Label(row.out) + "\t" +
           duration + "\n";
    }
  }
  // With no rows this still closes a valid list, printed as [].
  if (o.file.json) s += "]\n";
  Write(s);
  WriteFindings(kSubs, table.findings, o.file.where(), true);
  return Finish(table.ok() ? kExitOk : kExitBadInput);
}

// Whether a line starts a new part of a stream: a line that is not blank
// after a blank one, so that each part holds whole blocks.
std::function<bool(std::string_view)> AfterBlankLines() {
  return [blank_before = false](std::string_view line) mutable {
    bool blank = true;
    for (const char ch : line)
      if (ch != '\n' && !tcconv::files::IsBlank(ch)) blank = false;
    const bool starts = !blank && blank_before;
    blank_before = blank;
    return starts;
  };
}

// In the order of the names ReadSccArguments passes to ReadOperation, whose position is cast to
// this enum.
enum class SccOperation : uint8_t { kCheck, kShift, kRelabel };

struct SccOptions {
  SccOperation operation = SccOperation::kCheck;
  // Stays as text because a duration label can be read only once the kind of the file's labels is
  // known; SccShiftFrames does that.
  std::optional<std::string_view> by;
  std::optional<tcconv::Type> to;
  FileOptions file;
};

SccOptions ReadSccArguments(int argc, char** argv) {
  SccOptions o;
  o.operation = static_cast<SccOperation>(
      ReadOperation(kScc, argc, argv, {"check", "shift", "relabel"},
                    "check, shift or relabel"));
  ReadFileArguments(
      kScc, argc, argv, 2, &o.file,
      [&](std::string_view arg, const std::function<std::string_view()>& take) {
        if (arg == "--by") {
          o.by = take();
        } else if (arg == "--to") {
          const std::string_view text = take();
          const tcconv::Type to = ReadCountType(kScc, "--to", text);
          // An empty reason means the type can be relabelled to. Asking here refuses a wrong type
          // as a usage error before the file is read.
          const std::string why = tcconv::scc::WhyNotRelabel(to);
          if (!why.empty()) FileUsage(kScc, "--to: " + why);
          o.to = to;
        } else {
          return false;
        }
        return true;
      });
  const SccOperation p = o.operation;
  Refuse(kScc, o.by && p != SccOperation::kShift, "--by", "shift");
  Refuse(kScc, o.to && p != SccOperation::kRelabel, "--to", "relabel");
  CheckFileOptions(kScc, o.file, p != SccOperation::kCheck);
  // SccShiftFrames and RunSccOn dereference by and to without a test and depend on these two
  // checks.
  if (p == SccOperation::kShift && !o.by)
    FileUsage(kScc, "shift needs --by DURATION");
  if (p == SccOperation::kRelabel && !o.to)
    FileUsage(kScc, "relabel needs --to df or --to ndf");
  return o;
}

// The shift in frames, --by read in the labels of the file.
int64_t SccShiftFrames(const SccOptions& o, const tcconv::scc::File& file) {
  // Only the kind of the file's labels matters to the message below, which names it so that the
  // user sees which labels --by was read in. Call this for shift only, as by is empty for the
  // other operations.
  const tcconv::DurationResult read = tcconv::scc::ParseOffset(*o.by, file);
  if (!read)
    FileUsage(kScc, "--by " + QuoteForMessage(*o.by) + ": " +
                        std::string(read.reason.view()) +
                        "; expected a signed number of frames or a duration "
                        "label of the file's labels (" +
                        std::string(tcconv::TypeNameOf(file.type())) + ")");
  return read.duration->frames();
}

// Whatever is not shift is taken as relabel, so check must not come here: it has no target type.
// frames is ignored by relabel.
tcconv::scc::Result RunSccOn(const SccOptions& o, const tcconv::scc::File& file,
                             int64_t frames) {
  if (o.operation == SccOperation::kShift)
    return tcconv::scc::Shift(file, frames);
  return tcconv::scc::Relabel(file, *o.to);
}

}  // namespace

void PrintSubsHelp() { Write(kSubsHelp); }
void PrintSccHelp() { Write(kSccHelp); }

int RunSubs(int argc, char** argv) {
  const SubsOptions o = ReadSubsArguments(argc, argv);
  int64_t by_ms = 0;
  // Parsed before the input is opened, so a bad --by is a usage error with nothing read or
  // written. For the other operations by_ms stays 0.
  if (o.operation == SubsOperation::kShift) {
    const tcconv::subs::ShiftResult read = tcconv::subs::ParseShift(*o.by);
    if (!read) FileUsage(kSubs, "--by: " + read.reason);
    by_ms = *read.ms;
  }
  const bool writes = o.operation != SubsOperation::kCheck &&
                      o.operation != SubsOperation::kCues;
  // check and cues do not take this path even from standard input to standard output; they read
  // the whole input below.
  if (writes && Streams(o.file)) {
    // Lives outside the callback and is handed to each Read, so what one chunk leaves in it is
    // there for the next.
    tcconv::subs::Part part;
    return StreamParts(kSubs, AfterBlankLines(), [&](const std::string& chunk) {
      PartResult r;
      // Taken before Read, which gets part by pointer and may move it on; the findings of this
      // chunk count from the line where the chunk starts.
      r.first_line = part.first_line;
      // The File exists only until the end of this statement, while the result is moved into the
      // part afterwards.
      tcconv::subs::Result result =
          RunSubsOn(o, tcconv::subs::Read(chunk, &part), by_ms);
      r.bytes = std::move(result.bytes);
      r.findings = std::move(result.findings);
      return r;
    });
  }
  const tcconv::subs::File file = tcconv::subs::Read(ReadInput(kSubs, o.file));
  if (o.operation == SubsOperation::kCheck)
    return FinishCheck(kSubs, o.file, tcconv::subs::Check(file));
  if (o.operation == SubsOperation::kCues) return WriteCues(o, file);
  // The operation has run over the whole file before FinishWrite gets the bytes, and the findings
  // go with them.
  const tcconv::subs::Result result = RunSubsOn(o, file, by_ms);
  return FinishWrite(kSubs, o.file, result.bytes, result.findings);
}

int RunScc(int argc, char** argv) {
  const SccOptions o = ReadSccArguments(argc, argv);
  // A --by that reads as drop frame passes at once. Otherwise it is tried as non-drop, where
  // SccShiftFrames ends with a usage error if that fails too; the count is thrown away. A label
  // that only one kind accepts can thus pass here and still be refused when the file turns out to
  // be of the other kind.
  if (o.operation == SccOperation::kShift) {
    // Read in the labels of either kind, --by is checked before the file
    // is; the file's kind says which reading counts.
    tcconv::scc::File drop, non_drop;
    drop.drop = true;
    if (!tcconv::scc::ParseOffset(*o.by, drop))
      (void)SccShiftFrames(o, non_drop);
  }
  if (o.operation != SccOperation::kCheck && Streams(o.file)) {
    // The kind of the labels, and so how --by reads, is known from the
    // first caption line on.
    tcconv::scc::Part part;
    // Empty until a chunk with captions has been seen, then kept for the rest of the stream, so
    // --by is read once and not again for each line.
    std::optional<int64_t> frames;
    // Every line starts a new part, which makes the stream go a line at a time.
    return StreamParts(
        kScc, [](std::string_view) { return true; },
        [&](const std::string& chunk) {
          PartResult r;
          r.first_line = part.first_line;
          const tcconv::scc::File file = tcconv::scc::Read(chunk, &part);
          // The header and other lines without captions cannot tell the kind of the labels, so
          // they do not settle the count.
          if (o.operation == SccOperation::kShift && !frames &&
              (!file.captions.empty()))
            frames = SccShiftFrames(o, file);
          // Chunks before the first caption are run with 0, as there is no timecode in them to
          // move; relabel gets 0 throughout.
          tcconv::scc::Result result = RunSccOn(o, file, frames.value_or(0));
          r.bytes = std::move(result.bytes);
          r.findings = std::move(result.findings);
          return r;
        });
  }
  const tcconv::scc::File file = tcconv::scc::Read(ReadInput(kScc, o.file));
  if (o.operation == SccOperation::kCheck)
    return FinishCheck(kScc, o.file, tcconv::scc::Check(file));
  // With the whole file read its kind is known, so --by is read once, in the labels of this file.
  const int64_t frames =
      o.operation == SccOperation::kShift ? SccShiftFrames(o, file) : 0;
  const tcconv::scc::Result result = RunSccOn(o, file, frames);
  return FinishWrite(kScc, o.file, result.bytes, result.findings);
}

}  // namespace tcconv_cli
