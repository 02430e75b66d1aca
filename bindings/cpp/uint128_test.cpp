// The two-half 128-bit number against the compiler's unsigned __int128,
// and the conversions between rates with whichever the build uses.
#include <stdint.h>

#include <random>
#include <type_traits>

#include "gtest/gtest.h"
#include "tcconv.hpp"

namespace {

using tcconv::Rate;
using tcconv::Rounding;
using tcconv::detail::Uint128;

// Worked in constant evaluation: (2^64 - 1)^2 = 2^128 - 2^65 + 1.
constexpr Uint128 kSquare = Uint128(UINT64_MAX) * UINT64_MAX;
static_assert(kSquare.high() == UINT64_MAX - 1 && kSquare.low() == 1);
static_assert(kSquare / UINT64_MAX == Uint128(UINT64_MAX));
static_assert(kSquare % 10 == 5);  // 340282366920938463426481119284349108225
static_assert(~Uint128(0) - kSquare == Uint128(1, UINT64_MAX - 1));
static_assert(Uint128(1, 0) > Uint128(UINT64_MAX) &&
              Uint128(1, 0) - 1 == Uint128(UINT64_MAX));

#ifdef TCCONV_NO_INT128
static_assert(std::is_same<tcconv::detail::U128, Uint128>::value,
              "TCCONV_NO_INT128 puts the two halves in place of __int128");
#endif

#ifdef __SIZEOF_INT128__
__extension__ typedef unsigned __int128 Native;

Native ToNative(Uint128 v) { return (Native{v.high()} << 64) | v.low(); }

// Operands of every size: small, near a power of two, 64 bits, 128 bits.
Uint128 Operand(std::mt19937_64& rng) {
  const uint64_t a = rng(), b = rng();
  switch (rng() % 5) {
    case 0:
      return Uint128(a % 1000 + 1);
    case 1:
      return Uint128(a >> (b % 64));
    case 2:
      return Uint128(b % 3 == 0 ? UINT64_MAX : a);
    case 3:
      return Uint128(a >> (b % 64), b);
    default:
      return Uint128(UINT64_MAX - b % 2, UINT64_MAX - a % 2);
  }
}

TEST(CppUint128, AgreesWithTheCompilersType) {
  std::mt19937_64 rng(24);
  for (int i = 0; i < 200000; ++i) {
    const Uint128 a = Operand(rng);
    Uint128 b = Operand(rng);
    if (b == 0) b = 1;
    const Native na = ToNative(a), nb = ToNative(b);
    ASSERT_EQ(ToNative(a + b), na + nb);
    ASSERT_EQ(ToNative(a - b), na - nb);
    ASSERT_EQ(ToNative(a * b), na * nb);
    ASSERT_EQ(ToNative(a / b), na / nb);
    ASSERT_EQ(ToNative(a % b), na % nb);
    ASSERT_EQ(ToNative(~a), ~na);
    ASSERT_EQ(a < b, na < nb);
    ASSERT_EQ(a == b, na == nb);
    ASSERT_EQ(static_cast<uint32_t>(a), static_cast<uint32_t>(na));
  }
}
#endif

// Conversions whose products pass 64 bits, worked by hand.
TEST(CppUint128, ConvertsPast64Bits) {
  // 2^32 - 1 frames at 1/(2^62) fps to 2^62 fps: (2^32 - 1) * 2^124 frames
  // does not fit 128 bits.
  const int64_t big = int64_t{1} << 62;
  EXPECT_EQ(tcconv::RescaleCount(UINT32_MAX, Rate{1, big}, Rate{big, 1},
                                 Rounding::kDown, 1000),
            std::nullopt);
  // 3 frames at 2^62/3 fps to 2^62 - 1 fps: 9 * (2^62 - 1) / 2^62, just
  // under 9.
  const Rate from{big, 3}, to{big - 1, 1};
  EXPECT_EQ(tcconv::RescaleCount(3, from, to, Rounding::kDown, 100), 8u);
  EXPECT_EQ(tcconv::RescaleCount(3, from, to, Rounding::kNearest, 100), 9u);
  EXPECT_EQ(tcconv::RescaleCount(3, from, to, Rounding::kUp, 100), 9u);
  EXPECT_EQ(tcconv::RescaleCount(3, from, to, Rounding::kUp, 9), 0u);
}

#ifdef __SIZEOF_INT128__
// The signed checks of durations' arithmetic against exact 128-bit results,
// at the limits and around them.
TEST(CppUint128, SignedChecksAgreeWithExactResults) {
  const int64_t edges[] = {
      INT64_MIN,  INT64_MIN + 1, -3037000500,   -2,       -1, 0, 1, 2,
      3037000499, 3037000500,    INT64_MAX - 1, INT64_MAX};
  __extension__ typedef __int128 Wide;
  const auto fits = [](Wide v) { return v >= INT64_MIN && v <= INT64_MAX; };
  for (const int64_t a : edges) {
    for (const int64_t b : edges) {
      int64_t out = 0;
      const Wide sum = Wide{a} + b, difference = Wide{a} - b,
                 product = Wide{a} * b;
      EXPECT_EQ(tcconv::detail::AddOverflows(a, b, &out), !fits(sum));
      if (fits(sum)) {
        EXPECT_EQ(out, sum);
      }
      EXPECT_EQ(tcconv::detail::SubOverflows(a, b, &out), !fits(difference));
      if (fits(difference)) {
        EXPECT_EQ(out, difference);
      }
      EXPECT_EQ(tcconv::detail::MulOverflows(a, b, &out), !fits(product))
          << a << " * " << b;
      if (fits(product)) {
        EXPECT_EQ(out, product);
      }
    }
  }
}
#endif

}  // namespace
