// Runs a conversion N times over its pre-generated table, with callgrind's
// collection switched on around the loop alone, so that a run with N calls
// minus a run with 0 calls is the cost of N calls. bench/instructions.sh
// drives it under valgrind; outside valgrind the client requests do nothing.
//
//   tcconv_icount list               operations, their peers and types
//   tcconv_icount check              every floor against the library over
//                                    a whole day of each type
//   tcconv_icount OPERATION/TYPE N   one operation
//   tcconv_icount all N              every operation at every type, each run
//                                    with N and with 0 calls, dumped apart
#include <valgrind/callgrind.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "inputs.h"
#include "operations.h"

namespace tcconv_bench {
namespace {

// The cost of the loop and of one call that does nothing, to read the
// other figures against.
__attribute__((noinline, noipa)) int32_t EmptyCall(uint32_t, uint32_t, char*) {
  return 0;
}
struct LoopOnly {
  static void Call(Fixture& f, uint32_t i, uint32_t code) {
    Keep(EmptyCall(f.counts[i], code, f.out));
    KeepMemory(f.out);
  }
};

// The type code is taken once, before the loop, as a caller converting
// many values holds its type word: read from the fixture at every call,
// it cost the library's rows two loads that a floor, whose type is a
// constant, does not make.
template <class Op>
__attribute__((noinline)) void Loop(Fixture& fixture, uint32_t calls) {
  const uint32_t code = fixture.type->code;
  for (uint32_t i = 0; i < calls; ++i) Op::Call(fixture, i & kTableMask, code);
}

// A floor's loop takes the instance of the fixture's type code once,
// outside the loop, so that the calls cost what the floor itself costs.
template <template <uint32_t> class Floor>
void FloorLoop(Fixture& fixture, uint32_t calls) {
  WithFloorCode(fixture.type->code,
                [&](auto code) { Loop<Floor<code()>>(fixture, calls); });
}

using LoopFunction = void (*)(Fixture&, uint32_t);

struct Operation {
  const char* name;
  const char* peer;
  const char* library;
  const char* what;
  LoopFunction loop;
};

#define TCCONV_OWN(Op, name, peer, what) {name, peer, "tcconv", what, Loop<Op>},
#define TCCONV_PEER(Op, name, peer, what) \
  {name, peer, "libavutil", what, Loop<Op>},
#define TCCONV_FLOOR(Floor, name, row, what) \
  {name, row, "floor", what, FloorLoop<Floor>},
constexpr Operation kOperations[] = {
    {"loop.empty", "", "none", "loop and one empty call", Loop<LoopOnly>},
    TCCONV_BENCH_OWN_OPERATIONS(TCCONV_OWN)
        TCCONV_BENCH_PEER_OPERATIONS(TCCONV_PEER)
            TCCONV_BENCH_FLOOR_OPERATIONS(TCCONV_FLOOR)};
#undef TCCONV_FLOOR
#undef TCCONV_PEER
#undef TCCONV_OWN

// Runs calls under collection and dumps the cost as "NAME/TYPE@CALLS".
void Measure(const Operation& op, uint32_t type_index, uint32_t calls) {
  Fixture& fixture = FixtureFor(type_index);
  // One call outside collection resolves the library's lazy binding.
  op.loop(fixture, 1);
  const std::string dump = std::string(op.name) + "/" +
                           std::to_string(kBenchTypes[type_index].code) + "@" +
                           std::to_string(calls);
  CALLGRIND_ZERO_STATS;
  CALLGRIND_TOGGLE_COLLECT;
  op.loop(fixture, calls);
  CALLGRIND_TOGGLE_COLLECT;
  CALLGRIND_DUMP_STATS_AT(dump.c_str());
}

bool ParseCalls(const char* text, uint32_t* calls) {
  errno = 0;
  char* end = nullptr;
  const unsigned long value = std::strtoul(text, &end, 10);
  if (errno != 0 || end == text || *end != '\0' || text[0] == '-' ||
      value > 100000000ul)
    return false;
  *calls = static_cast<uint32_t>(value);
  return true;
}

int Usage() {
  std::fprintf(stderr,
               "usage: tcconv_icount list\n"
               "       tcconv_icount check\n"
               "       tcconv_icount OPERATION/TYPE N\n"
               "       tcconv_icount all N\n"
               "N is a number of calls from 0 to 100000000; "
               "'list' names the operations and types\n");
  return 2;
}

int List() {
  for (const Operation& op : kOperations)
    std::printf("operation\t%s\t%s\t%s\t%s\n", op.name,
                op.peer[0] ? op.peer : "-", op.library, op.what);
  for (const BenchType& type : kBenchTypes)
    std::printf("type\t%u\t%s\t%s\n", type.code, type.name, type.peer_name);
  return 0;
}

const Operation* FindOperation(const std::string& name) {
  for (const Operation& op : kOperations)
    if (name == op.name) return &op;
  return nullptr;
}

}  // namespace
}  // namespace tcconv_bench

int main(int argc, char** argv) {
  using namespace tcconv_bench;
  if (argc == 2 && std::strcmp(argv[1], "list") == 0) return List();
  if (argc == 2 && std::strcmp(argv[1], "check") == 0)
    return CheckFloors() ? 0 : 1;
  uint32_t calls = 0;
  if (argc != 3) return Usage();
  if (!ParseCalls(argv[2], &calls)) {
    std::fprintf(stderr, "tcconv_icount: '%s' is not a number of calls\n",
                 argv[2]);
    return Usage();
  }
  const std::string what = argv[1];
  if (what == "all") {
    for (uint32_t t = 0; t < kBenchTypeCount; ++t)
      for (const Operation& op : kOperations) {
        Measure(op, t, calls);
        Measure(op, t, 0);
      }
    return 0;
  }
  const size_t slash = what.rfind('/');
  const Operation* op = nullptr;
  uint32_t type_index = kBenchTypeCount;
  if (slash != std::string::npos) {
    op = FindOperation(what.substr(0, slash));
    const char* code_text = what.c_str() + slash + 1;
    char* end = nullptr;
    const unsigned long code = std::strtoul(code_text, &end, 10);
    if (end != code_text && *end == '\0' && code <= 0xFF)
      type_index = FindBenchType(static_cast<uint32_t>(code));
  }
  if (op == nullptr || type_index == kBenchTypeCount) {
    std::fprintf(stderr, "tcconv_icount: no operation '%s'\n", what.c_str());
    return Usage();
  }
  Measure(*op, type_index, calls);
  return 0;
}
