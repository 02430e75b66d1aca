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
  // Another object as the value of `key`.
  JsonObject& AddObject(std::string_view key, const JsonObject& value);
  JsonObject& AddNull(std::string_view key);
  // The members of another object, after these.
  JsonObject& Append(const JsonObject& more);
  // No members, and enabled or not.
  void Reset(bool enabled) {
    enabled_ = enabled;
    members_.clear();
  }
  // "{...}" with every member added.
  std::string Close() const { return "{" + members_ + "}"; }
  // The members alone, as Close puts them between the braces.
  std::string_view members() const { return members_; }

 private:
  void Key(std::string_view key);
  void AddText(std::string_view key, std::string_view text);
  void AddNumber(std::string_view key, int64_t number);
  void AddText(std::string_view key, bool value);
  bool enabled_;
  std::string members_;
};

// The text of an outcome: up to 64 bytes in place, as nearly every result
// and most messages are, a longer one in a string. The place is the
// text's own buffer, or room that the line writer lends at the end of its
// output block, so that a result line is written once, where it goes out.
class ResultText {
 public:
  static constexpr size_t kInPlace = 64;
  ResultText() = default;
  // A copy would keep pointing at the other text's place.
  ResultText(const ResultText&) = delete;
  ResultText& operator=(const ResultText&) = delete;

  // Texts from here on go in `room`, kInPlace bytes, or in the text's own
  // buffer when it is null. The text is then empty.
  void PlaceIn(char* room) {
    place_ = room != nullptr ? room : own_;
    clear();
  }
  ResultText& operator=(std::string_view text) { return assign(text); }
  ResultText& assign(std::string_view text) {
    if (text.size() <= kInPlace) {
      std::memcpy(place_, text.data(), text.size());
      size_ = text.size();
      in_string_ = false;
    } else {
      long_.assign(text);
      in_string_ = true;
    }
    return *this;
  }
  ResultText& append(std::string_view more) {
    if (!in_string_ && size_ + more.size() <= kInPlace) {
      std::memcpy(place_ + size_, more.data(), more.size());
      size_ += more.size();
    } else {
      if (!in_string_) long_.assign(place_, size_);
      long_.append(more);
      in_string_ = true;
    }
    return *this;
  }
  // `fill` writes at most kInPlace bytes into the room it is given and
  // returns how many, which become the text.
  template <typename Fill>
  void FillInPlace(Fill fill) {
    size_ = fill(place_);
    in_string_ = false;
  }
  // The decimal digits of a number, in its own width.
  template <typename Integer>
  void AssignNumber(Integer number) {
    size_ = static_cast<size_t>(
        std::to_chars(place_, place_ + kInPlace, number).ptr - place_);
    in_string_ = false;
  }
  void clear() {
    size_ = 0;
    in_string_ = false;
  }
  std::string_view view() const {
    return in_string_ ? std::string_view(long_)
                      : std::string_view(place_, size_);
  }
  operator std::string_view() const { return view(); }
  // Whether the text lies at `room`, as lent by PlaceIn.
  bool At(const char* room) const { return !in_string_ && place_ == room; }
  size_t size() const { return in_string_ ? long_.size() : size_; }

 private:
  char own_[kInPlace];
  char* place_ = own_;
  size_t size_ = 0;
  bool in_string_ = false;
  std::string long_;
};

// The result of one input: the text of its output line, or the message
// about it, and its JSON members. One outcome serves every input of a
// run, so that its strings keep their room from line to line.
struct Outcome {
  bool ok = true;
  bool report = true;      // a failure goes to standard error as well
  ResultText text;         // the result line, or the error message
  JsonObject json{false};  // enabled by Reset under --json

  // Ready for the next input, its text to go in `room` (see PlaceIn);
  // JSON members are wanted under --json only.
  void Reset(const Options& o, char* room = nullptr);
  // A failure with its message, and no JSON members. The message is kept
  // in the text's own place, as the output line is written before it.
  void Fail(std::string_view message) {
    ok = false;
    text.PlaceIn(nullptr);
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
  // `line` is 0 for operands from the command line. Inline for a line
  // that is a result alone, the common case.
  void Emit(std::string_view input, long line, const Outcome& r) {
    if (result_only_ && r.ok)
      PutLine(r.text);
    else
      EmitInFull(input, line, r);
  }
  // Room at the end of the block for the next input's text, which is
  // then written where it goes out; null when the output line is more
  // than the text (--json, --with-input). Nothing else may be put before
  // that input's Emit.
  char* LendRoom() {
    if (!result_only_) return nullptr;
    if (kBlock - used_ <= ResultText::kInPlace) Flush();
    return block_.get() + used_;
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
  // A text written in the lent room is already in place.
  void PutText(const ResultText& text) {
    if (text.At(block_.get() + used_))
      used_ += text.size();
    else
      Put(text.view());
  }
  // The text and its '\n'. A text in the lent room has room after it.
  void PutLine(const ResultText& text) {
    char* at = block_.get() + used_;
    if (!text.At(at)) {
      Put(text.view());
      return EndLine();
    }
    at[text.size()] = '\n';
    used_ += text.size() + 1;
    if (line_at_a_time_) Flush();
  }
  void EmitInFull(std::string_view input, long line, const Outcome& r);
  void EndLine() {
    Put("\n");
    if (line_at_a_time_) Flush();
  }
  const Options& options_;
  JsonObject line_object_;  // a line's object under --json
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
