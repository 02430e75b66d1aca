// tcconv/label_check.hpp: the strict check of a label. It tells a label
// that a type writes from any other text, and says why it is not one.
#ifndef TCCONV_LABEL_CHECK_HPP
#define TCCONV_LABEL_CHECK_HPP

#include <stddef.h>
#include <stdint.h>
#include <string.h>

#include <optional>
#include <string_view>

#include "tcconv/calls.hpp"
#include "tcconv/reason.hpp"
#include "tcconv/type_facts.hpp"

namespace tcconv {

// Which forms a strict parse takes besides HH:MM:SS<separator>FF and, with
// the type named, HH:MM:SS:FF: the eight digits HHMMSSFF (read only when
// the caller says its text may be digits only, as 01000000 is also a
// frame count), and the short
// form that the writer gives without TC_FULL (the leading zero fields and
// the leading zero of the first field left out, as 1:00:00;00 or 10;05).
// ':' before the frames needs no option: a named type always reads it.
struct ParseOptions {
  bool digits = false;
  bool short_form = false;
};

struct CheckResult {
  bool valid = false;
  uint32_t code = 0;   // the type checked against, after code 0 resolved
  uint32_t count = 0;  // the label's count when valid
  Reason reason;       // empty when valid
  explicit operator bool() const noexcept { return valid; }
};

namespace detail {

constexpr bool IsDigit(char c) noexcept { return c >= '0' && c <= '9'; }

// The type that a separator or a type letter names in a reason; 0 when
// the character names none.
constexpr uint32_t SeparatorMarkType(char c) noexcept {
  for (const TypeFacts& row : kTypeFacts)
    if (row.separator_is_mark && row.separator == c)
      return static_cast<uint32_t>(row.type);
  return 0;
}
constexpr uint32_t LetterMarkType(char c) noexcept {
  if (c == ' ') return 0;
  for (const TypeFacts& row : kTypeFacts)
    if (row.letter == c) return static_cast<uint32_t>(row.type);
  return 0;
}

// A text split into the accepted forms: the four two-digit fields in text
// order, the three separators when separated, and the letter after a
// trailing space.
struct LabelForm {
  uint32_t positions[4] = {};
  bool separated = false;
  char separators[3] = {};
  bool suffixed = false;
  char letter = 0;
};

inline bool SplitLabel(std::string_view text, bool digits,
                       LabelForm& form) noexcept {
  std::string_view body = text;
  if (body.size() >= 2 && body[body.size() - 2] == ' ') {
    form.suffixed = true;
    form.letter = body.back();
    body.remove_suffix(2);
  }
  if (body.size() == 11) {
    form.separated = true;
    for (size_t k = 0; k < 3; ++k) {
      form.separators[k] = body[k * 3 + 2];
      if (IsDigit(form.separators[k])) return false;
    }
  } else if (!(digits && body.size() == 8)) {
    return false;
  }
  const size_t step = form.separated ? 3 : 2;
  for (size_t k = 0; k < 4; ++k) {
    const char hi = body[k * step], lo = body[k * step + 1];
    if (!IsDigit(hi) || !IsDigit(lo)) return false;
    form.positions[k] = static_cast<uint32_t>((hi - '0') * 10 + (lo - '0'));
  }
  return true;
}

// The flags of the type word that change how a label is read and written;
// every other bit of the word is left out of the C calls.
inline constexpr uint32_t kLabelFlags =
    TC_REVERSE | TC_FIELDS | TC_FRAME_PAIRS | TC_EXTENDED | TC_IRIG_SUBTYPE;

// The types whose frames field may count frame pairs, and whose day stays
// in frames under TC_FIELDS.
constexpr bool IsFramePairType(uint32_t code) noexcept {
  const TypeFacts* facts = FindTypeFacts(code);
  return facts != nullptr && CountsFramePairs(facts->labels);
}

// Whether hours, minutes, seconds and frames name a label of the type's
// day in its plain form: each field in range and the label not one the
// type skips. The cheapest test of each skip rule comes first: most
// labels have frames past the dropped ones, and a label at index 1199
// mod 1200 is the last of its second, as 1200 is a whole number of
// seconds for the type that skips it.
constexpr bool IsLabelOfDay(uint32_t hours, uint32_t minutes, uint32_t seconds,
                            uint32_t frames, const TypeFacts& facts) noexcept {
  if (hours > 23 || minutes > 59 || seconds > 59 || frames >= facts.labels)
    return false;
  if (frames < facts.dropped && seconds == 0 && minutes % 10 != 0) return false;
  return !facts.skips_one_in_1200 || frames != facts.labels - 1 ||
         (((hours * 60 + minutes) * 60 + seconds) * facts.labels + frames) %
                 1200 !=
             1199;
}

// The short form of a label padded back to its full form: the missing
// characters on the left taken from 00:00:00<separator>00 (00000000 for a
// body of digits under `digits`), a type letter kept after its space.
// False when the text is not shorter than the full form, or is empty.
inline bool PadShortLabel(std::string_view text, char separator, bool digits,
                          char (&out)[16], size_t* size) noexcept {
  std::string_view body = text, suffix;
  if (body.size() >= 2 && body[body.size() - 2] == ' ') {
    suffix = body.substr(body.size() - 2);
    body.remove_suffix(2);
  }
  bool all_digits = true;
  for (char c : body) all_digits = all_digits && IsDigit(c);
  const size_t full = all_digits && digits ? 8 : 11;
  if (body.empty() || body.size() >= full) return false;
  const char tmpl[11] = {'0', '0', ':',       '0', '0', ':',
                         '0', '0', separator, '0', '0'};
  const size_t pad = full - body.size();
  if (full == 8) {
    memset(out, '0', pad);
  } else {
    memcpy(out, tmpl, pad);
  }
  memcpy(out + pad, body.data(), body.size());
  if (!suffix.empty()) memcpy(out + full, suffix.data(), suffix.size());
  *size = full + suffix.size();
  return true;
}

// Where the eight digits of HH:MM:SS<separator>FF stand.
inline constexpr size_t kLabelDigitAt[8] = {0, 1, 3, 4, 6, 7, 9, 10};

// Whether the eight field characters of HH:MM:SS<separator>FF are digits.
constexpr bool AllDigitsOfLabel(const char* t) noexcept {
  for (size_t k : kLabelDigitAt)
    if (!IsDigit(t[k])) return false;
  return true;
}

constexpr uint32_t TwoDigits(const char* at) noexcept {
  return static_cast<uint32_t>((at[0] - '0') * 10 + (at[1] - '0'));
}

// Whether a valid label in the type's own separated form,
// HH:MM:SS<separator>FF, read with no flag of the type word, gives
// *count; false for any other text, which the full check then takes
// apart to say why. The decision is the full check's in fewer steps. The
// separators, the ranges and the skipped labels are looked at first, so
// that only the count lives across the C calls; the text is then read
// once, written back and compared. A text equal to the writer's label is
// made of digits, so the fields taken from it before are the label's.
inline bool ReadPlainLabel(std::string_view text, uint32_t code,
                           const TypeFacts& facts, uint32_t* count) noexcept {
  constexpr size_t kSize = 11;
  if (text.size() != kSize) return false;
  const char* t = text.data();
  if (t[2] != ':' || t[5] != ':' || t[8] != facts.separator) return false;
  if (!IsLabelOfDay(TwoDigits(t), TwoDigits(t + 3), TwoDigits(t + 6),
                    TwoDigits(t + 9), facts))
    return false;
  // The reader needs a writable, terminated copy.
  char copy[16];
  memcpy(copy, t, 8);
  memcpy(copy + kSize - 8, t + kSize - 8, 8);
  copy[kSize] = '\0';
  uint32_t read = 0;
  const int32_t n = tc2Frame(copy, code | TC_FMT_TEXT, &read);
  if (n < 0 || static_cast<uint32_t>(n) >= facts.day) return false;
  if (facts.reads_as_written && AllDigitsOfLabel(t)) {
    // The fields are in range and name no skipped label, so the text is
    // the label of the count read: writing it back would give the same.
    *count = static_cast<uint32_t>(n);
    return true;
  }
  // Cleared, so that a shorter label can never match on stale bytes.
  char written[16] = {};
  tc2String(static_cast<uint32_t>(n),
            code | TC_FMT_TEXT | TC_FULL | TC_SEPARATORS, written);
  if (memcmp(written, t, kSize) != 0 || written[kSize] != '\0') return false;
  *count = static_cast<uint32_t>(n);
  return true;
}

}  // namespace detail

// The type code that a label's own mark names: the separator before the
// last field when it is a type mark, or, in the digits form, the type
// letter after the space; 0 when the text names none (the strict check
// then reads it as ndf).
constexpr uint32_t MarkedTypeCode(std::string_view text) noexcept {
  std::string_view body = text;
  char letter = 0;
  if (body.size() >= 2 && body[body.size() - 2] == ' ') {
    letter = body.back();
    body.remove_suffix(2);
  }
  if (body.size() >= 3 && !detail::IsDigit(body[body.size() - 3]))
    return detail::SeparatorMarkType(body[body.size() - 3]);
  for (char c : body)
    if (!detail::IsDigit(c)) return 0;
  return letter != 0 ? detail::LetterMarkType(letter) : 0;
}

// The type code that a type letter (written after a space under
// TC_SUFFIX) names; 0 when it names none.
constexpr uint32_t LetterTypeCode(char letter) noexcept {
  return detail::LetterMarkType(letter);
}

// Whether TC_EXTENDED gives the type hours past 24 that read back. The
// writer's hours past 24 of df2398 do not keep its skipped labels (count
// 8553599 is written 99:04:57+04, every later one 99:59:59+23), so its
// counts stay those of one day.
constexpr bool ExtendsPastTheDay(TypeWord word) noexcept {
  const TypeFacts* facts = FindTypeFacts(word.type_code());
  return word.Has(Flags::kExtended) && facts != nullptr &&
         !facts->skips_one_in_1200;
}

// The last count that the type word writes as a label of the type, one
// that reads back: the last of one day (df2398's day ends at its last
// label, 23:59:59+22, where the C writer goes on to 24:01:12+00), or
// where ExtendsPastTheDay the last of 100 hours; counted in fields under
// TC_FIELDS (a day of frames in fields is half a day of labels for the
// types of 50 and 60 labels, whose frames field TC_FIELDS leaves alone).
// Every type's day is a whole number of hours. Empty for a type without
// a frame count.
constexpr std::optional<uint32_t> LastLabelCount(TypeWord word) noexcept {
  const uint32_t code = word.type_code();
  const TypeFacts* facts = FindTypeFacts(code);
  if (facts == nullptr || facts->labels == 0) return std::nullopt;
  uint32_t frames = facts->day;
  if (ExtendsPastTheDay(word)) frames = frames / 24 * 100;
  if (word.Has(Flags::kFields) && !detail::IsFramePairType(code)) frames *= 2;
  return frames - 1;
}

namespace detail {
constexpr bool DaysAreWholeHours() noexcept {
  for (const TypeFacts& row : kTypeFacts)
    if (row.day % 24 != 0) return false;
  return true;
}
static_assert(DaysAreWholeHours(), "LastLabelCount counts whole hours");
}  // namespace detail
static_assert(LastLabelCount(Type::kDf) == 2589407u);
static_assert(LastLabelCount(Type::kFilm2398Df | Flags::kFields) ==
              2u * 2071872 - 1);
static_assert(LastLabelCount(Type::kDf720p | Flags::kFields) == 5178815u);
static_assert(LastLabelCount(Type::kPal | Flags::kExtended) == 8999999u);
static_assert(!LastLabelCount(Type::kIrig).has_value());
static_assert(LastLabelCount(Type::kFilm2398Df | Flags::kExtended) == 2071871u);

// Past the day the C writer writes every frame count from here, 100 hours
// of df, as 99:59:59 and the last frames of a second, whatever the type:
// for the types of more than 29.97 frames per second this comes before
// their 99 hours.
inline constexpr uint32_t kWriterSaturation = 10789200;

// Why the type word writes no label of its type for `count`, as "count
// 5000000 out of range 0-2589407 for df"; empty when it writes one, and
// for a type without a frame count. Past the day, the writer keeps the
// counts as given (fields under TC_FIELDS) below 99 hours of frames and
// below kWriterSaturation frames, and writes every later one as the last
// label of 100 hours of frames, so from there only the counts of that
// label are their own label.
inline Reason WhyNotLabelCount(uint64_t count, TypeWord word) noexcept {
  Reason reason;
  const std::optional<uint32_t> last = LastLabelCount(word);
  if (!last) return reason;
  bool clamped = false;
  uint32_t bound = 0, replaced = 0;
  if (ExtendsPastTheDay(word) && count <= *last) {
    const uint32_t hour = FindTypeFacts(word.type_code())->day / 24;
    const uint32_t shift =
        word.Has(Flags::kFields) && !detail::IsFramePairType(word.type_code())
            ? 1
            : 0;
    bound = 99 * hour;
    if (bound > kWriterSaturation << shift) bound = kWriterSaturation << shift;
    replaced = 100 * hour - 1;
    clamped = count >= bound && (count >> shift) != (replaced >> shift);
  }
  if (count <= *last && !clamped) return reason;
  reason.Append("count ")
      .AppendNumber(count)
      .Append(" out of range 0-")
      .AppendNumber(clamped ? bound - 1 : *last)
      .Append(" for ");
  detail::AppendTypeLabel(reason, word.type_code());
  if (clamped)
    reason.Append(" with hours up to 99; past it only count ")
        .AppendNumber(replaced)
        .Append(" is written as itself");
  else if (ExtendsPastTheDay(word))
    reason.Append(" with hours up to 99");
  else if (word.Has(Flags::kExtended))
    reason.Append(", whose hours past 24 do not read back");
  return reason;
}

// Whether `text` is a label of the type in `word`: written in the type's
// full form (HH:MM:SS<separator>FF, optionally a space and the type
// letter; the eight digits HHMMSSFF under options.digits; without leading
// zeros under options.short_form), with fields in range, not a label the
// type skips, and reading it gives a count of the day whose label is the
// same text. The first rule broken gives the reason.
//
// A named type reads ':' before the frames as well as its own separator,
// as most tools write ':' there; the label must still be one the type
// writes. Type code 0 takes the type from the text: the separator before
// the frames when it is a type mark, in the digits form the type letter,
// else ndf. The flags TC_REVERSE (fields FF SS MM HH), TC_FIELDS,
// TC_FRAME_PAIRS, TC_EXTENDED (hours up to 99) and the IRIG subtype are
// read and written with the label.
inline CheckResult CheckLabel(std::string_view text, TypeWord word,
                              ParseOptions options = {}) noexcept;

namespace detail {

// The names of the fields, hours first.
inline constexpr const char* kFieldNames[4] = {"hours", "minutes", "seconds",
                                               "frames"};

// The name of the field at a position of the text: under TC_REVERSE the
// text holds frames first.
constexpr const char* PositionName(size_t k, bool reverse) noexcept {
  return kFieldNames[reverse ? 3 - k : k];
}

// Why a text is in none of the accepted forms: the form expected, with the
// type's separator before the frames (':' while the type comes from the
// text), the digits and short forms when they are taken, and the type mark
// when the text names its type.
inline void SetNotFullForm(Reason& reason, std::string_view text, uint32_t code,
                           const TypeFacts* facts, bool reverse,
                           ParseOptions options) noexcept {
  const char* const fields = reverse ? "FFSSMMHH" : "HHMMSSFF";
  const char sep = code != 0 ? facts->separator : ':';
  reason.Append("not a full label: ");
  // Blanks around a label are no part of it; one that leads would
  // otherwise be taken for the space before a type letter.
  if (!text.empty() && (text[0] == ' ' || text[0] == '\t'))
    reason.Append("a blank before the first field; ");
  reason.Append("expected ");
  for (size_t k = 0; k < 4; ++k) {
    reason.Append(std::string_view(fields + 2 * k, 2));
    if (k < 3) reason.Append(k < 2 ? ':' : sep);
  }
  if (options.digits) reason.Append(" or ").Append(fields);
  if (options.short_form) reason.Append(", leading zeros optional");
  if (code == 0) reason.Append(", or a type mark for the last ':'");
}

// The type that a text read with type code 0 names: the separator before
// the frames when it is a type mark, in the digits form the type letter,
// else ndf.
constexpr uint32_t TypeOfMarks(const LabelForm& form) noexcept {
  uint32_t code = 0;
  if (form.separated)
    code = SeparatorMarkType(form.separators[2]);
  else if (form.suffixed)
    code = LetterMarkType(form.letter);
  return code != 0 ? code : static_cast<uint32_t>(TC_TYPE_NDF);
}

// Whether a separated text has ':' after its first two fields and the
// type's separator before its last; a named type (`colons`) reads ':'
// there too, and *colons_used then says so. Otherwise the reason names the
// first wrong separator, or the type that a type mark in its place names.
inline bool CheckSeparators(const LabelForm& form, const TypeFacts& facts,
                            bool colons, bool reverse, Reason& reason,
                            bool* colons_used) noexcept {
  *colons_used = false;
  if (!form.separated) return true;
  for (size_t k = 0; k < 2; ++k) {
    if (form.separators[k] != ':') {
      reason.Append("expected ':' after the ")
          .Append(PositionName(k, reverse))
          .Append(", got ");
      AppendQuoted(reason, form.separators[k]);
      return false;
    }
  }
  const char got = form.separators[2];
  if (got == facts.separator) return true;
  if (colons && got == ':') {
    *colons_used = true;
    return true;
  }
  if (const uint32_t marked = SeparatorMarkType(got)) {
    reason.Append("type mark ");
    AppendQuoted(reason, got);
    reason.Append(" names ");
    AppendTypeLabel(reason, marked);
    reason.Append(", not ").Append(facts.name);
    return false;
  }
  reason.Append("expected ");
  AppendQuoted(reason, facts.separator);
  if (colons && facts.separator != ':') reason.Append(" or ':'");
  reason.Append(" before the ")
      .Append(PositionName(3, reverse))
      .Append(" of ")
      .Append(facts.name)
      .Append(", got ");
  AppendQuoted(reason, got);
  return false;
}

// Whether the letter after the space, when there is one, is the type's
// own; otherwise the reason names the type it names, or the letter
// expected.
inline bool CheckLetter(const LabelForm& form, const TypeFacts& facts,
                        Reason& reason) noexcept {
  if (!form.suffixed) return true;
  if (facts.letter == ' ') {
    reason.Append(facts.name).Append(" has no type letter to follow the label");
    return false;
  }
  if (form.letter == facts.letter) return true;
  if (const uint32_t lettered = LetterMarkType(form.letter)) {
    reason.Append("type letter ");
    AppendQuoted(reason, form.letter);
    reason.Append(" names ");
    AppendTypeLabel(reason, lettered);
    reason.Append(", not ").Append(facts.name);
  } else {
    reason.Append("expected the type letter ");
    AppendQuoted(reason, facts.letter);
    reason.Append(" of ").Append(facts.name).Append(", got ");
    AppendQuoted(reason, form.letter);
  }
  return false;
}

// Whether hours, minutes, seconds and frames are each at most their
// limit; otherwise the reason names the first that is not.
inline bool CheckFieldRanges(const uint32_t (&fields)[4],
                             const uint32_t (&limits)[4], std::string_view name,
                             Reason& reason) noexcept {
  for (size_t k = 0; k < 4; ++k) {
    if (fields[k] > limits[k]) {
      reason.Append(kFieldNames[k]).Append(' ');
      AppendTwo(reason, fields[k]);
      reason.Append(" out of range 00-");
      AppendTwo(reason, limits[k]);
      reason.Append(" for ").Append(name);
      return false;
    }
  }
  return true;
}

// A label whose fields are in range, read with one type word and written
// back with another.
struct LabelReading {
  std::string_view text;   // the full form
  std::string_view given;  // as given: `text`, or a short form of it
  const LabelForm& form;
  const TypeFacts& facts;
  uint32_t code;
  uint32_t raw;  // the type word given
  bool pairs;    // TC_FRAME_PAIRS applies to the type
  uint32_t labels;
  uint32_t fields[4];  // hours, minutes, seconds, frames
  uint32_t write_word;
};

// Whether the label is one the type skips: a dropped label at the start
// of a minute, or the one in 1200. The reason then names the next label;
// `count` is what the reader gave for the text.
inline bool IsSkippedLabel(const LabelReading& l, int32_t count,
                           Reason& reason) noexcept {
  const uint32_t hours = l.fields[0], minutes = l.fields[1],
                 seconds = l.fields[2], frames = l.fields[3];
  const bool reverse = (l.raw & TC_REVERSE) != 0;
  const uint32_t dropped = l.facts.dropped >> (l.pairs ? 1 : 0);
  const bool skipped_in_minute =
      dropped > 0 && minutes % 10 != 0 && seconds == 0 && frames < dropped;
  const bool skipped_in_1200 =
      l.facts.skips_one_in_1200 &&
      (((hours * 60 + minutes) * 60 + seconds) * l.labels + frames) % 1200 ==
          1199;
  if (!skipped_in_minute && !skipped_in_1200) return false;
  reason.Append(l.given)
      .Append(" is skipped in ")
      .Append(l.facts.name)
      .Append("; the next label is ");
  if (skipped_in_minute) {
    // The same text with its frames field at the first label kept.
    const size_t at = reverse ? 0 : (l.form.separated ? 9 : 6);
    Text next;
    next.Append(l.text.substr(0, at));
    AppendTwo(next, dropped);
    next.Append(l.text.substr(at + 2));
    reason.Append(next);
    return true;
  }
  // The count read is the next label's, unless the skipped label is the
  // last of the day: the next label is then the next day's first, not the
  // hours 24 that the writer gives a count of one day.
  uint32_t next = static_cast<uint32_t>(count);
  if ((l.raw & TC_EXTENDED) == 0) {
    // Under TC_FIELDS the day is in fields, but for the 50 and 60 label
    // types, whose day stays in frames.
    const bool in_fields = (l.raw & TC_FIELDS) != 0 && !IsFramePairType(l.code);
    const uint32_t day = l.facts.day << (in_fields ? 1 : 0);
    if (next >= day) next -= day;
  }
  reason.Append(ToText(next, TypeWord::FromRaw(l.write_word)));
  return true;
}

// Whether the writer gives the text as it was given for `count`, and the
// count is one of the day (under TC_EXTENDED the hours limit bounds it
// instead); *last is the last count of the day. Otherwise the reason says
// how the count is written.
inline bool ReadsBack(const LabelReading& l, int32_t count, Reason& reason,
                      int32_t* last) noexcept {
  // The count's label in a cleared buffer of the writer's size: the text
  // is that label when its characters and the terminator after them agree.
  char written[TCCONV_TEXT_SIZE] = {};
  tc2String(static_cast<uint32_t>(count), l.write_word, written);
  const bool same = memcmp(written, l.given.data(), l.given.size()) == 0 &&
                    written[l.given.size()] == '\0';
  *last = tc2Maximum(l.code | (l.raw & kLabelFlags));
  const bool past_day = (l.raw & TC_EXTENDED) == 0 && count > *last;
  if (same && !past_day) return true;
  reason.Append(l.given)
      .Append(" reads as count ")
      .AppendNumber(static_cast<uint32_t>(count))
      .Append(", which is written ")
      .Append(std::string_view(written, strnlen(written, sizeof written)));
  return false;
}

// CheckLabel of the full form `text`, which is `given` unless `given` is
// a short form padded back to it; also gives the last count of the day it
// bounded the label by (set once the text has been read). The steps: the
// plain form of a named type in one pass; else the text split into its
// form, the type taken from its marks under code 0, the separators, the
// letter and the field ranges checked, the text read, the skipped labels
// and the writer's label of the count compared.
inline CheckResult CheckFullLabel(std::string_view text, std::string_view given,
                                  TypeWord word, ParseOptions options,
                                  int32_t* last) noexcept {
  CheckResult r;
  const uint32_t raw = word.raw();
  const bool reverse = (raw & TC_REVERSE) != 0;
  const bool shortened = given.size() != text.size();
  uint32_t code = word.type_code();
  const TypeFacts* facts = FindTypeFacts(code);
  r.code = code;
  if (code != 0 && (facts == nullptr || facts->labels == 0)) {
    SetNoCount(r.reason, code);
    return r;
  }
  if (code != 0 && !shortened && (raw & kLabelFlags) == 0 &&
      ReadPlainLabel(text, code, *facts, &r.count)) {
    r.valid = true;
    *last = static_cast<int32_t>(facts->day - 1);
    return r;
  }

  LabelForm form;
  if (!SplitLabel(text, options.digits, form)) {
    SetNotFullForm(r.reason, text, code, facts, reverse, options);
    return r;
  }
  // ':' before the frames is read for a type that is named, never as a
  // mark of its own.
  const bool colons = code != 0;
  if (code == 0) {
    code = TypeOfMarks(form);
    facts = FindTypeFacts(code);
    r.code = code;
    if (facts->labels == 0) {
      SetNoCount(r.reason, code);
      return r;
    }
  }
  bool colons_used = false;
  if (!CheckSeparators(form, *facts, colons, reverse, r.reason, &colons_used) ||
      !CheckLetter(form, *facts, r.reason))
    return r;

  const bool pairs = (raw & TC_FRAME_PAIRS) != 0 && IsFramePairType(code);
  const uint32_t passed = raw & kLabelFlags;
  LabelReading l{text,
                 given,
                 form,
                 *facts,
                 code,
                 raw,
                 pairs,
                 facts->labels >> (pairs ? 1 : 0),
                 {},
                 code | passed | TC_FMT_TEXT | (shortened ? 0u : TC_FULL) |
                     (form.separated ? TC_SEPARATORS : 0u) |
                     (colons_used ? TC_COLONS : 0u) |
                     (form.suffixed ? TC_SUFFIX : 0u)};
  for (size_t k = 0; k < 4; ++k)
    l.fields[reverse ? 3 - k : k] = form.positions[k];
  const uint32_t limits[4] = {(raw & TC_EXTENDED) != 0 ? 99u : 23u, 59, 59,
                              l.labels - 1};
  if (!CheckFieldRanges(l.fields, limits, facts->name, r.reason)) return r;

  // The reader stops at the space before a letter and needs a writable,
  // terminated copy. The text has 8 to 13 characters here, so two
  // overlapping 8-byte moves copy it.
  char copy[16];
  const size_t size = text.size();
  memcpy(copy, text.data(), 8);
  memcpy(copy + size - 8, text.data() + size - 8, 8);
  copy[size] = '\0';
  uint32_t read = 0;
  const int32_t count = tc2Frame(copy, code | passed | TC_FMT_TEXT, &read);
  if (count < 0) {
    SetNoCount(r.reason, code);
    return r;
  }
  if (IsSkippedLabel(l, count, r.reason) ||
      !ReadsBack(l, count, r.reason, last))
    return r;
  r.valid = true;
  r.count = static_cast<uint32_t>(count);
  return r;
}

// CheckLabel, also giving the last count of the day it bounded the label
// by; a short form is padded back to its full form first.
inline CheckResult CheckLabel(std::string_view text, TypeWord word,
                              ParseOptions options, int32_t* last) noexcept {
  if (options.short_form) {
    const TypeFacts* facts = FindTypeFacts(word.type_code());
    const char separator =
        facts != nullptr && facts->separator != 0 ? facts->separator : ':';
    char padded[16];
    size_t size = 0;
    if (PadShortLabel(text, separator, options.digits, padded, &size))
      return CheckFullLabel(std::string_view(padded, size), text, word, options,
                            last);
  }
  return CheckFullLabel(text, text, word, options, last);
}

}  // namespace detail

inline CheckResult CheckLabel(std::string_view text, TypeWord word,
                              ParseOptions options) noexcept {
  int32_t last = 0;
  return detail::CheckLabel(text, word, options, &last);
}

}  // namespace tcconv

#endif  // TCCONV_LABEL_CHECK_HPP
