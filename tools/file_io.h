// What the file commands (`tcconv edl ...`, `tcconv subs ...`, `tcconv scc
// ...`) share: their arguments (one file, -o, --in-place, --json and the
// options of the operation), reading a path or standard input as one
// file, writing the result whole or not at all, streaming standard input
// a part at a time, and the messages that name the line and column of
// each finding. Every message starts with "tcconv: COMMAND: ".
#ifndef TCCONV_TOOLS_FILE_IO_H
#define TCCONV_TOOLS_FILE_IO_H

#include <stdint.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tcconv.hpp"
#include "tcconv/files/text_file.hpp"

namespace tcconv_cli {

// A file command: its name in messages ("edl") and what it reads, for the
// notice on a terminal ("an edit list").
struct FileCommand {
  const char* name;
  const char* reads;
  const char* help;
  const char* writers;  // the operations that write: "offset and conform"
};

// The options that every file command takes.
struct FileOptions {
  std::optional<std::string_view> output;
  bool in_place = false, json = false;
  std::optional<std::string_view> path;  // empty or "-": standard input
  bool from_stdin() const { return !path || *path == "-"; }
  // Where findings are placed: "FILE:" for a file, nothing for a stream.
  std::string where() const {
    return from_stdin() ? std::string() : std::string(*path) + ":";
  }
};

[[noreturn]] void FileUsage(const FileCommand& c, const std::string& message);

// A type with a frame count, named as every command names one (29.97, df,
// 25, ...); any other is a usage error that names the option.
tcconv::Type ReadCountType(const FileCommand& c, std::string_view option,
                           std::string_view text);

// A rounding named as every command names one (nearest, down, up); any
// other is a usage error of --rounding.
tcconv::Rounding ReadRounding(const FileCommand& c, std::string_view text);

// A usage error where `bad`: the option applies to the operations `only`
// names.
void Refuse(const FileCommand& c, bool bad, const char* option,
            const char* only);

// Reads the arguments after the operation (argv[first] on): the file, -o,
// --in-place, --json, --help; every other option goes to `option`, which
// takes its value with `value()` (from "--x=V" or the next argument) and
// returns false for an option it does not know.
void ReadFileArguments(
    const FileCommand& c, int argc, char** argv, int first, FileOptions* o,
    const std::function<bool(std::string_view option,
                             const std::function<std::string_view()>& value)>&
        option);

// Checks the options against the operation: -o and --in-place for the
// operations that write, --json for check, --in-place with a FILE.
void CheckFileOptions(const FileCommand& c, const FileOptions& o, bool writes);

// The bytes of the file, or of standard input read to its end.
std::string ReadInput(const FileCommand& c, const FileOptions& o);

// Writes the findings as LINE:COLUMN: REASON, after where; on standard
// output for check (--json: one JSON list of objects with line, column
// and reason), on standard error after "tcconv: COMMAND: " for the
// others.
void WriteFindings(const FileCommand& c,
                   const std::vector<tcconv::files::Finding>& findings,
                   const std::string& where, bool to_stderr);
void WriteFindingsJson(const std::vector<tcconv::files::Finding>& findings);

// Check's output and exit status.
int FinishCheck(const FileCommand& c, const FileOptions& o,
                const std::vector<tcconv::files::Finding>& findings);

// An operation's result written to standard output, -o OUT or over the
// file (--in-place), or its findings on standard error with nothing
// written; the exit status.
int FinishWrite(const FileCommand& c, const FileOptions& o,
                const std::string& bytes,
                const std::vector<tcconv::files::Finding>& findings);

// Whether the result goes to standard output as the input streams in.
bool Streams(const FileOptions& o);

// What a part of a stream gave: the bytes to write, or the findings.
struct PartResult {
  std::string bytes;
  std::vector<tcconv::files::Finding> findings;
  uint32_t first_line = 0;
};

// From standard input to standard output, a part at a time: `starts`
// says whether a line starts a new part, given the line and whether the
// part so far holds anything that a part must end with; `run` gives each
// part's result. A refusal stops the stream at its part, after the parts
// before it were written. The exit status.
int StreamParts(const FileCommand& c,
                const std::function<bool(std::string_view line)>& starts,
                const std::function<PartResult(const std::string& part)>& run);

}  // namespace tcconv_cli

#endif  // TCCONV_TOOLS_FILE_IO_H
