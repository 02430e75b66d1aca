/*
 * Fills the input tables of a bench type once and keeps them for the rest of the process.
 * FixtureFor calls Build on the first request; Build draws the counts, then the labels, from one
 * generator seeded by the type code, so adding or moving a draw changes the entries after it. Row
 * i holds one label in several forms, but counts[i] is drawn separately and is not that label's
 * count.
 */
#include "inputs.h"

#include <cstdio>
#include <cstdlib>

namespace tcconv_bench {
namespace {

// A fixed-seed generator, so that every run measures the same tables.
class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed) {}
  // bound must not be zero. The shift keeps the top 31 bits, as the low bits of a generator modulo
  // 2^64 repeat in short cycles.
  uint32_t Below(uint32_t bound) {
    state_ = state_ * 6364136223846793005u + 1442695040888963407u;
    return static_cast<uint32_t>((state_ >> 33) % bound);
  }

 private:
  uint64_t state_;
};

struct Fields {
  uint32_t hours, minutes, seconds, frames;
};

// A label that the type really shows: drop-frame types never show the
// first labels of a minute that is not a multiple of ten.
Fields RandomFields(const BenchType& type, Random& random) {
  Fields f{random.Below(24), random.Below(60), random.Below(60),
           random.Below(type.labels_per_second)};
  // With dropped = 2, 10:01:00 frame 0 or 1 becomes frame 2, while 10:10:00 keeps frame 0.
  if (type.dropped != 0 && f.minutes % 10 != 0 && f.seconds == 0 &&
      f.frames < type.dropped)
    f.frames = type.dropped;
  return f;
}

uint8_t Bcd(uint32_t value) {
  return static_cast<uint8_t>((value / 10) << 4 | value % 10);
}

void Format(char* out, const char* pattern, const Fields& f, char separator) {
  std::snprintf(out, 16, pattern, f.hours, f.minutes, f.seconds, separator,
                f.frames);
}

void Build(Fixture& fixture, const BenchType& type) {
  fixture.type = &type;
  Random random(type.code * 0x9E3779B97F4A7C15u + 1);
  // One count in each of kTableSize equal slices of the day, at a random
  // place within its slice.
  const uint32_t slice = type.day / kTableSize;
  // At 2592000 counts a day a slice is 632, so the last entry is at most 4095 * 632 + 631 =
  // 2588671, inside the day.
  for (uint32_t i = 0; i < kTableSize; ++i)
    fixture.counts[i] = i * slice + random.Below(slice);

  for (uint32_t i = 0; i < kTableSize; ++i) {
    const Fields f = RandomFields(type, random);
    Format(fixture.text[i], "%02u:%02u:%02u%c%02u", f, type.separator);
    Format(fixture.marked[i], "%02u:%02u:%02u%c%02u", f, type.mark);
    std::snprintf(fixture.millis[i], 16, "%02u:%02u:%02u.%03u", f.hours,
                  f.minutes, f.seconds, random.Below(1000));
    Format(fixture.peer_text[i], "%02u:%02u:%02u%c%02u", f,
           type.peer_drop ? ';' : ':');
    const uint32_t values[4] = {f.hours, f.minutes, f.seconds, f.frames};
    for (int k = 0; k < 4; ++k) {
      fixture.bcd[i][k] = Bcd(values[k]);
      fixture.bytes[i][k] = static_cast<uint8_t>(values[k]);
    }
    // 01:02:03 frame 4 gives 0x80000 + 0x4000 + 0x1000 + 0xC0 + 4 = 0x850C4.
    fixture.packed[i] =
        f.hours << 19 | f.minutes << 13 | 1u << 12 | f.seconds << 6 | f.frames;
  }

#ifdef TCCONV_BENCH_AVUTIL
  const int flags = type.peer_drop ? AV_TIMECODE_FLAG_DROPFRAME : 0;
  if (av_timecode_init(&fixture.peer, AVRational{type.peer_num, type.peer_den},
                       flags, 0, nullptr) < 0) {
    std::fprintf(stderr, "libavutil rejects the rate %s\n", type.peer_name);
    std::exit(1);
  }
#endif
}

}  // namespace

uint32_t FindBenchType(uint32_t code) {
  for (uint32_t i = 0; i < kBenchTypeCount; ++i)
    if (kBenchTypes[i].code == code) return i;
  return kBenchTypeCount;
}

// index must be below kBenchTypeCount, so a caller rules out FindBenchType's not-found value
// first.
Fixture& FixtureFor(uint32_t index) {
  static Fixture fixtures[kBenchTypeCount];
  static bool built[kBenchTypeCount];
  if (!built[index]) {
    Build(fixtures[index], kBenchTypes[index]);
    built[index] = true;
  }
  return fixtures[index];
}

}  // namespace tcconv_bench
