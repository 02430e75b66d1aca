// What the file readers' tests share: a fixture's bytes, and findings
// listed as the tool lists them (LINE:COLUMN: REASON, a line each), so
// that a failed expectation shows them.
#ifndef TCCONV_TESTS_FILE_FIXTURES_H
#define TCCONV_TESTS_FILE_FIXTURES_H

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tcconv/files/text_file.hpp"

namespace tcconv_test {

// The bytes of the file `name` in the folder `dir`, as they stand.
inline std::string FixtureBytes(const std::string& dir,
                                const std::string& name) {
  std::ifstream f(dir + "/" + name, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// The bytes that a text of a shared table stands for: one byte a
// character, each from U+0000 to U+00FF (the JSON reader gives the text
// in UTF-8, two bytes for a character past U+007F).
inline std::string TableBytes(const std::string& utf8) {
  std::string bytes;
  for (size_t i = 0; i < utf8.size(); ++i) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    if (c >= 0xC2 && c <= 0xC3 && i + 1 < utf8.size()) {
      const auto next = static_cast<unsigned char>(utf8[++i]);
      bytes += static_cast<char>(((c & 0x03u) << 6) | (next & 0x3Fu));
    } else {
      bytes += static_cast<char>(c);
    }
  }
  return bytes;
}

inline std::string Listed(const std::vector<tcconv::files::Finding>& findings) {
  std::string s;
  for (const auto& f : findings)
    s += std::to_string(f.line) + ":" + std::to_string(f.column) + ": " +
         f.reason + "\n";
  return s;
}

}  // namespace tcconv_test

#endif  // TCCONV_TESTS_FILE_FIXTURES_H
