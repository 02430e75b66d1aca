// The measured operations: one call each, on entry i of a fixture's tables.
// The wall-time benchmarks and the instruction counter run the same
// operations, so their figures describe the same work. Each takes the
// fixture's type code as its caller holds it, in a register.
#ifndef TCCONV_BENCH_OPERATIONS_H
#define TCCONV_BENCH_OPERATIONS_H

#include <cstdint>
#include <cstring>
#include <string_view>

#include "floors.h"
#include "inputs.h"
#include "tcconv.hpp"

namespace tcconv_bench {

// Keep a result, or the bytes written behind a pointer, alive without an
// instruction of their own.
template <class T>
inline void Keep(const T& value) {
  asm volatile("" : : "r,m"(value) : "memory");
}
inline void KeepMemory(const void* bytes) {
  asm volatile("" : : "r"(bytes) : "memory");
}

inline constexpr uint32_t kFullText = TC_FMT_TEXT | TC_FULL | TC_SEPARATORS;

struct WriteTextFull {
  static void Call(Fixture& f, uint32_t i, uint32_t code) {
    Keep(tc2String(f.counts[i], code | kFullText, f.out));
    KeepMemory(f.out);
  }
};
struct WriteTextShort {
  static void Call(Fixture& f, uint32_t i, uint32_t code) {
    Keep(tc2String(f.counts[i], code | TC_FMT_TEXT | TC_SEPARATORS, f.out));
    KeepMemory(f.out);
  }
};
struct WriteBcd {
  static void Call(Fixture& f, uint32_t i, uint32_t code) {
    Keep(tc2String(f.counts[i], code | TC_FMT_BCD, f.out));
    KeepMemory(f.out);
  }
};
struct WriteBytes {
  static void Call(Fixture& f, uint32_t i, uint32_t code) {
    Keep(tc2String(f.counts[i], code | TC_FMT_BYTES, f.out));
    KeepMemory(f.out);
  }
};
struct WritePacked {
  static void Call(Fixture& f, uint32_t i, uint32_t code) {
    Keep(tc2String(f.counts[i], code | TC_FMT_PACKED, f.out));
    KeepMemory(f.out);
  }
};

inline void Read(char* timecode, uint32_t tctype) {
  uint32_t count;
  Keep(tc2Frame(timecode, tctype, &count));
  Keep(count);
}
struct ReadText {
  static void Call(Fixture& f, uint32_t i, uint32_t code) {
    Read(f.text[i], code | TC_FMT_TEXT);
  }
};
// Type code 0: the type comes from the mark after the sixth digit.
struct ReadMarked {
  static void Call(Fixture& f, uint32_t i, uint32_t) {
    Read(f.marked[i], TC_FMT_TEXT);
  }
};
struct ReadMillis {
  static void Call(Fixture& f, uint32_t i, uint32_t code) {
    Read(f.millis[i], code | TC_FMT_TEXT);
  }
};
struct ReadBcd {
  static void Call(Fixture& f, uint32_t i, uint32_t code) {
    Read(reinterpret_cast<char*>(f.bcd[i]), code | TC_FMT_BCD);
  }
};
struct ReadBytes {
  static void Call(Fixture& f, uint32_t i, uint32_t code) {
    Read(reinterpret_cast<char*>(f.bytes[i]), code | TC_FMT_BYTES);
  }
};
struct ReadPacked {
  static void Call(Fixture& f, uint32_t i, uint32_t code) {
    Read(reinterpret_cast<char*>(&f.packed[i]), code | TC_FMT_PACKED);
  }
};

// The C calls that a strict parse makes, by hand: read the label, write
// its count back, compare, and bound it by the day. Each depends on the
// one before, so this, not the sum of the single rows, is the peer of
// cpp.parse.
struct ReadBack {
  static void Call(Fixture& f, uint32_t i, uint32_t code) {
    char copy[16];
    memcpy(copy, f.text[i], sizeof copy);
    uint32_t count = 0;
    const int32_t read = tc2Frame(copy, code | TC_FMT_TEXT, &count);
    tc2String(count, code | kFullText, f.out);
    Keep(strcmp(f.out, f.text[i]) == 0 && read <= tc2Maximum(code));
  }
};

// The C++ value layer over the same inputs: what it adds to the C calls
// it makes is the figure to read against the raw rows.
inline tcconv::Type ValueType(uint32_t code) {
  return static_cast<tcconv::Type>(code);
}
// A label as a C++ caller holds it, its length known: every text of the
// table is "HH:MM:SS" separator "FF". The C rows take the terminated text
// as it is, so measuring it here would charge the layer for a strlen.
inline std::string_view LabelText(const Fixture& f, uint32_t i) {
  return std::string_view(f.text[i], 11);
}
// A strict parse reads the label, writes its count back and compares.
struct ValueParse {
  static void Call(Fixture& f, uint32_t i, uint32_t code) {
    // A few df2398 labels of the table are ones the type skips.
    const tcconv::ParseResult r =
        tcconv::Timecode::Parse(LabelText(f, i), ValueType(code));
    Keep(r.timecode ? r.timecode->count() : 0u);
  }
};
struct ValueParseLenient {
  static void Call(Fixture& f, uint32_t i, uint32_t code) {
    const tcconv::ParseResult r =
        tcconv::Timecode::ParseLenient(LabelText(f, i), ValueType(code));
    Keep(r.timecode ? r.timecode->count() : 0u);
  }
};
struct ValueFormat {
  static void Call(Fixture& f, uint32_t i, uint32_t code) {
    const tcconv::Text text =
        tcconv::Timecode::FromCount(f.counts[i], ValueType(code))->Format();
    KeepMemory(text.c_str());
  }
};
// To 25 frames per second, or from 25 to 29.97 drop frame.
struct ValueConvert {
  static void Call(Fixture& f, uint32_t i, uint32_t code) {
    const tcconv::Type to =
        code == TC_TYPE_PAL ? tcconv::Type::kDf : tcconv::Type::kPal;
    const auto t = tcconv::Timecode::FromCount(f.counts[i], ValueType(code));
    Keep(t->ConvertTo(to)->count());
  }
};
struct ValueAdd {
  static void Call(Fixture& f, uint32_t i, uint32_t code) {
    const auto t = tcconv::Timecode::FromCount(f.counts[i], ValueType(code));
    Keep((*t + static_cast<int64_t>(f.counts[i ^ 1])).count());
  }
};

// The floors of the library's rows, one per type code: the same inputs,
// outputs and keeping of results as the row they stand for.
template <uint32_t kCode>
struct FloorTextFull {
  static void Call(Fixture& f, uint32_t i, uint32_t) {
    Keep(FloorWriteText<kCode>(f.counts[i], f.out));
    KeepMemory(f.out);
  }
};
template <uint32_t kCode>
struct FloorBcd {
  static void Call(Fixture& f, uint32_t i, uint32_t) {
    Keep(FloorWriteBcd<kCode>(f.counts[i], f.out));
    KeepMemory(f.out);
  }
};
template <uint32_t kCode>
struct FloorBytes {
  static void Call(Fixture& f, uint32_t i, uint32_t) {
    Keep(FloorWriteBytes<kCode>(f.counts[i], f.out));
    KeepMemory(f.out);
  }
};
template <uint32_t kCode>
struct FloorPacked {
  static void Call(Fixture& f, uint32_t i, uint32_t) {
    Keep(FloorWritePacked<kCode>(f.counts[i], f.out));
    KeepMemory(f.out);
  }
};
template <uint32_t kCode>
struct FloorReadTextRow {
  static void Call(Fixture& f, uint32_t i, uint32_t) {
    uint32_t count;
    Keep(FloorReadText<kCode>(f.text[i], &count));
    Keep(count);
  }
};
template <uint32_t kCode>
struct FloorReadBcdRow {
  static void Call(Fixture& f, uint32_t i, uint32_t) {
    uint32_t count;
    Keep(FloorReadBcd<kCode>(reinterpret_cast<char*>(f.bcd[i]), &count));
    Keep(count);
  }
};
template <uint32_t kCode>
struct FloorReadBytesRow {
  static void Call(Fixture& f, uint32_t i, uint32_t) {
    uint32_t count;
    Keep(FloorReadBytes<kCode>(reinterpret_cast<char*>(f.bytes[i]), &count));
    Keep(count);
  }
};
template <uint32_t kCode>
struct FloorReadPackedRow {
  static void Call(Fixture& f, uint32_t i, uint32_t) {
    uint32_t count;
    Keep(FloorReadPacked<kCode>(reinterpret_cast<char*>(&f.packed[i]), &count));
    Keep(count);
  }
};

#ifdef TCCONV_BENCH_AVUTIL
struct AvMakeString {
  static void Call(Fixture& f, uint32_t i, uint32_t) {
    Keep(av_timecode_make_string(&f.peer, f.peer_out,
                                 static_cast<int>(f.counts[i])));
    KeepMemory(f.peer_out);
  }
};
struct AvSmpte {
  static void Call(Fixture& f, uint32_t i, uint32_t) {
    Keep(av_timecode_get_smpte_from_framenum(&f.peer,
                                             static_cast<int>(f.counts[i])));
  }
};
struct AvFromString {
  static void Call(Fixture& f, uint32_t i, uint32_t) {
    AVTimecode tc;
    Keep(av_timecode_init_from_string(
        &tc, AVRational{f.type->peer_num, f.type->peer_den}, f.peer_text[i],
        nullptr));
    Keep(tc.start);
  }
};
#endif

// X(struct, name, peer name, what): every operation with the libavutil
// operation that does the same work, or "" where libavutil has none.
#define TCCONV_BENCH_OWN_OPERATIONS(X)                                    \
  X(WriteTextFull, "write.text_full", "av.make_string",                   \
    "tc2String text, TC_FULL|TC_SEPARATORS")                              \
  X(WriteTextShort, "write.text_short", "av.make_string",                 \
    "tc2String text, TC_SEPARATORS")                                      \
  X(WriteBcd, "write.bcd", "av.smpte", "tc2String BCD")                   \
  X(WriteBytes, "write.bytes", "av.smpte", "tc2String bytes")             \
  X(WritePacked, "write.packed", "av.smpte", "tc2String packed")          \
  X(ReadText, "read.text", "av.from_string", "tc2Frame full text")        \
  X(ReadMarked, "read.text_marked", "av.from_string",                     \
    "tc2Frame full text, type code 0, type mark")                         \
  X(ReadMillis, "read.millis", "", "tc2Frame HH:MM:SS.mmm")               \
  X(ReadBcd, "read.bcd", "", "tc2Frame BCD")                              \
  X(ReadBytes, "read.bytes", "", "tc2Frame bytes")                        \
  X(ReadPacked, "read.packed", "", "tc2Frame packed")                     \
  X(ReadBack, "raw.read_back", "",                                        \
    "tc2Frame, tc2String, compare and tc2Maximum")                        \
  X(ValueParse, "cpp.parse", "", "Timecode::Parse, strict")               \
  X(ValueParseLenient, "cpp.parse_lenient", "", "Timecode::ParseLenient") \
  X(ValueFormat, "cpp.format", "", "Timecode::FromCount and Format")      \
  X(ValueConvert, "cpp.convert", "",                                      \
    "Timecode::FromCount and ConvertTo, nearest")                         \
  X(ValueAdd, "cpp.add", "", "Timecode::FromCount and + frames")

// X(template, name, row, what): every floor with the library row it
// stands for. Each template is instantiated per type code; a loop picks
// its instance once, with WithFloorCode.
#define TCCONV_BENCH_FLOOR_OPERATIONS(X)                       \
  X(FloorTextFull, "floor.write.text_full", "write.text_full", \
    "hand-written HH:MM:SS;FF writer of one type")             \
  X(FloorBcd, "floor.write.bcd", "write.bcd",                  \
    "hand-written BCD writer of one type")                     \
  X(FloorBytes, "floor.write.bytes", "write.bytes",            \
    "hand-written byte-form writer of one type")               \
  X(FloorPacked, "floor.write.packed", "write.packed",         \
    "hand-written packed writer of one type")                  \
  X(FloorReadTextRow, "floor.read.text", "read.text",          \
    "hand-written HH?MM?SS?FF reader of one type")             \
  X(FloorReadBcdRow, "floor.read.bcd", "read.bcd",             \
    "hand-written BCD reader of one type")                     \
  X(FloorReadBytesRow, "floor.read.bytes", "read.bytes",       \
    "hand-written byte-form reader of one type")               \
  X(FloorReadPackedRow, "floor.read.packed", "read.packed",    \
    "hand-written packed reader of one type")

#ifdef TCCONV_BENCH_AVUTIL
#  define TCCONV_BENCH_PEER_OPERATIONS(X)                             \
    X(AvMakeString, "av.make_string", "", "av_timecode_make_string")  \
    X(AvSmpte, "av.smpte", "", "av_timecode_get_smpte_from_framenum") \
    X(AvFromString, "av.from_string", "", "av_timecode_init_from_string")
#else
#  define TCCONV_BENCH_PEER_OPERATIONS(X)
#endif

}  // namespace tcconv_bench

#endif  // TCCONV_BENCH_OPERATIONS_H
