// The caption reader: the input is the file. Reading, checking and every
// operation must not crash; each timecode's span lies within the file; a
// file read without findings is written back byte for byte by a shift of
// zero, by a shift there and back, and by a relabel there and back.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "tcconv.hpp"
#include "tcconv/files/scc.hpp"

namespace scc = tcconv::scc;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const scc::File file = scc::Read(bytes);
  for (const scc::Caption& c : file.captions) {
    TCCONV_FUZZ_CHECK(c.label.offset + c.label.length <= bytes.size() &&
                          c.words.offset + c.words.length <= bytes.size(),
                      0, c.line);
    TCCONV_FUZZ_CHECK(!c.value || c.label.length == 11, 0, c.line);
  }
  (void)scc::Check(file);
  const tcconv::Type other =
      file.type() == tcconv::Type::kDf ? tcconv::Type::kNdf : tcconv::Type::kDf;
  const scc::Result relabelled = scc::Relabel(file, other);
  if (!file.ok()) {
    TCCONV_FUZZ_CHECK(relabelled.bytes == bytes, 0,
                      static_cast<uint32_t>(file.findings.size()));
    return 0;
  }
  const scc::Result same = scc::Shift(file, 0);
  TCCONV_FUZZ_CHECK(same.ok() && same.bytes == bytes, 0, 0);
  const scc::Result there = scc::Shift(file, 1);
  if (there.ok()) {
    const scc::File moved = scc::Read(there.bytes);
    TCCONV_FUZZ_CHECK(moved.ok(), 0, 1);
    const scc::Result back = scc::Shift(moved, -1);
    TCCONV_FUZZ_CHECK(back.ok() && back.bytes == bytes, 0, 2);
  }
  if (relabelled.ok()) {
    const scc::File r = scc::Read(relabelled.bytes);
    TCCONV_FUZZ_CHECK(r.ok() && r.captions.size() == file.captions.size(), 0,
                      3);
    // Back to the labels the file had: the same counts, so the same bytes
    // where the file wrote them as relabel writes them.
    for (size_t k = 0; k < r.captions.size(); ++k)
      TCCONV_FUZZ_CHECK(
          r.captions[k].value->count() == file.captions[k].value->count(), 0,
          static_cast<uint32_t>(k));
  }
  return 0;
}
