// The C interface of value_abi.h over the C++ core: each call converts
// plain integers and byte buffers to the core's types, asks the core, and
// copies the answer into the caller's buffer within its size.
#include "value_abi.h"

#include <stddef.h>
#include <string.h>

#include <optional>
#include <string_view>

#include "tcconv.hpp"

namespace {

using tcconv::Bytes4;
using tcconv::Rate;
using tcconv::Timecode;
using tcconv::Type;
using tcconv::TypeFacts;

static_assert(TCV_REASON_SIZE == tcconv::Reason::kCapacity,
              "a reason buffer holds every reason");
static_assert(TCV_LIST_REASON_SIZE == tcconv::ListReason::kCapacity,
              "a list reason buffer holds every refusal of a type");
static_assert(TCV_CLOCK_SIZE == tcconv::ClockText::kCapacity,
              "a clock buffer holds every clock time");
static_assert(sizeof(TcvTypeFacts) == 120, "the record's layout is fixed");
static_assert(offsetof(TcvTypeFacts, name) == 40);
static_assert(offsetof(TcvTypeFacts, description) == 56);

constexpr bool FactsFitTheRecord() noexcept {
  for (const TypeFacts& row : tcconv::kTypeFacts) {
    if (row.name.size() >= sizeof(TcvTypeFacts::name)) return false;
    size_t n = 0;
    while (row.description[n] != '\0') ++n;
    if (n >= sizeof(TcvTypeFacts::description)) return false;
    if (row.rate.num < 0 || row.rate.num > INT32_MAX || row.rate.den <= 0 ||
        row.rate.den > INT32_MAX)
      return false;
  }
  return true;
}
static_assert(FactsFitTheRecord(), "a name, description or rate is too long");

// Copies as much of the text as fits with its NUL; returns the text's
// whole length.
int32_t CopyOut(std::string_view text, char* out, uint32_t size) noexcept {
  if (out != nullptr && size != 0) {
    const size_t n = text.size() < size - 1 ? text.size() : size - 1;
    if (n != 0) memcpy(out, text.data(), n);
    out[n] = '\0';
  }
  return static_cast<int32_t>(text.size());
}

std::string_view View(const char* text, uint32_t size) noexcept {
  return text != nullptr ? std::string_view(text, size) : std::string_view();
}

tcconv::ParseOptions Options(uint32_t options) noexcept {
  // TCV_COLONS is taken and changes nothing: a named type reads ':'
  // before the frames without it.
  return tcconv::ParseOptions{(options & TCV_DIGITS) != 0,
                              (options & TCV_SHORT) != 0};
}

// The value of a count of the day; empty for a type without a count or a
// count outside its day.
std::optional<Timecode> Value(uint32_t count, uint32_t code) noexcept {
  if (code > TC_TYPE_MASK) return std::nullopt;
  return Timecode::FromCount(count, static_cast<Type>(code));
}

// The count of a value read, or -1 with its reason given.
int32_t CountOr(const std::optional<Timecode>& value,
                const tcconv::Reason& reason, char* out,
                uint32_t size) noexcept {
  if (value) return static_cast<int32_t>(value->count());
  CopyOut(reason, out, size);
  return -1;
}

// The rate of rates[at], rates[at + 1], or none (the type's own) when
// rates is NULL or its num is 0.
std::optional<Rate> RateAt(const int64_t* rates, size_t at) noexcept {
  if (rates == nullptr || rates[at] == 0) return std::nullopt;
  return Rate{rates[at], rates[at + 1]};
}

// The rate at `rate`, or none (the type's own) for NULL.
std::optional<Rate> RateOr(const int64_t* rate) noexcept {
  if (rate == nullptr) return std::nullopt;
  return Rate{rate[0], rate[1]};
}

// Whether the rounding is one of TCV_NEAREST, TCV_DOWN and TCV_UP; else
// writes the reason, before the core is asked.
bool RoundingKnown(uint32_t rounding, char* out, uint32_t size) noexcept {
  if (rounding <= TCV_UP) return true;
  CopyOut("rounding is none of nearest (0), down (1) and up (2)", out, size);
  return false;
}

Bytes4 Read4(const uint8_t* bytes) noexcept {
  Bytes4 b{};
  if (bytes != nullptr) memcpy(b.data(), bytes, 4);
  return b;
}

}  // namespace

