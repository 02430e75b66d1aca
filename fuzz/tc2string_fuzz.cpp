// tc2String under any count and type word. The input is a type word, a
// count, the word a packed output location held before the call, a word of
// unassigned bits to flip and a mode byte; odd modes fold the count into
// the first hundred hours, where the round trips apply. Text goes into a
// block of exactly 14 bytes, the binary forms into exactly 4.
#include <cstdint>
#include <cstring>

#include "fuzz_support.h"
#include "tcconv.h"

namespace {

using tcconv_fuzz::Block;
using tcconv_fuzz::Input;

constexpr uint32_t kSelector = TC_FMT_MASK;
constexpr uint32_t kCode = TC_TYPE_MASK;
constexpr uint32_t kUnassigned = 0x0000C000u | 0x00800000u | 0x20000000u;
constexpr uint32_t kTextFlags = TC_SEPARATORS | TC_FULL | TC_SUFFIX | TC_COLONS;
constexpr size_t kTextBytes = TCCONV_TEXT_SIZE;
constexpr uint8_t kGuard = 0xAA;
constexpr uint32_t kOverflowLimit = 10789200;  // 100 hours of 29.97 DF

// Last frame of a day, whether TC_FIELDS widens it, and the TC_EXTENDED
// bound (0: none), per type code that tc2Frame can read back.
struct Day {
  uint32_t last;
  bool widened;
  uint32_t extended_bound;
};

bool DayOf(uint32_t code, Day& day) {
  switch (code) {
    case 0:
      day = {2589407, true, 0};
      return true;
    case 1:
    case 128:
    case 132:
      day = {2073599, true, 8553600};
      return true;
    case 2:
      day = {2591999, true, 10692000};
      return true;
    case 4:
      day = {2589407, true, 10681308};
      return true;
    case 8:
      day = {2159999, true, 8910000};
      return true;
    case 16:
      day = {4319999, false, 17820000};
      return true;
    case 32:
    case 34:
      day = {5178815, false, 21362616};
      return true;
    case 64:
      day = {5183999, false, 21384000};
      return true;
    case 68:
      day = {8639999, true, 35640000};
      return true;
    default:
      return false;
  }
}

bool CountsPairs(uint32_t code) {
  return code == 16 || code == 32 || code == 34 || code == 64;
}

int32_t ReadBack(const char* bytes, size_t n, uint32_t tctype) {
  Block block(n, 0);
  std::memcpy(block.data(), bytes, n);
  uint32_t count = 0;
  return tc2Frame(block.data(), tctype, &count);
}

// What a read-back must give: the count, less the lowest bit that
// TC_FIELDS halves away, less the lowest frame bit that frame pairs halve
// away (either value is accepted then).
bool ReadsBackAs(int32_t got, uint32_t count, uint32_t tctype) {
  const bool fields = (tctype & TC_FIELDS) != 0;
  const uint32_t want = fields ? count & ~1u : count;
  if (static_cast<uint32_t>(got) == want) return true;
  return (tctype & TC_FRAME_PAIRS) != 0 && CountsPairs(tctype & kCode) &&
         static_cast<uint32_t>(got) == want - (fields ? 2u : 1u);
}

bool WithinDay(uint32_t count, uint32_t tctype, const Day& day) {
  if ((tctype & TC_FIELDS) != 0 && day.widened)
    return count <= 2 * day.last + 1;
  return count <= day.last;
}

bool WithinExtended(uint32_t count, uint32_t tctype, const Day& day) {
  const uint32_t shift = (tctype & TC_FIELDS) != 0 ? 1 : 0;
  return (day.extended_bound == 0 || count < day.extended_bound) &&
         (count >> shift) < kOverflowLimit;
}

void CheckText(uint32_t count, uint32_t tctype) {
  Block out(kTextBytes, kGuard);
  TCCONV_FUZZ_CHECK(tc2String(count, tctype, out.data()) == 0, tctype, count);
  size_t n = 0;
  while (n < kTextBytes && out.At(n) != 0) ++n;
  // 1 to 13 printable characters, a NUL, and nothing written after it.
  TCCONV_FUZZ_CHECK(n >= 1 && n <= 13, tctype, count);
  for (size_t i = 0; i < n; ++i)
    TCCONV_FUZZ_CHECK(out.At(i) >= 0x20 && out.At(i) <= 0x7E, tctype, count);
  for (size_t i = n + 1; i < kTextBytes; ++i)
    TCCONV_FUZZ_CHECK(out.At(i) == kGuard, tctype, count);

  // The writer never reads the buffer: another prefill, the same text.
  Block again(kTextBytes, 0);
  tc2String(count, tctype, again.data());
  TCCONV_FUZZ_CHECK(std::memcmp(again.data(), out.data(), n + 1) == 0, tctype,
                    count);

  const uint32_t code = tctype & kCode;
  Day day{};
  if (!DayOf(code, day)) return;
  if (code == 34 && (count >> ((tctype & TC_FIELDS) != 0 ? 1 : 0)) >= 3600)
    return;  // written with four labels dropped, read with two
  const bool in_range = (tctype & TC_EXTENDED) != 0
                            ? WithinExtended(count, tctype, day)
                            : WithinDay(count, tctype, day);
  if (!in_range) return;
  const int32_t got = ReadBack(out.data(), n + 1, tctype);
  TCCONV_FUZZ_CHECK(ReadsBackAs(got, count, tctype), tctype, count);
}

// Fields 0-3 in output order, from the eight characters of the full text
// form without separators (a field of 100 or more has a tens character
// past '9', which the subtraction still decodes).
void TextFields(uint32_t count, uint32_t tctype, uint32_t f[4]) {
  const uint32_t text =
      (tctype & ~(kSelector | kTextFlags)) | TC_FMT_TEXT | TC_FULL;
  Block out(kTextBytes, 0);
  tc2String(count, text, out.data());
  for (size_t i = 0; i < 4; ++i)
    f[i] = static_cast<uint32_t>(out.At(2 * i) - '0') * 10 +
           static_cast<uint32_t>(out.At(2 * i + 1) - '0');
}

uint32_t Word(const Block& b) {
  uint32_t w;
  std::memcpy(&w, b.bytes.get(), 4);
  return w;
}

// Labels per second of the split that each type code uses.
uint32_t LabelsPerSecond(uint32_t code) {
  switch (code) {
    case 1:
    case 128:
    case 132:
      return 24;
    case 8:
      return 25;
    case 16:
      return 50;
    case 32:
    case 34:
    case 64:
      return 60;
    case 68:
      return 100;
    default:
      return 30;
  }
}

// Every label written is one that exists: fields in range, no label that
// drop-frame counting skips, and no 23.98 drop-frame label of index 1199
// modulo 1200 within the day.
void CheckLabelExists(uint32_t count, uint32_t tctype) {
  const uint32_t code = tctype & kCode;
  if (code == TC_TYPE_IRIG) return;
  uint32_t f[4];
  TextFields(count, tctype, f);
  const bool reverse = (tctype & TC_REVERSE) != 0;
  const uint32_t hours = reverse ? f[3] : f[0];
  const uint32_t minutes = reverse ? f[2] : f[1];
  const uint32_t seconds = reverse ? f[1] : f[2];
  const uint32_t frames = reverse ? f[0] : f[3];
  const bool extended = (tctype & TC_EXTENDED) != 0;
  const bool pairs = (tctype & TC_FRAME_PAIRS) != 0 && CountsPairs(code);
  const uint32_t rate = LabelsPerSecond(code);
  TCCONV_FUZZ_CHECK(hours <= (extended ? 99u : 24u), tctype, count);
  TCCONV_FUZZ_CHECK(minutes <= 59 && seconds <= 59, tctype, count);
  TCCONV_FUZZ_CHECK(frames <= (pairs ? (rate - 1) / 2 : rate - 1), tctype,
                    count);
  if ((code == 4 || code == 32 || code == 34) && minutes % 10 != 0 &&
      seconds == 0) {
    const uint32_t dropped = code == 4 ? 2 : 4;
    TCCONV_FUZZ_CHECK(frames >= (pairs ? dropped / 2 : dropped), tctype, count);
  }
  if (code == 132 && !extended) {
    const uint32_t index =
        ((hours * 60 + minutes) * 60 + seconds) * 24 + frames;
    TCCONV_FUZZ_CHECK(index % 1200 != 1199, tctype, count);
  }
}

void CheckBinary(uint32_t count, uint32_t tctype, uint32_t previous) {
  const uint32_t selector = tctype & kSelector;
  const uint32_t code = tctype & kCode;
  const bool merge = selector == TC_FMT_PACKED && (tctype & TC_PACKED_MERGE);
  const bool shifted = (tctype & TC_PACKED_SHIFTED) != 0;

  Block out(4, 0);
  std::memcpy(out.data(), &previous, 4);
  TCCONV_FUZZ_CHECK(tc2String(count, tctype, out.data()) == 0, tctype, count);

  // All four bytes are written, from the fields alone; under the merge only
  // the seven bits outside the layout come from the caller's word.
  Block plain(4, 0xFF);
  tc2String(count, tctype & ~TC_PACKED_MERGE, plain.data());
  const uint32_t kept =
      merge ? previous & (shifted ? 0x0000007Fu : 0xFE000000u) : 0u;
  TCCONV_FUZZ_CHECK(Word(out) == (Word(plain) | kept), tctype, count);

  uint32_t f[4];
  TextFields(count, tctype, f);
  if (selector == TC_FMT_BYTES) {
    for (size_t i = 0; i < 4; ++i)
      TCCONV_FUZZ_CHECK(out.At(i) == (f[i] & 0xFF), tctype, count);
  } else if (selector == TC_FMT_BCD) {
    uint32_t flags = 0;
    if ((tctype & TC_BCD_DROP_BIT) != 0 && (code & 4) != 0) flags |= 0x40;
    if ((tctype & TC_BCD_COLOR_BIT) != 0) flags |= 0x80;
    for (size_t i = 0; i < 4; ++i) {
      const uint32_t bcd =
          ((f[i] / 10) * 16 + f[i] % 10) | (i == 0 ? flags : 0);
      TCCONV_FUZZ_CHECK(out.At(i) == (bcd & 0xFF), tctype, count);
    }
  } else {
    const uint32_t w =
        shifted ? (f[0] << 26) | (f[1] << 20) | (f[2] << 13) | (f[3] << 7) |
                      0x00080000u | (code == 4 ? 0x80000000u : 0u)
                : (f[0] << 19) | (f[1] << 13) | (f[2] << 6) | f[3] |
                      0x00001000u | (code == 4 ? 0x01000000u : 0u);
    TCCONV_FUZZ_CHECK(Word(plain) == w, tctype, count);
  }

  // Round trips through the binary forms, where the fields fit them.
  Day day{};
  if (!DayOf(code, day) || code == 34 || code == 68) return;
  if (!WithinDay(count, tctype, day)) return;
  if (selector == TC_FMT_PACKED && (code == 0 || (tctype & TC_REVERSE)))
    return;  // no type-0 default; the packed reader never reverses
  // With frame pairs and without reversal the BCD reader keeps bit 6 of
  // the hours byte, where the drop-frame flag stands.
  if (selector == TC_FMT_BCD && (tctype & TC_FRAME_PAIRS) &&
      !(tctype & TC_REVERSE) && (tctype & TC_BCD_DROP_BIT) && (code & 4))
    return;
  const int32_t got = ReadBack(out.data(), 4, tctype);
  TCCONV_FUZZ_CHECK(ReadsBackAs(got, count, tctype), tctype, count);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input in(data, size);
  const uint32_t tctype = in.Word();
  uint32_t count = in.Word();
  const uint32_t previous = in.Word();
  uint32_t flip = in.Word() & kUnassigned;
  if ((in.Byte() & 1) != 0) count %= 2 * kOverflowLimit;
  const uint32_t selector = tctype & kSelector;
  const bool binary = selector == TC_FMT_BCD || selector == TC_FMT_BYTES ||
                      selector == TC_FMT_PACKED;

  if (binary) {
    CheckBinary(count, tctype, previous);
  } else {
    CheckText(count, tctype);
  }
  CheckLabelExists(count, tctype);

  // Unassigned bits, and the IRIG subtype of any other type, change
  // nothing.
  if ((tctype & kCode) != TC_TYPE_IRIG) flip |= previous & TC_IRIG_SUBTYPE;
  const size_t n = binary ? 4 : kTextBytes;
  Block a(n, 0);
  Block b(n, 0);
  std::memcpy(a.data(), &previous, 4);
  std::memcpy(b.data(), &previous, 4);
  tc2String(count, tctype, a.data());
  tc2String(count, tctype ^ flip, b.data());
  TCCONV_FUZZ_CHECK(std::memcmp(a.data(), b.data(), n) == 0, tctype, flip);
  return 0;
}
