// tcconv.hpp: a header-only C++17 wrapper over the tcconv C library.
//
// Strong types name the parts of the type word, results are fixed-size
// values that always hold the longest text, text input is copied into a
// terminated local buffer of the size the library reads, and a call that
// the C library answers with -1 returns an empty std::optional. Nothing
// here allocates or throws.
//
// Above the typed calls sit timecode values: CheckLabel and
// Timecode::Parse tell a valid label from any other text and say why,
// Timecode holds a count of one day with arithmetic that wraps at
// midnight, and ConvertTo moves a value between frame rates in exact
// integer arithmetic. Every count and every label still comes from the C
// calls; the header keeps only the facts of each type (kTypeFacts).
#ifndef TCCONV_HPP
#define TCCONV_HPP

#include <stddef.h>
#include <stdint.h>
#include <string.h>

#include <array>
#include <functional>
#include <optional>
#include <string_view>

#include "tcconv.h"

namespace tcconv {

// Frame-rate type codes (bits 0-7 of the type word).
enum class Type : uint32_t {
  kFilm = TC_TYPE_FILM,
  kNdf = TC_TYPE_NDF,
  kDf = TC_TYPE_DF,
  kPal = TC_TYPE_PAL,
  kPal720p = TC_TYPE_PAL_720P,
  kDf720p = TC_TYPE_DF_720P,
  kDf720pB = TC_TYPE_DF_720P_B,
  kNdf720p = TC_TYPE_NDF_720P,
  kHundredths = TC_TYPE_HUNDREDTHS,
  kIrig = TC_TYPE_IRIG,
  kFilm2398 = TC_TYPE_FILM_2398,
  kFilm2398Df = TC_TYPE_FILM_2398_DF,
};

// Encoding selectors (bits 8-11); the converters below set their own.
enum class Format : uint32_t {
  kText = TC_FMT_TEXT,
  kBcd = TC_FMT_BCD,
  kBytes = TC_FMT_BYTES,
  kPacked = TC_FMT_PACKED,
};

// One-bit options of the type word, combinable with |.
enum class Flags : uint32_t {
  kNone = 0,
  kReverse = TC_REVERSE,
  kExtended = TC_EXTENDED,
  kSeparators = TC_SEPARATORS,
  kFull = TC_FULL,
  kSuffix = TC_SUFFIX,
  kColons = TC_COLONS,
  kBcdDropBit = TC_BCD_DROP_BIT,
  kBcdColorBit = TC_BCD_COLOR_BIT,
  kFramePairs = TC_FRAME_PAIRS,
  kFields = TC_FIELDS,
  kPackedShifted = TC_PACKED_SHIFTED,
  kPackedMerge = TC_PACKED_MERGE,
};

constexpr Flags operator|(Flags a, Flags b) noexcept {
  return static_cast<Flags>(static_cast<uint32_t>(a) |
                            static_cast<uint32_t>(b));
}
constexpr Flags operator&(Flags a, Flags b) noexcept {
  return static_cast<Flags>(static_cast<uint32_t>(a) &
                            static_cast<uint32_t>(b));
}
constexpr Flags& operator|=(Flags& a, Flags b) noexcept { return a = a | b; }

// IRIG subtype n (0-15) as it sits in the type word; only the IRIG type
// reads it.
constexpr Flags IrigSubtype(uint32_t n) noexcept {
  return static_cast<Flags>((n << 24) & TC_IRIG_SUBTYPE);
}

// The whole 32-bit type word: one type code, an optional selector and
// flags. Built with | from the strong types, or from a raw word.
class TypeWord {
 public:
  constexpr TypeWord(Type type) noexcept  // NOLINT: implicit by design
      : value_(static_cast<uint32_t>(type)) {}
  static constexpr TypeWord FromRaw(uint32_t value) noexcept {
    return TypeWord(value, 0);
  }
  constexpr uint32_t raw() const noexcept { return value_; }
  constexpr uint32_t type_code() const noexcept {
    return value_ & TC_TYPE_MASK;
  }
  constexpr TypeWord WithFormat(Format format) const noexcept {
    return TypeWord((value_ & ~kSelectorMask) | static_cast<uint32_t>(format),
                    0);
  }
  constexpr bool Has(Flags flags) const noexcept {
    const uint32_t bits = static_cast<uint32_t>(flags);
    return (value_ & bits) == bits;
  }
  friend constexpr TypeWord operator|(TypeWord word, Flags flags) noexcept {
    return TypeWord(word.value_ | static_cast<uint32_t>(flags), 0);
  }
  friend constexpr TypeWord operator|(TypeWord word, Format format) noexcept {
    return word.WithFormat(format);
  }
  friend constexpr bool operator==(TypeWord a, TypeWord b) noexcept {
    return a.value_ == b.value_;
  }
  friend constexpr bool operator!=(TypeWord a, TypeWord b) noexcept {
    return a.value_ != b.value_;
  }

 private:
  static constexpr uint32_t kSelectorMask = TC_FMT_MASK;
  constexpr TypeWord(uint32_t value, int) noexcept : value_(value) {}
  uint32_t value_;
};

constexpr TypeWord operator|(Type type, Flags flags) noexcept {
  return TypeWord(type) | flags;
}
constexpr TypeWord operator|(Type type, Format format) noexcept {
  return TypeWord(type) | format;
}

// A NUL-terminated text of at most N - 1 characters held by value.
template <size_t N>
class FixedString {
 public:
  static constexpr size_t kCapacity = N;

  // Only the text and its terminator are ever read, so a new string sets
  // one byte instead of clearing its whole buffer.
  FixedString() noexcept { data_[0] = '\0'; }

  std::string_view view() const noexcept {
    return std::string_view(data_.data(), size_);
  }
  operator std::string_view() const noexcept { return view(); }
  const char* c_str() const noexcept { return data_.data(); }
  size_t size() const noexcept { return size_; }
  bool empty() const noexcept { return size_ == 0; }
  friend bool operator==(const FixedString& a, std::string_view b) noexcept {
    return a.view() == b;
  }
  friend bool operator!=(const FixedString& a, std::string_view b) noexcept {
    return a.view() != b;
  }

