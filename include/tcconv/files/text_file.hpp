// tcconv/files/text_file.hpp: the machinery that the file readers share.
// A file is kept as the bytes it was given; a reader splits it into lines
// and tokens, records where each timecode stands (a Span: byte offset and
// length, line and column) and reports every fault as a Finding (line,
// column, reason). An operation is a list of Edits, each replacing the
// bytes of one span; every byte outside them is written back as it was,
// line ends (LF or CRLF), a byte order mark, trailing blanks and bytes
// that are not UTF-8 included, so that no edits give back the same bytes.
//
// Unlike the value headers, the file readers allocate (the bytes, their
// lines, events and findings live in std::string and std::vector). They
// throw nothing of their own and build without exceptions; a fault is a
// value, never an exception.
#ifndef TCCONV_FILES_TEXT_FILE_HPP
#define TCCONV_FILES_TEXT_FILE_HPP

#include <stddef.h>
#include <stdint.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace tcconv {
namespace files {

// The UTF-8 byte order mark, kept where a file starts with it; columns of
// the first line are counted after it.
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Where a piece of text stands: its bytes in the file, and the line and
// column (both from 1, the column in bytes) of its first byte.
struct Span {
  size_t offset = 0;
  size_t length = 0;
  uint32_t line = 0;
  uint32_t column = 0;

