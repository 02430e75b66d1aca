#include <array>

#include "from_timecode/readers.h"
#include "tcconv.h"

namespace tcconv {
namespace {

// What each character does in a scan. Digits are their own value, 0-9;
// characters are compared as signed bytes, so 0x80-0xFF end the scan like
// the space and the control characters.
enum CharClass : uint8_t {
  kEnd = 10,   // ends the scan
  kPass = 11,  // not a digit, not a type mark: passed over
  kMark = 12,  // kMark + i names kMarkTypes[i]
};

inline constexpr uint32_t kMarkTypes[] = {
    TC_TYPE_FILM_2398_DF, TC_TYPE_FILM, TC_TYPE_PAL,
    TC_TYPE_DF,           TC_TYPE_NDF,  TC_TYPE_FILM_2398};

struct Mark {
  char character;
  uint8_t type_index;
};
inline constexpr Mark kMarks[] = {
    {'+', 0}, {'t', 0}, {'-', 1}, {'F', 1}, {'.', 2}, {'P', 2}, {'p', 2},
    {';', 3}, {'D', 3}, {'d', 3}, {'N', 4}, {'n', 4}, {'_', 5}, {'f', 5},
};

// The type that a character names as a type mark, or 0.
constexpr std::array<uint8_t, 256> BuildMarkTypes() {
  std::array<uint8_t, 256> types{};
  for (const Mark& m : kMarks)
    types[static_cast<uint8_t>(m.character)] =
        static_cast<uint8_t>(kMarkTypes[m.type_index]);
  return types;
}
inline constexpr std::array<uint8_t, 256> kMarkTypeOf = BuildMarkTypes();

constexpr std::array<uint8_t, 256> BuildCharClasses() {
  std::array<uint8_t, 256> classes{};
  for (uint32_t c = 0; c < 256; ++c) {
    const auto signed_value = static_cast<int8_t>(c);
    classes[c] = signed_value < 33 ? kEnd : kPass;
  }
  for (uint32_t c = '0'; c <= '9'; ++c)
    classes[c] = static_cast<uint8_t>(c - '0');
  for (const Mark& m : kMarks)
    classes[static_cast<uint8_t>(m.character)] =
        static_cast<uint8_t>(kMark + m.type_index);
  return classes;
}
inline constexpr std::array<uint8_t, 256> kCharClasses = BuildCharClasses();
static_assert(kCharClasses[' '] == kEnd && kCharClasses[0x80] == kEnd &&
              kCharClasses[0x7F] == kPass && kCharClasses[':'] == kPass);

inline constexpr uint32_t kMaxScannedChars = 15;
inline constexpr uint32_t kMaxDigits = 8;
// A type mark counts only where the type separator of a full timecode
// stands: after exactly six digits.
inline constexpr uint32_t kMarkPosition = 6;
// Nine digits are hours, minutes, seconds and thousandths of a second.
inline constexpr uint32_t kMillisecondDigits = 9;

uint8_t ClassAt(const char* text, uint32_t i) {
  return kCharClasses[static_cast<uint8_t>(text[i])];
}

// A field separator of the full form: passed over or a type mark, but
// neither a digit nor a character that ends the scan.
bool IsSeparatorAt(const char* text, uint32_t i) {
  return ClassAt(text, i) > kEnd;
}

// Makes the optimizer treat `value` as used here. Without it the folding
// of each digit pair into the accumulator is sunk below the tests of the
// characters after it, which keeps every digit read so far live at once.
inline void MaterializeHere(uint32_t& value) {
#if defined(__GNUC__)
  asm("" : "+r"(value));
#else
  (void)value;
#endif
}

// Appends the value of the two digits at i and i + 1 as the next byte of
// `values`; false when either is not a digit. The second is read only when
// the first is a digit.
bool AppendTwoDigits(const char* text, uint32_t i, uint32_t& values) {
  const uint32_t tens = static_cast<uint8_t>(text[i]) - uint32_t{'0'};
  if (tens > 9) return false;
  const uint32_t units = static_cast<uint8_t>(text[i + 1]) - uint32_t{'0'};
  if (units > 9) return false;
  values = values << 8 | (10 * tens + units);
  MaterializeHere(values);
  return true;
}

}  // namespace

bool ReadFullText(const char* text, TextRead& read) {
  // Each character is tested before the next one is read, so nothing past
  // the end of a shorter text is touched.
  uint32_t values = 0;
  if (!AppendTwoDigits(text, 0, values) || !IsSeparatorAt(text, 2) ||
      !AppendTwoDigits(text, 3, values) || !IsSeparatorAt(text, 5) ||
      !AppendTwoDigits(text, 6, values) || !IsSeparatorAt(text, 8) ||
      !AppendTwoDigits(text, 9, values))
    return false;
  const uint8_t after = ClassAt(text, 11);
  if (after == kEnd) {
    read.millisecond_form = false;
  } else if (after < 10 && ClassAt(text, 12) == kEnd) {
    read.millisecond_form = true;  // the ninth digit, thousandths, is dropped
  } else {
    return false;
  }
  // The separator before the last field follows exactly six digits.
  read.detected_type = kMarkTypeOf[static_cast<uint8_t>(text[8])];
  read.values = values;
  return true;
}

TextRead ScanText(const char* text) {
  uint32_t digits = 0;
  uint32_t digit_count = 0;
  uint32_t detected_type = 0;
  for (uint32_t i = 0; i < kMaxScannedChars; ++i) {
    const uint8_t cls = ClassAt(text, i);
    if (cls < 10) {
      if (digit_count < kMaxDigits) digits = digits * 16 + cls;
      ++digit_count;
    } else if (cls == kEnd) {
      break;
    } else if (cls >= kMark && digit_count == kMarkPosition) {
      detected_type = kMarkTypes[cls - kMark];
    }
  }
  return {PairValues(digits), digit_count == kMillisecondDigits, detected_type};
}

}  // namespace tcconv