  // Appends as much of the text as fits, keeping the terminator.
  FixedString& Append(std::string_view text) noexcept {
    const size_t room = N - 1 - size_;
    const size_t n = text.size() < room ? text.size() : room;
    if (n != 0) memcpy(data_.data() + size_, text.data(), n);
    size_ += n;
    data_[size_] = '\0';
    return *this;
  }
  FixedString& Append(char c) noexcept {
    return Append(std::string_view(&c, 1));
  }
  FixedString& AppendNumber(uint64_t value) noexcept {
    char digits[20];
    size_t n = 0;
    do {
      digits[sizeof digits - 1 - n++] = static_cast<char>('0' + value % 10);
      value /= 10;
    } while (value != 0);
    return Append(std::string_view(digits + sizeof digits - n, n));
  }

  // Fills the buffer through a C call, then measures the text up to its
  // NUL. The buffer is zeroed first, so a text is always terminated. When
  // the caller expects a length, a character there and a NUL right after
  // it prove that length (the bytes past the text stay zero), and the
  // search is left out.
  template <typename Fill>
  static FixedString Filled(Fill fill, size_t expected = 0) noexcept {
    FixedString s;
    memset(s.data_.data(), 0, N);
    fill(s.data_.data());
    if (expected != 0 && expected < N && s.data_[expected - 1] != '\0' &&
        s.data_[expected] == '\0') {
      s.size_ = expected;
      return s;
    }
    const void* nul = memchr(s.data_.data(), '\0', N);
    s.size_ = nul != nullptr
                  ? static_cast<size_t>(static_cast<const char*>(nul) -
                                        s.data_.data())
                  : N - 1;
    s.data_[s.size_] = '\0';
    return s;
  }

