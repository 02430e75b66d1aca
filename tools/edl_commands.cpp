// The file commands on edit lists: `tcconv edl check|offset|conform|
// relabel`. Each reads one file (a path, or standard input as one file),
// runs the core's edit-list operation on it and writes the new list to
// standard output, to -o FILE or over the file itself (--in-place). From
// a path the whole operation is done before a byte is written; a file is
// written to a temporary file beside the target and renamed over it only
// when every byte was written, so that a failure leaves the target as it
// was. From standard input to standard output the list streams an event
// at a time.
#include "edl_commands.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json_text.h"
#include "options.h"
#include "output.h"
#include "tcconv.hpp"
#include "tcconv/files/edl.hpp"

namespace tcconv_cli {
namespace {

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

enum class Operation : uint8_t { kCheck, kOffset, kConform, kRelabel };

struct EdlOptions {
  Operation operation = Operation::kCheck;
  std::optional<tcconv::Type> type, from, to, by_type;
  std::optional<std::string_view> by;
  tcconv::edl::Side side = tcconv::edl::Side::kRecord;
  bool side_given = false, rounding_given = false;
  tcconv::Rounding rounding = tcconv::Rounding::kNearest;
  std::optional<std::string_view> output;
  bool in_place = false, json = false;
  std::optional<std::string_view> path;  // empty or "-": standard input
};

[[noreturn]] void EdlUsage(const std::string& message) {
  std::fprintf(stderr, "tcconv: edl: %s\nTry 'tcconv edl --help'.\n",
               message.c_str());
  std::exit(kExitUsage);
}

// A type with a frame count, named as every command names one.
tcconv::Type ReadType(std::string_view option, std::string_view text) {
  std::optional<tcconv::Type> type = tcconv::TypeFromSpelling(text);
  if (!type) type = tcconv::TypeFromNumber(text);
  if (!type)
    EdlUsage(std::string(option) + ": " +
             std::string(tcconv::WhyNotSpelling(text).view()));
  if (!tcconv::HasCount(*type))
    EdlUsage(std::string(option) + " " + QuoteForMessage(text) +
             ": an edit list needs a type with a frame count");
  return *type;
}

EdlOptions ReadArguments(int argc, char** argv) {
  EdlOptions o;
  if (argc < 2) EdlUsage("expected check, offset, conform or relabel");
  const std::string_view op = argv[1];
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
  bool options_done = false;
  for (int i = 2; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (options_done || arg == "-" || arg.size() < 2 || arg[0] != '-') {
      if (o.path)
        EdlUsage("edl takes one file; got a second, " + QuoteForMessage(arg));
      o.path = arg;
      continue;
    }
    if (arg == "--") {
      options_done = true;
      continue;
    }
    std::string_view value;
    bool inline_value = false;
    const size_t eq = arg.find('=');
    if (arg.substr(0, 2) == "--" && eq != std::string_view::npos) {
      value = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
      inline_value = true;
    }
    auto take = [&]() -> std::string_view {
      if (inline_value) return value;
      if (i + 1 >= argc)
        EdlUsage("option " + std::string(arg) + " needs an argument");
      return argv[++i];
    };
    auto flag = [&]() {
      if (inline_value)
        EdlUsage("option " + std::string(arg) + " takes no value");
    };
    if (arg == "--help" || arg == "-h") {
      Write(kEdlHelp);
      std::exit(Finish(kExitOk));
    } else if (arg == "--type" || arg == "-t") {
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
      const tcconv::RoundingResult r = tcconv::ParseRounding(take());
      if (!r) EdlUsage("--rounding: " + std::string(r.reason.view()));
      o.rounding = *r.rounding;
      o.rounding_given = true;
    } else if (arg == "-o" || arg == "--output") {
      o.output = take();
    } else if (arg == "--in-place") {
      flag();
      o.in_place = true;
    } else if (arg == "--json") {
      flag();
      o.json = true;
    } else {
      EdlUsage("unknown option " + QuoteForMessage(arg));
    }
  }
  const Operation p = o.operation;
  const char* name = op == "check"     ? "check"
                     : op == "offset"  ? "offset"
                     : op == "conform" ? "conform"
                                       : "relabel";
  auto refuse = [&](bool bad, const char* option, const char* only) {
    if (bad) EdlUsage(std::string(option) + " applies to " + only + " only");
  };
  refuse(o.json && p != Operation::kCheck, "--json", "edl check");
  refuse(o.by && p != Operation::kOffset, "--by", "edl offset");
  refuse(o.by_type && p != Operation::kOffset, "--by-type", "edl offset");
  refuse(o.side_given && p != Operation::kOffset, "--side", "edl offset");
  refuse(o.rounding_given && p != Operation::kConform, "--rounding",
         "edl conform");
  refuse(o.from && p != Operation::kConform, "--from", "edl conform");
  refuse(o.type && p == Operation::kConform, "--type",
         "edl check, offset and relabel (conform takes --from)");
  refuse(o.to && p != Operation::kConform && p != Operation::kRelabel, "--to",
         "edl conform and relabel");
  if ((o.output || o.in_place) && p == Operation::kCheck)
    EdlUsage("-o and --in-place apply to edl offset, conform and relabel only");
  if (p == Operation::kConform ? !o.from : !o.type)
    EdlUsage(std::string(name) + " needs " +
             (p == Operation::kConform ? "--from" : "--type") +
             " TYPE, the list's rate");
  if ((p == Operation::kConform || p == Operation::kRelabel) && !o.to)
    EdlUsage(std::string(name) + " needs --to TYPE");
  if (p == Operation::kOffset && !o.by) EdlUsage("offset needs --by DURATION");
  if (o.output && o.in_place) EdlUsage("-o and --in-place contradict");
  const bool from_stdin = !o.path || *o.path == "-";
  if (o.in_place && from_stdin) EdlUsage("--in-place needs a FILE");
  return o;
}

bool ReadAll(FILE* f, std::string* out) {
  char buffer[1 << 16];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
    out->append(buffer, n);
  return std::ferror(f) == 0;
}

[[noreturn]] void FileFailed(const std::string& what, std::string_view path) {
  std::fprintf(stderr, "tcconv: edl: %s %s: %s\n", what.c_str(),
               QuoteForMessage(path).c_str(), std::strerror(errno));
  std::exit(kExitBadInput);
}

// Writes the bytes to a temporary file in the target's folder and renames
// it over the target; the target keeps its permissions where it exists.
void WriteFileAtomically(const std::string& target, std::string_view bytes) {
  const size_t slash = target.rfind('/');
  const std::string folder = slash == std::string::npos
                                 ? std::string(".")
                                 : target.substr(0, slash + 1);
  std::string name = (slash == std::string::npos ? std::string("./") : folder) +
                     ".tcconv-edl-XXXXXX";
  std::vector<char> temp(name.begin(), name.end());
  temp.push_back('\0');
  const int fd = mkstemp(temp.data());
  if (fd < 0) FileFailed("cannot write beside", target);
  struct stat st;
  if (stat(target.c_str(), &st) == 0) {
    fchmod(fd, st.st_mode & 07777);
  } else {
    // A new file gets the permissions the user's mask leaves of 0666.
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
  }
  size_t done = 0;
  bool ok = true;
  while (done < bytes.size()) {
    const ssize_t w = write(fd, bytes.data() + done, bytes.size() - done);
    if (w < 0) {
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    done += static_cast<size_t>(w);
  }
  ok = ok && fsync(fd) == 0;
  const int saved = errno;
  ok = close(fd) == 0 && ok;
  if (!ok || std::rename(temp.data(), target.c_str()) != 0) {
    if (ok) errno = saved;
    const int why = errno;
    unlink(temp.data());
    errno = why;
    FileFailed("cannot write", target);
  }
}

void WriteFindings(const std::vector<tcconv::files::Finding>& findings,
                   const std::string& where, FILE* to) {
  for (const tcconv::files::Finding& f : findings)
    std::fprintf(to, "%s%s%u:%u: %s\n", to == stderr ? "tcconv: edl: " : "",
                 where.c_str(), f.line, f.column, f.reason.c_str());
}

// The number of an event line: its first word where that is all digits.
std::string_view EventNumber(std::string_view line) {
  size_t at = 0;
  while (at < line.size() && tcconv::files::IsBlank(line[at])) ++at;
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
  if (isatty(STDIN_FILENO))
    std::fprintf(stderr,
                 "tcconv: reading an edit list from the terminal; end with "
                 "Ctrl-D\n");
  tcconv::edl::Part part;
  std::string chunk, number;
  bool has_event = false;
  auto flush = [&]() -> bool {
    if (chunk.empty()) return true;
    const uint32_t first = part.first_line;
    const tcconv::edl::List list = tcconv::edl::Read(chunk, type, &part);
    const tcconv::edl::Result result = RunOn(o, list, by);
    if (!result.ok()) {
      WriteFindings(result.findings, "", stderr);
      std::fprintf(stderr,
                   "tcconv: edl: stopped at the part from line %u; the "
                   "lines before it were written\n",
                   first);
      return false;
    }
    Write(result.bytes);
    chunk.clear();
    has_event = false;
    return true;
  };
  char* line = nullptr;
  size_t capacity = 0;
  ssize_t length;
  bool stopped = false;
  while ((length = getline(&line, &capacity, stdin)) >= 0) {
    const std::string_view text(line, static_cast<size_t>(length));
    const std::string_view n = EventNumber(text);
    if (!n.empty()) {
      if (has_event && n != number && !flush()) {
        stopped = true;
        break;
      }
      number.assign(n);
      has_event = true;
    }
    chunk.append(text);
  }
  const bool failed = !stopped && std::ferror(stdin) != 0;
  std::free(line);
  if (!stopped && !flush()) stopped = true;
  if (failed) FileFailed("cannot read", "standard input");
  return Finish(stopped ? kExitBadInput : kExitOk);
}

}  // namespace

void PrintEdlHelp() { Write(kEdlHelp); }

int RunEdl(int argc, char** argv) {
  const EdlOptions o = ReadArguments(argc, argv);
  const bool from_stdin = !o.path || *o.path == "-";
  const tcconv::Type type =
      o.operation == Operation::kConform ? *o.from : *o.type;
  int64_t by = 0;
  if (o.operation == Operation::kOffset) {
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
  if (from_stdin && o.operation != Operation::kCheck &&
      (!o.output || *o.output == "-"))
    return Stream(o, type, by);
  std::string bytes;
  if (from_stdin) {
    if (isatty(STDIN_FILENO))
      std::fprintf(stderr,
                   "tcconv: reading an edit list from the terminal; end with "
                   "Ctrl-D\n");
    if (!ReadAll(stdin, &bytes)) FileFailed("cannot read", "standard input");
  } else {
    const std::string path(*o.path);
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) FileFailed("cannot read", path);
    const bool ok = ReadAll(f, &bytes);
    std::fclose(f);
    if (!ok) FileFailed("cannot read", path);
  }
  const std::string where =
      from_stdin ? std::string() : std::string(*o.path) + ":";
  const tcconv::edl::List list = tcconv::edl::Read(bytes, type);
  if (o.operation == Operation::kCheck) {
    const std::vector<tcconv::files::Finding> findings =
        tcconv::edl::Check(list);
    if (o.json) {
      std::string s = "[";
      for (const tcconv::files::Finding& f : findings) {
        JsonObject object;
        object.Add("line", int64_t{f.line})
            .Add("column", int64_t{f.column})
            .Add("reason", f.reason);
        if (s.size() > 1) s += ",";
        s += object.Close();
      }
      s += "]\n";
      Write(s);
    } else {
      for (const tcconv::files::Finding& f : findings)
        Write(where + std::to_string(f.line) + ":" + std::to_string(f.column) +
              ": " + f.reason + "\n");
    }
    return Finish(findings.empty() ? kExitOk : kExitBadInput);
  }
  const tcconv::edl::Result result = RunOn(o, list, by);
  if (!result.ok()) {
    WriteFindings(result.findings, where, stderr);
    std::fprintf(stderr, "tcconv: edl: %zu finding%s; nothing written\n",
                 result.findings.size(),
                 result.findings.size() == 1 ? "" : "s");
    return Finish(kExitBadInput);
  }
  if (o.output && *o.output != "-") {
    WriteFileAtomically(std::string(*o.output), result.bytes);
  } else if (o.in_place) {
    WriteFileAtomically(std::string(*o.path), result.bytes);
  } else {
    Write(result.bytes);
  }
  return Finish(kExitOk);
}

}  // namespace tcconv_cli
