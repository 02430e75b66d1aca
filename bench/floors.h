// Floor conversions: for one type word each, a writer or reader written by
// hand with the type's constants fixed, no flags, and the library's rule of
// testing each character before the next one is read. They are what the
// library's own paths are read against: the least work that gives the same
// bytes and counts. CheckFloors proves that over a whole day of every bench
// type before anything is measured, so that a floor never gains by doing
// less than the library's result requires.
#ifndef TCCONV_BENCH_FLOORS_H
#define TCCONV_BENCH_FLOORS_H

#include <array>
#include <cstdint>
#include <cstring>

#include "inputs.h"
#include "tcconv.h"

namespace tcconv_bench {

// The counting facts of one bench type, written out by hand.
struct FloorRate {
  uint32_t per_second;  // labels a second
  uint32_t dropped;     // labels left out in nine minutes of ten
  bool skips_1199;      // 23.98 drop frame: label 1199 mod 1200 never shown
  uint32_t day;         // frames in a day
  bool day_widens;      // false: a count past the day shows day - 1
  char separator;       // before the frames field
  bool bcd_keeps_bit6;  // the BCD reader keeps bit 6 of byte 0 as a digit
};

template <uint32_t kCode>
constexpr FloorRate kFloorRate = {};
template <>
inline constexpr FloorRate kFloorRate<TC_TYPE_NDF> = {30,   0,   false, 2592000,
                                                      true, ':', false};
template <>
inline constexpr FloorRate kFloorRate<TC_TYPE_DF> = {30,   2,   false, 2589408,
                                                     true, ';', false};
template <>
inline constexpr FloorRate kFloorRate<TC_TYPE_PAL> = {25,   0,   false, 2160000,
                                                      true, '.', false};
template <>
inline constexpr FloorRate kFloorRate<TC_TYPE_DF_720P> = {
    60, 4, false, 5178816, false, ';', true};
template <>
inline constexpr FloorRate kFloorRate<TC_TYPE_FILM_2398_DF> = {
    24, 0, true, 2073600, true, '+', false};

struct FloorFields {
  uint32_t hours, minutes, seconds, frames;
};

// A count brought into the day and split into its label.
template <uint32_t kCode>
inline FloorFields FloorSplit(uint32_t count) {
  constexpr FloorRate r = kFloorRate<kCode>;
  constexpr uint32_t kLast = r.day - 1;
  uint32_t v;
  if constexpr (r.day_widens) {
    v = count <= kLast + 1 ? count : kLast;
  } else {
    v = count > r.day ? r.day - 1 : count;
  }
  if constexpr (r.skips_1199) v += v / 1199;
  constexpr uint32_t kMinute = 60 * r.per_second - r.dropped;
  constexpr uint32_t kTen = 60 * r.per_second + 9 * kMinute;
  constexpr uint32_t kHour = 6 * kTen;
  const uint32_t hours = v / kHour;
  const uint32_t in_hour = v - hours * kHour;
  uint32_t minutes, in_minute;
  if constexpr (r.dropped != 0) {
    // Minute k of a ten-minute block starts k short minutes in, each
    // minute after the first at label `dropped`.
    const uint32_t tens = in_hour / kTen;
    const uint32_t in_ten = in_hour - tens * kTen;
    const uint32_t minute =
        in_ten < r.dropped ? 0 : (in_ten - r.dropped) / kMinute;
    minutes = 10 * tens + minute;
    in_minute = in_ten - minute * kMinute;
  } else {
    minutes = in_hour / kMinute;
    in_minute = in_hour - minutes * kMinute;
  }
  const uint32_t seconds = in_minute / r.per_second;
  return {hours, minutes, seconds, in_minute - seconds * r.per_second};
}

// The count of a label, and -1 where it has none, stored and returned.
template <uint32_t kCode>
inline int32_t FloorSum(uint32_t h, uint32_t m, uint32_t s, uint32_t f,
                        uint32_t* count) {
  constexpr FloorRate r = kFloorRate<kCode>;
  constexpr uint32_t kMinute = 60 * r.per_second - r.dropped;
  constexpr uint32_t kHour = 6 * (60 * r.per_second + 9 * kMinute);
  uint32_t n = kHour * h + kMinute * m + r.per_second * s + f;
  if constexpr (r.dropped != 0) n += r.dropped * (m / 10);
  if constexpr (r.skips_1199) n -= n / 1200;
  if (count != nullptr) *count = n;
  return static_cast<int32_t>(n);
}

inline constexpr std::array<uint16_t, 100> kFloorPairs = [] {
  std::array<uint16_t, 100> pairs{};
  for (uint32_t v = 0; v < 100; ++v)
    pairs[v] = static_cast<uint16_t>(('0' + v / 10) | ('0' + v % 10) << 8);
  return pairs;
}();
inline constexpr std::array<uint8_t, 100> kFloorBcd = [] {
  std::array<uint8_t, 100> bcd{};
  for (uint32_t v = 0; v < 100; ++v)
    bcd[v] = static_cast<uint8_t>((v / 10) << 4 | v % 10);
  return bcd;
}();

// Writers: "HH:MM:SS;FF" (TC_FULL | TC_SEPARATORS), BCD, bytes, packed.
template <uint32_t kCode>
[[gnu::noinline]] int32_t FloorWriteText(uint32_t count, char* out) {
  const FloorFields t = FloorSplit<kCode>(count);
  std::memcpy(out, &kFloorPairs[t.hours], 2);
  out[2] = ':';
  std::memcpy(out + 3, &kFloorPairs[t.minutes], 2);
  out[5] = ':';
  std::memcpy(out + 6, &kFloorPairs[t.seconds], 2);
  out[8] = kFloorRate<kCode>.separator;
  std::memcpy(out + 9, &kFloorPairs[t.frames], 2);
  out[11] = '\0';
  return 0;
}

template <uint32_t kCode>
[[gnu::noinline]] int32_t FloorWriteBcd(uint32_t count, char* out) {
  const FloorFields t = FloorSplit<kCode>(count);
  const uint8_t bytes[4] = {kFloorBcd[t.hours], kFloorBcd[t.minutes],
                            kFloorBcd[t.seconds], kFloorBcd[t.frames]};
  std::memcpy(out, bytes, 4);
  return 0;
}

template <uint32_t kCode>
[[gnu::noinline]] int32_t FloorWriteBytes(uint32_t count, char* out) {
  const FloorFields t = FloorSplit<kCode>(count);
  const uint8_t bytes[4] = {
      static_cast<uint8_t>(t.hours), static_cast<uint8_t>(t.minutes),
      static_cast<uint8_t>(t.seconds), static_cast<uint8_t>(t.frames)};
  std::memcpy(out, bytes, 4);
  return 0;
}

template <uint32_t kCode>
[[gnu::noinline]] int32_t FloorWritePacked(uint32_t count, char* out) {
  const FloorFields t = FloorSplit<kCode>(count);
  uint32_t word =
      t.hours << 19 | t.minutes << 13 | 1u << 12 | t.seconds << 6 | t.frames;
  if constexpr (kCode == TC_TYPE_DF) word |= 1u << 24;
  std::memcpy(out, &word, 4);
  return 0;
}

// Readers: "HH?MM?SS?FF" ended by a space, a control character or a byte
// from 0x80 up, where each ? is any other character but a digit; BCD;
// bytes of 0 to 60; packed. A reader returns -1 for what it does not read.
inline uint32_t FloorDigit(const char* text, uint32_t i) {
  return static_cast<uint8_t>(text[i]) - uint32_t{'0'};
}
inline bool FloorEndsText(char c) { return static_cast<int8_t>(c) < 33; }
inline bool FloorSeparator(char c) {
  return !FloorEndsText(c) && static_cast<uint8_t>(c) - uint32_t{'0'} > 9;
}

template <uint32_t kCode>
[[gnu::noinline]] int32_t FloorReadText(const char* text, uint32_t* count) {
  uint32_t d[8];
  uint32_t k = 0;
  for (uint32_t i = 0; i < 11; ++i) {
    if (i == 2 || i == 5 || i == 8) {
      if (!FloorSeparator(text[i])) return -1;
      continue;
    }
    d[k] = FloorDigit(text, i);
    if (d[k++] > 9) return -1;
  }
  if (!FloorEndsText(text[11])) return -1;
  return FloorSum<kCode>(10 * d[0] + d[1], 10 * d[2] + d[3], 10 * d[4] + d[5],
                         10 * d[6] + d[7], count);
}

template <uint32_t kCode>
[[gnu::noinline]] int32_t FloorReadBcd(char* bytes, uint32_t* count) {
  // The flag bits of byte 0 are cleared in the caller's copy.
  bytes[0] = static_cast<char>(
      bytes[0] & (kFloorRate<kCode>.bcd_keeps_bit6 ? 0x7F : 0x3F));
  uint32_t v[4];
  for (uint32_t k = 0; k < 4; ++k) {
    const uint32_t b = static_cast<uint8_t>(bytes[k]) & 0x7Fu;
    v[k] = 10 * (b >> 4) + (b & 0xFu);
  }
  return FloorSum<kCode>(v[0], v[1], v[2], v[3], count);
}

template <uint32_t kCode>
[[gnu::noinline]] int32_t FloorReadBytes(const char* bytes, uint32_t* count) {
  uint32_t v[4];
  for (uint32_t k = 0; k < 4; ++k) {
    v[k] = static_cast<uint8_t>(bytes[k]);
    if (v[k] > 60) return -1;
  }
  return FloorSum<kCode>(v[0], v[1], v[2], v[3], count);
}

template <uint32_t kCode>
[[gnu::noinline]] int32_t FloorReadPacked(const char* word, uint32_t* count) {
  uint32_t w;
  std::memcpy(&w, word, 4);
  return FloorSum<kCode>((w >> 19) & 0x1Fu, (w >> 13) & 0x3Fu, (w >> 6) & 0x3Fu,
                         w & 0x3Fu, count);
}

// Calls body(std::integral_constant<uint32_t, code>{}) for the code of a
// bench type, so that a loop picks its floor once and not per call.
template <typename Body>
void WithFloorCode(uint32_t code, Body&& body) {
  switch (code) {
    case TC_TYPE_NDF:
      return body(std::integral_constant<uint32_t, TC_TYPE_NDF>{});
    case TC_TYPE_DF:
      return body(std::integral_constant<uint32_t, TC_TYPE_DF>{});
    case TC_TYPE_PAL:
      return body(std::integral_constant<uint32_t, TC_TYPE_PAL>{});
    case TC_TYPE_DF_720P:
      return body(std::integral_constant<uint32_t, TC_TYPE_DF_720P>{});
    case TC_TYPE_FILM_2398_DF:
      return body(std::integral_constant<uint32_t, TC_TYPE_FILM_2398_DF>{});
    default:
      return;
  }
}

// Compares every floor with the library over the whole day of every bench
// type, counts just past the day included; prints each difference found
// (at most a few per floor) and returns false if there is one.
bool CheckFloors();

}  // namespace tcconv_bench

#endif  // TCCONV_BENCH_FLOORS_H