 private:
  std::array<char, N> data_;
  size_t size_ = 0;
};

using Text = FixedString<TCCONV_TEXT_SIZE>;
using TypeName = FixedString<TCCONV_NAME_SIZE>;
using UserBitsText = FixedString<TCCONV_USERBITS_SIZE>;
using Bytes4 = std::array<uint8_t, 4>;  // BCD and byte forms

// The longest digit string AddColons takes, and the text it makes.
inline constexpr size_t kMaxColonDigits = 16;
using ColonText = FixedString<kMaxColonDigits + (kMaxColonDigits - 1) / 2 + 1>;

namespace detail {
// A copy of at most N - 1 characters of a view, NUL-terminated, so that
// the C reader never runs past the caller's characters.
template <size_t N>
struct TerminatedCopy {
  static_assert(N > 8, "the copy moves 8 bytes at a time");
  explicit TerminatedCopy(std::string_view text) noexcept {
    const size_t n = text.size() < N - 1 ? text.size() : N - 1;
    if (n >= 8) {
      // Two overlapping 8-byte moves in place of a call for the usual
      // label lengths.
      memcpy(buf.data(), text.data(), 8);
      memcpy(buf.data() + n - 8, text.data() + n - 8, 8);
    } else if (n != 0) {
      memcpy(buf.data(), text.data(), n);
    }
    buf[n] = '\0';
  }
  // Only the characters and the NUL after them are set: the C calls read
  // no further.
  std::array<char, N> buf;
};

inline std::optional<uint32_t> CountOrNone(int32_t result) noexcept {
  if (result < 0) return std::nullopt;
  return static_cast<uint32_t>(result);
}
}  // namespace detail

// Packs an IRIG time of day into the value ToText takes for the IRIG type.
constexpr uint32_t IrigTime(uint32_t hours, uint32_t minutes, uint32_t seconds,
                            uint32_t milliseconds) noexcept {
  return TC_IRIG_TIME(hours, minutes, seconds, milliseconds);
}

// Last valid count of one day.
inline int32_t Maximum(TypeWord word) noexcept {
  return tc2Maximum(word.raw());
}

// The count wrapped into one day.
inline int32_t Range(int32_t count, TypeWord word) noexcept {
  return tc2Range(count, word.raw());
}

// The type's display name.
inline TypeName Name(TypeWord word) noexcept {
  return TypeName::Filled([&](char* out) { tctype2String(word.raw(), out); });
}

namespace detail {
// The length of a full label in the form the word asks for: 11 with
// separators, 8 without, 2 more for a space and the type letter. Other
// forms are measured.
constexpr size_t FullLabelSize(uint32_t raw) noexcept {
  return ((raw & TC_SEPARATORS) != 0 ? 11 : 8) +
         ((raw & TC_SUFFIX) != 0 ? 2 : 0);
}
}  // namespace detail

// Count to timecode, one call per encoding; each sets its own selector.
inline Text ToText(uint32_t count, TypeWord word) noexcept {
  const uint32_t raw = word.WithFormat(Format::kText).raw();
  return Text::Filled([&](char* out) { tc2String(count, raw, out); },
                      detail::FullLabelSize(raw));
}

inline Bytes4 ToBcd(uint32_t count, TypeWord word) noexcept {
  std::array<char, 4> out{};
  tc2String(count, word.WithFormat(Format::kBcd).raw(), out.data());
  Bytes4 bytes{};
  memcpy(bytes.data(), out.data(), 4);
  return bytes;
}

inline Bytes4 ToBytes(uint32_t count, TypeWord word) noexcept {
  std::array<char, 4> out{};
  tc2String(count, word.WithFormat(Format::kBytes).raw(), out.data());
  Bytes4 bytes{};
  memcpy(bytes.data(), out.data(), 4);
  return bytes;
}

// Under Flags::kPackedMerge the bits outside the layout come from previous.
inline uint32_t ToPacked(uint32_t count, TypeWord word,
                         uint32_t previous = 0) noexcept {
  uint32_t packed = previous;
  tc2String(count, word.WithFormat(Format::kPacked).raw(),
            reinterpret_cast<char*>(&packed));
  return packed;
}

// Timecode to count. Empty when the type has no count (IRIG, unknown
// codes, code 0 with the packed form).
inline std::optional<uint32_t> FromText(std::string_view text,
                                        TypeWord word) noexcept {
  // The library reads at most 15 characters.
  detail::TerminatedCopy<16> copy(text);
  uint32_t count = 0;
  return detail::CountOrNone(
      tc2Frame(copy.buf.data(), word.WithFormat(Format::kText).raw(), &count));
}

// The caller's bytes are taken by value: the library's masked write-back
// lands in a copy and never in the caller's array.
inline std::optional<uint32_t> FromBcd(Bytes4 bcd, TypeWord word) noexcept {
  std::array<char, 4> copy{};
  memcpy(copy.data(), bcd.data(), 4);
  uint32_t count = 0;
  return detail::CountOrNone(
      tc2Frame(copy.data(), word.WithFormat(Format::kBcd).raw(), &count));
}

inline std::optional<uint32_t> FromBytes(Bytes4 bytes, TypeWord word) noexcept {
  std::array<char, 4> copy{};
  memcpy(copy.data(), bytes.data(), 4);
  uint32_t count = 0;
  return detail::CountOrNone(
      tc2Frame(copy.data(), word.WithFormat(Format::kBytes).raw(), &count));
}

inline std::optional<uint32_t> FromPacked(uint32_t packed,
                                          TypeWord word) noexcept {
  uint32_t count = 0;
  return detail::CountOrNone(tc2Frame(reinterpret_cast<char*>(&packed),
                                      word.WithFormat(Format::kPacked).raw(),
                                      &count));
}

// Separators between digit pairs counted from the end, the type separator
// before the last pair. Empty for more than kMaxColonDigits characters.
// Reading stops at an embedded NUL, as the C call does.
inline std::optional<ColonText> AddColons(std::string_view digits,
                                          TypeWord word) noexcept {
  if (digits.size() > kMaxColonDigits) return std::nullopt;
  detail::TerminatedCopy<kMaxColonDigits + 1> copy(digits);
  return ColonText::Filled(
      [&](char* out) { tc2AddColons(out, copy.buf.data(), word.raw()); });
}

// User bits as eight upper-case hex digits.
inline UserBitsText UserBitsToText(uint32_t userbits) noexcept {
  return UserBitsText::Filled([&](char* out) { ub2String(userbits, 0, out); });
}

// User bits from text; at most "0x" and eight characters are looked at.
inline uint32_t UserBitsFromText(std::string_view text) noexcept {
  detail::TerminatedCopy<11> copy(text);
  uint32_t userbits = 0;
  return ub2Value(copy.buf.data(), 0, &userbits);
}

// ---------------------------------------------------------------------------
// Timecode values: validation, arithmetic within a day and conversion
// between rates. Every count comes from tc2Frame and every label from
// tc2String; what is kept here are the facts of each type (names, label
// ranges, drop rules, real rates and the characters that mark a type).

// A frame rate as a fraction of frames per second; both parts positive.
struct Rate {
  int64_t num = 0;
  int64_t den = 1;
  friend constexpr bool operator==(Rate a, Rate b) noexcept {
    return a.num == b.num && a.den == b.den;
  }
  friend constexpr bool operator!=(Rate a, Rate b) noexcept {
    return !(a == b);
  }
};

// An exact fraction in lowest terms, den > 0.
struct Rational {
  int64_t num = 0;
  int64_t den = 1;
  friend constexpr bool operator==(Rational a, Rational b) noexcept {
    return a.num == b.num && a.den == b.den;
  }
  friend constexpr bool operator!=(Rational a, Rational b) noexcept {
    return !(a == b);
  }
};

// How a conversion between rates lands on a whole frame: the nearest one
// (halves go up), the one at or before, or the one at or after the exact
// real time.
enum class Rounding : uint8_t { kNearest, kDown, kUp };

struct TypeFacts {
  std::string_view name;  // the tool's type name
  Type type;
  // Labels per second, the frames field running 0 to labels - 1; 0 for a
  // type without a frame count.
  uint32_t labels;
  // Labels missing at the start of each minute that is not a multiple of
  // ten, as the type is written.
  uint32_t dropped;
  // The label whose index ((h * 60 + m) * 60 + s) * labels + f leaves
  // 1199 mod 1200 is missing.
  bool skips_one_in_1200;
  Rate rate;  // real frames per second, in lowest terms
  // Frames in one day of labels, 00:00:00 to 23:59:59 and its last frame:
  // tc2Maximum + 1, except for df2398, whose 24 hours of labels hold
  // 2071872 frames (the C library's day of 2073600 would show its last
  // 1728 counts as 24:00:00+00 to 24:01:12+00, labels no day has). 0 for a
  // type without a frame count. Kept here so that making a value asks the
  // library for nothing.
  uint32_t day;
  // Written before the frames field; 0 for a type without labels.
  char separator;
  // Written after a space under TC_SUFFIX; a space when the type has none.
  char letter;
  // The text reader takes the separator as naming this type.
  bool separator_is_mark;
  const char* description;
};

// df5994b is written with four labels dropped per minute, like df5994, but
// read with two: most of its labels do not read back to their count, and
// only those that do are valid.
// Columns: name, type, labels, dropped, skips one in 1200, real rate,
// frames in a day, separator, letter, separator is a type mark; then the
// description.
// clang-format off
inline constexpr TypeFacts kTypeFacts[] = {
    {"film",       Type::kFilm,        24,  0, false, {24, 1},       2073600, '-', 'F', true,
     "film, 24 frames per second"},
    {"ndf",        Type::kNdf,         30,  0, false, {30000, 1001}, 2592000, ':', 'N', false,
     "29.97 non-drop, 30 labels per second"},
    {"df",         Type::kDf,          30,  2, false, {30000, 1001}, 2589408, ';', 'D', true,
     "29.97 drop frame"},
    {"pal",        Type::kPal,         25,  0, false, {25, 1},       2160000, '.', 'P', true,
     "PAL, 25 frames per second"},
    {"pal50",      Type::kPal720p,     50,  0, false, {50, 1},       4320000, '.', 'p', false,
     "50 progressive"},
    {"df5994",     Type::kDf720p,      60,  4, false, {60000, 1001}, 5178816, ';', 'd', false,
     "59.94 drop frame"},
    {"df5994b",    Type::kDf720pB,     60,  4, false, {60000, 1001}, 5178816, ';', ' ', false,
     "59.94 drop frame, read with only 2 labels dropped"},
    {"ndf60",      Type::kNdf720p,     60,  0, false, {60, 1},       5184000, ':', 'n', false,
     "60 progressive"},
    {"hundredths", Type::kHundredths, 100,  0, false, {100, 1},      8640000, '^', '0', false,
     "hundredths of a second"},
    {"irig",       Type::kIrig,         0,  0, false, {0, 1},        0,       0,   'I', false,
     "IRIG time of day, written only"},
    {"film2398",   Type::kFilm2398,    24,  0, false, {24000, 1001}, 2073600, '_', 'f', true,
     "23.98 film, counted as 24"},
    {"df2398",     Type::kFilm2398Df,  24,  0, true,  {24000, 1001}, 2071872, '+', 't', true,
     "23.98 drop frame, one label in 1200 skipped"},
};
// clang-format on

namespace detail {
// The largest type code of the table; a table of rows by code finds a
// row in one load, as every value call looks a type up.
inline constexpr uint32_t kLastTypeCode = TC_TYPE_FILM_2398_DF;
using TypeFactsByCode = std::array<const TypeFacts*, kLastTypeCode + 1>;

constexpr TypeFactsByCode IndexTypeFacts() noexcept {
  TypeFactsByCode index{};
  for (const TypeFacts& row : kTypeFacts)
    index[static_cast<uint32_t>(row.type)] = &row;
  return index;
}
inline constexpr TypeFactsByCode kTypeFactsByCode = IndexTypeFacts();
}  // namespace detail

// The facts of a type code, or nullptr for a code that names no type.
constexpr const TypeFacts* FindTypeFacts(uint32_t code) noexcept {
  return code <= detail::kLastTypeCode ? detail::kTypeFactsByCode[code]
                                       : nullptr;
}

constexpr bool FactsAreIndexed() noexcept {
  for (const TypeFacts& row : kTypeFacts)
    if (FindTypeFacts(static_cast<uint32_t>(row.type)) != &row) return false;
  return true;
}
static_assert(FactsAreIndexed(), "FindTypeFacts disagrees with kTypeFacts");

constexpr bool SkipsFallOnWholeSeconds() noexcept {
  for (const TypeFacts& row : kTypeFacts)
    if (row.skips_one_in_1200 && 1200 % row.labels != 0) return false;
  return true;
}
static_assert(SkipsFallOnWholeSeconds(),
              "a label skipped one in 1200 must be the last of its second");

constexpr std::optional<Type> TypeFromName(std::string_view name) noexcept {
  for (const TypeFacts& row : kTypeFacts)
    if (row.name == name) return row.type;
  return std::nullopt;
}

// "df"; empty for a value outside the named types.
constexpr std::string_view TypeNameOf(Type type) noexcept {
  const TypeFacts* row = FindTypeFacts(static_cast<uint32_t>(type));
  return row != nullptr ? row->name : std::string_view();
}

// Labels per second; 0 for a type without a frame count.
constexpr uint32_t LabelRate(Type type) noexcept {
  const TypeFacts* row = FindTypeFacts(static_cast<uint32_t>(type));
  return row != nullptr ? row->labels : 0;
}

// Real frames per second; {0, 1} for a type without a frame count.
constexpr Rate RealRate(Type type) noexcept {
  const TypeFacts* row = FindTypeFacts(static_cast<uint32_t>(type));
  return row != nullptr ? row->rate : Rate{0, 1};
}

constexpr bool HasCount(Type type) noexcept { return LabelRate(type) != 0; }

// Frames in one day of the type (its counts are 0 to Day - 1); 0 for a
// type without a frame count.
constexpr uint32_t Day(Type type) noexcept {
  const TypeFacts* row = FindTypeFacts(static_cast<uint32_t>(type));
  return row != nullptr ? row->day : 0;
}

static_assert(FindTypeFacts(TC_TYPE_DF)->dropped == 2);
static_assert(TypeFromName("df2398") == Type::kFilm2398Df);
static_assert(!TypeFromName("auto").has_value());
static_assert(!HasCount(Type::kIrig));
static_assert(RealRate(Type::kDf720pB) == Rate{60000, 1001});

// Which forms a strict parse takes besides HH:MM:SS<separator>FF: ':' in
// place of the type's separator, and the eight digits HHMMSSFF.
struct ParseOptions {
  bool colons = false;
  bool digits = false;
};

// Why a text, a count or an encoded timecode was refused: room for the
// longest reason with a 13-character text and 10-digit counts.
using Reason = FixedString<128>;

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

template <size_t N>
void AppendTypeLabel(FixedString<N>& out, uint32_t code) noexcept {
  const TypeFacts* row = FindTypeFacts(code);
  if (row != nullptr) {
    out.Append(row->name);
  } else {
    out.Append("type ").AppendNumber(code);
  }
}

template <size_t N>
void AppendQuoted(FixedString<N>& out, char c) noexcept {
  out.Append('\'').Append(c).Append('\'');
}

template <size_t N>
void AppendTwo(FixedString<N>& out, uint32_t v) noexcept {
  out.Append(static_cast<char>('0' + v / 10 % 10))
      .Append(static_cast<char>('0' + v % 10));
}

template <size_t N>
void AppendHexByte(FixedString<N>& out, uint8_t b) noexcept {
  constexpr char kHex[] = "0123456789ABCDEF";
  out.Append(kHex[b >> 4]).Append(kHex[b & 0xF]);
}

template <size_t N>
void AppendBytes(FixedString<N>& out, const Bytes4& bytes) noexcept {
  for (size_t i = 0; i < 4; ++i) {
    if (i != 0) out.Append(' ');
    AppendHexByte(out, bytes[i]);
  }
}

template <size_t N>
void AppendWord(FixedString<N>& out, uint32_t word) noexcept {
  out.Append("0x");
  for (int shift = 24; shift >= 0; shift -= 8)
    AppendHexByte(out, static_cast<uint8_t>(word >> shift));
}

inline void SetNoCount(Reason& reason, uint32_t code) noexcept {
  AppendTypeLabel(reason, code);
  reason.Append(" has no frame count");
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

constexpr bool IsFramePairType(uint32_t code) noexcept {
  return code == TC_TYPE_PAL_720P || code == TC_TYPE_DF_720P ||
         code == TC_TYPE_DF_720P_B || code == TC_TYPE_NDF_720P;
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
  // Cleared, so that a shorter label can never match on stale bytes.
  char written[16] = {};
  tc2String(static_cast<uint32_t>(n),
            code | TC_FMT_TEXT | TC_FULL | TC_SEPARATORS, written);
  if (memcmp(written, t, kSize) != 0 || written[kSize] != '\0') return false;
  *count = static_cast<uint32_t>(n);
  return true;
}

// 128 bits hold the products of a conversion between rates.
__extension__ typedef unsigned __int128 U128;

constexpr uint64_t Gcd(uint64_t a, uint64_t b) noexcept {
  while (b != 0) {
    const uint64_t r = a % b;
    a = b;
    b = r;
  }
  return a;
}

}  // namespace detail

// A type code as messages name it: "df", or "type 3" for a code that
// names no type.
inline FixedString<16> TypeLabel(uint32_t code) noexcept {
  FixedString<16> label;
  detail::AppendTypeLabel(label, code);
  return label;
}

// Whether `text` is a label of the type in `word`: written in the type's
// full form (HH:MM:SS<separator>FF, optionally a space and the type
// letter; ':' for the separator under options.colons; the eight digits
// HHMMSSFF under options.digits), with fields in range, not a label the
// type skips, and reading it gives a count of the day whose label is the
// same text. The first rule broken gives the reason.
//
// Type code 0 takes the type from the text: the separator before the
// frames when it is a type mark, in the digits form the type letter, else
// ndf. The flags TC_REVERSE (fields FF SS MM HH), TC_FIELDS,
// TC_FRAME_PAIRS, TC_EXTENDED (hours up to 99) and the IRIG subtype are
// read and written with the label; TC_COLONS in the word acts as
// options.colons.
inline CheckResult CheckLabel(std::string_view text, TypeWord word,
                              ParseOptions options = {}) noexcept;

namespace detail {

// CheckLabel, also giving the last count of the day it bounded the label
// by (set once the text has been read).
inline CheckResult CheckLabel(std::string_view text, TypeWord word,
                              ParseOptions options, int32_t* last) noexcept {
  using detail::AppendQuoted;
  using detail::AppendTwo;
  using detail::AppendTypeLabel;
  CheckResult r;
  const uint32_t raw = word.raw();
  const bool reverse = (raw & TC_REVERSE) != 0;
  const bool colons = options.colons || (raw & TC_COLONS) != 0;
  uint32_t code = word.type_code();
  const TypeFacts* facts = FindTypeFacts(code);
  r.code = code;
  if (code != 0 && (facts == nullptr || facts->labels == 0)) {
    detail::SetNoCount(r.reason, code);
    return r;
  }
  if (code != 0 && (raw & detail::kLabelFlags) == 0 &&
      detail::ReadPlainLabel(text, code, *facts, &r.count)) {
    r.valid = true;
    *last = static_cast<int32_t>(facts->day - 1);
    return r;
  }

  detail::LabelForm form;
  if (!detail::SplitLabel(text, options.digits, form)) {
    const char* const fields = reverse ? "FFSSMMHH" : "HHMMSSFF";
    const char sep = code != 0 ? facts->separator : ':';
    r.reason.Append("not a full label: expected ");
    for (size_t k = 0; k < 4; ++k) {
      r.reason.Append(std::string_view(fields + 2 * k, 2));
      if (k < 3) r.reason.Append(k < 2 ? ':' : sep);
    }
    if (options.digits) r.reason.Append(" or ").Append(fields);
    if (code == 0) r.reason.Append(", or a type mark for the last ':'");
    return r;
  }

  if (code == 0) {
    if (form.separated)
      code = detail::SeparatorMarkType(form.separators[2]);
    else if (form.suffixed)
      code = detail::LetterMarkType(form.letter);
    if (code == 0) code = TC_TYPE_NDF;
    facts = FindTypeFacts(code);
    r.code = code;
    if (facts->labels == 0) {
      detail::SetNoCount(r.reason, code);
      return r;
    }
  }
  const std::string_view name = facts->name;

  const char* const field_names[4] = {"hours", "minutes", "seconds", "frames"};
  const auto position_name = [&](size_t k) {
    return field_names[reverse ? 3 - k : k];
  };
  bool colons_used = false;
  if (form.separated) {
    for (size_t k = 0; k < 2; ++k) {
      if (form.separators[k] != ':') {
        r.reason.Append("expected ':' after the ")
            .Append(position_name(k))
            .Append(", got ");
        AppendQuoted(r.reason, form.separators[k]);
        return r;
      }
    }
    const char got = form.separators[2];
    if (got != facts->separator) {
      if (colons && got == ':') {
        colons_used = true;
      } else if (const uint32_t marked = detail::SeparatorMarkType(got)) {
        r.reason.Append("type mark ");
        AppendQuoted(r.reason, got);
        r.reason.Append(" names ");
        AppendTypeLabel(r.reason, marked);
        r.reason.Append(", not ").Append(name);
        return r;
      } else {
        r.reason.Append("expected ");
        AppendQuoted(r.reason, facts->separator);
        r.reason.Append(" before the ")
            .Append(position_name(3))
            .Append(" of ")
            .Append(name)
            .Append(", got ");
        AppendQuoted(r.reason, got);
        if (got == ':') r.reason.Append(" (':' only in the colons form)");
        return r;
      }
    }
  }
  if (form.suffixed) {
    if (facts->letter == ' ') {
      r.reason.Append(name).Append(" has no type letter to follow the label");
      return r;
    }
    if (form.letter != facts->letter) {
      if (const uint32_t lettered = detail::LetterMarkType(form.letter)) {
        r.reason.Append("type letter ");
        AppendQuoted(r.reason, form.letter);
        r.reason.Append(" names ");
        AppendTypeLabel(r.reason, lettered);
        r.reason.Append(", not ").Append(name);
      } else {
        r.reason.Append("expected the type letter ");
        AppendQuoted(r.reason, facts->letter);
        r.reason.Append(" of ").Append(name).Append(", got ");
        AppendQuoted(r.reason, form.letter);
      }
      return r;
    }
  }

  uint32_t fields[4];  // hours, minutes, seconds, frames
  for (size_t k = 0; k < 4; ++k)
    fields[reverse ? 3 - k : k] = form.positions[k];
  const bool pairs =
      (raw & TC_FRAME_PAIRS) != 0 && detail::IsFramePairType(code);
  const uint32_t labels = facts->labels >> (pairs ? 1 : 0);
  const uint32_t limits[4] = {(raw & TC_EXTENDED) != 0 ? 99u : 23u, 59, 59,
                              labels - 1};
  for (size_t k = 0; k < 4; ++k) {
    if (fields[k] > limits[k]) {
      r.reason.Append(field_names[k]).Append(' ');
      AppendTwo(r.reason, fields[k]);
      r.reason.Append(" out of range 00-");
      AppendTwo(r.reason, limits[k]);
      r.reason.Append(" for ").Append(name);
      return r;
    }
  }

  const uint32_t passed = raw & detail::kLabelFlags;
  const uint32_t read_word = code | passed | TC_FMT_TEXT;
  const uint32_t write_word = code | passed | TC_FMT_TEXT | TC_FULL |
                              (form.separated ? TC_SEPARATORS : 0u) |
                              (colons_used ? TC_COLONS : 0u) |
                              (form.suffixed ? TC_SUFFIX : 0u);
  // The reader stops at the space before a letter and needs a writable,
  // terminated copy. The text has 8 to 13 characters here, so two
  // overlapping 8-byte moves copy it.
  char copy[16];
  const size_t size = text.size();
  memcpy(copy, text.data(), 8);
  memcpy(copy + size - 8, text.data() + size - 8, 8);
  copy[size] = '\0';
  uint32_t read = 0;
  const int32_t count = tc2Frame(copy, read_word, &read);
  if (count < 0) {
    detail::SetNoCount(r.reason, code);
    return r;
  }

  const uint32_t hours = fields[0], minutes = fields[1], seconds = fields[2],
                 frames = fields[3];
  const uint32_t dropped = facts->dropped >> (pairs ? 1 : 0);
  const bool skipped_in_minute =
      dropped > 0 && minutes % 10 != 0 && seconds == 0 && frames < dropped;
  const bool skipped_in_1200 =
      facts->skips_one_in_1200 &&
      (((hours * 60 + minutes) * 60 + seconds) * labels + frames) % 1200 ==
          1199;
  if (skipped_in_minute || skipped_in_1200) {
    r.reason.Append(text)
        .Append(" is skipped in ")
        .Append(name)
        .Append("; the next label is ");
    if (skipped_in_minute) {
      // The same text with its frames field at the first label kept.
      const size_t at = reverse ? 0 : (form.separated ? 9 : 6);
      Text next;
      next.Append(text.substr(0, at));
      AppendTwo(next, dropped);
      next.Append(text.substr(at + 2));
      r.reason.Append(next);
    } else {
      r.reason.Append(
          ToText(static_cast<uint32_t>(count), TypeWord::FromRaw(write_word)));
    }
    return r;
  }

  // The count's label in a cleared buffer of the writer's size: the text
  // is that label when its characters and the terminator after them agree.
  char written[TCCONV_TEXT_SIZE] = {};
  tc2String(static_cast<uint32_t>(count), write_word, written);
  const bool same =
      memcmp(written, text.data(), size) == 0 && written[size] == '\0';
  // Under TC_EXTENDED the writer has no day limit; the hours limit above
  // bounds the count instead.
  *last = tc2Maximum(code | passed);
  const bool past_day = (raw & TC_EXTENDED) == 0 && count > *last;
  if (!same || past_day) {
    r.reason.Append(text)
        .Append(" reads as count ")
        .AppendNumber(static_cast<uint32_t>(count))
        .Append(", which is written ")
        .Append(std::string_view(written, strnlen(written, sizeof written)));
    return r;
  }
  r.valid = true;
  r.count = static_cast<uint32_t>(count);
  return r;
}

}  // namespace detail

inline CheckResult CheckLabel(std::string_view text, TypeWord word,
                              ParseOptions options) noexcept {
  int32_t last = 0;
  return detail::CheckLabel(text, word, options, &last);
}

struct ParseResult;
struct BcdResult;

// A frame count of one day of a type that has counts: a small regular
// value. Arithmetic wraps into the day; values of different types compare
// unequal and unordered, and their difference is empty.
class Timecode {
 public:
  // Empty for a type without a count or a count outside 0 to Day - 1.
  static std::optional<Timecode> FromCount(int64_t count, Type type) noexcept {
    const uint32_t day = Day(type);
    if (count < 0 || count >= static_cast<int64_t>(day)) return std::nullopt;
    return Timecode(static_cast<uint32_t>(count), type, day);
  }
  // The reason names the count and the day's range, or the type.
  static Reason WhyNotCount(int64_t count, Type type) noexcept;

