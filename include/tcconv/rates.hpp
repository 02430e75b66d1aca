// tcconv/rates.hpp: frame rates as exact fractions, and moving a frame
// count from one rate to another in integer arithmetic.
#ifndef TCCONV_RATES_HPP
#define TCCONV_RATES_HPP

#include <stdint.h>

#include <optional>

#include "tcconv/uint128.hpp"

namespace tcconv {

// An exact fraction: a frame rate in frames per second, both parts
// positive, or a real time in seconds, in lowest terms with den > 0.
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

// How a conversion between rates lands on a whole frame: the nearest one
// (halves go up), the one at or before, or the one at or after the exact
// real time.
enum class Rounding : uint8_t { kNearest, kDown, kUp };

namespace detail {

// The greatest common divisor of two unsigned numbers of any width (a
// U128 among them).
template <typename Number>
constexpr Number GcdOf(Number a, Number b) noexcept {
  while (b != 0) {
    const Number r = a % b;
    a = b;
    b = r;
  }
  return a;
}

constexpr uint64_t Gcd(uint64_t a, uint64_t b) noexcept { return GcdOf(a, b); }

// p / q rounded as asked, in 64 or 128 bits; q > 0. The quotient rounded
// up or to the nearest never passes the type, as it is at most p.
template <typename U>
constexpr U RoundQuotient(U p, U q, Rounding rounding) noexcept {
  const U whole = p / q, rest = p % q;
  switch (rounding) {
    case Rounding::kDown:
      return whole;
    case Rounding::kUp:
      return whole + (rest != 0 ? 1u : 0u);
    case Rounding::kNearest:
      break;
  }
  return whole + (rest >= q - rest ? 1u : 0u);  // 2 * rest >= q, halves up
}

}  // namespace detail

// The frame at `to` frames per second that stands at the same real time
// as `count` frames at `from`, rounded as asked, then wrapped into a day of
// `day` frames. Empty for a rate that is not positive, an empty day, or a
// product past 128 bits.
inline std::optional<uint32_t> RescaleCount(uint32_t count, Rate from, Rate to,
                                            Rounding rounding,
                                            uint32_t day) noexcept {
  if (day == 0) return std::nullopt;
  if (from.num <= 0 || from.den <= 0 || to.num <= 0 || to.den <= 0)
    return std::nullopt;
  // Exactly p / q target frames: count * from.den * to.num over
  // from.num * to.den.
  uint64_t p64 = 0;
  const uint64_t q64 =
      static_cast<uint64_t>(from.num) * static_cast<uint64_t>(to.den);
  if (from.num <= UINT32_MAX && to.den <= UINT32_MAX &&
      !detail::MulOverflows(uint64_t{count}, static_cast<uint64_t>(from.den),
                            &p64) &&
      !detail::MulOverflows(p64, static_cast<uint64_t>(to.num), &p64)) {
    // The usual rates: everything fits 64 bits.
    return static_cast<uint32_t>(detail::RoundQuotient(p64, q64, rounding) %
                                 day);
  }
  // Common factors go first, so that only products that really need it
  // pass 128 bits.
  uint64_t p_parts[3] = {count, static_cast<uint64_t>(from.den),
                         static_cast<uint64_t>(to.num)};
  uint64_t q_parts[2] = {static_cast<uint64_t>(from.num),
                         static_cast<uint64_t>(to.den)};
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
  const detail::U128 q = detail::U128{q_parts[0]} * q_parts[1];
  return static_cast<uint32_t>(detail::RoundQuotient(p, q, rounding) % day);
}

}  // namespace tcconv

#endif  // TCCONV_RATES_HPP
