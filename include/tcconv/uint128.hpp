// tcconv/uint128.hpp: unsigned 128-bit arithmetic for the products of a
// conversion between rates and of clock times, and a 64-bit product that
// says when it overflows. The compiler's unsigned __int128 and
// __builtin_mul_overflow are used where it has them; elsewhere, or when
// TCCONV_NO_INT128 is defined, a number of two 64-bit halves and plain
// C++ arithmetic give the same results.
#ifndef TCCONV_UINT128_HPP
#define TCCONV_UINT128_HPP

#include <stdint.h>

#include <type_traits>

#if !defined(TCCONV_NO_INT128) && defined(__SIZEOF_INT128__)
#  define TCCONV_HAS_INT128 1
#else
#  define TCCONV_HAS_INT128 0
#endif

#if defined(TCCONV_NO_INT128)
#  define TCCONV_HAS_MUL_OVERFLOW 0
#elif defined(__has_builtin)
#  if __has_builtin(__builtin_mul_overflow)
#    define TCCONV_HAS_MUL_OVERFLOW 1
#  else
#    define TCCONV_HAS_MUL_OVERFLOW 0
#  endif
#elif defined(__GNUC__) && __GNUC__ >= 5
#  define TCCONV_HAS_MUL_OVERFLOW 1
#else
#  define TCCONV_HAS_MUL_OVERFLOW 0
#endif

namespace tcconv {
namespace detail {

// An unsigned 128-bit number as two 64-bit halves, with the operations the
// core uses: +, -, *, /, %, ~, the comparisons, and conversion to a
// narrower integer by its low bits, all constexpr. Arithmetic wraps
// modulo 2^128, as unsigned __int128 does.
class Uint128 {
 public:
  constexpr Uint128() noexcept = default;
  constexpr Uint128(uint64_t low) noexcept : lo_(low) {}  // NOLINT
  constexpr Uint128(uint64_t high, uint64_t low) noexcept
      : hi_(high), lo_(low) {}

  constexpr uint64_t high() const noexcept { return hi_; }
  constexpr uint64_t low() const noexcept { return lo_; }

  template <typename T, typename = std::enable_if_t<std::is_integral<T>::value>>
  constexpr explicit operator T() const noexcept {
    return static_cast<T>(lo_);
  }

  friend constexpr Uint128 operator+(Uint128 a, Uint128 b) noexcept {
    const uint64_t lo = a.lo_ + b.lo_;
    return Uint128(a.hi_ + b.hi_ + (lo < a.lo_ ? 1u : 0u), lo);
  }
  friend constexpr Uint128 operator-(Uint128 a, Uint128 b) noexcept {
    return Uint128(a.hi_ - b.hi_ - (a.lo_ < b.lo_ ? 1u : 0u), a.lo_ - b.lo_);
  }
  friend constexpr Uint128 operator*(Uint128 a, Uint128 b) noexcept {
    Uint128 r = Product(a.lo_, b.lo_);
    r.hi_ += a.hi_ * b.lo_ + a.lo_ * b.hi_;
    return r;
  }
  friend constexpr Uint128 operator/(Uint128 a, Uint128 b) noexcept {
    Uint128 q, r;
    DivMod(a, b, &q, &r);
    return q;
  }
  friend constexpr Uint128 operator%(Uint128 a, Uint128 b) noexcept {
    Uint128 q, r;
    DivMod(a, b, &q, &r);
    return r;
  }
  friend constexpr Uint128 operator~(Uint128 a) noexcept {
    return Uint128(~a.hi_, ~a.lo_);
  }
  constexpr Uint128& operator+=(Uint128 b) noexcept {
    return *this = *this + b;
  }
  constexpr Uint128& operator-=(Uint128 b) noexcept {
    return *this = *this - b;
  }
  constexpr Uint128& operator*=(Uint128 b) noexcept {
    return *this = *this * b;
  }
  constexpr Uint128& operator/=(Uint128 b) noexcept {
    return *this = *this / b;
  }
  constexpr Uint128& operator%=(Uint128 b) noexcept {
    return *this = *this % b;
  }

  friend constexpr bool operator==(Uint128 a, Uint128 b) noexcept {
    return a.hi_ == b.hi_ && a.lo_ == b.lo_;
  }
  friend constexpr bool operator!=(Uint128 a, Uint128 b) noexcept {
    return !(a == b);
  }
  friend constexpr bool operator<(Uint128 a, Uint128 b) noexcept {
    return a.hi_ != b.hi_ ? a.hi_ < b.hi_ : a.lo_ < b.lo_;
  }
  friend constexpr bool operator>(Uint128 a, Uint128 b) noexcept {
    return b < a;
  }
  friend constexpr bool operator<=(Uint128 a, Uint128 b) noexcept {
    return !(b < a);
  }
  friend constexpr bool operator>=(Uint128 a, Uint128 b) noexcept {
    return !(a < b);
  }