  static ParseResult Parse(std::string_view text, Type type,
                           ParseOptions options = {}) noexcept;
  // The count that the C reader gives for any text, wrapped into the day;
  // fails only for a type without a count.
  static ParseResult ParseLenient(std::string_view text, Type type) noexcept;

  constexpr uint32_t count() const noexcept { return count_; }
  constexpr Type type() const noexcept { return type_; }
  constexpr uint32_t day() const noexcept { return day_; }

  // tc2String with these flags; the full separated label by default.
  Text Format(Flags flags = Flags::kFull | Flags::kSeparators) const noexcept {
    return ToText(count_, type_ | flags);
  }

  // (count + frames) mod day, never negative.
  constexpr Timecode operator+(int64_t frames) const noexcept {
    const int64_t day = day_;
    int64_t r = (static_cast<int64_t>(count_) + frames % day) % day;
    if (r < 0) r += day;
    return Timecode(static_cast<uint32_t>(r), type_, day_);
  }
  constexpr Timecode operator-(int64_t frames) const noexcept {
    const int64_t day = day_;
    int64_t r = (static_cast<int64_t>(count_) - frames % day) % day;
    if (r < 0) r += day;
    return Timecode(static_cast<uint32_t>(r), type_, day_);
  }
  constexpr Timecode& operator+=(int64_t frames) noexcept {
    return *this = *this + frames;
  }
  constexpr Timecode& operator-=(int64_t frames) noexcept {
    return *this = *this - frames;
  }

