// tcconv/calls.hpp: the eight C calls with strong types.
//
// Strong types name the parts of the type word, results are fixed-size
// values that always hold the longest text, text input is copied into a
// terminated local buffer of the size the library reads, and a call that
// the C library answers with -1 returns an empty std::optional. Nothing
// here allocates or throws.
#ifndef TCCONV_CALLS_HPP
#define TCCONV_CALLS_HPP

#include <stddef.h>
#include <stdint.h>
#include <string.h>

#include <array>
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

  // Fills the buffer through a C call and measures the text, the length
  // the caller expects checked before any search. The buffer is zeroed
  // first, so a text is always terminated.
  template <typename Fill>
  static FixedString Filled(Fill fill, size_t expected = 0) noexcept {
    FixedString s;
    memset(s.data_.data(), 0, N);
    fill(s.data_.data());
    s.size_ = WrittenSize(s.data_.data(), N, expected);
    s.data_[s.size_] = '\0';
    return s;
  }

  // The length of the text a C call wrote into `size` bytes that were
  // zeroed before it: `expected` when a character ends there and a NUL
  // follows (the bytes past the text stay zero), else up to the first NUL
  // (size - 1 without one). The check reads two single bytes, which the
  // processor hands over from the call's own stores; a search reads whole
  // words across several of them and waits until they reach the cache.
  static size_t WrittenSize(const char* text, size_t size,
                            size_t expected) noexcept {
    if (expected != 0 && expected < size && text[expected - 1] != '\0' &&
        text[expected] == '\0')
      return expected;
    const void* nul = memchr(text, '\0', size);
    return nul != nullptr
               ? static_cast<size_t>(static_cast<const char*>(nul) - text)
               : size - 1;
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

// ToText written into the caller's TCCONV_TEXT_SIZE bytes, where the text
// is to stay (a line of output, say), so that it is not copied after the
// call; returns its length. The bytes are zeroed first: the text ends in
// a NUL.
inline size_t WriteText(uint32_t count, TypeWord word, char* out) noexcept {
  const uint32_t raw = word.WithFormat(Format::kText).raw();
  memset(out, 0, TCCONV_TEXT_SIZE);
  tc2String(count, raw, out);
  return Text::WrittenSize(out, TCCONV_TEXT_SIZE, detail::FullLabelSize(raw));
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

}  // namespace tcconv

#endif  // TCCONV_CALLS_HPP
