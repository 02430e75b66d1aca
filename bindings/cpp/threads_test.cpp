// The C++ core keeps no state either: values, durations, conversions and
// the file readers and operations, run from several threads at once over
// the same inputs, give exactly what one thread gives. Under
// ThreadSanitizer this is the core's race test.
#include <cstdint>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "file_fixtures.h"
#include "gtest/gtest.h"
#include "tcconv.hpp"
#include "tcconv/files/edl.hpp"
#include "tcconv/files/scc.hpp"
#include "tcconv/files/subtitles.hpp"

namespace {

using tcconv::Duration;
using tcconv::Rounding;
using tcconv::Timecode;
using tcconv::Type;

// Raw file bytes, not parsed values, so each pass runs the readers itself. One instance is filled
// before the threads start and then shared by const reference, so nothing may modify it after
// that.
struct Inputs {
  std::vector<std::pair<std::string, Type>> edls;
  std::vector<std::string> subtitles, captions;
};

Inputs ReadInputs() {
  Inputs in;
  // An EDL is stored with the type it is read as, because edl::Read takes that type as an
  // argument.
  for (const auto& [name, type] : {std::pair{"fcm_changes.edl", Type::kDf},
                                   std::pair{"dissolve_wipe.edl", Type::kPal},
                                   std::pair{"audio_split.edl", Type::kNdf}})
    in.edls.emplace_back(tcconv_test::FixtureBytes(TCCONV_EDL_DATA, name),
                         type);
  for (const char* name : {"bom_crlf.srt", "every_block.vtt"})
    in.subtitles.push_back(tcconv_test::FixtureBytes(TCCONV_SUBS_DATA, name));
  for (const char* name : {"drop_frame.scc", "non_drop.scc"})
    in.captions.push_back(tcconv_test::FixtureBytes(TCCONV_SUBS_DATA, name));
  return in;
}

// Everything one pass produces, written out: labels, reasons, counts,
// durations and the bytes and findings of each file operation.
std::string Pass(const Inputs& in, uint32_t offset) {
  std::string out;
  const Type types[] = {Type::kNdf, Type::kDf, Type::kPal, Type::kDf720p,
                        Type::kFilm2398Df};
  for (uint32_t k = 0; k < 400; ++k) {
    // The offset rotates the type list, so at the same k the four threads work on different types.
    const Type type = types[(k + offset) % 5];
    // The product wraps in 32 bits, which scatters the counts over 0 to 2599999. With k = 1 and
    // offset 1, 2654435762 % 2600000 gives 2435762, past the 2160000 frames of a pal day, so
    // FromCount gives no value and the branch below runs.
    const uint32_t count = (k * 2654435761u + offset) % 2600000u;
    const std::optional<Timecode> t = Timecode::FromCount(count, type);
    if (!t) {
      out += "past the day";
      continue;
    }
    const tcconv::Text label = t->Format();
    const tcconv::ParseResult back = Timecode::Parse(label.c_str(), type);
    const std::optional<Timecode> other =
        t->ConvertTo(Type::kFilm, Rounding::kNearest);
    // Spans -9000000 to 9199993 frames, so negative and positive durations are both formatted.
    const tcconv::DurationResult d =
        Duration::FromFrames(static_cast<int64_t>(count) * 7 - 9000000, type);
    out += label.c_str();
    out += back ? std::to_string(back.timecode->count()) : back.reason.c_str();
    // The text from Format() is a temporary that lives until the end of the statement, long enough
    // for += to copy it.
    out += other ? other->Format().c_str() : "none";
    out += d ? d.duration->Format().c_str() : d.reason.c_str();
  }
  namespace edl = tcconv::edl;
  for (const auto& [bytes, type] : in.edls) {
    const edl::List list = edl::Read(bytes, type);
    for (const edl::Result& r :
         {edl::Conform(list, Type::kFilm, Rounding::kNearest),
          edl::Offset(list, 250, edl::Side::kBoth)})
      out += r.bytes + tcconv_test::Listed(r.findings);
  }
  for (const std::string& bytes : in.subtitles) {
    const tcconv::subs::File file = tcconv::subs::Read(bytes);
    const tcconv::files::Result r = tcconv::subs::Shift(file, 1500);
    out += r.bytes + tcconv_test::Listed(r.findings);
  }
  for (const std::string& bytes : in.captions) {
    const tcconv::scc::File file = tcconv::scc::Read(bytes);
    const tcconv::files::Result r = tcconv::scc::Shift(file, 30);
    out += r.bytes + tcconv_test::Listed(r.findings);
  }
  return out;
}

TEST(Threads, TheCoreGivesWhatOneThreadGives) {
  const Inputs in = ReadInputs();
  constexpr uint32_t kThreads = 4;
  std::vector<std::string> reference;
  // Computed before any thread exists, one string per offset.
  for (uint32_t t = 0; t < kThreads; ++t) reference.push_back(Pass(in, t));

  // Sized up front so the vector never reallocates while threads write; each thread assigns only
  // its own element.
  std::vector<std::string> results(kThreads);
  std::vector<std::thread> threads;
  // t is captured by value because the loop goes on changing it.
  for (uint32_t t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      // Each pass replaces the last, so the comparison sees the third.
      for (int pass = 0; pass < 3; ++pass) results[t] = Pass(in, t);
    });
  // All threads must finish before results is read.
  for (std::thread& thread : threads) thread.join();
  // Comparing inside EXPECT_TRUE keeps a failure from printing both long strings.
  for (uint32_t t = 0; t < kThreads; ++t)
    EXPECT_TRUE(results[t] == reference[t]) << "thread " << t;
}

}  // namespace