  // other.count - count, without wrapping; empty between types.
  constexpr std::optional<int64_t> FramesUntil(Timecode other) const noexcept {
    if (other.type_ != type_) return std::nullopt;
    return static_cast<int64_t>(other.count_) - static_cast<int64_t>(count_);
  }

  friend constexpr bool operator==(Timecode a, Timecode b) noexcept {
    return a.type_ == b.type_ && a.count_ == b.count_;
  }
  friend constexpr bool operator!=(Timecode a, Timecode b) noexcept {
    return !(a == b);
  }
  // Ordered by count within a type; every ordering between types is false.
  friend constexpr bool operator<(Timecode a, Timecode b) noexcept {
    return a.type_ == b.type_ && a.count_ < b.count_;
  }
  friend constexpr bool operator>(Timecode a, Timecode b) noexcept {
    return a.type_ == b.type_ && a.count_ > b.count_;
  }
  friend constexpr bool operator<=(Timecode a, Timecode b) noexcept {
    return a.type_ == b.type_ && a.count_ <= b.count_;
  }
  friend constexpr bool operator>=(Timecode a, Timecode b) noexcept {
    return a.type_ == b.type_ && a.count_ >= b.count_;
  }

  // The real time from count 0 in seconds, count / rate.
  constexpr Rational Seconds() const noexcept {
    const Rate rate = RealRate(type_);
    const uint64_t num = uint64_t{count_} * static_cast<uint64_t>(rate.den);
    const uint64_t den = static_cast<uint64_t>(rate.num);
    const uint64_t g = detail::Gcd(num, den);
    return Rational{static_cast<int64_t>(num / g),
                    static_cast<int64_t>(den / g)};
  }

