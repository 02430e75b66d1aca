#include <array>

#include "from_timecode/readers.h"
#include "types/type_word.h"

namespace tcconv {
namespace {

// What each character does in a scan. Digits are their own value, 0-9;
// characters are compared as signed bytes, so 0x80-0xFF end the scan like
// the space and the control characters.
enum CharClass : uint8_t {
  kPass = 10,  // not a digit, not a type mark: passed over
  kEnd = 11,   // ends the scan
  kMark = 12,  // kMark + i names kMarkTypes[i]
};

inline constexpr uint32_t kMarkTypes[] = {TC_TYPE_FILM_2398_DF, TC_TYPE_FILM,
                                          TC_TYPE_PAL, TC_TYPE_DF, TC_TYPE_NDF,
                                          TC_TYPE_FILM_2398};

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
    types[static_cast<uint8_t>(m.character)] = static_cast<uint8_t>(kMarkTypes[m.type_index]);
  return types;
}
inline constexpr std::array<uint8_t, 256> kMarkTypeOf = BuildMarkTypes();

constexpr std::array<uint8_t, 256> BuildCharClasses() {
  std::array<uint8_t, 256> classes{};
  for (uint32_t c = 0; c < 256; ++c) {
    const auto signed_value = static_cast<int8_t>(c);
    classes[c] = signed_value < 33 ? kEnd : kPass;
  }
  for (uint32_t c = '0'; c <= '9'; ++c) classes[c] = static_cast<uint8_t>(c - '0');
  for (const Mark& m : kMarks)
    classes[static_cast<uint8_t>(m.character)] = static_cast<uint8_t>(kMark + m.type_index);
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
  const uint8_t cls = ClassAt(text, i);
  return cls >= kPass && cls != kEnd;
}

// The value of the two digits at i and i + 1, or -1 when either is not a
// digit. The second is read only when the first is a digit.
int32_t TwoDigitsAt(const char* text, uint32_t i) {
  const uint32_t tens = static_cast<uint8_t>(text[i]) - uint32_t{'0'};
  if (tens > 9) return -1;
  const uint32_t units = static_cast<uint8_t>(text[i + 1]) - uint32_t{'0'};
  if (units > 9) return -1;
  return static_cast<int32_t>(10 * tens + units);
}

}  // namespace

bool ScanFullForm(const char* text, uint32_t tctype, FullForm& form) {
  // Each character is tested before the next one is read, so nothing past
  // the end of a shorter text is touched.
  const int32_t p1 = TwoDigitsAt(text, 0);
  if (p1 < 0 || !IsSeparatorAt(text, 2)) return false;
  const int32_t p2 = TwoDigitsAt(text, 3);
  if (p2 < 0 || !IsSeparatorAt(text, 5)) return false;
  const int32_t p3 = TwoDigitsAt(text, 6);
  if (p3 < 0) return false;
  if (!IsSeparatorAt(text, 8)) return false;
  const int32_t p4 = TwoDigitsAt(text, 9);
  if (p4 < 0 || ClassAt(text, 11) != kEnd) return false;
  // The separator before the last field follows exactly six digits.
  form.detected_type = kMarkTypeOf[static_cast<uint8_t>(text[8])];
  const auto u1 = static_cast<uint32_t>(p1);
  const auto u2 = static_cast<uint32_t>(p2);
  const auto u3 = static_cast<uint32_t>(p3);
  const auto u4 = static_cast<uint32_t>(p4);
  form.fields = HasFlag(tctype, TC_REVERSE) ? NamedFields{u4, u3, u2, u1}
                                            : NamedFields{u1, u2, u3, u4};
  return true;
}

TextScan ScanText(const char* text) {
  TextScan scan = {0, 0, 0};
  for (uint32_t i = 0; i < kMaxScannedChars; ++i) {
    const uint8_t cls = ClassAt(text, i);
    if (cls < 10) {
      if (scan.digit_count < kMaxDigits) scan.digits = scan.digits * 16 + cls;
      ++scan.digit_count;
    } else if (cls == kEnd) {
      break;
    } else if (cls >= kMark && scan.digit_count == kMarkPosition) {
      scan.detected_type = kMarkTypes[cls - kMark];
    }
  }
  return scan;
}

NamedFields TextFields(const TextScan& scan, const SumRow* row, uint32_t tctype) {
  uint32_t pairs = scan.digits;
  if (scan.digit_count == kMillisecondDigits && row != nullptr) {
    // The seventh and eighth digits are hundredths of a second; the ninth
    // never entered the accumulator. They become a frame number, at most 99.
    const uint32_t hundredths = 10 * ((pairs >> 4) & 0xFu) + (pairs & 0xFu);
    const uint32_t frame = (10 * hundredths) / row->frame_ms;
    // Stored back as a pair of the same value, so that the pair rule
    // below reads it unchanged.
    pairs = (pairs & 0xFFFFFF00u) | ((frame / 10) << 4) | (frame % 10);
  }
  return FieldsFromPairs(pairs, tctype);
}

}  // namespace tcconv
