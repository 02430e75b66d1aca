/*
 * Holds the floors to the library's tc2String and tc2Frame by giving both sides the same input and
 * comparing return values and output. CheckFloors picks the template instance for a bench type,
 * and CheckType walks its counts: both sides write a count, then both read back what the library
 * wrote, so a wrong writer is not blamed on its reader. Mismatches gather in one Differences per
 * floor, and a single one makes the result false.
 */
#include "floors.h"

#include <cstdio>
#include <cstring>

namespace tcconv_bench {
namespace {

inline constexpr uint32_t kFullTextWord = TC_FMT_TEXT | TC_FULL | TC_SEPARATORS;

// Counts the differences of one floor and prints the first few.
class Differences {
 public:
  explicit Differences(const char* floor) : floor_(floor) {}
  void Add(uint32_t code, uint32_t count) {
    if (found_++ < 3)
      std::fprintf(stderr, "%s differs from the library at type %u, count %u\n",
                   floor_, code, count);
  }
  bool None() const { return found_ == 0; }

 private:
  const char* floor_;
  uint32_t found_ = 0;
};

bool SameResult(int32_t a, int32_t b, const void* x, const void* y,
                size_t size) {
  return a == b && std::memcmp(x, y, size) == 0;
}

template <uint32_t kCode>
bool CheckType() {
  Differences text("floor.write.text_full"), bcd("floor.write.bcd"),
      bytes("floor.write.bytes"), packed("floor.write.packed"),
      read_text("floor.read.text"), read_bcd("floor.read.bcd"),
      read_bytes("floor.read.bytes"), read_packed("floor.read.packed");
  // Two counts past the day reach the clamp in FloorSplit: for TC_TYPE_NDF, 2592000 is still
  // split, to hour 24, while 2592001 and 2592002 become 2591999, which is 23:59:59:29.
  const uint32_t last = kFloorRate<kCode>.day + 2;
  for (uint32_t n = 0; n <= last; ++n) {
    // The whole zeroed buffer is compared, so a stray byte past the terminator shows as well.
    char own[16] = {}, floor[16] = {};
    int32_t a = tc2String(n, kCode | kFullTextWord, own);
    int32_t b = FloorWriteText<kCode>(n, floor);
    if (!SameResult(a, b, own, floor, sizeof own)) text.Add(kCode, n);
    // Unequal start values make two readers that both leave the count unset compare as different.
    uint32_t own_count = 1, floor_count = 2;
    a = tc2Frame(own, kCode | TC_FMT_TEXT, &own_count);
    b = FloorReadText<kCode>(own, &floor_count);
    if (!SameResult(a, b, &own_count, &floor_count, 4)) read_text.Add(kCode, n);

    // The binary forms, written and read back; the BCD reader writes its
    // masked copy back, so each reader gets a copy of its own.
    struct Form {
      uint32_t selector;
      int32_t (*write)(uint32_t, char*);
      int32_t (*read)(char*, uint32_t*);
      Differences& written;
      Differences& read_back;
    };
    // FloorReadBytes and FloorReadPacked take const char*, so a lambda adapts each to the char*
    // signature of read.
    const Form forms[] = {
        {TC_FMT_BCD, FloorWriteBcd<kCode>, FloorReadBcd<kCode>, bcd, read_bcd},
        {TC_FMT_BYTES, FloorWriteBytes<kCode>,
         [](char* p, uint32_t* c) { return FloorReadBytes<kCode>(p, c); },
         bytes, read_bytes},
        {TC_FMT_PACKED, FloorWritePacked<kCode>,
         [](char* p, uint32_t* c) { return FloorReadPacked<kCode>(p, c); },
         packed, read_packed},
    };
    for (const Form& form : forms) {
      char own_word[4] = {}, floor_word[4] = {};
      a = tc2String(n, kCode | form.selector, own_word);
      b = form.write(n, floor_word);
      if (!SameResult(a, b, own_word, floor_word, 4))
        form.written.Add(kCode, n);
      // Copied before tc2Frame runs, since that call may mask own_word.
      std::memcpy(floor_word, own_word, 4);
      own_count = 1;
      floor_count = 2;
      a = tc2Frame(own_word, kCode | form.selector, &own_count);
      b = form.read(floor_word, &floor_count);
      if (!SameResult(a, b, &own_count, &floor_count, 4) ||
          std::memcmp(own_word, floor_word, 4) != 0)
        form.read_back.Add(kCode, n);
    }
  }
  bool same = true;
  for (const Differences* d : {&text, &bcd, &bytes, &packed, &read_text,
                               &read_bcd, &read_bytes, &read_packed})
    same = same && d->None();
  return same;
}

}  // namespace

bool CheckFloors() {
  // CheckType stands left of && below, so the remaining types are still checked after one fails.
  bool same = true;
  for (const BenchType& type : kBenchTypes)
    WithFloorCode(type.code,
                  [&](auto code) { same = CheckType<code()>() && same; });
  return same;
}

}  // namespace tcconv_bench
