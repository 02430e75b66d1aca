// The subtitle reader: the input is the file. Reading, checking and every
// operation must not crash; each time's span lies within the file; a file
// read without findings is written back byte for byte by a shift of zero
// and by a shift there and back that changes no time's form, and snapping
// twice gives what snapping once gives.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "tcconv.hpp"
#include "tcconv/files/subtitles.hpp"

namespace {

namespace subs = tcconv::subs;

void CheckSpan(const subs::File& file, const tcconv::files::Span& span) {
  TCCONV_FUZZ_CHECK(span.offset + span.length <= file.bytes.size(), 0,
                    static_cast<uint32_t>(span.offset));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const subs::File file = subs::Read(bytes);
  for (const subs::Cue& c : file.cues) {
    CheckSpan(file, c.in.span);
    CheckSpan(file, c.out.span);
    CheckSpan(file, c.text);
    CheckSpan(file, c.settings);
    for (const subs::Time& t : c.timestamps) CheckSpan(file, t.span);
  }
  (void)subs::Check(file);
  (void)subs::Cues(file, tcconv::Type::kDf, tcconv::Rounding::kDown);
  const subs::Result conformed =
      subs::Conform(file, tcconv::Rate{24000, 1001}, tcconv::Rate{25, 1},
                    tcconv::Rounding::kNearest);
  if (!file.ok()) {
    // A refused operation gives the bytes it was given.
    TCCONV_FUZZ_CHECK(conformed.bytes == bytes, 0,
                      static_cast<uint32_t>(file.findings.size()));
    return 0;
  }
  const subs::Result same = subs::Shift(file, 0);
  TCCONV_FUZZ_CHECK(same.ok() && same.bytes == bytes, 0, 0);
  // A millisecond up and back: every time comes back, and the bytes too
  // unless a time's form changed on the way (an hour reached, a digit of
  // hours gained).
  const subs::Result there = subs::Shift(file, 1);
  if (there.ok()) {
    const subs::File moved = subs::Read(there.bytes);
    TCCONV_FUZZ_CHECK(moved.ok() && moved.cues.size() == file.cues.size(), 0,
                      1);
    const subs::Result back = subs::Shift(moved, -1);
    TCCONV_FUZZ_CHECK(back.ok(), 0, 2);
    const subs::File again = subs::Read(back.bytes);
    for (size_t k = 0; k < file.cues.size(); ++k)
      TCCONV_FUZZ_CHECK(again.cues[k].in.ms == file.cues[k].in.ms &&
                            again.cues[k].out.ms == file.cues[k].out.ms,
                        0, static_cast<uint32_t>(k));
    if (back.bytes.size() == bytes.size())
      TCCONV_FUZZ_CHECK(back.bytes == bytes, 0, 3);
  }
  const subs::Result once =
      subs::Snap(file, tcconv::Type::kFilm2398, tcconv::Rounding::kUp);
  if (once.ok()) {
    const subs::Result twice = subs::Snap(
        subs::Read(once.bytes), tcconv::Type::kFilm2398, tcconv::Rounding::kUp);
    TCCONV_FUZZ_CHECK(twice.ok() && twice.bytes == once.bytes, 0, 4);
  }
  return 0;
}