  // The frame of `to` at the same real time, rounded, wrapped into its day.
  // `rate` and `to_rate` replace the table's rates of the two types. Empty
  // for a target without a count, a rate that is not positive, or a product
  // past 128 bits.
  std::optional<Timecode> ConvertTo(
      Type to, Rounding rounding = Rounding::kNearest,
      std::optional<Rate> rate = std::nullopt,
      std::optional<Rate> to_rate = std::nullopt) const noexcept;

  Bytes4 ToBcd(bool drop = false, bool color = false) const noexcept {
    Flags flags = Flags::kNone;
    if (drop) flags |= Flags::kBcdDropBit;
    if (color) flags |= Flags::kBcdColorBit;
    return tcconv::ToBcd(count_, type_ | flags);
  }
  // Strict: the bytes are those written for their count, byte 0's drop and
  // colour flags aside. Lenient: the count read, wrapped into the day.
  static BcdResult FromBcd(Bytes4 bcd, Type type, bool strict = true) noexcept;

  Bytes4 ToBytes() const noexcept { return tcconv::ToBytes(count_, type_); }
  static ParseResult FromBytes(Bytes4 bytes, Type type,
                               bool strict = true) noexcept;

  uint32_t ToPacked() const noexcept { return tcconv::ToPacked(count_, type_); }
  // Strict: the word is the one written for its count, the marker bit, the
  // drop-frame bit and the seven bits outside the layout aside.
  static ParseResult FromPacked(uint32_t packed, Type type,
                                bool strict = true) noexcept;