extern "C" {

int32_t tcv_type_code(uint32_t index) {
  constexpr size_t kRows = sizeof tcconv::kTypeFacts / sizeof(TypeFacts);
  if (index >= kRows) return -1;
  return static_cast<int32_t>(tcconv::kTypeFacts[index].type);
}

int32_t tcv_type_facts(uint32_t code, TcvTypeFacts* out) {
  const TypeFacts* row = tcconv::FindTypeFacts(code);
  if (row == nullptr || out == nullptr) return -1;
  TcvTypeFacts r{};
  r.code = code;
  r.labels = row->labels;
  r.dropped = row->dropped;
  r.skips_one_in_1200 = row->skips_one_in_1200 ? 1 : 0;
  r.rate_num = static_cast<uint32_t>(row->rate.num);
  r.rate_den = static_cast<uint32_t>(row->rate.den);
  r.day = row->day;
  r.separator = static_cast<uint8_t>(row->separator);
  r.letter = static_cast<uint8_t>(row->letter);
  r.separator_is_mark = row->separator_is_mark ? 1 : 0;
  CopyOut(row->name, r.name, sizeof r.name);
  CopyOut(row->description, r.description, sizeof r.description);
  memcpy(out, &r, sizeof r);
  return 0;
}

int32_t tcv_check_label(const char* text, uint32_t text_size, uint32_t tctype,
                        uint32_t options, uint32_t* code, char* reason,
                        uint32_t reason_size) {
  const tcconv::CheckResult r =
      tcconv::CheckLabel(View(text, text_size),
                         tcconv::TypeWord::FromRaw(tctype), Options(options));
  if (code != nullptr) *code = r.code;
  if (r.valid) return static_cast<int32_t>(r.count);
  CopyOut(r.reason, reason, reason_size);
  return -1;
}

int32_t tcv_parse(const char* text, uint32_t text_size, uint32_t code,
                  uint32_t options, char* reason, uint32_t reason_size) {
  const Type type = static_cast<Type>(code);
  // A value needs a type of its own: code 0, which the check resolves
  // from the text, and words with more than a type code have none.
  if (tcconv::FindTypeFacts(code) == nullptr)
    return CountOr(std::nullopt, Timecode::WhyNotCount(0, type), reason,
                   reason_size);
  const tcconv::ParseResult r =
      Timecode::Parse(View(text, text_size), type, Options(options));
  return CountOr(r.timecode, r.reason, reason, reason_size);
}

int32_t tcv_parse_lenient(const char* text, uint32_t text_size, uint32_t code,
                          char* reason, uint32_t reason_size) {
  const tcconv::ParseResult r =
      Timecode::ParseLenient(View(text, text_size), static_cast<Type>(code));
  return CountOr(r.timecode, r.reason, reason, reason_size);
}

int32_t tcv_count_reason(int64_t count, uint32_t code, char* reason,
                         uint32_t reason_size) {
  return CopyOut(Timecode::WhyNotCount(count, static_cast<Type>(code)), reason,
                 reason_size);
}

int32_t tcv_int32_reason(int64_t count, char* reason, uint32_t reason_size) {
  return CopyOut(tcconv::WhyNotInt32("count", count), reason, reason_size);
}

uint32_t tcv_editor_flags(uint32_t code) {
  return static_cast<uint32_t>(tcconv::EditorFlags(static_cast<Type>(code)));
}

int32_t tcv_format(uint32_t count, uint32_t code, uint32_t flags, char* out,
                   uint32_t out_size) {
  const std::optional<Timecode> value = Value(count, code);
  if (!value) return -1;
  return CopyOut(value->Format(static_cast<tcconv::Flags>(flags)), out,
                 out_size);
}

int32_t tcv_convert(uint32_t count, uint32_t code, uint32_t to_code,
                    uint32_t rounding, const int64_t* rates) {
  const std::optional<Timecode> value = Value(count, code);
  if (!value || rounding > TCV_UP) return -1;
  const Type to = static_cast<Type>(to_code);
  const std::optional<Timecode> target =
      value->ConvertTo(to, static_cast<tcconv::Rounding>(rounding),
                       RateAt(rates, 0), RateAt(rates, 2));
  return target ? static_cast<int32_t>(target->count()) : -1;
}

int32_t tcv_seconds(uint32_t count, uint32_t code, int64_t* out) {
  const std::optional<Timecode> value = Value(count, code);
  if (!value || out == nullptr) return -1;
  const tcconv::Rate seconds = value->Seconds();
  out[0] = seconds.num;
  out[1] = seconds.den;
  return 0;
}

int32_t tcv_from_bcd(const uint8_t* bytes, uint32_t code, uint32_t strict,
                     uint32_t* flags, char* reason, uint32_t reason_size) {
  const tcconv::BcdResult r =
      Timecode::FromBcd(Read4(bytes), static_cast<Type>(code), strict != 0);
  if (flags != nullptr)
    *flags = (r.drop ? TCV_BCD_DROP : 0u) | (r.color ? TCV_BCD_COLOR : 0u);
  return CountOr(r.timecode, r.reason, reason, reason_size);
}

int32_t tcv_from_bytes(const uint8_t* bytes, uint32_t code, uint32_t strict,
                       char* reason, uint32_t reason_size) {
  const tcconv::ParseResult r =
      Timecode::FromBytes(Read4(bytes), static_cast<Type>(code), strict != 0);
  return CountOr(r.timecode, r.reason, reason, reason_size);
}

int32_t tcv_from_packed(uint32_t word, uint32_t code, uint32_t strict,
                        char* reason, uint32_t reason_size) {
  const tcconv::ParseResult r =
      Timecode::FromPacked(word, static_cast<Type>(code), strict != 0);
  return CountOr(r.timecode, r.reason, reason, reason_size);
}

int32_t tcv_type_spelling(const char* text, uint32_t text_size, char* reason,
                          uint32_t reason_size) {
  if (text == nullptr) {
    CopyOut(tcconv::WhyNoType(), reason, reason_size);
    return -1;
  }
  const tcconv::SpellingResult r =
      tcconv::ParseTypeSpelling(View(text, text_size));
  if (r) return static_cast<int32_t>(*r.type);
  CopyOut(r.reason, reason, reason_size);
  return -1;
}

int32_t tcv_spelling(uint32_t index, char* out, uint32_t out_size) {
  constexpr size_t kRows =
      sizeof tcconv::kTypeSpellings / sizeof(tcconv::TypeSpelling);
  if (index >= kRows) return -1;
  const tcconv::TypeSpelling& row = tcconv::kTypeSpellings[index];
  CopyOut(row.spelling, out, out_size);
  return static_cast<int32_t>(row.type);
}

int32_t tcv_rate_from_real(double fps, int64_t* out, char* reason,
                           uint32_t reason_size) {
  const tcconv::RateResult r = tcconv::RateFromReal(fps);
  if (!r) {
    CopyOut(r.reason, reason, reason_size);
    return -1;
  }
  if (out != nullptr) {
    out[0] = r.rate->num;
    out[1] = r.rate->den;
  }
  return 0;
}

int32_t tcv_rate(const char* text, uint32_t text_size, int64_t* out,
                 char* reason, uint32_t reason_size) {
  const tcconv::RateResult r = tcconv::ParseRate(View(text, text_size));
  if (!r) {
    CopyOut(r.reason, reason, reason_size);
    return -1;
  }
  if (out != nullptr) {
    out[0] = r.rate->num;
    out[1] = r.rate->den;
  }
  return 0;
}

int32_t tcv_rounding(const char* text, uint32_t text_size, char* reason,
                     uint32_t reason_size) {
  const tcconv::RoundingResult r =
      tcconv::ParseRounding(View(text, text_size));
  if (r) return static_cast<int32_t>(*r.rounding);
  CopyOut(r.reason, reason, reason_size);
  return -1;
}

int32_t tcv_type_number(const char* text, uint32_t text_size, char* reason,
                        uint32_t reason_size) {
  const tcconv::SpellingResult r =
      tcconv::ParseTypeNumber(View(text, text_size));
  if (r) return static_cast<int32_t>(*r.type);
  CopyOut(r.reason, reason, reason_size);
  return -1;
}

int32_t tcv_convert_reason(uint32_t count, uint32_t code, uint32_t to_code,
                           const int64_t* rates, char* reason,
                           uint32_t reason_size) {
  const std::optional<Timecode> value = Value(count, code);
  if (!value)
    return CopyOut(Timecode::WhyNotCount(count, static_cast<Type>(code)),
                   reason, reason_size);
  return CopyOut(tcconv::WhyNotConvert(*value, static_cast<Type>(to_code),
                                       RateAt(rates, 0), RateAt(rates, 2)),
                 reason, reason_size);
}

int32_t tcv_other_type(uint32_t code, uint32_t other_code, char* reason,
                       uint32_t reason_size) {
  if (code == other_code) return CopyOut("", reason, reason_size);
  return CopyOut(tcconv::WhyOtherType(static_cast<Type>(code),
                                      static_cast<Type>(other_code)),
                 reason, reason_size);
}

int32_t tcv_to_bcd(uint32_t count, uint32_t code, uint32_t flags,
                   uint8_t* out) {
  const std::optional<Timecode> value = Value(count, code);
  if (!value || out == nullptr) return -1;
  const Bytes4 bcd = value->ToBcd((flags & TCV_BCD_DROP) != 0,
                                  (flags & TCV_BCD_COLOR) != 0);
  memcpy(out, bcd.data(), 4);
  return 0;
}

int32_t tcv_offset(uint32_t count, uint32_t code, int64_t frames) {
  const std::optional<Timecode> value = Value(count, code);
  if (!value) return -1;
  return static_cast<int32_t>((*value + frames).count());
}

int32_t tcv_fields(uint32_t count, uint32_t code, uint32_t* out) {
  const std::optional<Timecode> value = Value(count, code);
  if (!value || out == nullptr) return -1;
  const tcconv::LabelFields f = value->Fields();
  out[0] = f.hours;
  out[1] = f.minutes;
  out[2] = f.seconds;
  out[3] = f.frames;
  return 0;
}

int32_t tcv_combine(uint32_t count, uint32_t code, uint32_t other_count,
                    uint32_t other_code, uint32_t subtract, char* reason,
                    uint32_t reason_size) {
  const std::optional<Timecode> value = Value(count, code);
  const std::optional<Timecode> other = Value(other_count, other_code);
  if (!value || !other) {
    const uint32_t bad = value ? other_code : code;
    CopyOut(Timecode::WhyNotCount(value ? other_count : count,
                                  static_cast<Type>(bad)),
            reason, reason_size);
    return -1;
  }
  const tcconv::ParseResult r =
      subtract != 0 ? value->Minus(*other) : value->Plus(*other);
  return CountOr(r.timecode, r.reason, reason, reason_size);
}

int32_t tcv_from_seconds(int64_t num, int64_t den, uint32_t code,
                         uint32_t rounding, const int64_t* rate, char* reason,
                         uint32_t reason_size) {
  if (!RoundingKnown(rounding, reason, reason_size)) return -1;
  const tcconv::ParseResult r = Timecode::FromSeconds(
      tcconv::Rate{num, den}, static_cast<Type>(code),
      static_cast<tcconv::Rounding>(rounding), RateOr(rate));
  return CountOr(r.timecode, r.reason, reason, reason_size);
}

int32_t tcv_to_time_string(uint32_t count, uint32_t code, uint32_t decimal,
                           uint32_t places, const int64_t* rate, char* out,
                           uint32_t out_size, char* reason,
                           uint32_t reason_size) {
  const std::optional<Timecode> value = Value(count, code);
  if (!value) {
    CopyOut(Timecode::WhyNotCount(count, static_cast<Type>(code)), reason,
            reason_size);
    return -1;
  }
  // A mark outside one byte is never '.' or ','; 0xFF stands for it.
  const char mark = static_cast<char>(decimal <= 0xFF ? decimal : 0xFF);
  tcconv::Reason why = tcconv::WhyNotClockForm(mark, places, RateOr(rate));
  if (why.empty())
    why = tcconv::WhyNotClockHours(
        count, RateOr(rate).value_or(tcconv::RealRate(static_cast<Type>(code))),
        places);
  if (!why.empty()) {
    CopyOut(why, reason, reason_size);
    return -1;
  }
  return CopyOut(value->ToTimeString(mark, places, RateOr(rate)), out,
                 out_size);
}

int32_t tcv_from_time_string(const char* text, uint32_t text_size,
                             uint32_t code, uint32_t rounding,
                             const int64_t* rate, char* reason,
                             uint32_t reason_size) {
  if (!RoundingKnown(rounding, reason, reason_size)) return -1;
  const tcconv::ParseResult r = Timecode::FromTimeString(
      View(text, text_size), static_cast<Type>(code),
      static_cast<tcconv::Rounding>(rounding), RateOr(rate));
  return CountOr(r.timecode, r.reason, reason, reason_size);
}

}  // extern "C"
