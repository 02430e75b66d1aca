// Wall time of tcconv's conversions beside libavutil's, in one run.
// Benchmarks are named OPERATION/TYPE; the ratio between an operation and
// its peer at the same type is the figure to read (bench/wall_ratios.py).
#include <string>

#include "benchmark/benchmark.h"
#include "inputs.h"
#include "operations.h"

namespace tcconv_bench {
namespace {

template <class Op>
void Run(benchmark::State& state, uint32_t type_index, const char* library) {
  Fixture& fixture = FixtureFor(type_index);
  const uint32_t code = fixture.type->code;
  uint32_t i = 0;
  for (auto _ : state) {
    Op::Call(fixture, i, code);
    i = (i + 1) & kTableMask;
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
  const BenchType& type = kBenchTypes[type_index];
  state.SetLabel(
      std::string(library) + ", " +
      (std::string(library) == "libavutil" ? type.peer_name : type.name));
}

// A floor's instance for the fixture's type code, taken once.
template <template <uint32_t> class Floor>
void RunFloor(benchmark::State& state, uint32_t type_index) {
  WithFloorCode(kBenchTypes[type_index].code, [&](auto code) {
    Run<Floor<code()>>(state, type_index, "floor");
  });
}

void RegisterAll() {
  for (uint32_t t = 0; t < kBenchTypeCount; ++t) {
    std::string suffix(1, '/');
    suffix += std::to_string(kBenchTypes[t].code);
#define TCCONV_REGISTER(Op, name, peer, what, library) \
  benchmark::RegisterBenchmark(                        \
      (std::string(name) + suffix).c_str(),            \
      [t](benchmark::State& state) { Run<Op>(state, t, library); });
#define TCCONV_REGISTER_OWN(Op, name, peer, what) \
  TCCONV_REGISTER(Op, name, peer, what, "tcconv")
#define TCCONV_REGISTER_PEER(Op, name, peer, what) \
  TCCONV_REGISTER(Op, name, peer, what, "libavutil")
#define TCCONV_REGISTER_FLOOR(Floor, name, row, what) \
  benchmark::RegisterBenchmark(                       \
      (std::string(name) + suffix).c_str(),           \
      [t](benchmark::State& state) { RunFloor<Floor>(state, t); });
    TCCONV_BENCH_OWN_OPERATIONS(TCCONV_REGISTER_OWN)
    TCCONV_BENCH_PEER_OPERATIONS(TCCONV_REGISTER_PEER)
    TCCONV_BENCH_FLOOR_OPERATIONS(TCCONV_REGISTER_FLOOR)
#undef TCCONV_REGISTER_FLOOR
#undef TCCONV_REGISTER_PEER
#undef TCCONV_REGISTER_OWN
#undef TCCONV_REGISTER
  }
}

}  // namespace
}  // namespace tcconv_bench

int main(int argc, char** argv) {
  // A floor that gives other bytes than the library would measure less
  // work than the library's result needs.
  if (!tcconv_bench::CheckFloors()) return 1;
  tcconv_bench::RegisterAll();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
