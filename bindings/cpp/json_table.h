// A reader of the small JSON files that the suites share (tests/data/):
// objects, arrays, strings with their escapes, numbers, true, false and
// null. A number keeps its text, so that 64-bit integers and the exact
// spelling of a decimal reach the test as written. Test code only: a
// malformed file fails the test that reads it.
#ifndef TCCONV_BINDINGS_CPP_JSON_TABLE_H
#define TCCONV_BINDINGS_CPP_JSON_TABLE_H

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace json_table {

// Parses a JSON text into a tree of values by recursive descent, throwing std::runtime_error when
// it cannot go on. ReadFile loads the whole file into a string and hands a view of it to a Reader,
// whose single cursor moves forward through the text as the value, string and escape readers call
// one another. The resulting tree owns copies of its text, so it outlives both the Reader and the
// buffer. A value's kind tells which of its other fields were filled; the accessors do not check
// it.
struct Value {
  enum Kind { kNull, kBool, kNumber, kString, kArray, kObject } kind = kNull;
  bool boolean = false;
  std::string text;  // a string's characters (UTF-8), or a number's text
  std::vector<Value> items;
  std::map<std::string, Value> members;

  bool Has(const std::string& key) const { return members.count(key) != 0; }
  // Throws on a missing key instead of inserting an empty value as std::map's own operator[]
  // would, so it works on a const tree.
  const Value& operator[](const std::string& key) const {
    const auto found = members.find(key);
    if (found == members.end()) throw std::runtime_error("no key " + key);
    return found->second;
  }
  // Converts on demand from the kept text: "1.5" gives 1 here, and a value with no text gives 0.
  int64_t Int() const { return std::strtoll(text.c_str(), nullptr, 10); }
  double Real() const { return std::strtod(text.c_str(), nullptr); }
};

// Serves for one Read, as the cursor is never rewound. It holds only a view, so the text must stay
// alive until Read returns.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  Value Read() {
    Value v = ReadValue();
    Skip();
    if (at_ != text_.size()) Fail("text after the value");
    return v;
  }

 private:
  [[noreturn]] void Fail(const std::string& what) const {
    throw std::runtime_error("JSON: " + what + " at byte " +
                             std::to_string(at_));
  }
  void Skip() {
    while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\n' ||
                                  text_[at_] == '\r' || text_[at_] == '\t'))
      ++at_;
  }
  // Consumes the character only on a match, after any blanks, so callers can use it to test for an
  // optional token.
  bool Take(char c) {
    Skip();
    if (at_ < text_.size() && text_[at_] == c) {
      ++at_;
      return true;
    }
    return false;
  }
  void Expect(char c) {
    if (!Take(c)) Fail(std::string("expected '") + c + "'");
  }
  // Skips no blanks first, unlike Take: inside a string a blank before the next escape is content.
  bool Word(std::string_view word) {
    if (text_.substr(at_, word.size()) != word) return false;
    at_ += word.size();
    return true;
  }

  static void AppendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (cp >> 18));
      out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }

  uint32_t Hex4() {
    if (at_ + 4 > text_.size()) Fail("short \\u escape");
    const std::string digits(text_.substr(at_, 4));
    at_ += 4;
    return static_cast<uint32_t>(std::strtoul(digits.c_str(), nullptr, 16));
  }

  std::string ReadString() {
    Expect('"');
    std::string out;
    while (true) {
      if (at_ >= text_.size()) Fail("unterminated string");
      const char c = text_[at_++];
      if (c == '"') return out;
      if (c != '\\') {
        out += c;
        continue;
      }
      if (at_ >= text_.size()) Fail("unterminated escape");
      const char e = text_[at_++];
      switch (e) {
        case 'n':
          out += '\n';
          break;
        case 't':
          out += '\t';
          break;
        case 'r':
          out += '\r';
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'u': {
          uint32_t cp = Hex4();
          if (cp >= 0xD800 && cp < 0xDC00 && Word("\\u"))
            cp = 0x10000 + ((cp - 0xD800) << 10) + (Hex4() - 0xDC00);
          AppendUtf8(out, cp);
          break;
        }
        default:
          out += e;  // \" \\ \/
      }
    }
  }

  Value ReadValue() {
    Skip();
    if (at_ >= text_.size()) Fail("no value");
    Value v;
    const char c = text_[at_];
    if (c == '{') {
      v.kind = Value::kObject;
      ++at_;
      // The empty object returns here because the loop below demands a key first; for the same
      // reason a comma before the closing brace fails.
      if (Take('}')) return v;
      do {
        Skip();
        std::string key = ReadString();
        Expect(':');
        // A repeated key keeps its last value.
        v.members[key] = ReadValue();
      } while (Take(','));
      Expect('}');
    } else if (c == '[') {
      v.kind = Value::kArray;
      ++at_;
      if (Take(']')) return v;
      do v.items.push_back(ReadValue());
      while (Take(','));
      Expect(']');
    } else if (c == '"') {
      v.kind = Value::kString;
      v.text = ReadString();
    } else if (Word("true") || Word("false")) {
      v.kind = Value::kBool;
      // Word has already moved the cursor past the literal, so its last two letters tell which
      // matched: "ue" for true, "se" for false.
      v.boolean = text_[at_ - 1] == 'e' && text_[at_ - 2] == 'u';
    } else if (Word("null")) {
      v.kind = Value::kNull;
    } else {
      const size_t start = at_;
      while (at_ < text_.size() &&
             std::string_view("+-0123456789.eE").find(text_[at_]) !=
                 std::string_view::npos)
        ++at_;
      // An empty run means that no kind of value starts here.
      if (at_ == start) Fail("unexpected character");
      v.kind = Value::kNumber;
      v.text = std::string(text_.substr(start, at_ - start));
    }
    return v;
  }

  std::string_view text_;
  size_t at_ = 0;
};

inline Value ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + path);
  std::stringstream buffer;
  buffer << in.rdbuf();
  const std::string text = buffer.str();
  // The local string outlives this call, which keeps the Reader's view valid throughout the parse.
  return Reader(text).Read();
}

}  // namespace json_table

#endif  // TCCONV_BINDINGS_CPP_JSON_TABLE_H
