// The file commands' shared reading and writing. From a path the whole
// operation is done before a byte is written; a file is written to a
// temporary file beside the target and renamed over it only when every
// byte was written, so that a failure leaves the target as it was. From
// standard input to standard output the file streams a part at a time.
#include "file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "json_text.h"
#include "options.h"
#include "output.h"

namespace tcconv_cli {
namespace {

// Gives the file commands their common frame: parsing arguments, reading input, reporting findings
// and writing the result. A command calls ReadFileArguments, then CheckFileOptions, and then
// either ReadInput followed by FinishCheck or FinishWrite, or StreamParts where Streams says so.
// Findings travel as data and become exit status 1 at the end, while usage errors and failed
// system calls end the process on the spot. The message for a failed call takes its reason from
// errno, so nothing that may change errno belongs between the failure and the report.
[[noreturn]] void FileFailed(const FileCommand& c, const std::string& what,
                             std::string_view path) {
  std::fprintf(stderr, "tcconv: %s: %s %s: %s\n", c.name, what.c_str(),
               QuoteForMessage(path).c_str(), std::strerror(errno));
  std::exit(kExitBadInput);
}

// A zero from fread means either the end or an error, and only ferror tells which. On failure, out
// still holds what was read before it.
bool ReadAll(FILE* f, std::string* out) {
  char buffer[1 << 16];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
    out->append(buffer, n);
  return std::ferror(f) == 0;
}

// Goes to standard error, so the result on standard output stays free of it.
void TerminalNotice(const FileCommand& c) {
  if (isatty(STDIN_FILENO))
    std::fprintf(stderr,
                 "tcconv: reading %s from the terminal; end with "
                 "Ctrl-D\n",
                 c.reads);
}

// Writes the bytes to a temporary file in the target's folder and renames
// it over the target; the target keeps its permissions where it exists.
void WriteFileAtomically(const FileCommand& c, const std::string& target,
                         std::string_view bytes) {
  // The temporary file must share the target's folder, because rename cannot move a file across
  // file systems. "cuts/a.edl" gives "cuts/" and a bare "a.edl" gives "./".
  const size_t slash = target.rfind('/');
  const std::string folder = slash == std::string::npos
                                 ? std::string("./")
                                 : target.substr(0, slash + 1);
  const std::string name = folder + ".tcconv-" + c.name + "-XXXXXX";
  // mkstemp writes the final name over the X's, so it needs a writable buffer that ends in a null
  // byte.
  std::vector<char> temp(name.begin(), name.end());
  temp.push_back('\0');
  const int fd = mkstemp(temp.data());
  if (fd < 0) FileFailed(c, "cannot write beside", target);
  struct stat st;
  // mkstemp creates the file for its owner alone, so without this step the rename would leave the
  // target with those narrow permissions.
  if (stat(target.c_str(), &st) == 0) {
    fchmod(fd, st.st_mode & 07777);
  } else {
    // A new file gets the permissions the user's mask leaves of 0666.
    const mode_t mask = umask(0);
    // The mask can only be read by setting it, so the old one is put back at once. With a mask of
    // 022 the file gets 0644.
    umask(mask);
    fchmod(fd, 0666 & ~mask);
  }
  size_t done = 0;
  bool ok = true;
  // write may take fewer bytes than asked, so the loop goes on from what was done. A call
  // interrupted by a signal is repeated with the count unchanged.
  while (done < bytes.size()) {
    const ssize_t w = write(fd, bytes.data() + done, bytes.size() - done);
    if (w < 0) {
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    done += static_cast<size_t>(w);
  }
  // The bytes are flushed to the disk before the rename, so that the target's name does not come
  // to stand for data not yet stored.
  ok = ok && fsync(fd) == 0;
  const int saved = errno;
  // close stands first in the condition so that the descriptor is closed even after a failed
  // write.
  ok = close(fd) == 0 && ok;
  if (!ok || std::rename(temp.data(), target.c_str()) != 0) {
    if (ok) errno = saved;
    const int why = errno;
    // The half-made file is removed, so a failure leaves no stray beside the target.
    unlink(temp.data());
    errno = why;
    FileFailed(c, "cannot write", target);
  }
}

}  // namespace

void FileUsage(const FileCommand& c, const std::string& message) {
  std::fprintf(stderr, "tcconv: %s: %s\nTry 'tcconv %s --help'.\n", c.name,
               message.c_str(), c.name);
  std::exit(kExitUsage);
}

// Exits on an unknown mode, so the caller always gets a usable one.
tcconv::Rounding ReadRounding(const FileCommand& c, std::string_view text) {
  const tcconv::RoundingResult r = tcconv::ParseRounding(text);
  if (!r) FileUsage(c, "--rounding: " + std::string(r.reason.view()));
  return *r.rounding;
}

// Does nothing unless bad is true, which lets callers list their rules one after another. A
// message reads "--by applies to edl offset only".
void Refuse(const FileCommand& c, bool bad, const char* option,
            const char* only) {
  if (bad)
    FileUsage(c, std::string(option) + " applies to " + c.name + " " + only +
                     " only");
}

// The text is tried as a type's spelling first and as a number second; if both fail, the reason
// given is the one for the spelling. A known type without a frame count is refused too, as the
// file operations work on counts.
tcconv::Type ReadCountType(const FileCommand& c, std::string_view option,
                           std::string_view text) {
  std::optional<tcconv::Type> type = tcconv::TypeFromSpelling(text);
  if (!type) type = tcconv::TypeFromNumber(text);
  if (!type)
    FileUsage(c, std::string(option) + ": " +
                     std::string(tcconv::WhyNotSpelling(text).view()));
  if (!tcconv::HasCount(*type))
    FileUsage(c, std::string(option) + " " + QuoteForMessage(text) + ": " +
                     c.reads + " needs a type with a frame count");
  return *type;
}

// The path and the output are kept as views into argv, which must outlive the options.
// Combinations are not judged here; that is left to CheckFileOptions.
void ReadFileArguments(
    const FileCommand& c, int argc, char** argv, int first, FileOptions* o,
    const std::function<bool(std::string_view option,
                             const std::function<std::string_view()>& value)>&
        option) {
  bool options_done = false;
  for (int i = first; i < argc; ++i) {
    std::string_view arg = argv[i];
    // A lone "-", an empty argument and anything after "--" are operands. A second operand is an
    // error, even if the first was "-".
    if (options_done || arg == "-" || arg.size() < 2 || arg[0] != '-') {
      if (o->path)
        FileUsage(c, std::string(c.name) + " takes one file; got a second, " +
                         QuoteForMessage(arg));
      o->path = arg;
      continue;
    }
    if (arg == "--") {
      options_done = true;
      continue;
    }
    std::string_view value;
    bool inline_value = false;
    const size_t eq = arg.find('=');
    // Only long options are split, at the first '='. "--type=25" becomes "--type" with the value
    // "25", while "-t=25" stays whole and is not recognised as -t.
    if (arg.substr(0, 2) == "--" && eq != std::string_view::npos) {
      value = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
      inline_value = true;
    }
    // Without an inline value this moves i past the next argument, so a handler may call it only
    // once per option. That argument is taken even when it starts with '-', which is how `--by
    // -01:00:00:00` works.
    const std::function<std::string_view()> take = [&]() -> std::string_view {
      if (inline_value) return value;
      if (i + 1 >= argc)
        FileUsage(c, "option " + std::string(arg) + " needs an argument");
      return argv[++i];
    };
    // Called by options without a value, so that "--json=x" is refused and not silently read as
    // --json.
    auto flag = [&]() {
      if (inline_value)
        FileUsage(c, "option " + std::string(arg) + " takes no value");
    };
    if (arg == "--help" || arg == "-h") {
      Write(c.help);
      std::exit(Finish(kExitOk));
    } else if (arg == "-o" || arg == "--output") {
      o->output = take();
    } else if (arg == "--in-place") {
      flag();
      o->in_place = true;
    } else if (arg == "--json") {
      flag();
      o->json = true;
    } else if (!option(arg, take)) {
      FileUsage(c, "unknown option " + QuoteForMessage(arg));
    }
  }
}

// Must run before any input is read. FinishWrite relies on the last rule here when it uses the
// path for --in-place without testing it.
void CheckFileOptions(const FileCommand& c, const FileOptions& o, bool writes) {
  const std::string name = c.name;
  if (o.json && writes)
    FileUsage(c, "--json applies to " + name + " check only");
  if ((o.output || o.in_place) && !writes)
    FileUsage(c,
              "-o and --in-place apply to " + name + " " + c.writers + " only");
  if (o.output && o.in_place) FileUsage(c, "-o and --in-place contradict");
  if (o.in_place && o.from_stdin()) FileUsage(c, "--in-place needs a FILE");
}

std::string ReadInput(const FileCommand& c, const FileOptions& o) {
  std::string bytes;
  if (o.from_stdin()) {
    TerminalNotice(c);
    if (!ReadAll(stdin, &bytes)) FileFailed(c, "cannot read", "standard input");
    return bytes;
  }
  // fopen needs a null-terminated string, which a view does not promise.
  const std::string path(*o.path);
  FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) FileFailed(c, "cannot read", path);
  const bool ok = ReadAll(f, &bytes);
  std::fclose(f);
  if (!ok) FileFailed(c, "cannot read", path);
  return bytes;
}

void WriteFindings(const FileCommand& c,
                   const std::vector<tcconv::files::Finding>& findings,
                   const std::string& where, bool to_stderr) {
  for (const tcconv::files::Finding& f : findings) {
    const std::string line = where + std::to_string(f.line) + ":" +
                             std::to_string(f.column) + ": " + f.reason + "\n";
    if (to_stderr)
      std::fprintf(stderr, "tcconv: %s: %s", c.name, line.c_str());
    else
      Write(line);
  }
}

void WriteFindingsJson(const std::vector<tcconv::files::Finding>& findings) {
  std::string s = "[";
  for (const tcconv::files::Finding& f : findings) {
    JsonObject object;
    object.Add("line", int64_t{f.line})
        .Add("column", int64_t{f.column})
        .Add("reason", f.reason);
    // The string holds just "[" before the first object, so a size above 1 means that a comma is
    // due. No findings give "[]".
    if (s.size() > 1) s += ",";
    s += object.Close();
  }
  s += "]\n";
  Write(s);
}

// The JSON list is written even when empty, so a reader of the output always gets a list.
int FinishCheck(const FileCommand& c, const FileOptions& o,
                const std::vector<tcconv::files::Finding>& findings) {
  if (o.json)
    WriteFindingsJson(findings);
  else
    WriteFindings(c, findings, o.where(), false);
  return Finish(findings.empty() ? kExitOk : kExitBadInput);
}

int FinishWrite(const FileCommand& c, const FileOptions& o,
                const std::string& bytes,
                const std::vector<tcconv::files::Finding>& findings) {
  // One finding is enough to hold back the whole result; the target is not opened and the bytes
  // are ignored.
  if (!findings.empty()) {
    WriteFindings(c, findings, o.where(), true);
    std::fprintf(stderr, "tcconv: %s: %zu finding%s; nothing written\n", c.name,
                 findings.size(), findings.size() == 1 ? "" : "s");
    return Finish(kExitBadInput);
  }
  // "-o -" names standard output and falls through to the plain write.
  if (o.output && *o.output != "-") {
    WriteFileAtomically(c, std::string(*o.output), bytes);
  } else if (o.in_place) {
    WriteFileAtomically(c, std::string(*o.path), bytes);
  } else {
    Write(bytes);
  }
  return Finish(kExitOk);
}

// With an output file the result must be complete before the rename, so input from standard input
// is then read whole.
bool Streams(const FileOptions& o) {
  return o.from_stdin() && (!o.output || *o.output == "-");
}

// Calls starts exactly once per line and in order, so the callback may keep state between lines.
// Memory is bounded by the longest part, not by the input.
int StreamParts(const FileCommand& c,
                const std::function<bool(std::string_view line)>& starts,
                const std::function<PartResult(const std::string& part)>& run) {
  TerminalNotice(c);
  std::string chunk;
  // Returns false when the part was refused. Nothing of that part is written, but the parts before
  // it have already gone out.
  auto flush = [&]() -> bool {
    if (chunk.empty()) return true;
    const PartResult result = run(chunk);
    if (!result.findings.empty()) {
      WriteFindings(c, result.findings, "", true);
      std::fprintf(stderr,
                   "tcconv: %s: stopped at the part from line %u; the lines "
                   "before it were written\n",
                   c.name, result.first_line);
      return false;
    }
    Write(result.bytes);
    chunk.clear();
    return true;
  };
  // getline allocates and grows this one buffer, and each line overwrites the last, so the chunk
  // takes a copy. It keeps the newline and returns the length, so line ends and null bytes pass
  // through unchanged.
  char* line = nullptr;
  size_t capacity = 0;
  ssize_t length;
  bool stopped = false;
  while ((length = getline(&line, &capacity, stdin)) >= 0) {
    const std::string_view text(line, static_cast<size_t>(length));
    // The finished part is flushed before the line that opens the next one is added.
    if (starts(text) && !flush()) {
      stopped = true;
      break;
    }
    chunk.append(text);
  }
  const bool failed = !stopped && std::ferror(stdin) != 0;
  std::free(line);
  // No later line closes the last part, so it is run here. Empty input has no part at all and
  // succeeds with nothing written.
  if (!stopped && !flush()) stopped = true;
  if (failed) FileFailed(c, "cannot read", "standard input");
  return Finish(stopped ? kExitBadInput : kExitOk);
}

}  // namespace tcconv_cli
