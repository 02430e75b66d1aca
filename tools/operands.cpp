#include "operands.h"

#include <array>

#include "parse_number.h"
#include "type_table.h"

namespace tcconv_cli {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool LooksLikeNumber(std::string_view text) {
  if (!text.empty() && (text[0] == '-' || text[0] == '+'))
    text.remove_prefix(1);
  if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
    return true;
  if (text.empty()) return true;
  for (char c : text)
    if (!IsDigit(c)) return false;
  return true;
}

bool SplitWords(std::string_view line, std::span<std::string_view> fields,
                std::string* why) {
  // Blank-separated words; a word keeps its place in `line`, so that a
  // label and its letter can be joined back into one view. Only the first
  // few are kept: a line with more is refused, its words counted.
  std::array<std::string_view, 8> kept;
  size_t words = 0;
  size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && IsBlank(line[at])) ++at;
    const size_t start = at;
    while (at < line.size() && !IsBlank(line[at])) ++at;
    if (at == start) break;
    if (words < kept.size()) kept[words] = line.substr(start, at - start);
    ++words;
  }
  // Too many words: a one-character word one space after a label is the
  // label's type letter when it is one: after a full label any type's,
  // after a short one (as --short writes it) one that is not a digit.
  for (size_t k = 1;
       k < words && words <= kept.size() && words > fields.size();) {
    const std::string_view before = kept[k - 1];
    const char* end = before.data() + before.size();
    if (kept[k].size() == 1 && tcconv::LetterTypeCode(kept[k][0]) != 0 &&
        (before.size() == 11 || !IsDigit(kept[k][0])) &&
        kept[k].data() == end + 1 && *end == ' ') {
      kept[k - 1] = std::string_view(before.data(), before.size() + 2);
      for (size_t j = k + 1; j < words; ++j) kept[j - 1] = kept[j];
      --words;
    } else {
      ++k;
    }
  }
  if (words != fields.size()) {
    *why = std::string(words > fields.size() ? "too many" : "too few") +
           " fields: expected " + std::to_string(fields.size()) +
           " separated by blanks, got " + std::to_string(words);
    return false;
  }
  for (size_t k = 0; k < words; ++k) fields[k] = kept[k];
  return true;
}

bool ParseAmount(std::string_view text, tcconv::Type type,
                 tcconv::ParseOptions options, int64_t* frames,
                 std::string* why) {
  if (LooksLikeNumber(text)) {
    int32_t count = 0;
    if (!ParseSigned(text, &count, why)) {
      *why += "; expected a number of frames or a label";
      return false;
    }
    *frames = count;
    return true;
  }
  const bool negative = text[0] == '-';
  if (text[0] == '-' || text[0] == '+') text.remove_prefix(1);
  const auto label = ParseLabel(text, type, options, why);
  if (!label) return false;
  *frames = negative ? -int64_t{label->count()} : int64_t{label->count()};
  return true;
}

tcconv::Type TypeOfMarks(std::span<const std::string_view> labels) {
  for (std::string_view label : labels) {
    if (!label.empty() && (label[0] == '-' || label[0] == '+'))
      label.remove_prefix(1);
    if (const auto type = ValueType(tcconv::MarkedTypeCode(label)))
      return *type;
  }
  return tcconv::Type::kNdf;
}

bool ParseRate(std::string_view text, tcconv::Rate* rate, std::string* why) {
  const tcconv::RateResult read = tcconv::ParseRate(text);
  if (!read) {
    *why = std::string(read.reason.view());
    return false;
  }
  *rate = *read.rate;
  return true;
}

}  // namespace tcconv_cli
