// Prints the strict check of every text HH:MM:SS<separator>FF of a type
// over the hours asked for, one line each: the text, a tab, then the count
// or the reason. Another layer's tests compare their own check with this
// output line by line, so that both give the same counts and reasons.
//
//   tcconv_cpp_check_dump TYPE [FIRST_HOUR LAST_HOUR]
#include <stdio.h>
#include <stdlib.h>

#include <string_view>

#include "tcconv.hpp"

namespace {

int Usage() {
  fputs("usage: tcconv_cpp_check_dump TYPE [FIRST_HOUR LAST_HOUR]\n", stderr);
  return 2;
}

bool ParseHour(const char* text, unsigned* hour) {
  char* end = nullptr;
  const unsigned long value = strtoul(text, &end, 10);
  if (end == text || *end != '\0' || value > 23) return false;
  *hour = static_cast<unsigned>(value);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 4) return Usage();
  const std::optional<tcconv::Type> type = tcconv::TypeFromName(argv[1]);
  if (!type || !tcconv::HasCount(*type)) {
    fprintf(stderr, "tcconv_cpp_check_dump: '%s' is not a type with counts\n",
            argv[1]);
    return 2;
  }
  unsigned first = 0, last = 23;
  if (argc == 4 && (!ParseHour(argv[2], &first) || !ParseHour(argv[3], &last) ||
                    first > last))
    return Usage();
  const tcconv::TypeFacts& facts =
      *tcconv::FindTypeFacts(static_cast<uint32_t>(*type));
  char text[12] = "00:00:00?00";
  text[8] = facts.separator;
  const auto put = [&](int at, unsigned value) {
    text[at] = static_cast<char>('0' + value / 10);
    text[at + 1] = static_cast<char>('0' + value % 10);
  };
  for (unsigned h = first; h <= last; ++h) {
    put(0, h);
    for (unsigned m = 0; m < 60; ++m) {
      put(3, m);
      for (unsigned s = 0; s < 60; ++s) {
        put(6, s);
        for (unsigned f = 0; f < facts.labels; ++f) {
          put(9, f);
          const tcconv::CheckResult r = tcconv::CheckLabel(text, *type);
          if (r.valid)
            printf("%s\t%u\n", text, r.count);
          else
            printf("%s\t%s\n", text, r.reason.c_str());
        }
      }
    }
  }
  return fflush(stdout) == 0 && !ferror(stdout) ? 0 : 1;
}
