// The file readers build as the Python extension and the WebAssembly
// module build their code: without exceptions or run-time type
// information. This file is compiled so, and never run.
#include <string_view>

#include "tcconv/files/edl.hpp"
#include "tcconv/files/scc.hpp"
#include "tcconv/files/subtitles.hpp"

size_t TcconvEdlFindings(std::string_view bytes) {
  const tcconv::edl::List list = tcconv::edl::Read(bytes, tcconv::Type::kDf);
  return tcconv::edl::Check(list).size() +
         tcconv::edl::Conform(list, tcconv::Type::kPal,
                              tcconv::Rounding::kNearest)
             .findings.size();
}

size_t TcconvSubtitleFindings(std::string_view bytes) {
  const tcconv::subs::File file = tcconv::subs::Read(bytes);
  return tcconv::subs::Check(file).size() +
         tcconv::subs::Snap(file, tcconv::Type::kPal, tcconv::Rounding::kUp)
             .findings.size() +
         tcconv::subs::Cues(file, tcconv::Type::kDf, tcconv::Rounding::kDown)
             .rows.size();
}

size_t TcconvCaptionFindings(std::string_view bytes) {
  const tcconv::scc::File file = tcconv::scc::Read(bytes);
  return tcconv::scc::Check(file).size() +
         tcconv::scc::Relabel(file, tcconv::Type::kNdf).findings.size();
}
