// The file readers build as the Python extension and the WebAssembly
// module build their code: without exceptions or run-time type
// information. This file is compiled so, and never run.
#include <string_view>

#include "tcconv/files/edl.hpp"

size_t TcconvEdlFindings(std::string_view bytes) {
  const tcconv::edl::List list = tcconv::edl::Read(bytes, tcconv::Type::kDf);
  return tcconv::edl::Check(list).size() +
         tcconv::edl::Conform(list, tcconv::Type::kPal,
                              tcconv::Rounding::kNearest)
             .findings.size();
}
