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

JsonObject& JsonObject::Add(std::string_view key, std::string_view text) {
  if (!enabled_) return *this;
  Key(key);
  AppendJsonString(&members_, text);
  return *this;
}

JsonObject& JsonObject::Add(std::string_view key, int64_t number) {
  if (!enabled_) return *this;
  Key(key);
  members_ += std::to_string(number);
  return *this;
}

JsonObject& JsonObject::AddBool(std::string_view key, bool value) {
  if (!enabled_) return *this;
  Key(key);
  members_ += value ? "true" : "false";
  return *this;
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

Outcome Begin(const Options& o) {
  Outcome r;
  r.json = JsonObject(o.json);
  return r;
}

Outcome Fail(std::string message) {
  Outcome r;
  r.ok = false;
  r.text = std::move(message);
  r.json = JsonObject(false);
  return r;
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

LineWriter::LineWriter(const Options& o) : options_(o) {
  // A terminal sees each line at once; a pipe or file gets large writes.
  if (isatty(STDOUT_FILENO)) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
  } else {
    std::setvbuf(stdout, nullptr, _IOFBF, 1 << 16);
  }
}

void LineWriter::Emit(std::string_view input, long line, const Outcome& r) {
  std::string& s = line_;
  s.clear();
  if (options_.json) {
    JsonObject object;
    if (line > 0) object.Add("line", static_cast<int64_t>(line));
    object.Add("input", input);
    if (r.ok || !r.report)
      object.Append(r.json);
    else
      object.Add("error", r.text);
    s = object.Close();
  } else {
    if (options_.with_input) {
      s.append(input);
      s.push_back('\t');
    }
    if (r.ok || !r.report) s += r.text;
  }
  s.push_back('\n');
  Write(s);
  if (!r.ok && r.report) {
    const std::string where =
        line > 0 ? "line " + std::to_string(line) + ": " : std::string();
    std::fprintf(stderr, "tcconv: %s: %s%s: %s\n", options_.command_row->name,
                 where.c_str(), QuoteForMessage(input).c_str(), r.text.c_str());
  }
  if (!r.ok) any_bad_ = true;
}

void LineWriter::EmitBlank() { Write(options_.json ? "null\n" : "\n"); }

void RunBatch(const Options& o, uint32_t word, LineWriter* out) {
  static char buffer[1 << 16];
  static bool buffered = false;
  if (!buffered) std::setvbuf(stdin, buffer, _IOFBF, sizeof buffer);
  buffered = true;
  const CommandRow& command = *o.command_row;
  char* line = nullptr;
  size_t capacity = 0;
  long number = 0;
  ssize_t length;
  std::vector<std::string_view> fields(command.fields);
  // Standard input may be read more than once ('-' operands); only its
  // first line can start with a byte order mark.
  static bool first_line = true;
  while ((length = getline(&line, &capacity, stdin)) >= 0) {
    ++number;
    std::string_view raw(line, static_cast<size_t>(length));
    // Files saved on Windows often start with the UTF-8 byte order mark.
    if (first_line && raw.substr(0, 3) == "\xEF\xBB\xBF") raw.remove_prefix(3);
    first_line = false;
    const std::string_view text = TrimLine(raw);
    std::string why;
    if (text.empty())
      out->EmitBlank();
    else if (!SplitFields(text, fields, &why))
      out->Emit(text, number, Fail(why));
    else
      out->Emit(text, number, command.run(o, word, fields));
  }
  const bool failed = std::ferror(stdin) != 0;
  std::free(line);
  if (failed) {
    std::fprintf(stderr, "tcconv: cannot read standard input: %s\n",
                 std::strerror(errno));
    std::exit(Finish(kExitBadInput));
  }
}

}  // namespace tcconv_cli
