// Everything the tool writes: one JSON object writer, one writer for
// output lines with the one place that handles a failed write, and the
// reading of batch input.
#ifndef TCCONV_TOOLS_OUTPUT_H
#define TCCONV_TOOLS_OUTPUT_H

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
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
  // Inline, so that a disabled object costs a test of a flag.
  JsonObject& Add(std::string_view key, std::string_view text) {
    if (enabled_) AddText(key, text);
    return *this;
  }
  JsonObject& Add(std::string_view key, const char* text) {
    return Add(key, std::string_view(text));
  }
  JsonObject& Add(std::string_view key, int64_t number) {
    if (enabled_) AddNumber(key, number);
    return *this;
  }
  JsonObject& AddBool(std::string_view key, bool value) {
    if (enabled_) AddText(key, value);
    return *this;
  }
  // The members of another object, after these.
  JsonObject& Append(const JsonObject& more);
  // No members, and enabled or not.
  void Reset(bool enabled) {
    enabled_ = enabled;
    members_.clear();
  }
  // "{...}" with every member added.
  std::string Close() const { return "{" + members_ + "}"; }

 private:
  void Key(std::string_view key);
  void AddText(std::string_view key, std::string_view text);
  void AddNumber(std::string_view key, int64_t number);
  void AddText(std::string_view key, bool value);
  bool enabled_;
  std::string members_;
};

// The result of one input: the text of its output line, or the message
// about it, and its JSON members. One outcome serves every input of a
// run, so that its strings keep their room from line to line.
struct Outcome {
  bool ok = true;
  bool report = true;  // a failure goes to standard error as well
  std::string text;    // the result line, or the error message
  JsonObject json;

  // Ready for the next input; JSON members are wanted under --json only.
  void Reset(const Options& o);
  // The decimal digits of `number` as the text, without a string made
  // for them.
  void SetNumber(int64_t number) {
    char digits[24];
    text.assign(digits,
                std::to_chars(digits, digits + sizeof digits, number).ptr);
  }
  // A failure with its message, and no JSON members.
  void Fail(std::string_view message) {
    ok = false;
    text.assign(message);
    json.Reset(false);
  }
};

// Writes to standard output; a write that fails ends the run.
void Write(std::string_view text);
// Flushes standard output; a failure ends the run. Returns `status`.
int Finish(int status);

// Writes one line per input, in input order, and its message on standard
// error when the input was bad. Lines are gathered into a 64 KB block
// that goes out through Write when full, at Flush, and after each line
// when standard output is a terminal, which sees each line at once.
class LineWriter {
 public:
  static constexpr size_t kBlock = 1 << 16;
  explicit LineWriter(const Options& o);
  LineWriter(const LineWriter&) = delete;
  LineWriter& operator=(const LineWriter&) = delete;
  // `line` is 0 for operands from the command line. Inline for a result
  // line alone, the common case.
  void Emit(std::string_view input, long line, const Outcome& r) {
    if (r.ok && result_only_) {
      Put(r.text);
      EndLine();
    } else {
      EmitInFull(input, line, r);
    }
  }
  // A blank input line: a blank line out (null under --json), so that
  // each output line stays beside its input line.
  void EmitBlank();
  // Writes what is gathered; the run calls it before it ends.
  void Flush();
  bool any_bad() const { return any_bad_; }

 private:
  // Inline, as each line makes two or three.
  void Put(std::string_view text) {
    if (text.size() <= kBlock - used_) {
      std::memcpy(block_.get() + used_, text.data(), text.size());
      used_ += text.size();
    } else {
      PutPastBlock(text);
    }
  }
  void PutPastBlock(std::string_view text);
  void EmitInFull(std::string_view input, long line, const Outcome& r);
  void EndLine() {
    Put("\n");
    if (line_at_a_time_) Flush();
  }
  const Options& options_;
  std::unique_ptr<char[]> block_;
  size_t used_ = 0;
  bool line_at_a_time_;
  bool result_only_;  // neither --json nor --with-input
  bool any_bad_ = false;
};

// Runs the command on each line of standard input.
void RunBatch(const Options& o, uint32_t word, LineWriter* out);

}  // namespace tcconv_cli

#endif  // TCCONV_TOOLS_OUTPUT_H
