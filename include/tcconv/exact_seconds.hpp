// tcconv/exact_seconds.hpp: a real time given as a floating-point number
// of seconds, or as an exact fraction of any size, brought to the 64-bit
// terms that Timecode::FromSeconds and Duration::FromSeconds take, so that
// they land on the frame the exact time lands on, in every rounding.
#ifndef TCCONV_EXACT_SECONDS_HPP
#define TCCONV_EXACT_SECONDS_HPP

#include <stddef.h>
#include <stdint.h>
#include <string.h>

#include <limits>
#include <optional>

#include "tcconv/clock_time.hpp"
#include "tcconv/duration.hpp"
#include "tcconv/rates.hpp"
#include "tcconv/reason.hpp"
#include "tcconv/type_facts.hpp"
#include "tcconv/uint128.hpp"

namespace tcconv {

// What the seconds are read as: a timecode's time from midnight, wrapped
// into the day, or a duration's signed time, with no bound of a day.
enum class SecondsOf : uint8_t { kTimecode, kDuration };

struct SecondsTermsResult {
  std::optional<Rate> seconds;  // the terms to hand to FromSeconds
  Reason reason;                // empty when the terms are there
  explicit operator bool() const noexcept { return seconds.has_value(); }
};

// The limbs of scratch ExactSeconds needs for a denominator of `den_size`
// 64-bit limbs.
constexpr size_t ExactSecondsScratch(size_t den_size) noexcept {
  return 2 * den_size + 2;
}

namespace detail {

inline constexpr uint64_t kInt64Max = std::numeric_limits<int64_t>::max();

// A magnitude as little-endian 64-bit limbs, without its high zero limbs.
struct Limbs {
  const uint64_t* limb;
  size_t size;
};

constexpr Limbs Trimmed(const uint64_t* limb, size_t size) noexcept {
  while (size > 0 && limb[size - 1] == 0) --size;
  return Limbs{limb, size};
}

constexpr bool FitsInt64(Limbs n) noexcept {
  return n.size == 0 || (n.size == 1 && n.limb[0] <= kInt64Max);
}

// a >= b, where a has b.size + 1 limbs.
constexpr bool AtLeast(const uint64_t* a, Limbs b) noexcept {
  if (a[b.size] != 0) return true;
  for (size_t i = b.size; i-- > 0;)
    if (a[i] != b.limb[i]) return a[i] > b.limb[i];
  return true;
}

// a -= b, where a has b.size + 1 limbs and a >= b.
constexpr void Subtract(uint64_t* a, Limbs b) noexcept {
  uint64_t borrow = 0;
  for (size_t i = 0; i <= b.size; ++i) {
    const uint64_t bi = i < b.size ? b.limb[i] : 0;
    const uint64_t d = a[i] - bi;
    const uint64_t next = (a[i] < bi || d < borrow) ? 1 : 0;
    a[i] = d - borrow;
    borrow = next;
  }
}

// a = 2a + bit, over `size` limbs.
constexpr void Double(uint64_t* a, size_t size, uint64_t bit) noexcept {
  for (size_t i = 0; i < size; ++i) {
    const uint64_t top = a[i] >> 63;
    a[i] = (a[i] << 1) | bit;
    bit = top;
  }
}

// a += b, where a has b.size + 1 limbs and the sum fits them.
constexpr void Add(uint64_t* a, const uint64_t* b, size_t size) noexcept {
  uint64_t carry = 0;
  for (size_t i = 0; i <= size; ++i) {
    const uint64_t s = a[i] + b[i];
    const uint64_t c1 = s < a[i] ? 1 : 0;
    a[i] = s + carry;
    carry = c1 | (a[i] < s ? 1 : 0);
  }
}

// (a * b) mod m for a < m, m > 0, m below 2^126: doubling and adding
// over the bits of b.
constexpr U128 MulMod(U128 a, uint64_t b, U128 m) noexcept {
  U128 x = 0;
  for (int bit = 63; bit >= 0; --bit) {
    x = x + x;
    if (x >= m) x -= m;
    if ((b >> bit) & 1) {
      x += a;
      if (x >= m) x -= m;
    }
  }
  return x;
}

inline constexpr U128 kU128Max = ~U128{0};
inline constexpr U128 kTwoTo126 = U128{uint64_t{1} << 63} * (uint64_t{1} << 63);

// The time sign * num / den seconds, in lowest terms, moved to terms of
// 64 bits. A time whose terms pass them is first moved by whole days of
// the rate (a timecode's only), then to the middle of the stretch of
// 1 / (2 * rate.num) seconds it lies in: every frame and half frame
// falls on the ends of such stretches, so the new time rounds to the same
// frame as the exact one, in every rounding. A timecode's negative time
// is handed over as its floor, which FromSeconds refuses with the value.
inline SecondsTermsResult ExactSecondsOfLimbs(bool negative, Limbs num,
                                              Limbs den, uint64_t* scratch,
                                              Type type,
                                              std::optional<Rate> rate,
                                              SecondsOf of) noexcept {
  SecondsTermsResult result;
  if (den.size == 0) {  // no positive denominator: FromSeconds says so
    result.seconds = Rate{0, 0};
    return result;
  }
  if (FitsInt64(num) && FitsInt64(den)) {
    const int64_t n = num.size == 0 ? 0 : static_cast<int64_t>(num.limb[0]);
    result.seconds = Rate{negative ? -n : n, static_cast<int64_t>(den.limb[0])};
    return result;
  }
  const bool wrap = of == SecondsOf::kTimecode;
  const Rate r = rate.value_or(RealRate(type));
  const uint32_t day = Day(type);
  const bool counts = wrap ? day != 0 : HasCount(type);
  if ((!wrap || !negative) && (!counts || !RateIsPositive(r))) {
    // FromSeconds refuses the type or the rate with its own reason.
    result.seconds = Rate{0, 1};
    return result;
  }
  // Long division of num by den, a bit at a time: rest (den.size + 1
  // limbs) holds the remainder; whole the quotient, exactly up to 2^126
  // and then held there, or for a timecode's time from midnight modulo
  // the stretches of a day.
  const bool modulo = wrap && !negative;
  uint64_t* const rest = scratch;
  uint64_t* const other = scratch + den.size + 1;
  memset(scratch, 0, ExactSecondsScratch(den.size) * sizeof(uint64_t));
  const uint64_t units =
      2 * static_cast<uint64_t>(r.num);  // stretches a second
  const U128 day_stretches =
      U128{2 * uint64_t{day}} * static_cast<uint64_t>(r.den);
  U128 whole = 0;
  for (size_t i = num.size; i-- > 0;) {
    for (int bit = 63; bit >= 0; --bit) {
      Double(rest, den.size + 1, (num.limb[i] >> bit) & 1);
      whole = whole + whole;
      if (AtLeast(rest, den)) {
        Subtract(rest, den);
        whole += 1;
      }
      if (modulo ? whole >= day_stretches : whole > kTwoTo126)
        whole = modulo ? whole - day_stretches : kTwoTo126;
    }
  }
  if (negative && wrap) {
    // -ceil(num / den), kept within 64 bits: refused as negative.
    bool exact = true;
    for (size_t i = 0; i <= den.size; ++i) exact = exact && rest[i] == 0;
    const U128 up = whole + (exact ? 0 : 1);
    const uint64_t magnitude =
        up > kInt64Max ? kInt64Max : static_cast<uint64_t>(up);
    result.seconds = Rate{-static_cast<int64_t>(magnitude), 1};
    return result;
  }
  // The stretches in the remainder, floor(rest * units / den) (below
  // units), and whether one is cut: doubling and adding over units' bits.
  uint64_t part = 0;
  for (int bit = 63; bit >= 0; --bit) {
    Double(other, den.size + 1, 0);
    part <<= 1;
    if (AtLeast(other, den)) {
      Subtract(other, den);
      part += 1;
    }
    if ((units >> bit) & 1) {
      Add(other, rest, den.size);
      if (AtLeast(other, den)) {
        Subtract(other, den);
        part += 1;
      }
    }
  }
  bool cut = false;
  for (size_t i = 0; i <= den.size; ++i) cut = cut || other[i] != 0;
  // The stretch the time lies in: whole * units + part.
  U128 stretch;
  bool fits = true;
  if (wrap) {
    stretch = MulMod(whole, units, day_stretches) + part % day_stretches;
    if (stretch >= day_stretches) stretch -= day_stretches;
  } else if (whole != 0 && whole > (kU128Max - part) / units) {
    fits = false;
  } else {
    stretch = whole * units + part;
  }
  if (fits && stretch > kTwoTo126) fits = false;
  if (fits) {
    U128 n = cut ? stretch + stretch + 1 : stretch;
    U128 d = cut ? U128{units} + units : U128{units};
    const U128 g = GcdOf(n, d);
    if (g > 1) {
      n /= g;
      d /= g;
    }
    if (n <= kInt64Max && d <= kInt64Max) {
      const int64_t n64 = static_cast<int64_t>(static_cast<uint64_t>(n));
      result.seconds = Rate{negative ? -n64 : n64,
                            static_cast<int64_t>(static_cast<uint64_t>(d))};
      return result;
    }
  }
  // Frames past 64 bits, whatever the rounding, are said to be so: the
  // whole seconds alone make at least whole * r.num / r.den of them.
  const uint64_t most = kInt64Max + (negative ? 1 : 0);
  const bool past = !wrap && (whole > kU128Max / static_cast<uint64_t>(r.num) ||
                              whole * static_cast<uint64_t>(r.num) /
                                      static_cast<uint64_t>(r.den) >
                                  most);
  if (past) {
    SetFramesOverflow(result.reason);
  } else {
    result.reason.Append("seconds cannot be read at a rate of ");
    AppendRational(result.reason, r.num, r.den);
    result.reason.Append(" in 64 bits");
  }
  return result;
}

}  // namespace detail

// The terms of sign * num / den seconds, an exact fraction of any size in
// lowest terms whose magnitudes are given as little-endian 64-bit limbs,
// for FromSeconds of `type` at its real rate or at `rate`. `scratch`
// holds ExactSecondsScratch(den_size) limbs. The reason names seconds
// that 64-bit terms cannot carry to the same frame.
inline SecondsTermsResult ExactSeconds(bool negative, const uint64_t* num,
                                       size_t num_size, const uint64_t* den,
                                       size_t den_size, uint64_t* scratch,
                                       Type type, std::optional<Rate> rate,
                                       SecondsOf of) noexcept {
  return detail::ExactSecondsOfLimbs(negative, detail::Trimmed(num, num_size),
                                     detail::Trimmed(den, den_size), scratch,
                                     type, rate, of);
}

// The terms of a floating-point number of seconds, its exact binary
// value (0.1 is a little more than 1/10), as ExactSeconds reads a
// fraction. The reason names a NaN or an infinity.
inline SecondsTermsResult ExactSeconds(double seconds, Type type,
                                       std::optional<Rate> rate,
                                       SecondsOf of) noexcept {
  static_assert(std::numeric_limits<double>::is_iec559,
                "a double is a binary64");
  uint64_t bits = 0;
  memcpy(&bits, &seconds, sizeof bits);
  const bool negative = (bits >> 63) != 0;
  const uint32_t exponent = static_cast<uint32_t>(bits >> 52) & 0x7FF;
  uint64_t mantissa = bits & ((uint64_t{1} << 52) - 1);
  if (exponent == 0x7FF) {
    SecondsTermsResult result;
    result.reason.Append("seconds ")
        .Append(mantissa != 0 ? "NaN"
                : negative    ? "-inf"
                              : "inf")
        .Append(" is not a finite number");
    return result;
  }
  if (exponent != 0) mantissa |= uint64_t{1} << 52;
  // seconds = mantissa * 2^power; in lowest terms the mantissa is odd or
  // the power not negative.
  int power = (exponent == 0 ? 1 : static_cast<int>(exponent)) - 1075;
  while (mantissa != 0 && power < 0 && (mantissa & 1) == 0) {
    mantissa >>= 1;
    ++power;
  }
  if (mantissa == 0) power = 0;
  // A double's terms have at most 1024 + 1 and 1074 + 1 bits.
  constexpr size_t kLimbs = 17;
  uint64_t num[kLimbs + 1] = {}, den[kLimbs + 1] = {};
  uint64_t scratch[ExactSecondsScratch(kLimbs + 1)];
  const int num_shift = power > 0 ? power : 0;
  const int den_shift = power < 0 ? -power : 0;
  num[num_shift / 64] = mantissa << (num_shift % 64);
  if (num_shift % 64 != 0)
    num[num_shift / 64 + 1] = mantissa >> (64 - num_shift % 64);
  den[den_shift / 64] = uint64_t{1} << (den_shift % 64);
  return ExactSeconds(negative, num, kLimbs + 1, den, kLimbs + 1, scratch, type,
                      rate, of);
}

}  // namespace tcconv

#endif  // TCCONV_EXACT_SECONDS_HPP
