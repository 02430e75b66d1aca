// The day queries: the last count of a day and the wrap into one day, for
// every type code, with and without field counting.
#include <cstdint>
#include <limits>
#include <set>

#include "gtest/gtest.h"
#include "tcconv.h"

namespace {

struct DayCase {
  uint32_t code;
  int32_t last;         // tc2Maximum without TC_FIELDS
  int32_t last_fields;  // tc2Maximum with TC_FIELDS
};

// The types with a day of their own. The 50 and 60 frame types keep their
// day under TC_FIELDS; a widened day ends at the first field of its last
// frame.
constexpr DayCase kListedDays[] = {
    {1, 2073599, 4147198},   {2, 2591999, 5183998},   {8, 2159999, 4319998},
    {16, 4319999, 4319999},  {32, 5178815, 5178815},  {34, 5178815, 5178815},
    {64, 5183999, 5183999},  {68, 8639999, 17279998}, {128, 2073599, 4147198},
    {132, 2073599, 4147198},
};
// Every other code, 0, 4 and 69 among them: the 29.97 drop-frame day.
constexpr DayCase kOtherDay = {0, 2589407, 5178814};

int32_t ExpectedLast(uint32_t code, bool fields) {
  DayCase day = kOtherDay;
  for (const DayCase& c : kListedDays)
    if (c.code == code) day = c;
  return fields ? day.last_fields : day.last;
}

// Every bit that the day queries do not read: all but 0-7 and TC_FIELDS.
constexpr uint32_t kIgnoredBits = ~(0xFFu | TC_FIELDS);

TEST(DayRange, MaximumOfEveryCode) {
  for (uint32_t code = 0; code < 256; ++code) {
    SCOPED_TRACE(code);
    EXPECT_EQ(tc2Maximum(code), ExpectedLast(code, false));
    EXPECT_EQ(tc2Maximum(code | TC_FIELDS), ExpectedLast(code, true));
  }
}

TEST(DayRange, RangeWrapsAtTheDayOfEveryCode) {
  for (uint32_t code = 0; code < 256; ++code) {
    for (bool fields : {false, true}) {
      SCOPED_TRACE(testing::Message()
                   << "code " << code << " fields " << fields);
      const uint32_t type = code | (fields ? TC_FIELDS : 0u);
      const int32_t last = ExpectedLast(code, fields);
      const int32_t day = last + 1;
      EXPECT_EQ(tc2Range(0, type), 0);
      EXPECT_EQ(tc2Range(last, type), last);
      EXPECT_EQ(tc2Range(day, type), 0);
      EXPECT_EQ(tc2Range(2 * day + 5, type), 5);
      EXPECT_EQ(tc2Range(-1, type), last);
      EXPECT_EQ(tc2Range(-day, type), 0);
      // The day is added once only.
      EXPECT_EQ(tc2Range(-day - 1, type), -1);
      EXPECT_EQ(tc2Range(-3 * day, type), -2 * day);
    }
  }
}

TEST(DayRange, IgnoresEveryOtherBit) {
  for (uint32_t code = 0; code < 256; ++code) {
    for (uint32_t fields : {0u, TC_FIELDS}) {
      const uint32_t type = code | fields;
      const int32_t last = tc2Maximum(type);
      for (int bit = 8; bit < 32; ++bit) {
        const uint32_t noise = (1u << bit) & kIgnoredBits;
        if (noise == 0) continue;
        SCOPED_TRACE(testing::Message() << "type " << type << " bit " << bit);
        EXPECT_EQ(tc2Maximum(type | noise), last);
        EXPECT_EQ(tc2Range(-1, type | noise), last);
        EXPECT_EQ(tc2Range(last + 1, type | noise), 0);
        EXPECT_EQ(tc2Range(7654321, type | noise), tc2Range(7654321, type));
      }
      EXPECT_EQ(tc2Maximum(type | kIgnoredBits), last);
      EXPECT_EQ(tc2Range(last + 2, type | kIgnoredBits), 1);
    }
  }
  // Code 255 with and without TC_FIELDS.
  EXPECT_EQ(tc2Maximum(0xFFFFFFFFu), 5178814);
  EXPECT_EQ(tc2Maximum(0xEFFFFFFFu), 2589407);
}

struct RangeCase {
  int32_t count;
  uint32_t type;
  int32_t wrapped;
};

constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

constexpr RangeCase kRangeCases[] = {
    // Both ends of the signed range: the remainder of a large count, and
    // a very negative count that the single added day leaves negative.
    {kMax, TC_TYPE_NDF, 1307647},
    {kMin, TC_TYPE_NDF, -2144891648},
    {kMin + 1, TC_TYPE_NDF, -2144891647},
    {kMax, TC_TYPE_HUNDREDTHS | TC_FIELDS, 4763771},
    {kMin, TC_TYPE_HUNDREDTHS | TC_FIELDS, -2130203649},
    {kMax, 0, 864415},
    {-2592001, TC_TYPE_NDF, -1},
    {2592001, TC_TYPE_NDF, 1},
    // Field counts of type 2 wrap by 5183999, not 5184000.
    {-1, TC_TYPE_NDF | TC_FIELDS, 5183998},
    {5183998, TC_TYPE_NDF | TC_FIELDS, 5183998},
    {5183999, TC_TYPE_NDF | TC_FIELDS, 0},
    {5184000, TC_TYPE_NDF | TC_FIELDS, 1},
    {-5183999, TC_TYPE_NDF | TC_FIELDS, 0},
    // Type 16 keeps its day under TC_FIELDS.
    {-1, TC_TYPE_PAL_720P | TC_FIELDS, 4319999},
    {4320000, TC_TYPE_PAL_720P | TC_FIELDS, 0},
    {8640000, TC_TYPE_PAL_720P | TC_FIELDS, 0},
    // 24:00:00+00 of type 132 lies inside the 24-label day it keeps.
    {2073600, TC_TYPE_FILM_2398_DF, 0},
    {2071872, TC_TYPE_FILM_2398_DF, 2071872},
    {3000000, TC_TYPE_DF, 410592},
    {-1, TC_TYPE_DF, 2589407},
    {-1, TC_TYPE_IRIG, 2589407},
};

TEST(DayRange, RangeOfChosenCounts) {
  for (const RangeCase& c : kRangeCases) {
    SCOPED_TRACE(testing::Message() << c.count << " type " << c.type);
    EXPECT_EQ(tc2Range(c.count, c.type), c.wrapped);
  }
}

// One type word per distinct day.
std::set<std::pair<int32_t, uint32_t>> DistinctDays() {
  std::set<std::pair<int32_t, uint32_t>> days;
  std::set<int32_t> seen;
  for (uint32_t code = 0; code < 256; ++code)
    for (uint32_t fields : {0u, TC_FIELDS}) {
      const int32_t day = ExpectedLast(code, fields != 0) + 1;
      if (seen.insert(day).second) days.insert({day, code | fields});
    }
  return days;
}

// Every count of a day stays; one day below or above it comes back to it.
TEST(DayRange, EveryCountOfEveryDayWraps) {
  for (const auto& [day, type] : DistinctDays()) {
    SCOPED_TRACE(testing::Message() << "type " << type << " day " << day);
    int32_t bad = 0;
    for (int32_t c = 0; c < day && bad < 5; ++c) {
      if (tc2Range(c, type) != c || tc2Range(c - day, type) != c ||
          tc2Range(c + day, type) != c) {
        ADD_FAILURE() << "count " << c;
        ++bad;
      }
    }
  }
}

// Across the whole signed range, against the rule worked in 64 bits.
TEST(DayRange, WholeSignedRangeAgainstWideArithmetic) {
  for (const auto& [day, type] : DistinctDays()) {
    SCOPED_TRACE(testing::Message() << "type " << type << " day " << day);
    int bad = 0;
    for (int64_t c = kMin; c <= kMax && bad < 5; c += 65521) {
      const int64_t wrapped = c < 0 ? c + day : c % day;
      if (tc2Range(static_cast<int32_t>(c), type) != wrapped) {
        ADD_FAILURE() << "count " << c;
        ++bad;
      }
    }
  }
}

}  // namespace
