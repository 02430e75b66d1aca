// Every function called from several threads at once, each thread with its
// own buffers, must give exactly the results of a single-threaded run: the
// library keeps no state that one call could leave for another.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <latch>
#include <thread>
#include <vector>

#include "gtest/gtest.h"
#include "tcconv.h"

namespace {

struct Case {
  uint32_t count;
  uint32_t tctype;
};

// The return value, the output word and the bytes of the output buffer of
// one call.
struct Outcome {
  int64_t result = 0;
  uint32_t word = 0;
  std::array<char, 24> bytes{};
  bool operator==(const Outcome&) const = default;
};

constexpr size_t kCallsPerCase = 8;

std::vector<Case> MakeCases() {
  const uint32_t codes[] = {0,  1,  2,  4,  8,   16,  32,
                            34, 64, 68, 69, 128, 132, 255};
  const uint32_t selectors[] = {TC_FMT_TEXT, TC_FMT_BCD, TC_FMT_BYTES,
                                TC_FMT_PACKED};
  const uint32_t flags[] = {
      TC_FULL | TC_SEPARATORS,
      TC_SEPARATORS | TC_SUFFIX | TC_REVERSE | (5u << 24),
      TC_FIELDS | TC_FRAME_PAIRS | TC_EXTENDED | TC_COLONS,
      TC_PACKED_MERGE | TC_PACKED_SHIFTED | TC_BCD_DROP_BIT | TC_BCD_COLOR_BIT |
          (1u << 24),
  };
  std::vector<Case> cases;
  uint32_t count = 1;
  for (uint32_t code : codes)
    for (uint32_t selector : selectors)
      for (uint32_t flag : flags)
        for (int i = 0; i < 24; ++i) {
          // Spread over the day and past it, with the edges of the range.
          count = count * 1664525u + 1013904223u;
          const uint32_t c = i == 0   ? 0
                             : i == 1 ? 0xFFFFFFFFu
                                      : count % 12000000u;
          cases.push_back({c, code | selector | flag});
        }
  return cases;
}

// Runs the eight functions for one case; `out` receives kCallsPerCase
// outcomes. Every buffer is local to the call.
void RunCase(const Case& c, Outcome* out) {
  const uint32_t t = c.tctype;
  out[0].result = tc2Maximum(t);
  out[1].result = tc2Range(static_cast<int32_t>(c.count), t);

  out[2].bytes.fill('\xAA');
  out[2].result = tctype2String(t, out[2].bytes.data());

  // The packed writer under TC_PACKED_MERGE keeps bits of what it finds.
  out[3].bytes.fill(static_cast<char>(c.count));
  out[3].result = tc2String(c.count, t, out[3].bytes.data());

  // Reads back what was written; the BCD reader writes its bytes back.
  out[4].bytes = out[3].bytes;
  out[4].result = tc2Frame(out[4].bytes.data(), t, &out[4].word);

  char digits[16];
  std::snprintf(digits, sizeof digits, "%u", c.count);
  out[5].bytes.fill('\xAA');
  out[5].result = tc2AddColons(out[5].bytes.data(), digits, t);

  out[6].bytes.fill('\xAA');
  out[6].result = ub2String(c.count * 2654435761u, t, out[6].bytes.data());

  out[7].bytes = out[6].bytes;
  out[7].bytes[0] = '0';
  out[7].bytes[1] = 'x';
  out[7].result = ub2Value(out[7].bytes.data(), t, &out[7].word);
}

TEST(Threads, EveryFunctionMatchesSingleThreadedRun) {
  const std::vector<Case> cases = MakeCases();
  const size_t n = cases.size();
  std::vector<Outcome> reference(n * kCallsPerCase);
  for (size_t i = 0; i < n; ++i)
    RunCase(cases[i], &reference[i * kCallsPerCase]);

  constexpr size_t kThreads = 4;
  std::vector<std::vector<Outcome>> results(
      kThreads, std::vector<Outcome>(n * kCallsPerCase));
  std::latch start(static_cast<std::ptrdiff_t>(kThreads));
  std::vector<std::thread> threads;
  for (size_t t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      start.arrive_and_wait();
      // Each thread walks the cases from its own offset, so different
      // functions and types run side by side.
      for (int pass = 0; pass < 2; ++pass)
        for (size_t k = 0; k < n; ++k) {
          const size_t i = (k + t * n / kThreads) % n;
          RunCase(cases[i], &results[t][i * kCallsPerCase]);
        }
    });
  }
  for (std::thread& thread : threads) thread.join();

  for (size_t t = 0; t < kThreads; ++t) {
    size_t mismatches = 0;
    for (size_t j = 0; j < reference.size(); ++j) {
      if (results[t][j] == reference[j]) continue;
      if (++mismatches <= 3)
        ADD_FAILURE() << "thread " << t << ", call " << j % kCallsPerCase
                      << " of count " << cases[j / kCallsPerCase].count
                      << ", tctype 0x" << std::hex
                      << cases[j / kCallsPerCase].tctype;
    }
    EXPECT_EQ(mismatches, 0u) << "thread " << t;
  }
}

}  // namespace