  // The full product of two 64-bit numbers, from four 32-bit products.
  static constexpr Uint128 Product(uint64_t a, uint64_t b) noexcept {
    constexpr uint64_t kLow32 = 0xFFFFFFFFu;
    const uint64_t a0 = a & kLow32, a1 = a >> 32;
    const uint64_t b0 = b & kLow32, b1 = b >> 32;
    const uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    const uint64_t mid = (p00 >> 32) + (p01 & kLow32) + (p10 & kLow32);
    return Uint128(p11 + (p01 >> 32) + (p10 >> 32) + (mid >> 32),
                   (mid << 32) | (p00 & kLow32));
  }

 private:
  // Quotient and remainder; b > 0. Two 64-bit numbers divide directly;
  // otherwise one bit of the quotient is found at a time, from the highest
  // bit of `a` down.
  static constexpr void DivMod(Uint128 a, Uint128 b, Uint128* q,
                               Uint128* r) noexcept {
    if (a.hi_ == 0 && b.hi_ == 0) {
      *q = Uint128(a.lo_ / b.lo_);
      *r = Uint128(a.lo_ % b.lo_);
      return;
    }
    *q = Uint128();
    *r = Uint128();
    if (a < b) {
      *r = a;
      return;
    }
    int bit = 127;
    while (!a.Bit(bit)) --bit;
    for (; bit >= 0; --bit) {
      *r = Uint128((r->hi_ << 1) | (r->lo_ >> 63),
                   (r->lo_ << 1) | (a.Bit(bit) ? 1u : 0u));
      if (*r >= b) {
        *r -= b;
        if (bit >= 64)
          q->hi_ |= uint64_t{1} << (bit - 64);
        else
          q->lo_ |= uint64_t{1} << bit;
      }
    }
  }
  constexpr bool Bit(int n) const noexcept {
    return ((n >= 64 ? hi_ >> (n - 64) : lo_ >> n) & 1u) != 0;
  }

  uint64_t hi_ = 0;
  uint64_t lo_ = 0;
};

#if TCCONV_HAS_INT128
// 128 bits hold the products of a conversion between rates.
__extension__ typedef unsigned __int128 U128;
#else
using U128 = Uint128;
#endif

// a * b in *product; true when the product does not fit 64 bits.
inline bool MulOverflows(uint64_t a, uint64_t b, uint64_t* product) noexcept {
#if TCCONV_HAS_MUL_OVERFLOW
  return __builtin_mul_overflow(a, b, product);
#else
  *product = a * b;
  return a != 0 && *product / a != b;
#endif
}

// a + b in *sum; true when the sum does not fit 64 bits.
inline bool AddOverflows(uint64_t a, uint64_t b, uint64_t* sum) noexcept {
  *sum = a + b;
  return *sum < a;
}

// The signed 64-bit sum, difference and product of durations; each is true
// when the exact result does not fit, and then leaves *out unspecified.
inline bool AddOverflows(int64_t a, int64_t b, int64_t* out) noexcept {
  if ((b > 0 && a > INT64_MAX - b) || (b < 0 && a < INT64_MIN - b)) return true;
  *out = a + b;
  return false;
}

inline bool SubOverflows(int64_t a, int64_t b, int64_t* out) noexcept {
  if ((b < 0 && a > INT64_MAX + b) || (b > 0 && a < INT64_MIN + b)) return true;
  *out = a - b;
  return false;
}

inline bool MulOverflows(int64_t a, int64_t b, int64_t* out) noexcept {
#if TCCONV_HAS_MUL_OVERFLOW
  return __builtin_mul_overflow(a, b, out);
#else
  // The magnitudes multiplied unsigned, then the sign's limit checked: the
  // most negative number is one past the largest positive one.
  const bool negative = (a < 0) != (b < 0);
  const uint64_t ma =
      a < 0 ? 0 - static_cast<uint64_t>(a) : static_cast<uint64_t>(a);
  const uint64_t mb =
      b < 0 ? 0 - static_cast<uint64_t>(b) : static_cast<uint64_t>(b);
  uint64_t m = 0;
  if (MulOverflows(ma, mb, &m)) return true;
  const uint64_t limit =
      static_cast<uint64_t>(INT64_MAX) + (negative ? 1u : 0u);
  if (m > limit) return true;
  *out = negative ? static_cast<int64_t>(0 - m) : static_cast<int64_t>(m);
  return false;
#endif
}

}  // namespace detail
}  // namespace tcconv

#endif  // TCCONV_UINT128_HPP
