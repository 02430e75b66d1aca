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

inline std::string Listed(const std::vector<tcconv::files::Finding>& findings) {
  std::string s;
  for (const auto& f : findings)
    s += std::to_string(f.line) + ":" + std::to_string(f.column) + ": " +
         f.reason + "\n";
  return s;
}

}  // namespace tcconv_test

#endif  // TCCONV_TESTS_FILE_FIXTURES_H
