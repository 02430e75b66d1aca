// ub2Value with any text and ub2String with any value: the input is a type
// word, a value, then the text. The text sits in a block that ends where
// the reader must stop: after its NUL, or after the eighth character past
// an optional "0x" prefix. ub2String writes into exactly 9 bytes.
#include <cctype>
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz_support.h"
#include "tcconv.h"

namespace {

using tcconv_fuzz::Block;
using tcconv_fuzz::Input;

constexpr size_t kDigitsLooked = 8;

// The eight upper-case hex digits and NUL that ub2String writes for v.
std::string Written(uint32_t v, uint32_t tctype) {
  Block out(TCCONV_USERBITS_SIZE, 0xAA);
  TCCONV_FUZZ_CHECK(ub2String(v, tctype, out.data()) == 0, tctype, v);
  for (size_t i = 0; i < 8; ++i)
    TCCONV_FUZZ_CHECK(
        std::isdigit(out.At(i)) || (out.At(i) >= 'A' && out.At(i) <= 'F'),
        tctype, v);
  TCCONV_FUZZ_CHECK(out.At(8) == 0, tctype, v);
  return std::string(out.data(), 8);
}

uint32_t Read(const char* text, uint32_t tctype) {
  Block block = tcconv_fuzz::StringBlock(text);
  uint32_t value = 0x5A5A5A5Au;
  const uint32_t result = ub2Value(block.data(), tctype, &value);
  TCCONV_FUZZ_CHECK(result == value, tctype, value);
  return result;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input in(data, size);
  const uint32_t tctype = in.Word();
  const uint32_t v = in.Word();

  // Every value reads back from its own text.
  TCCONV_FUZZ_CHECK(Read(Written(v, tctype).c_str(), tctype) == v, tctype, v);

  const uint8_t* text = in.Rest();
  const size_t rest = in.RestSize();
  const bool prefix =
      rest >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  const size_t start = prefix ? 2 : 0;
  Block block = tcconv_fuzz::TextBlock(text, rest, start + kDigitsLooked);
  auto value = std::make_unique<uint32_t>(0x5A5A5A5Au);
  const uint32_t result = ub2Value(block.data(), tctype, value.get());
  TCCONV_FUZZ_CHECK(result == *value, tctype, result);

  // The value is the hex digits among the characters looked at, in order:
  // they are the last digits of the value's own text.
  std::string taken;
  for (size_t i = start; i < block.size && block.At(i) != 0; ++i)
    if (std::isxdigit(block.At(i)))
      taken += static_cast<char>(std::toupper(block.At(i)));
  const std::string written = Written(result, tctype);
  TCCONV_FUZZ_CHECK(written.compare(8 - taken.size(), taken.size(), taken) == 0,
                    tctype, result);
  TCCONV_FUZZ_CHECK(written.find_first_not_of('0') >= 8 - taken.size(), tctype,
                    result);
  return 0;
}