  std::string_view In(std::string_view bytes) const {
    return bytes.substr(offset, length);
  }
};

// A fault found in a file: where it stands and why.
struct Finding {
  uint32_t line = 0;
  uint32_t column = 0;
  std::string reason;
};

inline bool operator<(const Finding& a, const Finding& b) {
  return a.line != b.line ? a.line < b.line : a.column < b.column;
}

// One line of a file: its text (without the line end) and the line end,
// "\n", "\r\n", or nothing for a last line that has none.
struct Line {
  uint32_t number = 0;
  size_t offset = 0;
  size_t length = 0;
  size_t end_length = 0;
};

// A file in UTF-16 starts with a UTF-16 byte order mark, either way
// round. Its text is not read (every other byte of it is a NUL): the one
// finding, at line 1, says so, and the bytes are kept as they are.
inline constexpr std::string_view kUtf16Reason =
    "the file is UTF-16 (it starts with a UTF-16 byte order mark), which "
    "is not read; convert it to UTF-8";
inline bool FoundUtf16(std::string_view bytes, bool file_start,
                       std::vector<Finding>* findings) {
  if (!file_start || bytes.size() < 2) return false;
  const std::string_view head = bytes.substr(0, 2);
  if (head != "\xFF\xFE" && head != "\xFE\xFF") return false;
  findings->push_back(Finding{1, 1, std::string(kUtf16Reason)});
  return true;
}

// The lines of the bytes: split after each '\n'; a '\r' before it belongs
// to the line end. A BOM at the start of a file is left out of line 1's
// text. A part of a file read on its own starts at line `first`, and
// `file_start` says whether it is the file's start.
inline std::vector<Line> SplitLines(std::string_view bytes, uint32_t first = 1,
                                    bool file_start = true) {
  std::vector<Line> lines;
  size_t at =
      file_start && bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark
          ? kByteOrderMark.size()
          : 0;
  uint32_t number = first;
  while (at < bytes.size()) {
    const size_t nl = bytes.find('\n', at);
    Line line;
    line.number = number++;
    line.offset = at;
    if (nl == std::string_view::npos) {
      line.length = bytes.size() - at;
      at = bytes.size();
    } else {
      line.length = nl - at;
      line.end_length = 1;
      if (line.length > 0 && bytes[nl - 1] == '\r') {
        --line.length;
        line.end_length = 2;
      }
      at = nl + 1;
    }
    lines.push_back(line);
  }
  return lines;
}

constexpr bool IsBlank(char c) noexcept {
  return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// The words of a line: runs of bytes between blanks, each as a span of the
// file.
inline std::vector<Span> SplitWords(std::string_view bytes, const Line& line) {
  std::vector<Span> words;
  const size_t end = line.offset + line.length;
  size_t at = line.offset;
  while (at < end) {
    while (at < end && IsBlank(bytes[at])) ++at;
    if (at == end) break;
    const size_t start = at;
    while (at < end && !IsBlank(bytes[at])) ++at;
    words.push_back(Span{start, at - start, line.number,
                         static_cast<uint32_t>(start - line.offset + 1)});
  }
  return words;
}

// The text of a line, without its line end.
inline std::string_view TextOf(std::string_view bytes, const Line& line) {
  return bytes.substr(line.offset, line.length);
}

// Whether a line holds nothing but blanks.
inline bool IsBlankLine(std::string_view bytes, const Line& line) {
  for (const char c : TextOf(bytes, line))
    if (!IsBlank(c)) return false;
  return true;
}

// The span of `length` bytes at byte `at` of a line's text.
inline Span SpanAt(const Line& line, size_t at, size_t length) {
  return Span{line.offset + at, length, line.number,
              static_cast<uint32_t>(at + 1)};
}

constexpr bool IsDigit(char c) noexcept { return c >= '0' && c <= '9'; }

// Whether a text is one or more digits.
inline bool AllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (const char c : text)
    if (!IsDigit(c)) return false;
  return true;
}

// The value of at most 19 digits.
inline uint64_t DigitsValue(std::string_view digits) {
  uint64_t value = 0;
  for (const char c : digits)
    value = value * 10 + static_cast<uint64_t>(c - '0');
  return value;
}

// The value's digits, with leading zeros to `width`.
inline std::string Padded(uint64_t value, size_t width) {
  std::string digits = std::to_string(value);
  if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
  return digits;
}

// A finding at the first byte of a span.
inline void Find(std::vector<Finding>* findings, const Span& at,
                 std::string reason) {
  findings->push_back(Finding{at.line, at.column, std::move(reason)});
}

// The replacement of the bytes of one span.
struct Edit {
  size_t offset = 0;
  size_t length = 0;
  std::string text;
};

// The bytes with each edit applied. Edits are taken in order of offset;
// an edit that overlaps one before it is left out (no reader makes one).
inline std::string ApplyEdits(std::string_view bytes, std::vector<Edit> edits) {
  std::stable_sort(
      edits.begin(), edits.end(),
      [](const Edit& a, const Edit& b) { return a.offset < b.offset; });
  std::string out;
  out.reserve(bytes.size());
  size_t at = 0;
  for (const Edit& e : edits) {
    if (e.offset < at || e.offset + e.length > bytes.size()) continue;
    out.append(bytes.substr(at, e.offset - at));
    out.append(e.text);
    at = e.offset + e.length;
  }
  out.append(bytes.substr(at));
  return out;
}

// What an operation on a file gives: the new bytes, or, where anything
// was refused, the findings (the reader's and the operation's, in line
// order) and the bytes unchanged.
struct Result {
  std::string bytes;
  std::vector<Finding> findings;
  bool ok() const { return findings.empty(); }
};

// The result of edits to `bytes` that were read with `read` findings and
// refused where `refusals` say: the edits applied only when there are
// neither.
inline Result Finish(std::string_view bytes, const std::vector<Finding>& read,
                     std::vector<Edit> edits, std::vector<Finding> refusals) {
  Result result;
  result.findings = read;
  result.findings.insert(result.findings.end(), refusals.begin(),
                         refusals.end());
  std::stable_sort(result.findings.begin(), result.findings.end());
  result.bytes = result.findings.empty() ? ApplyEdits(bytes, std::move(edits))
                                         : std::string(bytes);
  return result;
}

// A text as a finding quotes it: printable ASCII as it is, any other byte
// as '?', cut after 24 bytes with "...", so that a reason stays one short
// line whatever the file holds.
inline std::string Quoted(std::string_view text) {
  constexpr size_t kShown = 24;
  std::string out = "'";
  for (size_t i = 0; i < text.size() && i < kShown; ++i) {
    const char c = text[i];
    out.push_back(c >= 0x20 && c < 0x7F ? c : '?');
  }
  if (text.size() > kShown) out += "...";
  out.push_back('\'');
  return out;
}

}  // namespace files
}  // namespace tcconv

#endif  // TCCONV_FILES_TEXT_FILE_HPP