 private:
  constexpr Timecode(uint32_t count, Type type, uint32_t day) noexcept
      : count_(count), type_(type), day_(day) {}
  static ParseResult Wrapped(int32_t count, Type type) noexcept;

  uint32_t count_;
  Type type_;
  uint32_t day_;  // frames in the type's day, kept so arithmetic needs no call
};

struct ParseResult {
  std::optional<Timecode> timecode;
  Reason reason;  // empty when a value was made
  explicit operator bool() const noexcept { return timecode.has_value(); }
};

struct BcdResult {
  std::optional<Timecode> timecode;
  bool drop = false;   // byte 0 bit 6 of the caller's bytes
  bool color = false;  // byte 0 bit 7
  Reason reason;
  explicit operator bool() const noexcept { return timecode.has_value(); }
};

inline Reason Timecode::WhyNotCount(int64_t count, Type type) noexcept {
  Reason reason;
  const uint32_t day = Day(type);
  if (day == 0) {
    detail::SetNoCount(reason, static_cast<uint32_t>(type));
  } else if (count < 0 || count >= static_cast<int64_t>(day)) {
    reason.Append("count ");
    if (count < 0) reason.Append('-');
    reason
        .AppendNumber(count < 0 ? 0 - static_cast<uint64_t>(count)
                                : static_cast<uint64_t>(count))
        .Append(" out of range 0-")
        .AppendNumber(day - 1)
        .Append(" for ");
    detail::AppendTypeLabel(reason, static_cast<uint32_t>(type));
  }
  return reason;
}

inline ParseResult Timecode::Parse(std::string_view text, Type type,
                                   ParseOptions options) noexcept {
  ParseResult result;
  const uint32_t code = static_cast<uint32_t>(type);
  const TypeFacts* facts = FindTypeFacts(code);
  uint32_t count = 0;
  if (facts != nullptr && facts->labels != 0 &&
      detail::ReadPlainLabel(text, code, *facts, &count)) {
    result.timecode = Timecode(count, type, facts->day);
    return result;
  }
  int32_t last = 0;
  const CheckResult check = detail::CheckLabel(text, type, options, &last);
  if (check.valid) {
    result.timecode =
        Timecode(check.count, type, static_cast<uint32_t>(last) + 1);
  } else {
    result.reason = check.reason;
  }
  return result;
}

inline ParseResult Timecode::Wrapped(int32_t count, Type type) noexcept {
  ParseResult result;
  const uint32_t day = Day(type);
  if (count < 0 || day == 0) {
    detail::SetNoCount(result.reason, static_cast<uint32_t>(type));
  } else {
    result.timecode = Timecode(static_cast<uint32_t>(count) % day, type, day);
  }
  return result;
}

inline ParseResult Timecode::ParseLenient(std::string_view text,
                                          Type type) noexcept {
  ParseResult result;
  const uint32_t code = static_cast<uint32_t>(type);
  const uint32_t day = Day(type);
  if (day != 0) {
    detail::TerminatedCopy<16> copy(text);
    uint32_t read = 0;
    const int32_t count = tc2Frame(copy.buf.data(), code | TC_FMT_TEXT, &read);
    if (count >= 0) {
      result.timecode = Timecode(static_cast<uint32_t>(count) % day, type, day);
      return result;
    }
  }
  detail::SetNoCount(result.reason, code);
  return result;
}

inline std::optional<Timecode> Timecode::ConvertTo(
    Type to, Rounding rounding, std::optional<Rate> rate,
    std::optional<Rate> to_rate) const noexcept {
  const uint32_t day = Day(to);
  if (day == 0) return std::nullopt;
  const Rate from_r = rate.value_or(RealRate(type_));
  const Rate to_r = to_rate.value_or(RealRate(to));
  if (from_r.num <= 0 || from_r.den <= 0 || to_r.num <= 0 || to_r.den <= 0)
    return std::nullopt;
  // Exactly p / q target frames: count * from.den * to.num over
  // from.num * to.den.
  detail::U128 whole = 0, rest = 0, q = 0;
  uint64_t p64 = 0;
  const uint64_t q64 =
      static_cast<uint64_t>(from_r.num) * static_cast<uint64_t>(to_r.den);
  if (from_r.num <= UINT32_MAX && to_r.den <= UINT32_MAX &&
      !__builtin_mul_overflow(uint64_t{count_},
                              static_cast<uint64_t>(from_r.den), &p64) &&
      !__builtin_mul_overflow(p64, static_cast<uint64_t>(to_r.num), &p64)) {
    // The usual rates: everything fits 64 bits.
    whole = p64 / q64;
    rest = p64 % q64;
    q = q64;
  } else {
    // Common factors go first, so that only products that really need it
    // pass 128 bits.
    uint64_t p_parts[3] = {count_, static_cast<uint64_t>(from_r.den),
                           static_cast<uint64_t>(to_r.num)};
    uint64_t q_parts[2] = {static_cast<uint64_t>(from_r.num),
                           static_cast<uint64_t>(to_r.den)};
    for (uint64_t& a : p_parts) {
      for (uint64_t& b : q_parts) {
        const uint64_t g = detail::Gcd(a, b);
        if (g > 1) {
          a /= g;
          b /= g;
        }
      }
    }
    const detail::U128 p01 = detail::U128{p_parts[0]} * p_parts[1];
    if (p_parts[2] != 0 && p01 > ~detail::U128{0} / p_parts[2])
      return std::nullopt;
    const detail::U128 p = p01 * p_parts[2];
    q = detail::U128{q_parts[0]} * q_parts[1];
    whole = p / q;
    rest = p % q;
  }
  bool next = false;
  switch (rounding) {
    case Rounding::kDown:
      break;
    case Rounding::kUp:
      next = rest != 0;
      break;
    case Rounding::kNearest:
      next = rest >= q - rest;  // 2 * rest >= q, halves up
      break;
  }
  const uint64_t target =
      (static_cast<uint64_t>(whole % day) + (next ? 1u : 0u)) % day;
  return Timecode(static_cast<uint32_t>(target), to, day);
}

inline BcdResult Timecode::FromBcd(Bytes4 bcd, Type type,
                                   bool strict) noexcept {
  BcdResult result;
  result.drop = (bcd[0] & 0x40u) != 0;
  result.color = (bcd[0] & 0x80u) != 0;
  // tcconv::FromBcd reads a copy, so the caller's bytes stay as given.
  const std::optional<uint32_t> count =
      HasCount(type) ? tcconv::FromBcd(bcd, type) : std::nullopt;
  if (!count) {
    detail::SetNoCount(result.reason, static_cast<uint32_t>(type));
    return result;
  }
  if (strict) {
    Bytes4 plain = bcd;
    plain[0] = static_cast<uint8_t>(plain[0] & 0x3Fu);
    const Bytes4 written = tcconv::ToBcd(*count, type);
    if (*count >= Day(type) || written != plain) {
      result.reason.Append("BCD bytes ");
      detail::AppendBytes(result.reason, bcd);
      result.reason.Append(" read as count ")
          .AppendNumber(*count)
          .Append(", which is written ");
      detail::AppendBytes(result.reason, written);
      return result;
    }
  }
  const uint32_t day = Day(type);
  result.timecode = Timecode(*count % day, type, day);
  return result;
}

inline ParseResult Timecode::FromBytes(Bytes4 bytes, Type type,
                                       bool strict) noexcept {
  const std::optional<uint32_t> count =
      HasCount(type) ? tcconv::FromBytes(bytes, type) : std::nullopt;
  if (count && strict) {
    const Bytes4 written = tcconv::ToBytes(*count, type);
    if (*count >= Day(type) || written != bytes) {
      ParseResult result;
      result.reason.Append("bytes ");
      detail::AppendBytes(result.reason, bytes);
      result.reason.Append(" read as count ")
          .AppendNumber(*count)
          .Append(", which is written ");
      detail::AppendBytes(result.reason, written);
      return result;
    }
  }
  return Wrapped(count ? static_cast<int32_t>(*count) : -1, type);
}

inline ParseResult Timecode::FromPacked(uint32_t packed, Type type,
                                        bool strict) noexcept {
  // Bits 12 (marker) and 24-31 (the drop-frame bit and the seven outside
  // the layout) are never read.
  constexpr uint32_t kLayoutBits = 0x00FFEFFFu;
  const std::optional<uint32_t> count =
      HasCount(type) ? tcconv::FromPacked(packed, type) : std::nullopt;
  if (count && strict) {
    const uint32_t written = tcconv::ToPacked(*count, type);
    if (*count >= Day(type) || ((written ^ packed) & kLayoutBits) != 0) {
      ParseResult result;
      result.reason.Append("packed word ");
      detail::AppendWord(result.reason, packed);
      result.reason.Append(" read as count ")
          .AppendNumber(*count)
          .Append(", which is written ");
      detail::AppendWord(result.reason, written);
      return result;
    }
  }
  return Wrapped(count ? static_cast<int32_t>(*count) : -1, type);
}

}  // namespace tcconv

// Values hash by type and count, so that they can key unordered containers.
namespace std {
template <>
struct hash<tcconv::Timecode> {
  size_t operator()(tcconv::Timecode t) const noexcept {
    const uint64_t key =
        uint64_t{static_cast<uint32_t>(t.type())} << 32 | t.count();
    return hash<uint64_t>{}(key);
  }
};
}  // namespace std

#endif  // TCCONV_HPP
