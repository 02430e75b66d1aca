// The C++ layer's strict label check and parse: the input is a type word
// (code and the flags the check takes), a word of options (bit 0 the
// digits form, bit 1 the short form), then the text, handed over in a
// heap block of exactly its size without a terminator.
#include <cstdint>
#include <cstring>
#include <string_view>

#include "fuzz_support.h"
#include "tcconv.hpp"

namespace {

using tcconv::CheckLabel;
using tcconv::Flags;
using tcconv::Type;
using tcconv::TypeWord;
using tcconv_fuzz::Block;
using tcconv_fuzz::Input;

constexpr uint32_t kCheckFlags = TC_REVERSE | TC_FIELDS | TC_FRAME_PAIRS |
                                 TC_EXTENDED | TC_IRIG_SUBTYPE | TC_COLONS;

// The writer's flags for the form the text is in: separators when it has
// any besides digits, the full form at eleven characters before any suffix
// (eight without separators), the colons form when the last separator is
// ':' where the type writes another, the suffix when it ends in a space
// and a letter.
uint32_t FormFlags(std::string_view text, uint32_t code) {
  uint32_t flags = 0;
  std::string_view body = text;
  if (body.size() >= 2 && body[body.size() - 2] == ' ') {
    flags |= TC_SUFFIX;
    body.remove_suffix(2);
  }
  bool separated = false;
  for (char c : body) separated = separated || c < '0' || c > '9';
  if (body.size() == (separated ? 11u : 8u)) flags |= TC_FULL;
  if (separated) {
    flags |= TC_SEPARATORS;
    const char sep = tcconv::FindTypeFacts(code)->separator;
    if (body.size() >= 3 && body[body.size() - 3] == ':' && sep != ':')
      flags |= TC_COLONS;
  }
  return flags;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input in(data, size);
  const uint32_t raw = in.Word() & (TC_TYPE_MASK | kCheckFlags);
  const uint32_t options_word = in.Word();
  tcconv::ParseOptions options;
  options.digits = (options_word & 1u) != 0;
  options.short_form = (options_word & 2u) != 0;
  Block block(in.RestSize(), 0);
  if (in.RestSize() != 0) std::memcpy(block.data(), in.Rest(), in.RestSize());
  const std::string_view text(block.data(), block.size);

  const tcconv::CheckResult r =
      CheckLabel(text, TypeWord::FromRaw(raw), options);
  // Every reason fits its buffer whole.
  TCCONV_FUZZ_CHECK(r.reason.size() + 1 < tcconv::Reason::kCapacity, raw,
                    static_cast<uint32_t>(r.reason.size()));
  TCCONV_FUZZ_CHECK(r.valid != !r.reason.empty(), raw, r.count);
  if (r.valid) {
    // An accepted text is exactly what the writer makes of its count.
    const uint32_t word =
        r.code | (raw & (kCheckFlags & ~TC_COLONS)) | FormFlags(text, r.code);
    const tcconv::Text written =
        tcconv::ToText(r.count, TypeWord::FromRaw(word));
    TCCONV_FUZZ_CHECK(written.view() == text, raw, r.count);
    if ((raw & TC_EXTENDED) == 0)
      TCCONV_FUZZ_CHECK(
          static_cast<int32_t>(r.count) <=
              tcconv::Maximum(TypeWord::FromRaw(r.code | (raw & TC_FIELDS))),
          raw, r.count);
  }

  // Without flags, the value's parse is the check, and an accepted value
  // formats back to the text.
  const uint32_t code = raw & TC_TYPE_MASK;
  const Type type = static_cast<Type>(code);
  if ((raw & kCheckFlags) == 0 && code != 0) {
    const tcconv::ParseResult parsed =
        tcconv::Timecode::Parse(text, type, options);
    TCCONV_FUZZ_CHECK(bool(parsed) == r.valid, raw, r.count);
    TCCONV_FUZZ_CHECK(parsed.reason.view() == r.reason.view(), raw, r.count);
    if (parsed) {
      const Flags flags = static_cast<Flags>(FormFlags(text, code));
      TCCONV_FUZZ_CHECK(parsed.timecode->Format(flags).view() == text, raw,
                        parsed.timecode->count());
    }
  }
  if (tcconv::HasCount(type)) {
    const tcconv::ParseResult lenient =
        tcconv::Timecode::ParseLenient(text, type);
    TCCONV_FUZZ_CHECK(lenient && lenient.timecode->count() < tcconv::Day(type),
                      raw, 0);
  }
  return 0;
}
