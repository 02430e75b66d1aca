// Converts a 29.97 drop-frame frame count to timecode text and back through
// the C++ wrapper. Usage: convert_cpp [COUNT]   (decimal, default 107892)
#include <charconv>
#include <cstdio>
#include <string_view>

#include "tcconv.hpp"

int main(int argc, char** argv) {
  uint32_t count = 107892;
  if (argc > 2) {
    std::fprintf(stderr, "usage: %s [COUNT]\n", argv[0]);
    return 2;
  }
  if (argc == 2) {
    const std::string_view arg = argv[1];
    // For an unsigned target from_chars takes no spaces or sign, and a number past 4294967295 sets
    // ec. It stops at the first other character, so "12x" succeeds with end short of the argument.
    const auto [end, ec] =
        std::from_chars(arg.data(), arg.data() + arg.size(), count);
    if (arg.empty() || ec != std::errc() || end != arg.data() + arg.size()) {
      std::fprintf(stderr, "%s: not a frame count from 0 to 4294967295: '%s'\n",
                   argv[0], argv[1]);
      return 2;
    }
  }

  using tcconv::Flags;
  const tcconv::TypeWord type =
      tcconv::Type::kDf | Flags::kSeparators | Flags::kFull;
  const tcconv::Text text = tcconv::ToText(count, type);
  const std::optional<uint32_t> back = tcconv::FromText(text, type);
  // Text that cannot be read back is printed as 0, which looks the same as a true count of 0.
  std::printf("%s: %u -> %s -> %u\n", tcconv::Name(type).c_str(), count,
              text.c_str(), back.value_or(0));
  return 0;
}
