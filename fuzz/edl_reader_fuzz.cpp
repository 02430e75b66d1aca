// The edit-list reader: the first byte picks the list's type, the rest is
// the file. Reading, checking and every operation must not crash; each
// timecode's span lies within the file; a list read without findings is
// written back byte for byte by an offset of zero, and by an offset there
// and back.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "tcconv.hpp"
#include "tcconv/files/edl.hpp"

namespace {

using tcconv::Type;
namespace edl = tcconv::edl;

constexpr Type kTypes[] = {Type::kFilm,    Type::kNdf,      Type::kDf,
                           Type::kPal,     Type::kPal720p,  Type::kDf720p,
                           Type::kNdf720p, Type::kFilm2398, Type::kFilm2398Df};

void CheckSpan(const edl::List& list, const tcconv::files::Span& span) {
  TCCONV_FUZZ_CHECK(span.offset + span.length <= list.bytes.size(), 0,
                    static_cast<uint32_t>(span.offset));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const Type type = kTypes[data[0] % (sizeof kTypes / sizeof kTypes[0])];
  const Type other =
      kTypes[(data[0] / 16u) % (sizeof kTypes / sizeof kTypes[0])];
  const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  const edl::List list = edl::Read(bytes, type);
  const uint32_t code = static_cast<uint32_t>(type);
  for (const edl::Event& e : list.events) {
    for (const edl::Label* l :
         {&e.source_in, &e.source_out, &e.record_in, &e.record_out}) {
      CheckSpan(list, l->span);
      TCCONV_FUZZ_CHECK(!l->value || l->span.length == 11, code, e.line);
    }
  }
  (void)edl::Check(list);
  const edl::Result conformed =
      edl::Conform(list, other, tcconv::Rounding::kNearest);
  const edl::Result relabelled = edl::Relabel(list, other);
  if (!list.ok()) {
    // A refused operation gives the bytes it was given.
    TCCONV_FUZZ_CHECK(conformed.bytes == bytes && relabelled.bytes == bytes,
                      code, static_cast<uint32_t>(list.findings.size()));
    return 0;
  }
  const edl::Result same = edl::Offset(list, 0, edl::Side::kBoth);
  TCCONV_FUZZ_CHECK(same.ok() && same.bytes == bytes, code, 0);
  const edl::Result there = edl::Offset(list, 1, edl::Side::kBoth);
  if (there.ok()) {
    const edl::List moved = edl::Read(there.bytes, type);
    TCCONV_FUZZ_CHECK(moved.ok(), code, 1);
    const edl::Result back = edl::Offset(moved, -1, edl::Side::kBoth);
    TCCONV_FUZZ_CHECK(back.ok() && back.bytes == bytes, code, 2);
  }
  return 0;
}
