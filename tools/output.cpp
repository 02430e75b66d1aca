#include "output.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "commands.h"
#include "json_text.h"
#include "operands.h"
#include "options.h"

namespace tcconv_cli {

void JsonObject::Key(std::string_view key) {
  if (!members_.empty()) members_.push_back(',');
  AppendJsonString(&members_, key);
  members_.push_back(':');
}

void JsonObject::AddText(std::string_view key, std::string_view text) {
  Key(key);
  AppendJsonString(&members_, text);
}

void JsonObject::AddNumber(std::string_view key, int64_t number) {
  Key(key);
  members_ += std::to_string(number);
}

void JsonObject::AddText(std::string_view key, bool value) {
  Key(key);
  members_ += value ? "true" : "false";
}

JsonObject& JsonObject::AddObject(std::string_view key,
                                  const JsonObject& value) {
  if (!enabled_) return *this;
  Key(key);
  members_ += value.Close();
  return *this;
}

JsonObject& JsonObject::AddNull(std::string_view key) {
  if (!enabled_) return *this;
  Key(key);
  members_ += "null";
  return *this;
}

JsonObject& JsonObject::Append(const JsonObject& more) {
  if (!enabled_ || more.members_.empty()) return *this;
  if (!members_.empty()) members_.push_back(',');
  members_ += more.members_;
  return *this;
}

void Outcome::Reset(const Options& o, char* room) {
  ok = true;
  report = true;
  text.PlaceIn(room);
  // Without --json the members stay disabled and empty.
  if (o.json) json.Reset(true);
}

namespace {

// A full disk or a closed pipe ends the run: nothing later could be
// written either, and a partial output must not pass as complete.
[[noreturn]] void WriteFailed() {
  std::fprintf(stderr, "tcconv: cannot write output: %s\n",
               std::strerror(errno));
  std::exit(kExitBadInput);
}

}  // namespace

void Write(std::string_view text) {
  if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size())
    WriteFailed();
}

int Finish(int status) {
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) WriteFailed();
  return status;
}

namespace {

// Standard input is read in blocks of the size that output is written in.
constexpr size_t kBlock = LineWriter::kBlock;

// The lines of standard input, read in 64 KB blocks: each line a view
// into the block, its '\n' kept (none after the last line when the input
// does not end in one). A line longer than the room left grows the block,
// the only time it allocates after the first. Once the end has been read
// it stays read, as '-' may name standard input again.
class StdinLines {
 public:
  StdinLines() : block_(2 * kBlock) {}
  // The next line, or false at the end. A failed read ends the run after
  // the lines before it.
  bool Next(std::string_view* line) {
    for (;;) {
      const char* at = block_.data() + begin_;
      const void* nl = std::memchr(at, '\n', end_ - begin_);
      if (nl != nullptr) {
        const size_t size =
            static_cast<size_t>(static_cast<const char*>(nl) - at) + 1;
        *line = std::string_view(at, size);
        begin_ += size;
        return true;
      }
      if (ended_) {
        if (begin_ == end_) return false;
        *line = std::string_view(at, end_ - begin_);
        begin_ = end_;
        return true;
      }
      Fill();
    }
  }
  // The errno of a failed read, 0 when none failed.
  int error() const { return error_; }

 private:
  // Moves the unfinished line to the front and reads a block after it.
  void Fill() {
    std::memmove(block_.data(), block_.data() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
    if (block_.size() - end_ < kBlock) block_.resize(2 * block_.size());
    ssize_t n;
    do {
      n = read(STDIN_FILENO, block_.data() + end_, kBlock);
    } while (n < 0 && errno == EINTR);
    if (n < 0) error_ = errno;
    if (n <= 0)
      ended_ = true;
    else
      end_ += static_cast<size_t>(n);
  }
  std::vector<char> block_;
  size_t begin_ = 0, end_ = 0;
  bool ended_ = false;
  int error_ = 0;
};

}  // namespace

LineWriter::LineWriter(const Options& o)
    : options_(o),
      block_(new char[kBlock]),
      line_at_a_time_(isatty(STDOUT_FILENO) != 0),
      result_only_(!o.json && !o.with_input) {
  // The block is the buffer: each Write goes out at once.
  std::setvbuf(stdout, nullptr, _IONBF, 0);
}

void LineWriter::PutPastBlock(std::string_view text) {
  Flush();
  if (text.size() > kBlock)
    Write(text);
  else
    Put(text);
}

void LineWriter::Flush() {
  Write(std::string_view(block_.get(), used_));
  used_ = 0;
}

void LineWriter::EmitInFull(std::string_view input, long line,
                            const Outcome& r) {
  if (options_.json) {
    // One object serves every line, so that its string keeps its room.
    JsonObject& object = line_object_;
    object.Reset(true);
    if (line > 0) object.Add("line", static_cast<int64_t>(line));
    object.Add("input", input);
    if (r.ok || !r.report)
      object.Append(r.json);
    else
      object.Add("error", r.text);
    Put("{");
    Put(object.members());
    Put("}");
  } else {
    if (options_.with_input) {
      Put(input);
      Put("\t");
    }
    if (r.ok || !r.report) PutText(r.text);
  }
  EndLine();
  if (!r.ok && r.report) {
    // The message follows the lines before it, on a terminal.
    if (line_at_a_time_) Flush();
    const std::string where =
        line > 0 ? "line " + std::to_string(line) + ": " : std::string();
    std::fprintf(stderr, "tcconv: %s: %s%s: %s\n", options_.command_row->name,
                 where.c_str(), QuoteForMessage(input).c_str(),
                 std::string(r.text.view()).c_str());
  }
  if (!r.ok) any_bad_ = true;
}

void LineWriter::EmitBlank() {
  Put(options_.json ? "null" : "");
  EndLine();
}

void RunBatch(const Options& o, uint32_t word, LineWriter* out) {
  // One reader for the run: standard input may be read more than once
  // ('-' operands); only its first line can start with a byte order mark.
  static StdinLines lines;
  static bool first_line = true;
  const CommandRow& command = *o.command_row;
  long number = 0;
  std::vector<std::string_view> fields(command.fields);
  Outcome r;
  std::string why;
  std::string_view raw;
  while (lines.Next(&raw)) {
    ++number;
    // Files saved on Windows often start with the UTF-8 byte order mark.
    if (first_line) {
      first_line = false;
      if (raw.substr(0, 3) == "\xEF\xBB\xBF") raw.remove_prefix(3);
    }
    const std::string_view text = TrimLine(raw);
    if (text.empty()) {
      out->EmitBlank();
      continue;
    }
    r.Reset(o, out->LendRoom());
    if (!SplitFields(text, fields, &why))
      r.Fail(why);
    else
      command.run(o, word, fields, &r);
    out->Emit(text, number, r);
  }
  if (lines.error() != 0) {
    out->Flush();
    std::fprintf(stderr, "tcconv: cannot read standard input: %s\n",
                 std::strerror(lines.error()));
    std::exit(Finish(kExitBadInput));
  }
}

}  // namespace tcconv_cli
