// Every frame count of one day, for each rate that libavutil also labels:
// tc2String (all four fields, separators) must give libavutil's label,
// with the separator before the frames mapped by the table below, and
// tc2Frame must read libavutil's own label back to the count.
#include <cstdint>
#include <cstring>
#include <ostream>
#include <sstream>
#include <string>

#include "gtest/gtest.h"
#include "tcconv.h"

extern "C" {
#include "libavutil/log.h"
#include "libavutil/timecode.h"
}

namespace {

constexpr uint32_t kText = TC_FMT_TEXT | TC_FULL | TC_SEPARATORS;

struct PeerRow {
  const char* name;
  uint32_t type;
  AVRational rate;
  int peer_flags;
  uint32_t day;           // frames in one day
  char ours;              // our separator before the frames field
  char theirs;            // libavutil's separator there
  bool reads_back;        // tc2Frame reads libavutil's label to the count
  const char* by_design;  // why a check does not apply, or ""
};

// libavutil writes ':' before the frames of every non-drop rate and ';'
// for drop frame; our type separator names the type.
const PeerRow kRows[] = {
    {"film_24", TC_TYPE_FILM, {24, 1}, 0, 2073600, '-', ':', true, ""},
    {"film_2398",
     TC_TYPE_FILM_2398,
     {24000, 1001},
     0,
     2073600,
     '_',
     ':',
     true,
     ""},
    {"pal_25", TC_TYPE_PAL, {25, 1}, 0, 2160000, '.', ':', true, ""},
    {"ndf_30", TC_TYPE_NDF, {30, 1}, 0, 2592000, ':', ':', true, ""},
    {"df_2997",
     TC_TYPE_DF,
     {30000, 1001},
     AV_TIMECODE_FLAG_DROPFRAME,
     2589408,
     ';',
     ';',
     true,
     ""},
    {"pal_720p_50", TC_TYPE_PAL_720P, {50, 1}, 0, 4320000, '.', ':', true, ""},
    {"df_720p_5994",
     TC_TYPE_DF_720P,
     {60000, 1001},
     AV_TIMECODE_FLAG_DROPFRAME,
     5178816,
     ';',
     ';',
     true,
     ""},
    // Written as 59.94 drop frame, so the labels agree; read with only two
    // labels dropped per minute, so libavutil's labels do not read back.
    {"df_720p_b_5994",
     TC_TYPE_DF_720P_B,
     {60000, 1001},
     AV_TIMECODE_FLAG_DROPFRAME,
     5178816,
     ';',
     ';',
     false,
     "type 34 reads with two labels dropped per minute"},
    {"ndf_720p_60", TC_TYPE_NDF_720P, {60, 1}, 0, 5184000, ':', ':', true, ""},
    {"hundredths_100",
     TC_TYPE_HUNDREDTHS,
     {100, 1},
     0,
     8640000,
     '^',
     ':',
     true,
     ""},
};

// Rates of ours that libavutil does not label at all.
struct NoPeerRow {
  const char* name;
  AVRational rate;
  int peer_flags;
  const char* reason;
};
const NoPeerRow kNoPeer[] = {
    {"film_2398_df",
     {24000, 1001},
     AV_TIMECODE_FLAG_DROPFRAME,
     "libavutil drops labels only at multiples of 30 per second"},
};

// What gtest prints for a row, in place of its bytes.
void PrintTo(const PeerRow& row, std::ostream* os) {
  *os << row.name << " (" << row.rate.num << "/" << row.rate.den << " fps)";
}

class PeerDay : public testing::TestWithParam<PeerRow> {
 protected:
  static void SetUpTestSuite() { av_log_set_level(AV_LOG_ERROR); }
};

TEST_P(PeerDay, EveryCountOfTheDay) {
  const PeerRow& row = GetParam();
  if (row.by_design[0] != '\0') std::printf("by design: %s\n", row.by_design);
  AVTimecode tc;
  ASSERT_EQ(av_timecode_init(&tc, row.rate, row.peer_flags, 0, nullptr), 0);

  uint64_t label_mismatches = 0;
  uint64_t read_mismatches = 0;
  std::ostringstream first;
  char peer[AV_TIMECODE_STR_SIZE];
  char ours[32];
  for (uint32_t count = 0; count < row.day; ++count) {
    av_timecode_make_string(&tc, peer, static_cast<int>(count));
    tc2String(count, row.type | kText, ours);
    // The peer's label with our separator before the frames.
    char mapped[AV_TIMECODE_STR_SIZE];
    std::memcpy(mapped, peer, sizeof mapped);
    if (mapped[8] == row.theirs) mapped[8] = row.ours;
    if (std::strcmp(mapped, ours) != 0 && label_mismatches++ < 3)
      first << "count " << count << ": peer " << peer << ", ours " << ours
            << "\n";
    if (row.reads_back) {
      uint32_t back = 0;
      const int32_t got = tc2Frame(peer, row.type, &back);
      if (got != static_cast<int32_t>(count) && read_mismatches++ < 3)
        first << "read " << peer << ": got " << got << ", want " << count
              << "\n";
    }
  }
  EXPECT_EQ(label_mismatches, 0u) << first.str();
  EXPECT_EQ(read_mismatches, 0u) << first.str();
}

INSTANTIATE_TEST_SUITE_P(Rates, PeerDay, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<PeerRow>& row) {
                           return std::string(row.param.name);
                         });

// The rows without a peer stay honest: libavutil still refuses them.
TEST(PeerDay, RatesWithoutPeerAreRefusedByLibavutil) {
  av_log_set_level(AV_LOG_QUIET);
  for (const NoPeerRow& row : kNoPeer) {
    SCOPED_TRACE(row.name);
    std::printf("no peer for %s: %s\n", row.name, row.reason);
    AVTimecode tc;
    EXPECT_LT(av_timecode_init(&tc, row.rate, row.peer_flags, 0, nullptr), 0);
  }
}

}  // namespace
