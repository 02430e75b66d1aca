// Reading one input: the fields of a line of standard input, and the
// operands of the commands on timecode values. Each reader takes exactly
// the bytes it is given (no terminator is needed or read) and says why it
// rejects a text.
#ifndef TCCONV_TOOLS_OPERANDS_H
#define TCCONV_TOOLS_OPERANDS_H

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "tcconv.hpp"

namespace tcconv_cli {

// The line without its newline, a CR before it and the blanks around it.
// Inline, as every line of standard input passes through it.
inline std::string_view TrimLine(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
  // Most lines start and end in a byte above the blank: one test of each.
  if (!text.empty() && text.front() > ' ' && text.back() > ' ') return text;
  while (!text.empty() && (text.back() == '\r' || blank(text.back())))
    text.remove_suffix(1);
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  return text;
}

// The words of a line for an input of two fields or more.
bool SplitWords(std::string_view line, std::span<std::string_view> fields,
                std::string* why);

// Splits a trimmed line into fields.size() fields. One field is the whole
// line. Two fields stand apart by blanks; a label may keep its type
// letter after one space ("01:00:00;00 D 5"), which is told apart from a
// field only by the count of fields the line must hold.
inline bool SplitFields(std::string_view line,
                        std::span<std::string_view> fields, std::string* why) {
  if (fields.size() != 1) return SplitWords(line, fields, why);
  fields[0] = line;
  return true;
}

// A label of the type under the strict rule, in the forms `options`
// allows. Inline, as the commands on values read one or two a line.
inline std::optional<tcconv::Timecode> ParseLabel(std::string_view text,
                                                  tcconv::Type type,
                                                  tcconv::ParseOptions options,
                                                  std::string* why) {
  const auto parsed = tcconv::Timecode::Parse(text, type, options);
  if (!parsed) {
    *why = std::string(parsed.reason.view());
    return std::nullopt;
  }
  return parsed.timecode;
}

// Whether the text, after an optional sign, is a number rather than a
// label: digits only, or 0x and anything.
bool LooksLikeNumber(std::string_view text);

// A signed number of frames: decimal with an optional sign, or 0x hex, in
// the signed 32-bit range; or a label of the type, optionally signed,
// meaning its count.
bool ParseAmount(std::string_view text, tcconv::Type type,
                 tcconv::ParseOptions options, int64_t* frames,
                 std::string* why);

// The type of a command's input whose labels name it: the first type mark
// among the labels, else ndf, as the strict check reads a label alone.
tcconv::Type TypeOfMarks(std::span<const std::string_view> labels);

// A frame rate as the core reads one (N, N/D or a decimal such as
// 23.976); *why is the core's reason for a text it refuses.
bool ParseRate(std::string_view text, tcconv::Rate* rate, std::string* why);

}  // namespace tcconv_cli

#endif  // TCCONV_TOOLS_OPERANDS_H
