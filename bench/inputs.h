// Pre-generated inputs shared by the wall-time benchmarks and the
// instruction counter. Every table holds kTableSize entries spread over one
// day of the type, so that a run of calls sees every hour, minute, second
// and frame position rather than one timecode over and over.
#ifndef TCCONV_BENCH_INPUTS_H
#define TCCONV_BENCH_INPUTS_H

#include <cstdint>

#include "tcconv.h"

#ifdef TCCONV_BENCH_AVUTIL
extern "C" {
#  include <libavutil/timecode.h>
}
#endif

namespace tcconv_bench {

// A power of two, so that the next index is (i + 1) & kTableMask.
inline constexpr uint32_t kTableSize = 4096;
inline constexpr uint32_t kTableMask = kTableSize - 1;

// One timecode type under measurement, and the libavutil rate that does
// the same work.
struct BenchType {
  uint32_t code;
  const char* name;
  uint32_t day;                // counts in one day, as tc2String splits them
  uint32_t labels_per_second;  // frame labels 0 .. labels_per_second - 1
  uint32_t dropped;            // labels skipped at minutes not divisible by 10
  char separator;              // written before the frames field
  char mark;                   // type mark read with type code 0
  int peer_num, peer_den;      // libavutil frame rate
  bool peer_drop;              // libavutil drop-frame flag
  const char* peer_name;
};

inline constexpr BenchType kBenchTypes[] = {
    {TC_TYPE_NDF, "30 non-drop", 2592000, 30, 0, ':', 'N', 30, 1, false,
     "30/1"},
    {TC_TYPE_DF, "29.97 drop frame", 2589408, 30, 2, ';', ';', 30000, 1001,
     true, "30000/1001 drop"},
    {TC_TYPE_PAL, "25", 2160000, 25, 0, '.', '.', 25, 1, false, "25/1"},
    // No mark names 59.94: ';' is read as 29.97, which costs the same.
    {TC_TYPE_DF_720P, "59.94 drop frame", 5178816, 60, 4, ';', ';', 60000, 1001,
     true, "60000/1001 drop"},
    // libavutil has no 23.98 drop frame; its 24000/1001 non-drop does the
    // nearest work.
    {TC_TYPE_FILM_2398_DF, "23.98 drop frame", 2073600, 24, 0, '+', '+', 24000,
     1001, false, "24000/1001 non-drop"},
};
inline constexpr uint32_t kBenchTypeCount =
    sizeof(kBenchTypes) / sizeof(kBenchTypes[0]);

// Inputs and output buffers for one type. Texts are NUL-terminated; the
// binary forms are four bytes. The BCD reader writes its masked copy back
// into bcd, which is harmless: the masking is idempotent.
struct Fixture {
  const BenchType* type;
  uint32_t counts[kTableSize];
  char text[kTableSize][16];       // "HH:MM:SS" separator "FF"
  char marked[kTableSize][16];     // type mark in the separator's place
  char millis[kTableSize][16];     // "HH:MM:SS.mmm"
  char peer_text[kTableSize][16];  // "HH:MM:SS:FF", ';' for drop frame
  uint8_t bcd[kTableSize][4];
  uint8_t bytes[kTableSize][4];
  uint32_t packed[kTableSize];
  char out[16];
#ifdef TCCONV_BENCH_AVUTIL
  AVTimecode peer;
  char peer_out[AV_TIMECODE_STR_SIZE];
#endif
};

// Builds the fixture of kBenchTypes[index] on first use.
Fixture& FixtureFor(uint32_t index);

// Index of a type code in kBenchTypes, or kBenchTypeCount.
uint32_t FindBenchType(uint32_t code);

}  // namespace tcconv_bench

#endif  // TCCONV_BENCH_INPUTS_H
