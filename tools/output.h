// Everything the tool writes: one JSON object writer, one writer for
// output lines with the one place that handles a failed write, and the
// reading of batch input.
#ifndef TCCONV_TOOLS_OUTPUT_H
#define TCCONV_TOOLS_OUTPUT_H

#include <cstdint>
#include <string>
#include <string_view>

namespace tcconv_cli {

struct Options;
struct CommandRow;

// The members of one JSON object, in the order they are added. A disabled
// object ignores every member, so plain output pays nothing for it.
class JsonObject {
 public:
  explicit JsonObject(bool enabled = true) : enabled_(enabled) {}
  bool enabled() const { return enabled_; }
  JsonObject& Add(std::string_view key, std::string_view text);
  JsonObject& Add(std::string_view key, const char* text) {
    return Add(key, std::string_view(text));
  }
  JsonObject& Add(std::string_view key, int64_t number);
  JsonObject& AddBool(std::string_view key, bool value);
  // Another object as the value of `key`.
  JsonObject& AddObject(std::string_view key, const JsonObject& value);
  JsonObject& AddNull(std::string_view key);
  // The members of another object, after these.
  JsonObject& Append(const JsonObject& more);
  // "{...}" with every member added.
  std::string Close() const { return "{" + members_ + "}"; }

 private:
  void Key(std::string_view key);
  bool enabled_;
  std::string members_;
};

// The result of one input: the text of its output line, or the message
// about it, and its JSON members.
struct Outcome {
  bool ok = true;
  bool report = true;  // a failure goes to standard error as well
  std::string text;    // the result line, or the error message
  JsonObject json;
};

// An outcome whose JSON members are wanted under --json only.
Outcome Begin(const Options& o);
Outcome Fail(std::string message);

// Writes to standard output; a write that fails ends the run.
void Write(std::string_view text);
// Flushes standard output; a failure ends the run. Returns `status`.
int Finish(int status);

// Writes one line per input, in input order, and its message on standard
// error when the input was bad.
class LineWriter {
 public:
  explicit LineWriter(const Options& o);
  // `line` is 0 for operands from the command line.
  void Emit(std::string_view input, long line, const Outcome& r);
  // A blank input line: a blank line out (null under --json), so that
  // each output line stays beside its input line.
  void EmitBlank();
  bool any_bad() const { return any_bad_; }

 private:
  const Options& options_;
  std::string line_;
  bool any_bad_ = false;
};

// Runs the command on each line of standard input.
void RunBatch(const Options& o, uint32_t word, LineWriter* out);

}  // namespace tcconv_cli

#endif  // TCCONV_TOOLS_OUTPUT_H
