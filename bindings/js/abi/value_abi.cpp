// The C interface of value_abi.h over the C++ core: each call converts
// plain integers and byte buffers to the core's types, asks the core, and
// copies the answer into the caller's buffer within its size.
#include "value_abi.h"

#include <stddef.h>
#include <string.h>

#include <iterator>
#include <limits>
#include <optional>
#include <string_view>

#include "tcconv.hpp"

namespace {

using tcconv::Bytes4;
using tcconv::Rate;
using tcconv::Timecode;
using tcconv::Type;
using tcconv::TypeFacts;

// The C header repeats these sizes as macros because a C caller cannot read the core's constants.
// The asserts tie each pair together, so a change of capacity in the core stops the build here
// instead of letting CopyOut cut a text short in a caller's buffer.
static_assert(TCV_REASON_SIZE == tcconv::Reason::kCapacity,
              "a reason buffer holds every reason");
static_assert(TCV_LIST_REASON_SIZE == tcconv::ListReason::kCapacity,
              "a list reason buffer holds every refusal of a type");
static_assert(TCV_CLOCK_SIZE == tcconv::ClockText::kCapacity,
              "a clock buffer holds every clock time");
static_assert(TCV_DURATION_SIZE == tcconv::DurationText::kCapacity,
              "a duration buffer holds every duration label");
static_assert(TCV_RANGE_SIZE == tcconv::RangeText::kCapacity,
              "a range buffer holds every range text");
// tcv_type_facts copies the record out as one block and tcv_layout reports its offsets, so a
// caller may read it by byte position. Adding or reordering a field has to be a deliberate change
// here too.
static_assert(sizeof(TcvTypeFacts) == 120, "the record's layout is fixed");
// With the description at 56, the name has at most 16 bytes: 15 characters and the NUL.
static_assert(offsetof(TcvTypeFacts, name) == 40);
static_assert(offsetof(TcvTypeFacts, description) == 56);

// Walks the core's table at compile time and proves what tcv_type_facts relies on: each name and
// description fits its array together with its NUL, and each rate survives the cast to 32 bits. A
// new row that breaks one of these fails the build.
constexpr bool FactsFitTheRecord() noexcept {
  for (const TypeFacts& row : tcconv::kTypeFacts) {
    // The test is >= because a name exactly as long as the array would leave no byte for the NUL.
    if (row.name.size() >= sizeof(TcvTypeFacts::name)) return false;
    // The length is counted by hand since the standard's strlen is not constexpr.
    size_t n = 0;
    while (row.description[n] != '\0') ++n;
    if (n >= sizeof(TcvTypeFacts::description)) return false;
    // A numerator of 0 passes but a denominator of 0 does not. The upper bound is INT32_MAX
    // although the record's fields are unsigned, so the value also reads the same through a signed
    // 32-bit view.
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
  // With no buffer nothing is written, but the length is still returned. The reason helpers depend
  // on this: a caller that wants no reason passes NULL or a size of 0.
  if (out != nullptr && size != 0) {
    // One byte is kept for the NUL. A text of 11 characters in a buffer of 8 gives 7 characters
    // and a NUL, and the call returns 11, so a result of at least the buffer's size tells the
    // caller that the text was cut.
    const size_t n = text.size() < size - 1 ? text.size() : size - 1;
    // An empty view may have a null data pointer, which memcpy must not be given even for zero
    // bytes.
    if (n != 0) memcpy(out, text.data(), n);
    out[n] = '\0';
  }
  return static_cast<int32_t>(text.size());
}

// The view borrows the caller's bytes and needs no NUL after them, so it is good only for the
// length of the call. A null pointer becomes an empty text whatever the size says; a call that
// must tell the two apart has to test the pointer first, as tcv_type_spelling does.
std::string_view View(const char* text, uint32_t size) noexcept {
  return text != nullptr ? std::string_view(text, size) : std::string_view();
}

// Only these two bits are read and other bits are ignored. The initializers are positional, so
// their order must follow the order of the members of ParseOptions.
tcconv::ParseOptions Options(uint32_t options) noexcept {
  // TCV_COLONS is taken and changes nothing: a named type reads ':'
  // before the frames without it.
  return tcconv::ParseOptions{(options & TCV_DIGITS) != 0,
                              (options & TCV_SHORT) != 0};
}

// The value of a count of the day; empty for a type without a count or a
// count outside its day.
std::optional<Timecode> Value(uint32_t count, uint32_t code) noexcept {
  // The code is tested before the cast, so bits above the type mask are refused here and do not
  // reach FromCount as a type. Whether the count lies within the day is left to the core.
  if (code > TC_TYPE_MASK) return std::nullopt;
  return Timecode::FromCount(count, static_cast<Type>(code));
}

// The count of a value read, or -1 with its reason given.
int32_t CountOr(const std::optional<Timecode>& value,
                const tcconv::Reason& reason, char* out,
                uint32_t size) noexcept {
  // A value returns its count and leaves the reason buffer untouched. Callers therefore look at
  // the reason only after a negative result.
  if (value) return static_cast<int32_t>(value->count());
  CopyOut(reason, out, size);
  return -1;
}

// The rate of rates[at], rates[at + 1], or none (the type's own) when
// rates is NULL or its num is 0.
std::optional<Rate> RateAt(const int64_t* rates, size_t at) noexcept {
  // One array carries two rates, at positions 0 and 2, and each can be left out alone. For {0, 0,
  // 25, 1}, RateAt(rates, 0) is none and RateAt(rates, 2) is 25/1. The denominator beside a
  // numerator of 0 is not looked at.
  if (rates == nullptr || rates[at] == 0) return std::nullopt;
  return Rate{rates[at], rates[at + 1]};
}

// The rate at `rate`, or none (the type's own) for NULL.
std::optional<Rate> RateOr(const int64_t* rate) noexcept {
  // Unlike RateAt, a numerator of 0 does not mean "none" here: it is handed to the core as given.
  // Only a null pointer selects the type's own rate.
  if (rate == nullptr) return std::nullopt;
  return Rate{rate[0], rate[1]};
}

// Whether the rounding is one of TCV_NEAREST, TCV_DOWN and TCV_UP; else
// writes the reason, before the core is asked.
bool RoundingKnown(uint32_t rounding, char* out, uint32_t size) noexcept {
  // The argument is unsigned and TCV_UP is the largest of the three, so one comparison covers the
  // range. It must come before a number is cast to tcconv::Rounding.
  if (rounding <= TCV_UP) return true;
  CopyOut("rounding is none of nearest (0), down (1) and up (2)", out, size);
  return false;
}

// Copies exactly four bytes in the order given. A null pointer yields four zero bytes, which the
// core then reads like any others.
Bytes4 Read4(const uint8_t* bytes) noexcept {
  Bytes4 b{};
  if (bytes != nullptr) memcpy(b.data(), bytes, 4);
  return b;
}

// The outcome of a call that makes a duration: its frames to out[0], or
// -1 with the reason given.
int32_t DurationOr(const tcconv::DurationResult& r, int64_t* out, char* reason,
                   uint32_t size) noexcept {
  // Success needs both a duration and a place to put it. Several callers pass a null out with a
  // result they already know to be a refusal, and use this function only to write the reason and
  // return -1.
  if (r && out != nullptr) {
    out[0] = r.duration->frames();
    return 0;
  }
  CopyOut(r.reason, reason, size);
  return -1;
}

// The outcome of a call that makes a range: its start count to out[0]
// and its frames to out[1], or -1 with the reason given.
int32_t RangeOr(const tcconv::RangeResult& r, int64_t* out, char* reason,
                uint32_t size) noexcept {
  // out needs room for two numbers, and both are written or neither. The type is not written: the
  // caller has to keep the code that the start count belongs to.
  if (r && out != nullptr) {
    out[0] = r.range->start().count();
    out[1] = r.range->duration().frames();
    return 0;
  }
  CopyOut(r.reason, reason, size);
  return -1;
}

// A range of a start count of the day and frames of its type, or the
// reason it is none (the count's or TimeRange::Make's).
tcconv::RangeResult RangeOf(uint32_t start, uint32_t code,
                            int64_t frames) noexcept {
  // Starts as a result without a range; if the start is refused, only its reason is filled in and
  // callers see the result as false.
  tcconv::RangeResult r;
  const std::optional<Timecode> in = Value(start, code);
  if (!in) {
    r.reason = Timecode::WhyNotCount(start, static_cast<Type>(code));
    return r;
  }
  // The duration takes its type from the start value, so a range built from these three numbers
  // has one type throughout. tcv_range_make is the call that accepts a separate code for the
  // frames.
  return tcconv::TimeRange::Make(
      *in, *tcconv::Duration::FromFrames(frames, in->type()).duration);
}

// A duration of the code, or the reason the code has no count.
tcconv::DurationResult DurationOf(int64_t frames, uint32_t code) noexcept {
  // The same guard as in Value, but with a reason. Calls that hold a text and not a number of
  // frames pass 0 frames with a bad code merely to obtain this refusal.
  if (code > TC_TYPE_MASK) {
    tcconv::DurationResult r;
    r.reason = Timecode::WhyNotCount(0, static_cast<Type>(code));
    return r;
  }
  return tcconv::Duration::FromFrames(frames, static_cast<Type>(code));
}

// The mark of a clock time: one outside one byte is never '.' or ','.
char Mark(uint32_t decimal) noexcept {
  // A plain cast would keep only the low byte, so 0x12E would turn into 0x2E, which is '.', and
  // pass as a good mark. Mapping everything above 0xFF to 0xFF keeps such a value refusable.
  return static_cast<char>(decimal <= 0xFF ? decimal : 0xFF);
}

// A rate read by the core: num and den to out[0], out[1] and 0, or -1
// with the reason written.
int32_t RateOut(const tcconv::RateResult& r, int64_t* out, char* reason,
                uint32_t reason_size) {
  // The refusal is handled first, so a null out after a good read still returns 0. A caller can
  // thus test a rate without taking its terms, which DurationOr and RangeOr do not allow.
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

}  // namespace

extern "C" {

// Lists the type codes in table order. A caller can start at index 0 and count up until -1,
// without knowing the number of rows.
int32_t tcv_type_code(uint32_t index) {
  constexpr size_t kRows = sizeof tcconv::kTypeFacts / sizeof(TypeFacts);
  if (index >= kRows) return -1;
  return static_cast<int32_t>(tcconv::kTypeFacts[index].type);
}

// Lets a caller that cannot include the C header compare its own idea of the sizes and offsets
// with the compiled ones. The item number is the position in kItems, so the order must match the
// TCV_LAYOUT_ constants of the header.
int32_t tcv_layout(uint32_t item) {
  constexpr size_t kItems[] = {
      TCV_REASON_SIZE,
      TCV_LIST_REASON_SIZE,
      sizeof(TcvTypeFacts),
      offsetof(TcvTypeFacts, code),
      offsetof(TcvTypeFacts, labels),
      offsetof(TcvTypeFacts, dropped),
      offsetof(TcvTypeFacts, skips_one_in_1200),
      offsetof(TcvTypeFacts, rate_num),
      offsetof(TcvTypeFacts, rate_den),
      offsetof(TcvTypeFacts, day),
      offsetof(TcvTypeFacts, separator),
      offsetof(TcvTypeFacts, letter),
      offsetof(TcvTypeFacts, separator_is_mark),
      offsetof(TcvTypeFacts, name),
      offsetof(TcvTypeFacts, description),
  };
  // This proves only that the list is as long as the constants say. Two entries swapped by mistake
  // would still compile, so keep the order by hand.
  static_assert(std::size(kItems) == TCV_LAYOUT_FACTS_DESCRIPTION + 1);
  return item < std::size(kItems) ? static_cast<int32_t>(kItems[item]) : -1;
}

// Looks up the row of the code, builds a record on the stack and copies it out whole. An unknown
// code or a null out returns -1 before anything is written.
int32_t tcv_type_facts(uint32_t code, TcvTypeFacts* out) {
  const TypeFacts* row = tcconv::FindTypeFacts(code);
  if (row == nullptr || out == nullptr) return -1;
  // Zeroed first, so the bytes behind the NUL of the name and of the description are 0 and not
  // leftovers from the stack.
  TcvTypeFacts r{};
  r.code = code;
  r.labels = row->labels;
  r.dropped = row->dropped;
  r.skips_one_in_1200 = row->skips_one_in_1200 ? 1 : 0;
  // The cast to 32 bits keeps the value because FactsFitTheRecord bounds each rate at compile
  // time.
  r.rate_num = static_cast<uint32_t>(row->rate.num);
  r.rate_den = static_cast<uint32_t>(row->rate.den);
  r.day = row->day;
  r.separator = static_cast<uint8_t>(row->separator);
  r.letter = static_cast<uint8_t>(row->letter);
  r.separator_is_mark = row->separator_is_mark ? 1 : 0;
  // The returned length is ignored: FactsFitTheRecord has already shown that the text and its NUL
  // fit, so nothing is cut here.
  CopyOut(row->name, r.name, sizeof r.name);
  CopyOut(row->description, r.description, sizeof r.description);
  memcpy(out, &r, sizeof r);
  return 0;
}

// The only call here that takes a raw type word and not a bare type code: TypeWord::FromRaw
// receives it unmasked, and the check answers which code it settled on.
int32_t tcv_check_label(const char* text, uint32_t text_size, uint32_t tctype,
                        uint32_t options, uint32_t* code, char* reason,
                        uint32_t reason_size) {
  const tcconv::CheckResult r =
      tcconv::CheckLabel(View(text, text_size),
                         tcconv::TypeWord::FromRaw(tctype), Options(options));
  // Written before the verdict is looked at, so the caller receives the code for a refused label
  // as well as for a good one.
  if (code != nullptr) *code = r.code;
  if (r.valid) return static_cast<int32_t>(r.count);
  CopyOut(r.reason, reason, reason_size);
  return -1;
}

int32_t tcv_parse(const char* text, uint32_t text_size, uint32_t code,
                  uint32_t options, char* reason, uint32_t reason_size) {
  // The cast comes before the code is looked up, but in the refused case the type is used only to
  // word the reason.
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

// Takes no parse options and does not look the code up first as tcv_parse does. The core's result
// alone decides between the count and the reason.
int32_t tcv_parse_lenient(const char* text, uint32_t text_size, uint32_t code,
                          char* reason, uint32_t reason_size) {
  const tcconv::ParseResult r =
      Timecode::ParseLenient(View(text, text_size), static_cast<Type>(code));
  return CountOr(r.timecode, r.reason, reason, reason_size);
}

// Returns the length of the reason and not a status. The count is 64 bits wide so that numbers a
// timecode call could not even receive, such as -1 or one above 32 bits, can be explained too.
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

// Returns the whole length of the label, which may be more than the buffer held. There is no
// reason buffer: after -1, tcv_count_reason with the same count and code gives the words.
int32_t tcv_format(uint32_t count, uint32_t code, uint32_t flags, char* out,
                   uint32_t out_size) {
  const std::optional<Timecode> value = Value(count, code);
  if (!value) return -1;
  return CopyOut(value->Format(static_cast<tcconv::Flags>(flags)), out,
                 out_size);
}

// rates is NULL or four numbers, two pairs read through RateAt. This call gives no reason for its
// -1; tcv_convert_reason takes the same arguments, apart from the rounding, and puts the refusal
// into words.
int32_t tcv_convert(uint32_t count, uint32_t code, uint32_t to_code,
                    uint32_t rounding, const int64_t* rates) {
  const std::optional<Timecode> value = Value(count, code);
  // A rounding out of range is refused before the cast below turns it into an enumerator.
  if (!value || rounding > TCV_UP) return -1;
  const Type to = static_cast<Type>(to_code);
  const std::optional<Timecode> target =
      value->ConvertTo(to, static_cast<tcconv::Rounding>(rounding),
                       RateAt(rates, 0), RateAt(rates, 2));
  return target ? static_cast<int32_t>(target->count()) : -1;
}

// Gives the time as a fraction of two whole numbers, so nothing is lost to floating point on the
// way out. The core's Rate type serves here as a plain numerator and denominator.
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
  // Both flags are reported whether or not the bytes gave a value. They use the same bits that
  // tcv_to_bcd reads, so a caller can pass the word back unchanged when it writes the value again.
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
  // View would turn a null pointer into an empty text, so the missing text is caught first and
  // gets a reason of its own.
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

// Returns the type's code and not the length of the text, so a spelling cut short cannot be
// noticed from the result. As with tcv_type_code, a caller can count up from 0 until -1.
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
  return RateOut(tcconv::RateFromReal(fps), out, reason, reason_size);
}

int32_t tcv_rate(const char* text, uint32_t text_size, int64_t* out,
                 char* reason, uint32_t reason_size) {
  return RateOut(tcconv::ParseRate(View(text, text_size)), out, reason,
                 reason_size);
}

// The number returned is the core's own enumerator, the one the converting calls cast back to
// tcconv::Rounding, so it can be handed to them as it is.
int32_t tcv_rounding(const char* text, uint32_t text_size, char* reason,
                     uint32_t reason_size) {
  const tcconv::RoundingResult r = tcconv::ParseRounding(View(text, text_size));
  if (r) return static_cast<int32_t>(*r.rounding);
  CopyOut(r.reason, reason, reason_size);
  return -1;
}

// Here a missing text is not told apart from an empty one: both reach the core as an empty view.
int32_t tcv_type_number(const char* text, uint32_t text_size, char* reason,
                        uint32_t reason_size) {
  const tcconv::SpellingResult r =
      tcconv::ParseTypeNumber(View(text, text_size));
  if (r) return static_cast<int32_t>(*r.type);
  CopyOut(r.reason, reason, reason_size);
  return -1;
}

// Reasons are tried in the order in which tcv_convert can fail: first the value itself, then the
// conversion with its rates. The result is the length of the text, so a bad value does not return
// -1 here.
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
  // Equal codes are answered without asking the core: an empty text and a length of 0. The codes
  // are compared as given, before either is cast.
  if (code == other_code) return CopyOut("", reason, reason_size);
  return CopyOut(tcconv::WhyOtherType(static_cast<Type>(code),
                                      static_cast<Type>(other_code)),
                 reason, reason_size);
}

// Writes exactly four bytes to out, or none when it returns -1. Bits of flags other than the two
// named ones are ignored.
int32_t tcv_to_bcd(uint32_t count, uint32_t code, uint32_t flags,
                   uint8_t* out) {
  const std::optional<Timecode> value = Value(count, code);
  if (!value || out == nullptr) return -1;
  const Bytes4 bcd =
      value->ToBcd((flags & TCV_BCD_DROP) != 0, (flags & TCV_BCD_COLOR) != 0);
  memcpy(out, bcd.data(), 4);
  return 0;
}

// The sum of a value and a number of frames is again a Timecode, so the only refusal is that of
// the starting value. tcv_combine, which joins two values, can also be refused by the core.
int32_t tcv_offset(uint32_t count, uint32_t code, int64_t frames) {
  const std::optional<Timecode> value = Value(count, code);
  if (!value) return -1;
  return static_cast<int32_t>((*value + frames).count());
}

// out needs room for four numbers: hours, minutes, seconds and frames, in that order.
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

// Adds or subtracts two values that each bring their own code. The answer is a count, and whether
// the two go together is judged by Plus and Minus, not here.
int32_t tcv_combine(uint32_t count, uint32_t code, uint32_t other_count,
                    uint32_t other_code, uint32_t subtract, char* reason,
                    uint32_t reason_size) {
  const std::optional<Timecode> value = Value(count, code);
  const std::optional<Timecode> other = Value(other_count, other_code);
  if (!value || !other) {
    // One reason is given even if both values are bad: the left one's. Only when the left is good
    // do the count and code come from the right, and the two choices must stay in step or the
    // reason would pair one value's count with the other's code.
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
  // The rounding is judged first, so a call with both a bad rounding and a bad code reports the
  // rounding. The other calls that take a rounding and a reason keep the same order.
  if (!RoundingKnown(rounding, reason, reason_size)) return -1;
  const tcconv::ParseResult r = Timecode::FromSeconds(
      tcconv::Rate{num, den}, static_cast<Type>(code),
      static_cast<tcconv::Rounding>(rounding), RateOr(rate));
  return CountOr(r.timecode, r.reason, reason, reason_size);
}

namespace {

// Shared by both forms of tcv_exact_seconds. out must have room for the numerator and the
// denominator; neither is touched on a refusal.
int32_t TermsOr(const tcconv::SecondsTermsResult& r, int64_t* out, char* reason,
                uint32_t reason_size) {
  if (!r) {
    CopyOut(r.reason, reason, reason_size);
    return -1;
  }
  out[0] = r.seconds->num;
  out[1] = r.seconds->den;
  return 0;
}

tcconv::SecondsOf Of(uint32_t duration) noexcept {
  return duration != 0 ? tcconv::SecondsOf::kDuration
                       : tcconv::SecondsOf::kTimecode;
}

}  // namespace

// A non-zero duration asks for the seconds of a duration, and zero for those of a timecode. The
// double is passed on unrounded, and the core either gives whole-number terms or says why not.
int32_t tcv_exact_seconds(double seconds, uint32_t code, const int64_t* rate,
                          uint32_t duration, int64_t* out, char* reason,
                          uint32_t reason_size) {
  return TermsOr(tcconv::ExactSeconds(seconds, static_cast<Type>(code),
                                      RateOr(rate), Of(duration)),
                 out, reason, reason_size);
}

// The same question for a fraction given as arrays of 64-bit limbs with the sign apart, so its
// terms are not bound to int64_t as in tcv_from_seconds. scratch is working memory that the caller
// owns, and it comes without a size, so the caller must know how much the core needs.
int32_t tcv_exact_seconds_limbs(uint32_t negative, const uint64_t* num,
                                uint32_t num_size, const uint64_t* den,
                                uint32_t den_size, uint64_t* scratch,
                                uint32_t code, const int64_t* rate,
                                uint32_t duration, int64_t* out, char* reason,
                                uint32_t reason_size) {
  return TermsOr(
      tcconv::ExactSeconds(negative != 0, num, num_size, den, den_size, scratch,
                           static_cast<Type>(code), RateOr(rate), Of(duration)),
      out, reason, reason_size);
}

// Uses two buffers: out for the clock time and reason for a refusal. ToTimeString hands back a
// text and no reason, so each ground for refusal has to be ruled out before it is called.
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
  // Judges the mark, the places and the rate by themselves, before the count comes into it.
  tcconv::Reason why = tcconv::WhyNotClockForm(mark, places, RateOr(rate));
  // The hours are checked only if the form was accepted, so the first reason is not overwritten.
  // Without a given rate the type's real rate stands in.
  if (why.empty())
    why = tcconv::WhyNotClockHours(
        count, RateOr(rate).value_or(tcconv::RealRate(static_cast<Type>(code))),
        places);
  // An empty reason is the go-ahead; there is no separate flag.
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

int32_t tcv_duration_format(int64_t frames, uint32_t code, char* out,
                            uint32_t out_size) {
  // The reason in d is dropped since this call has no buffer for it. A result of -1 means that no
  // duration could be made of the code.
  const tcconv::DurationResult d = DurationOf(frames, code);
  if (!d) return -1;
  return CopyOut(d.duration->Format(), out, out_size);
}

int32_t tcv_duration_parse(const char* text, uint32_t text_size, uint32_t code,
                           int64_t* out, char* reason, uint32_t reason_size) {
  // Parse would receive the code already cast, so a code above the mask is refused here. The 0
  // frames only serve to get the reason, and the null out makes DurationOr leave the caller's
  // number alone.
  if (code > TC_TYPE_MASK)
    return DurationOr(DurationOf(0, code), nullptr, reason, reason_size);
  return DurationOr(
      tcconv::Duration::Parse(View(text, text_size), static_cast<Type>(code)),
      out, reason, reason_size);
}

// Whether a double can hold the number depends on the frames alone, so the call takes no code and
// kNdf merely fills the place of a type.
int32_t tcv_duration_exact_reason(int64_t frames, char* reason,
                                  uint32_t reason_size) {
  return CopyOut(tcconv::Duration::FromFrames(frames, Type::kNdf)
                     .duration->WhyNotExactDouble(),
                 reason, reason_size);
}

// The meaning of operand depends on op: for plus and minus it is frames of operand_code, for times
// and the divisions a plain number, and for negate and abs it is not read. out needs two places
// for TCV_DURATION_DIVMOD and one for the others.
int32_t tcv_duration_arith(uint32_t op, int64_t frames, uint32_t code,
                           int64_t operand, uint32_t operand_code, int64_t* out,
                           char* reason, uint32_t reason_size) {
  const tcconv::DurationResult d = DurationOf(frames, code);
  // The left duration is judged before op, so a bad code is reported even when the operation is
  // unknown as well.
  if (!d) return DurationOr(d, out, reason, reason_size);
  const tcconv::Duration a = *d.duration;
  switch (op) {
    case TCV_DURATION_PLUS:
    case TCV_DURATION_MINUS: {
      // The second duration is made only in this branch, because the other operations do not use
      // operand_code and must not fail over what it holds.
      const tcconv::DurationResult b = DurationOf(operand, operand_code);
      if (!b) return DurationOr(b, out, reason, reason_size);
      return DurationOr(
          op == TCV_DURATION_PLUS ? a.Plus(*b.duration) : a.Minus(*b.duration),
          out, reason, reason_size);
    }
    case TCV_DURATION_NEGATE:
      return DurationOr(a.Negated(), out, reason, reason_size);
    case TCV_DURATION_ABS:
      return DurationOr(a.Abs(), out, reason, reason_size);
    case TCV_DURATION_TIMES:
      return DurationOr(a.Times(operand), out, reason, reason_size);
    case TCV_DURATION_FLOOR_DIV:
      return DurationOr(a.FloorDiv(operand), out, reason, reason_size);
    // DurationOr writes a single number, so the two results are written here: the quotient to
    // out[0] and the remainder to out[1].
    case TCV_DURATION_DIVMOD: {
      const tcconv::DurationDivMod r = a.DivMod(operand);
      if (!r || out == nullptr) {
        CopyOut(r.reason, reason, reason_size);
        return -1;
      }
      out[0] = r.quotient->frames();
      out[1] = r.remainder->frames();
      return 0;
    }
    default:
      CopyOut("no such operation of a duration", reason, reason_size);
      return -1;
  }
}

int32_t tcv_duration_between(uint32_t in_count, uint32_t in_code,
                             uint32_t out_count, uint32_t out_code,
                             int64_t* out, char* reason, uint32_t reason_size) {
  const std::optional<Timecode> in = Value(in_count, in_code);
  const std::optional<Timecode> to = Value(out_count, out_code);
  if (!in || !to) {
    // As in tcv_combine, the first bad value is the one explained: if `in` is good, the fault must
    // lie with `to`. Both choices hang on the same test, so count and code belong together.
    CopyOut(Timecode::WhyNotCount(in ? out_count : in_count,
                                  static_cast<Type>(in ? out_code : in_code)),
            reason, reason_size);
    return -1;
  }
  return DurationOr(tcconv::Duration::Between(*in, *to), out, reason,
                    reason_size);
}

// Moves a timecode by a duration. The answer is a timecode, so it comes back as the count and not
// through an out pointer, and the frames carry a code of their own.
int32_t tcv_duration_move(uint32_t count, uint32_t code, int64_t frames,
                          uint32_t frames_code, uint32_t subtract, char* reason,
                          uint32_t reason_size) {
  const std::optional<Timecode> value = Value(count, code);
  if (!value) {
    CopyOut(Timecode::WhyNotCount(count, static_cast<Type>(code)), reason,
            reason_size);
    return -1;
  }
  const tcconv::DurationResult d = DurationOf(frames, frames_code);
  if (!d) return DurationOr(d, nullptr, reason, reason_size);
  // The duration is the object of the call here, so subtracting reads the other way round:
  // d.TakenFrom(value) is the value less the duration.
  const tcconv::ParseResult r = subtract != 0 ? d.duration->TakenFrom(*value)
                                              : d.duration->AddedTo(*value);
  return CountOr(r.timecode, r.reason, reason, reason_size);
}

// Takes the seconds as a fraction in out[0] and out[1]. With a null rate the core receives none
// and the type's own applies.
int32_t tcv_duration_seconds(int64_t frames, uint32_t code, const int64_t* rate,
                             int64_t* out, char* reason, uint32_t reason_size) {
  const tcconv::DurationResult d = DurationOf(frames, code);
  if (!d) return DurationOr(d, out, reason, reason_size);
  const tcconv::SecondsResult r = d.duration->Seconds(RateOr(rate));
  if (!r || out == nullptr) {
    CopyOut(r.reason, reason, reason_size);
    return -1;
  }
  out[0] = r.seconds->num;
  out[1] = r.seconds->den;
  return 0;
}

int32_t tcv_duration_to_time_string(int64_t frames, uint32_t code,
                                    uint32_t decimal, uint32_t places,
                                    const int64_t* rate, char* out,
                                    uint32_t out_size, char* reason,
                                    uint32_t reason_size) {
  const tcconv::DurationResult d = DurationOf(frames, code);
  if (!d) return DurationOr(d, nullptr, reason, reason_size);
  // No checks come first, unlike tcv_to_time_string: a duration's ToTimeString returns a result
  // with its own reason. On success the call returns the length of the text and not 0.
  const tcconv::TimeStringResult r =
      d.duration->ToTimeString(Mark(decimal), places, RateOr(rate));
  if (!r) {
    CopyOut(r.reason, reason, reason_size);
    return -1;
  }
  return CopyOut(*r.text, out, out_size);
}

// Refusals come in a fixed order: the rounding, then the code, then whatever the core finds in the
// fraction or the rate. Both casts below depend on the first two checks.
int32_t tcv_duration_from_seconds(int64_t num, int64_t den, uint32_t code,
                                  uint32_t rounding, const int64_t* rate,
                                  int64_t* out, char* reason,
                                  uint32_t reason_size) {
  if (!RoundingKnown(rounding, reason, reason_size)) return -1;
  if (code > TC_TYPE_MASK)
    return DurationOr(DurationOf(0, code), nullptr, reason, reason_size);
  return DurationOr(tcconv::Duration::FromSeconds(
                        tcconv::Rate{num, den}, static_cast<Type>(code),
                        static_cast<tcconv::Rounding>(rounding), RateOr(rate)),
                    out, reason, reason_size);
}

int32_t tcv_duration_from_time_string(const char* text, uint32_t text_size,
                                      uint32_t code, uint32_t rounding,
                                      const int64_t* rate, int64_t* out,
                                      char* reason, uint32_t reason_size) {
  if (!RoundingKnown(rounding, reason, reason_size)) return -1;
  if (code > TC_TYPE_MASK)
    return DurationOr(DurationOf(0, code), nullptr, reason, reason_size);
  return DurationOr(tcconv::Duration::FromTimeString(
                        View(text, text_size), static_cast<Type>(code),
                        static_cast<tcconv::Rounding>(rounding), RateOr(rate)),
                    out, reason, reason_size);
}

// The two codes are guarded in different places: code by DurationOf, and to_code by the test
// further down. The frames written to out are frames of to_code.
int32_t tcv_duration_convert(int64_t frames, uint32_t code, uint32_t to_code,
                             uint32_t rounding, const int64_t* rates,
                             int64_t* out, char* reason, uint32_t reason_size) {
  if (!RoundingKnown(rounding, reason, reason_size)) return -1;
  const tcconv::DurationResult d = DurationOf(frames, code);
  if (!d) return DurationOr(d, out, reason, reason_size);
  // Convert receives to_code already cast, so it is tested here. DurationOf(0, to_code) is asked
  // only for the reason.
  if (to_code > TC_TYPE_MASK)
    return DurationOr(DurationOf(0, to_code), nullptr, reason, reason_size);
  return DurationOr(d.duration->Convert(static_cast<Type>(to_code),
                                        static_cast<tcconv::Rounding>(rounding),
                                        RateAt(rates, 0), RateAt(rates, 2)),
                    out, reason, reason_size);
}

// The start and the frames come with separate codes, and both reach TimeRange::Make as typed
// values, so the core sees a difference in type. RangeOf could not show it, as it gives the frames
// the type of the start.
int32_t tcv_range_make(uint32_t start, uint32_t code, int64_t frames,
                       uint32_t frames_code, int64_t* out, char* reason,
                       uint32_t reason_size) {
  const std::optional<Timecode> in = Value(start, code);
  if (!in) {
    CopyOut(Timecode::WhyNotCount(start, static_cast<Type>(code)), reason,
            reason_size);
    return -1;
  }
  const tcconv::DurationResult d = DurationOf(frames, frames_code);
  if (!d) return DurationOr(d, nullptr, reason, reason_size);
  return RangeOr(tcconv::TimeRange::Make(*in, *d.duration), out, reason,
                 reason_size);
}

int32_t tcv_range_between(uint32_t in_count, uint32_t in_code,
                          uint32_t out_count, uint32_t out_code, int64_t* out,
                          char* reason, uint32_t reason_size) {
  const std::optional<Timecode> in = Value(in_count, in_code);
  const std::optional<Timecode> to = Value(out_count, out_code);
  // The check and the choice of the reason are those of tcv_duration_between: the in point is
  // explained first.
  if (!in || !to) {
    CopyOut(Timecode::WhyNotCount(in ? out_count : in_count,
                                  static_cast<Type>(in ? out_code : in_code)),
            reason, reason_size);
    return -1;
  }
  return RangeOr(tcconv::TimeRange::Between(*in, *to), out, reason,
                 reason_size);
}

int32_t tcv_range_between_labels(const char* in_text, uint32_t in_size,
                                 const char* out_text, uint32_t out_size,
                                 uint32_t code, int64_t* out, char* reason,
                                 uint32_t reason_size) {
  // DurationOr serves a range call here because nothing but a reason is written; with a null out
  // it returns -1 as RangeOr would.
  if (code > TC_TYPE_MASK)
    return DurationOr(DurationOf(0, code), nullptr, reason, reason_size);
  return RangeOr(tcconv::TimeRange::Between(View(in_text, in_size),
                                            View(out_text, out_size),
                                            static_cast<Type>(code)),
                 out, reason, reason_size);
}

// A bad start, a bad code and a range the core refuses all give the same -1, as there is no reason
// buffer.
int32_t tcv_range_format(uint32_t start, uint32_t code, int64_t frames,
                         char* out, uint32_t out_size) {
  const tcconv::RangeResult r = RangeOf(start, code, frames);
  if (!r) return -1;
  return CopyOut(r.range->Format(), out, out_size);
}

int32_t tcv_range_parse(const char* text, uint32_t text_size, uint32_t code,
                        int64_t* out, char* reason, uint32_t reason_size) {
  if (code > TC_TYPE_MASK)
    return DurationOr(DurationOf(0, code), nullptr, reason, reason_size);
  return RangeOr(
      tcconv::TimeRange::Parse(View(text, text_size), static_cast<Type>(code)),
      out, reason, reason_size);
}

// Has three answers: 1 for inside, 0 for outside and -1 when the range or the value cannot be
// made. A caller must not use the result as a plain truth value, since -1 counts as true in C.
int32_t tcv_range_contains(uint32_t start, uint32_t code, int64_t frames,
                           uint32_t count, uint32_t count_code) {
  const tcconv::RangeResult r = RangeOf(start, code, frames);
  const std::optional<Timecode> value = Value(count, count_code);
  if (!r || !value) return -1;
  return r.range->Contains(*value) ? 1 : 0;
}

// Rebuilds both ranges from their numbers, the first before the second, so the first one's reason
// wins if both are bad. Each range brings its own code.
int32_t tcv_range_combine(uint32_t op, uint32_t start, uint32_t code,
                          int64_t frames, uint32_t other_start,
                          uint32_t other_code, int64_t other_frames,
                          int64_t* out, char* reason, uint32_t reason_size) {
  const tcconv::RangeResult a = RangeOf(start, code, frames);
  if (!a) return RangeOr(a, out, reason, reason_size);
  const tcconv::RangeResult b = RangeOf(other_start, other_code, other_frames);
  if (!b) return RangeOr(b, out, reason, reason_size);
  switch (op) {
    // This operation answers through the return value and leaves out alone. A 0 therefore means
    // "they do not overlap" here, while for the other two it means that a range was written to
    // out.
    case TCV_RANGE_OVERLAPS:
      return a.range->Overlaps(*b.range) ? 1 : 0;
    case TCV_RANGE_INTERSECTION:
      return RangeOr(a.range->Intersection(*b.range), out, reason, reason_size);
    case TCV_RANGE_UNION:
      return RangeOr(a.range->Union(*b.range), out, reason, reason_size);
    default:
      CopyOut("no such operation of two ranges", reason, reason_size);
      return -1;
  }
}

// The offset is a duration with its own code, so its type may be refused separately from the
// range's. The null out on that path is enough because only a reason is written.
int32_t tcv_range_shifted(uint32_t start, uint32_t code, int64_t frames,
                          int64_t offset, uint32_t offset_code, int64_t* out,
                          char* reason, uint32_t reason_size) {
  const tcconv::RangeResult r = RangeOf(start, code, frames);
  if (!r) return RangeOr(r, out, reason, reason_size);
  const tcconv::DurationResult d = DurationOf(offset, offset_code);
  if (!d) return DurationOr(d, nullptr, reason, reason_size);
  return RangeOr(r.range->Shifted(*d.duration), out, reason, reason_size);
}

// The start count and the frames written to out both belong to to_code, so the caller must read
// them with that code and not with the one it passed for the range.
int32_t tcv_range_convert(uint32_t start, uint32_t code, int64_t frames,
                          uint32_t to_code, uint32_t rounding,
                          const int64_t* rates, int64_t* out, char* reason,
                          uint32_t reason_size) {
  if (!RoundingKnown(rounding, reason, reason_size)) return -1;
  const tcconv::RangeResult r = RangeOf(start, code, frames);
  if (!r) return RangeOr(r, out, reason, reason_size);
  if (to_code > TC_TYPE_MASK)
    return DurationOr(DurationOf(0, to_code), nullptr, reason, reason_size);
  return RangeOr(r.range->Convert(static_cast<Type>(to_code),
                                  static_cast<tcconv::Rounding>(rounding),
                                  RateAt(rates, 0), RateAt(rates, 2)),
                 out, reason, reason_size);
}

}  // extern "C"

// Columns: the same conversions as tcv_format, tcv_parse and
// tcv_parse_lenient, over many items in one call.
extern "C" {

// Writes the labels one after another, each ended by '\n', and puts in ends[i] the offset just
// behind label i. Two labels of 11 characters give ends of 12 and 24. The result is the number of
// labels written: less than n means that counts[result] was refused, or, at 0, that the arguments
// may have been.
int32_t tcv_format_many(const uint32_t* counts, uint32_t n, uint32_t code,
                        uint32_t flags, char* out, uint32_t out_size,
                        uint32_t* ends) {
  uint32_t at = 0;
  uint32_t i = 0;
  // Each label may need a whole slot of TCCONV_TEXT_SIZE bytes, as the writer is given no size.
  // Dividing the buffer's size avoids the product n * TCCONV_TEXT_SIZE, which could wrap in 32
  // bits and let a short buffer pass.
  if (code <= TC_TYPE_MASK && out != nullptr && ends != nullptr &&
      out_size / TCCONV_TEXT_SIZE >= n) {
    const Type type = static_cast<Type>(code);
    // Read once for the column. The comparison with it in the loop does the work that Value does
    // for a single count.
    const uint32_t day = tcconv::Day(type);
    // The word that Timecode::Format passes to the writer.
    const uint32_t raw = (type | static_cast<tcconv::Flags>(flags))
                             .WithFormat(tcconv::Format::kText)
                             .raw();
    // The writer puts the label, one NUL and nothing after it, so a mark
    // set before the call that reads NUL after it is where the label
    // ends: most labels of a column are as long as the one before. The
    // NUL becomes the '\n' that ends the label in the column's text.
    uint32_t length = 11;
    for (; i < n; ++i) {
      const uint32_t count = counts[i];
      if (count >= day) break;
      char* text = out + at;
      // Without this byte an old NUL left in the caller's buffer could pass for the end of the
      // label. With length 11, a label of 8 leaves the mark standing at text[11], one of 12 puts
      // its last character there, and only one of 11 puts a NUL there.
      text[length] = '\x7f';
      tc2String(count, raw, text);
      // Reached when the label's length differs from the last one. The measured length becomes the
      // guess for the next label, so a column of equal labels is measured once at most.
      if (text[length] != '\0')
        length = static_cast<uint32_t>(strnlen(text, TCCONV_TEXT_SIZE - 1));
      text[length] = '\n';
      at += length + 1;
      // Offsets count the '\n', so label i runs from ends[i - 1], or 0 for the first, to ends[i] -
      // 1.
      ends[i] = at;
    }
  }
  return static_cast<int32_t>(i);
}

// Each item is a pair in spans: its offset in texts, then its size. With coerce, refused items
// become -1 and the loop goes on to n. Without it the loop stops at the first refusal and returns
// its index, with the reason written; later counts are left as they were. options matters only
// when strict is set.
int32_t tcv_parse_many(const char* texts, const uint32_t* spans, uint32_t n,
                       uint32_t code, uint32_t options, uint32_t strict,
                       uint32_t coerce, int32_t* counts, char* reason,
                       uint32_t reason_size) {
  for (uint32_t i = 0; i < n; ++i) {
    const char* text = texts + spans[2 * i];
    const uint32_t size = spans[2 * i + 1];
    // When refusals are coerced no one reads the reasons, so a null buffer makes CopyOut skip
    // writing them.
    char* why = coerce != 0 ? nullptr : reason;
    const int32_t count =
        strict != 0 ? tcv_parse(text, size, code, options, why, reason_size)
                    : tcv_parse_lenient(text, size, code, why, reason_size);
    counts[i] = count;
    // counts[i] has already been set to -1 at this point, so the item that stopped the loop is
    // marked as well.
    if (count < 0 && coerce == 0) return static_cast<int32_t>(i);
  }
  return static_cast<int32_t>(n);
}

// Works like tcv_parse_many but stores doubles, because a refused item needs a mark that is no
// number: frames are signed, so -1 could not serve. NaN marks it instead.
int32_t tcv_duration_parse_many(const char* texts, const uint32_t* spans,
                                uint32_t n, uint32_t code, uint32_t coerce,
                                double* frames, char* reason,
                                uint32_t reason_size) {
  for (uint32_t i = 0; i < n; ++i) {
    // The code is tested per item and not once up front. With coerce a bad code therefore fills
    // the whole column with NaN, and with no items it is not reported at all.
    const tcconv::DurationResult r =
        code > TC_TYPE_MASK ? DurationOf(0, code)
                            : tcconv::Duration::Parse(
                                  View(texts + spans[2 * i], spans[2 * i + 1]),
                                  static_cast<Type>(code));
    // The frames are given only where a double holds them exactly.
    if (r) {
      // A double holds each whole number up to 2^53 exactly, but 2^53 + 1 would be rounded to a
      // neighbour. Such a label parses well and is still refused here, so that no changed number
      // is stored.
      const tcconv::Reason why = r.duration->WhyNotExactDouble();
      if (why.view().empty()) {
        frames[i] = static_cast<double>(r.duration->frames());
        continue;
      }
      // Stopping here leaves frames[i] unwritten, whereas tcv_parse_many stores its -1 before it
      // stops.
      if (coerce == 0) {
        CopyOut(why, reason, reason_size);
        return static_cast<int32_t>(i);
      }
    } else if (coerce == 0) {
      CopyOut(r.reason, reason, reason_size);
      return static_cast<int32_t>(i);
    }
    // Reached only with coerce, from both kinds of refusal: a text that does not parse and a
    // number that a double cannot hold.
    frames[i] = std::numeric_limits<double>::quiet_NaN();
  }
  return static_cast<int32_t>(n);
}

}  // extern "C"
