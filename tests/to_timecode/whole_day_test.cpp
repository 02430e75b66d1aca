// Every count of one day of each type, written with all fields and
// separators, must give the next label that exists for the type: labels
// in range, strictly increasing, none skipped and none that the type
// drops. The last count must land on the type's last label of the day.
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>

#include "gtest/gtest.h"
#include "tcconv.h"

namespace {

enum class Drops {
  kNone,
  kTwoPerMinute,   // 29.97: labels 00, 01 of minutes not divisible by ten
  kFourPerMinute,  // 59.94: labels 00 to 03 likewise
  kOneIn1200,      // 23.98: the label with index 1199 mod 1200
};

struct DayCase {
  const char* name;  // the tool's name of the type, the test's name
  uint32_t code;
  uint32_t frames_per_day;
  uint32_t labels_per_second;
  char separator;
  Drops drops;
  uint32_t max_hours;
  const char* last_label;
};

constexpr DayCase kDays[] = {
    {"film", TC_TYPE_FILM, 2073600, 24, '-', Drops::kNone, 23, "23:59:59-23"},
    {"ndf", TC_TYPE_NDF, 2592000, 30, ':', Drops::kNone, 23, "23:59:59:29"},
    {"df", TC_TYPE_DF, 2589408, 30, ';', Drops::kTwoPerMinute, 23,
     "23:59:59;29"},
    {"pal", TC_TYPE_PAL, 2160000, 25, '.', Drops::kNone, 23, "23:59:59.24"},
    {"pal50", TC_TYPE_PAL_720P, 4320000, 50, '.', Drops::kNone, 23,
     "23:59:59.49"},
    {"df5994", TC_TYPE_DF_720P, 5178816, 60, ';', Drops::kFourPerMinute, 23,
     "23:59:59;59"},
    {"df5994b", TC_TYPE_DF_720P_B, 5178816, 60, ';', Drops::kFourPerMinute, 23,
     "23:59:59;59"},
    {"ndf60", TC_TYPE_NDF_720P, 5184000, 60, ':', Drops::kNone, 23,
     "23:59:59:59"},
    {"hundredths", TC_TYPE_HUNDREDTHS, 8640000, 100, '^', Drops::kNone, 23,
     "23:59:59^99"},
    {"film2398", TC_TYPE_FILM_2398, 2073600, 24, '_', Drops::kNone, 23,
     "23:59:59_23"},
    // Its day is that of the 24-label types, so it runs past 24:00:00.
    {"df2398", TC_TYPE_FILM_2398_DF, 2073600, 24, '+', Drops::kOneIn1200, 24,
     "24:01:12+00"},
    // The default row: drop-frame day, plain 30 split.
    {"code0", 0, 2589408, 30, ':', Drops::kNone, 23, "23:58:33:17"},
};

bool TwoDigits(const char* p, uint32_t* v) {
  if (p[0] < '0' || p[0] > '9' || p[1] < '0' || p[1] > '9') return false;
  *v = static_cast<uint32_t>((p[0] - '0') * 10 + (p[1] - '0'));
  return true;
}

// Reads "HH:MM:SS?FF" with `sep` for ? into the label index, the label's
// position in the plain sequence at `rate` labels per second. False when
// the text has another shape or a field is out of range.
bool ParseLabel(const char* text, char sep, uint32_t rate, uint32_t max_hours,
                uint64_t* index) {
  uint32_t h, m, s, f;
  if (!TwoDigits(text, &h) || text[2] != ':' || !TwoDigits(text + 3, &m) ||
      text[5] != ':' || !TwoDigits(text + 6, &s) || text[8] != sep ||
      !TwoDigits(text + 9, &f) || text[11] != '\0')
    return false;
  if (h > max_hours || m > 59 || s > 59 || f >= rate) return false;
  *index = ((uint64_t{h} * 60 + m) * 60 + s) * rate + f;
  return true;
}

// Whether the type never writes the label at `index`.
bool Dropped(Drops drops, uint32_t rate, uint64_t index) {
  if (drops == Drops::kNone) return false;
  if (drops == Drops::kOneIn1200) return index % 1200 == 1199;
  const uint64_t frame = index % rate;
  const uint64_t second = index / rate % 60;
  const uint64_t minute = index / (uint64_t{rate} * 60) % 60;
  const uint64_t dropped = drops == Drops::kTwoPerMinute ? 2 : 4;
  return minute % 10 != 0 && second == 0 && frame < dropped;
}

// What gtest prints for a case, in place of its bytes.
void PrintTo(const DayCase& c, std::ostream* os) { *os << c.name; }

class WholeDay : public testing::TestWithParam<DayCase> {};

TEST_P(WholeDay, EveryCountWritesTheNextExistingLabel) {
  const DayCase& c = GetParam();
  const uint32_t type = c.code | TC_FULL | TC_SEPARATORS;
  char buf[32];
  std::memset(buf, 0xAA, sizeof buf);
  uint64_t next = 0;  // index of the first label not yet written
  for (uint32_t count = 0; count < c.frames_per_day; ++count) {
    tc2String(count, type, buf);
    uint64_t index;
    if (!ParseLabel(buf, c.separator, c.labels_per_second, c.max_hours,
                    &index)) {
      FAIL() << "count " << count << " wrote \""
             << std::string(buf, strnlen(buf, 14))
             << "\": not a label of the type";
    }
    if (static_cast<unsigned char>(buf[12]) != 0xAA) {
      FAIL() << "count " << count << " wrote past the NUL";
    }
    if (Dropped(c.drops, c.labels_per_second, index)) {
      FAIL() << "count " << count << " wrote \"" << buf
             << "\", a label the type skips";
    }
    while (Dropped(c.drops, c.labels_per_second, next)) ++next;
    if (index != next) {
      FAIL() << "count " << count << " wrote \"" << buf << "\" (label index "
             << index << "), expected label index " << next
             << (index < next ? ": labels do not increase"
                              : ": a label is missing");
    }
    next = index + 1;
  }
  EXPECT_STREQ(buf, c.last_label)
      << "at the last count of the day, " << c.frames_per_day - 1;
}

INSTANTIATE_TEST_SUITE_P(Types, WholeDay, testing::ValuesIn(kDays),
                         [](const testing::TestParamInfo<DayCase>& p) {
                           return std::string(p.param.name);
                         });

}  // namespace
