// The value calls that the WebAssembly module exports (bindings/js/abi),
// built natively. The input is a type word, a second type code, a 64-bit
// count, a word of sizes and options, then the text, handed over in a heap
// block of exactly its size without a terminator. Every output goes into
// a heap block of exactly the size passed with it, so AddressSanitizer
// stops any write past it.
#include <cstdint>
#include <cstring>
#include <string_view>

#include "../bindings/js/abi/value_abi.h"
#include "fuzz_support.h"
#include "tcconv.hpp"

namespace {

using tcconv_fuzz::Block;
using tcconv_fuzz::Input;

constexpr uint32_t kCheckFlags = TC_REVERSE | TC_FIELDS | TC_FRAME_PAIRS |
                                 TC_EXTENDED | TC_IRIG_SUBTYPE | TC_COLONS;

// The writer's flags for the form of an accepted text: separators when it
// has eleven characters before any suffix, the colons form when the last
// separator is ':' where the type writes another, the suffix when it ends
// in a space and a letter.
uint32_t FormFlags(std::string_view text, uint32_t code) {
  uint32_t flags = TC_FULL;
  std::string_view body = text;
  if (body.size() >= 2 && body[body.size() - 2] == ' ') {
    flags |= TC_SUFFIX;
    body.remove_suffix(2);
  }
  if (body.size() == 11) {
    flags |= TC_SEPARATORS;
    if (body[8] == ':' && tcconv::FindTypeFacts(code)->separator != ':')
      flags |= TC_COLONS;
  }
  return flags;
}

// A text output of `size` bytes from a call that returns -1 on failure:
// on failure the text is a non-empty reason, cut to the buffer and
// terminated inside it, and the start of the same reason in a buffer that
// holds it whole.
struct Reasons {
  Block cut;
  Block whole;
  explicit Reasons(uint32_t size, uint32_t whole_size = TCV_REASON_SIZE)
      : cut(size, 0xAA), whole(whole_size, 0xAA) {}
};

void CheckReason(int32_t result, Reasons& r, uint32_t size, uint32_t word) {
  if (result >= 0) return;
  const size_t n = strnlen(r.whole.data(), r.whole.size);
  TCCONV_FUZZ_CHECK(n > 0 && n < r.whole.size, word, static_cast<uint32_t>(n));
  if (size == 0) return;
  const size_t m = strnlen(r.cut.data(), size);
  TCCONV_FUZZ_CHECK(m < size, word, size);
  TCCONV_FUZZ_CHECK(m == (n < size - 1 ? n : size - 1), word, size);
  TCCONV_FUZZ_CHECK(std::memcmp(r.cut.data(), r.whole.data(), m) == 0, word,
                    size);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input in(data, size);
  const uint32_t word = in.Word() & (TC_TYPE_MASK | kCheckFlags);
  const uint32_t to_code = in.Word() & TC_TYPE_MASK;
  const uint32_t low = in.Word();
  const int64_t count64 = static_cast<int64_t>(uint64_t{in.Word()} << 32 | low);
  const uint32_t knobs = in.Word();
  // Output sizes 0 to 128 and 0 to 15: short buffers too, so that cutting
  // a text is tried as often as holding it whole.
  const uint32_t reason_size = (knobs & 0xFF) % (TCV_REASON_SIZE + 1);
  const uint32_t text_size = ((knobs >> 8) & 0xFF) % (TCCONV_TEXT_SIZE + 2);
  const uint32_t options = (knobs >> 16) & (TCV_COLONS | TCV_DIGITS);
  const uint32_t rounding = (knobs >> 18) & 3;
  const bool strict = ((knobs >> 20) & 1) == 0;
  const uint32_t rest = static_cast<uint32_t>(in.RestSize());
  Block block(rest, 0);
  if (rest != 0) std::memcpy(block.data(), in.Rest(), rest);
  const char* text = block.data();
  const std::string_view view(text, rest);
  const uint32_t code = word & TC_TYPE_MASK;
  const tcconv::TypeFacts* facts = tcconv::FindTypeFacts(code);
  const uint32_t day = facts != nullptr ? facts->day : 0;

  // The facts record, into a block of its exact size.
  Block record(sizeof(TcvTypeFacts), 0xAA);
  const int32_t found =
      tcv_type_facts(code, reinterpret_cast<TcvTypeFacts*>(record.data()));
  TCCONV_FUZZ_CHECK((found == 0) == (facts != nullptr), word, code);

  // The strict check under the whole word: an accepted text is exactly
  // what the writer makes of its count, a refused one has a reason.
  uint32_t checked = 0;
  Reasons check(reason_size);
  const int32_t counted = tcv_check_label(text, rest, word, options, &checked,
                                          check.whole.data(), TCV_REASON_SIZE);
  tcv_check_label(text, rest, word, options, nullptr, check.cut.data(),
                  reason_size);
  CheckReason(counted, check, reason_size, word);
  if (counted >= 0) {
    const uint32_t flags =
        (word & (kCheckFlags & ~TC_COLONS)) | FormFlags(view, checked);
    const tcconv::Text written =
        tcconv::ToText(static_cast<uint32_t>(counted),
                       tcconv::TypeWord::FromRaw(checked | flags));
    TCCONV_FUZZ_CHECK(written.view() == view, word,
                      static_cast<uint32_t>(counted));
  }

  // The value's strict parse is the check for a plain type, and an
  // accepted label formats back to itself, whole or cut to its buffer.
  Reasons parse(reason_size);
  const int32_t parsed =
      tcv_parse(text, rest, code, options, parse.whole.data(), TCV_REASON_SIZE);
  tcv_parse(text, rest, code, options, parse.cut.data(), reason_size);
  CheckReason(parsed, parse, reason_size, word);
  if (word == code && code != 0) {
    TCCONV_FUZZ_CHECK(parsed == counted, word, static_cast<uint32_t>(parsed));
    if (parsed < 0)
      TCCONV_FUZZ_CHECK(
          std::strcmp(parse.whole.data(), check.whole.data()) == 0, word, 0);
  }
  if (parsed >= 0) {
    TCCONV_FUZZ_CHECK(static_cast<uint32_t>(parsed) < day, word,
                      static_cast<uint32_t>(parsed));
    Block label(text_size, 0xAA);
    const int32_t n =
        tcv_format(static_cast<uint32_t>(parsed), code, FormFlags(view, code),
                   label.data(), text_size);
    TCCONV_FUZZ_CHECK(n == static_cast<int32_t>(rest), word,
                      static_cast<uint32_t>(n));
    if (text_size > rest) {
      TCCONV_FUZZ_CHECK(std::memcmp(label.data(), text, rest) == 0 &&
                            label.data()[rest] == '\0',
                        word, static_cast<uint32_t>(parsed));
    }
  }

  // The lenient parse fails only for a type without a count.
  Reasons lenient(reason_size);
  const int32_t read = tcv_parse_lenient(text, rest, code, lenient.whole.data(),
                                         TCV_REASON_SIZE);
  tcv_parse_lenient(text, rest, code, lenient.cut.data(), reason_size);
  CheckReason(read, lenient, reason_size, word);
  TCCONV_FUZZ_CHECK((read >= 0) == (day != 0), word, code);
  if (read >= 0)
    TCCONV_FUZZ_CHECK(static_cast<uint32_t>(read) < day, word,
                      static_cast<uint32_t>(read));

  // A count has a reason exactly when it lies outside the day.
  Block why(reason_size, 0xAA);
  const int32_t why_size =
      tcv_count_reason(count64, code, why.data(), reason_size);
  const bool in_day = count64 >= 0 && count64 < static_cast<int64_t>(day);
  TCCONV_FUZZ_CHECK((why_size == 0) == in_day, word,
                    static_cast<uint32_t>(why_size));
  TCCONV_FUZZ_CHECK(why_size < TCV_REASON_SIZE, word,
                    static_cast<uint32_t>(why_size));

  // Values of the day: their label, seconds and conversion.
  if (day != 0) {
    const uint32_t count = static_cast<uint32_t>(low % day);
    Block label(text_size, 0xAA);
    const int32_t n = tcv_format(count, code, TC_FULL | TC_SEPARATORS,
                                 label.data(), text_size);
    TCCONV_FUZZ_CHECK(n > 0 && n < TCCONV_TEXT_SIZE, word, count);
    Block seconds(2 * sizeof(int64_t), 0xAA);
    int64_t* fraction = reinterpret_cast<int64_t*>(seconds.data());
    TCCONV_FUZZ_CHECK(
        tcv_seconds(count, code, fraction) == 0 && fraction[1] > 0, word,
        count);
    const int64_t rates[4] = {static_cast<int64_t>(knobs >> 24),
                              static_cast<int64_t>((knobs >> 21) & 7) - 1,
                              count64 & 0xFFFFF, 1001};
    const tcconv::TypeFacts* to = tcconv::FindTypeFacts(to_code);
    const int32_t converted = tcv_convert(count, code, to_code, rounding,
                                          (knobs >> 31) != 0 ? rates : nullptr);
    if (converted >= 0)
      TCCONV_FUZZ_CHECK(
          to != nullptr && static_cast<uint32_t>(converted) < to->day, word,
          static_cast<uint32_t>(converted));
  }

  // A type spelt by the text names a type of the table, or is refused with
  // the choices listed, which fit the larger buffer.
  Reasons spelt(reason_size, TCV_LIST_REASON_SIZE);
  const int32_t spelt_code =
      tcv_type_spelling(text, rest, spelt.whole.data(), TCV_LIST_REASON_SIZE);
  tcv_type_spelling(text, rest, spelt.cut.data(), reason_size);
  CheckReason(spelt_code, spelt, reason_size, word);
  if (spelt_code >= 0)
    TCCONV_FUZZ_CHECK(
        tcconv::FindTypeFacts(static_cast<uint32_t>(spelt_code)) != nullptr,
        word, static_cast<uint32_t>(spelt_code));

  // A real rate from the bits of the count: positive, or refused.
  double fps = 0;
  std::memcpy(&fps, &count64, sizeof fps);
  Block rate_out(2 * sizeof(int64_t), 0xAA);
  int64_t* real = reinterpret_cast<int64_t*>(rate_out.data());
  Reasons rate_why(reason_size, TCV_LIST_REASON_SIZE);
  const int32_t rated = tcv_rate_from_real(fps, real, rate_why.whole.data(),
                                           TCV_LIST_REASON_SIZE);
  tcv_rate_from_real(fps, nullptr, rate_why.cut.data(), reason_size);
  CheckReason(rated, rate_why, reason_size, word);
  if (rated == 0) TCCONV_FUZZ_CHECK(real[0] > 0 && real[1] > 0, word, 0);

  // Clock time read from the text: a frame of the day or a reason; the
  // rate, when given, is a small one from the knobs, positive or not.
  const int64_t small_rate[2] = {static_cast<int64_t>(knobs >> 24),
                                 static_cast<int64_t>((knobs >> 21) & 7) - 1};
  const int64_t* clock_rate = (knobs >> 31) != 0 ? small_rate : nullptr;
  Reasons clock(reason_size);
  const int32_t at_clock =
      tcv_from_time_string(text, rest, code, rounding, clock_rate,
                           clock.whole.data(), TCV_REASON_SIZE);
  tcv_from_time_string(text, rest, code, rounding, clock_rate, clock.cut.data(),
                       reason_size);
  CheckReason(at_clock, clock, reason_size, word);
  if (at_clock >= 0)
    TCCONV_FUZZ_CHECK(static_cast<uint32_t>(at_clock) < day, word,
                      static_cast<uint32_t>(at_clock));
  Reasons at_seconds(reason_size);
  const int32_t from_seconds =
      tcv_from_seconds(count64, static_cast<int64_t>(knobs) - 2, code, rounding,
                       clock_rate, at_seconds.whole.data(), TCV_REASON_SIZE);
  tcv_from_seconds(count64, static_cast<int64_t>(knobs) - 2, code, rounding,
                   clock_rate, at_seconds.cut.data(), reason_size);
  CheckReason(from_seconds, at_seconds, reason_size, word);
  if (from_seconds >= 0)
    TCCONV_FUZZ_CHECK(static_cast<uint32_t>(from_seconds) < day, word,
                      static_cast<uint32_t>(from_seconds));

  // Values of the day: their fields, the sum with another value, and
  // clock time written, which reads back at the type's own rate with four
  // places or more.
  if (day != 0) {
    const uint32_t count = static_cast<uint32_t>(low % day);
    Block fields(4 * sizeof(uint32_t), 0xAA);
    uint32_t* f = reinterpret_cast<uint32_t*>(fields.data());
    TCCONV_FUZZ_CHECK(tcv_fields(count, code, f) == 0, word, count);
    TCCONV_FUZZ_CHECK(f[0] < 24 && f[1] < 60 && f[2] < 60 && f[3] < 100, word,
                      count);
    const tcconv::TypeFacts* other = tcconv::FindTypeFacts(to_code);
    const uint32_t other_count =
        other != nullptr && other->day != 0 ? count % other->day : count;
    Reasons sum(reason_size);
    const int32_t summed =
        tcv_combine(count, code, other_count, to_code, knobs & 1,
                    sum.whole.data(), TCV_REASON_SIZE);
    tcv_combine(count, code, other_count, to_code, knobs & 1, sum.cut.data(),
                reason_size);
    CheckReason(summed, sum, reason_size, word);
    TCCONV_FUZZ_CHECK((summed >= 0) == (to_code == code), word, to_code);

    const uint32_t places = (knobs >> 8) & 15;
    const uint32_t mark = text_size & 1 ? ','
                          : rest != 0   ? uint8_t(text[0])
                                        : '.';
    Block clock_text(TCV_CLOCK_SIZE, 0xAA);
    Reasons written(reason_size);
    const int32_t n = tcv_to_time_string(count, code, mark, places, clock_rate,
                                         clock_text.data(), TCV_CLOCK_SIZE,
                                         written.whole.data(), TCV_REASON_SIZE);
    tcv_to_time_string(count, code, mark, places, clock_rate, nullptr, 0,
                       written.cut.data(), reason_size);
    CheckReason(n, written, reason_size, word);
    if (n >= 0 && clock_rate == nullptr && places >= 4) {
      const int32_t back =
          tcv_from_time_string(clock_text.data(), static_cast<uint32_t>(n),
                               code, TCV_NEAREST, nullptr, nullptr, 0);
      TCCONV_FUZZ_CHECK(back == static_cast<int32_t>(count), word, count);
    }
  }

  // The binary readers on the first bytes of the text, copied into an
  // exact 4-byte block: a refusal has a reason, a value lies in the day.
  Block four(4, 0);
  std::memcpy(four.data(), text, rest < 4 ? rest : 4);
  const uint8_t* bytes = reinterpret_cast<const uint8_t*>(four.data());
  uint32_t packed = 0;
  std::memcpy(&packed, four.data(), 4);
  Reasons bcd(reason_size), plain(reason_size), word_form(reason_size);
  uint32_t bcd_flags = 0;
  const int32_t results[3] = {
      tcv_from_bcd(bytes, code, strict, &bcd_flags, bcd.whole.data(),
                   TCV_REASON_SIZE),
      tcv_from_bytes(bytes, code, strict, plain.whole.data(), TCV_REASON_SIZE),
      tcv_from_packed(packed, code, strict, word_form.whole.data(),
                      TCV_REASON_SIZE)};
  tcv_from_bcd(bytes, code, strict, nullptr, bcd.cut.data(), reason_size);
  tcv_from_bytes(bytes, code, strict, plain.cut.data(), reason_size);
  tcv_from_packed(packed, code, strict, word_form.cut.data(), reason_size);
  CheckReason(results[0], bcd, reason_size, word);
  CheckReason(results[1], plain, reason_size, word);
  CheckReason(results[2], word_form, reason_size, word);
  TCCONV_FUZZ_CHECK(
      bcd_flags == (static_cast<uint32_t>(bytes[0] >> 6) & 1u) +
                       (static_cast<uint32_t>(bytes[0] >> 7) << 1),
      word, bcd_flags);
  for (const int32_t r : results)
    if (r >= 0)
      TCCONV_FUZZ_CHECK(static_cast<uint32_t>(r) < day, word,
                        static_cast<uint32_t>(r));
  return 0;
}
