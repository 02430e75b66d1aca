// Edit lists: the fixtures written back byte for byte by every operation
// that changes nothing, the shared table of findings, conform's promises
// over every pair of video types and rounding, and bad input.
#include "tcconv/files/edl.hpp"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "file_fixtures.h"
#include "gtest/gtest.h"
#include "json_table.h"
#include "tcconv.hpp"

namespace {

using tcconv::Rounding;
using tcconv::Timecode;
using tcconv::Type;
namespace edl = tcconv::edl;

using tcconv_test::Listed;

std::string ReadBytes(const std::string& name) {
  return tcconv_test::FixtureBytes(TCCONV_EDL_DATA, name);
}

struct Fixture {
  const char* file;
  Type type;
  size_t events;
};
// Several FCM changes; dissolves, a wipe and keys; an M2 freeze, a slow
// down, a fast and a reverse; audio channels, SPLIT and AUD with CRLF and
// trailing blanks; a BOM, Latin-1 names and a NUL in a comment.
constexpr Fixture kFixtures[] = {
    {"fcm_changes.edl", Type::kDf, 5},  {"dissolve_wipe.edl", Type::kPal, 8},
    {"speed.edl", Type::kPal, 4},       {"audio_split.edl", Type::kNdf, 6},
    {"bom_latin1.edl", Type::kFilm, 2},
};

TEST(EdlFixtures, ReadCleanAndEveryNoOpGivesTheSameBytes) {
  for (const Fixture& f : kFixtures) {
    SCOPED_TRACE(f.file);
    const std::string bytes = ReadBytes(f.file);
    ASSERT_FALSE(bytes.empty());
    const edl::List list = edl::Read(bytes, f.type);
    EXPECT_EQ(Listed(edl::Check(list)), "");
    EXPECT_EQ(list.events.size(), f.events);
    for (const edl::Side side :
         {edl::Side::kRecord, edl::Side::kSource, edl::Side::kBoth})
      EXPECT_EQ(edl::Offset(list, 0, side).bytes, bytes);
    // Relabelled or conformed to the type of every event, nothing moves;
    // where an FCM line changes the labels, both write the one type.
    const bool one_type =
        std::all_of(list.events.begin(), list.events.end(),
                    [&](const edl::Event& e) { return e.type == f.type; });
    EXPECT_EQ(edl::Relabel(list, f.type).bytes == bytes, one_type);
    for (const Rounding r :
         {Rounding::kNearest, Rounding::kDown, Rounding::kUp})
      EXPECT_EQ(edl::Conform(list, f.type, r).bytes == bytes, one_type);
    // There and back again by an hour on both sides.
    const edl::Result there = edl::Offset(list, 90000, edl::Side::kBoth);
    ASSERT_TRUE(there.ok()) << Listed(there.findings);
    EXPECT_NE(there.bytes, bytes);
    EXPECT_EQ(there.bytes.size(), bytes.size());
    const edl::Result back =
        edl::Offset(edl::Read(there.bytes, f.type), -90000, edl::Side::kBoth);
    EXPECT_EQ(back.bytes, bytes);
  }
}

// A list split before each event line of a number other than the one
// above it, as the tool splits a stream.
std::vector<std::string> Parts(const std::string& bytes) {
  std::vector<std::string> parts(1);
  std::string number;
  for (size_t at = 0; at < bytes.size();) {
    const size_t nl = bytes.find('\n', at);
    const size_t end = nl == std::string::npos ? bytes.size() : nl + 1;
    const std::string line = bytes.substr(at, end - at);
    const size_t digits = line.find_first_not_of("0123456789");
    if (digits > 0 && digits != std::string::npos && line[digits] == ' ') {
      if (!number.empty() && line.substr(0, digits) != number)
        parts.emplace_back();
      number = line.substr(0, digits);
    }
    parts.back() += line;
    at = end;
  }
  return parts;
}

// Read a part at a time, a list gives what the whole list gives: the FCM
// in force and the line numbers carry from part to part.
TEST(EdlFixtures, PartsGiveWhatTheWholeGives) {
  for (const Fixture& f : kFixtures) {
    SCOPED_TRACE(f.file);
    const std::string bytes = ReadBytes(f.file);
    const edl::List whole = edl::Read(bytes, f.type);
    std::string conformed;
    edl::Part part;
    for (const std::string& p : Parts(bytes)) {
      const edl::Result r = edl::Conform(edl::Read(p, f.type, &part),
                                         Type::kDf720p, Rounding::kUp);
      ASSERT_TRUE(r.ok()) << Listed(r.findings);
      conformed += r.bytes;
    }
    EXPECT_EQ(conformed,
              edl::Conform(whole, Type::kDf720p, Rounding::kUp).bytes);
    // A label of the wrong kind late in the list is found at its place.
    const std::string bad =
        bytes +
        "009  AX  V  C  00:00:00;00 00:00:01:00 02:00:00:00 02:00:01:00\n";
    std::vector<tcconv::files::Finding> findings;
    part = edl::Part();
    for (const std::string& p : Parts(bad)) {
      const edl::List list = edl::Read(p, f.type, &part);
      findings.insert(findings.end(), list.findings.begin(),
                      list.findings.end());
    }
    const edl::List bad_whole = edl::Read(bad, f.type);
    EXPECT_FALSE(bad_whole.ok());
    EXPECT_EQ(Listed(findings), Listed(bad_whole.findings));
  }
}

TEST(EdlFixtures, ConformRewritesOnlyTimecodesDurationsSpeedsAndFcm) {
  const std::string bytes = ReadBytes("dissolve_wipe.edl");
  const edl::Result r =
      edl::Conform(edl::Read(bytes, Type::kPal), Type::kDf, Rounding::kNearest);
  ASSERT_TRUE(r.ok()) << Listed(r.findings);
  EXPECT_NE(r.bytes.find("FCM: DROP FRAME\n"), std::string::npos);
  EXPECT_NE(r.bytes.find("002  TAPE2    V     D    030 11:00:00;01 11:00:03;01 "
                         "01:00:04;00 01:00:07;00\n"),
            std::string::npos);
  EXPECT_NE(r.bytes.find("W001 014 "), std::string::npos);
  EXPECT_NE(r.bytes.find("EFFECTS NAME IS CROSS DISSOLVE\n"),
            std::string::npos);
  EXPECT_EQ(Listed(edl::Check(edl::Read(r.bytes, Type::kDf))), "");

  const edl::Result speeds =
      edl::Conform(edl::Read(ReadBytes("speed.edl"), Type::kPal), Type::kDf,
                   Rounding::kNearest);
  ASSERT_TRUE(speeds.ok()) << Listed(speeds.findings);
  for (const char* speed : {"015.0", "000.0", "060.0", "-060.0"})
    EXPECT_NE(speeds.bytes.find(speed), std::string::npos) << speed;
  EXPECT_EQ(Listed(edl::Check(edl::Read(speeds.bytes, Type::kDf))), "");

  // CRLF, trailing blanks and the BOM stay where they were.
  const std::string audio = ReadBytes("audio_split.edl");
  const edl::Result pal = edl::Conform(edl::Read(audio, Type::kNdf), Type::kPal,
                                       Rounding::kNearest);
  ASSERT_TRUE(pal.ok()) << Listed(pal.findings);
  EXPECT_EQ(std::count(pal.bytes.begin(), pal.bytes.end(), '\r'),
            std::count(audio.begin(), audio.end(), '\r'));
  EXPECT_NE(pal.bytes.find("TITLE: INTERVIEW   \r\n"), std::string::npos);
  const std::string latin = ReadBytes("bom_latin1.edl");
  const edl::Result film2398 = edl::Conform(
      edl::Read(latin, Type::kFilm), Type::kFilm2398, Rounding::kNearest);
  ASSERT_TRUE(film2398.ok());
  EXPECT_EQ(film2398.bytes.substr(0, 3), "\xEF\xBB\xBF");
  EXPECT_NE(film2398.bytes.find("Se\xF1ora_M\xFCller"), std::string::npos);
}

TEST(EdlFixtures, RelabelWritesTheSameCountsAndRefusesPastTheDay) {
  const std::string bytes = ReadBytes("fcm_changes.edl");
  const edl::List df = edl::Read(bytes, Type::kDf);
  const edl::Result ndf = edl::Relabel(df, Type::kNdf);
  ASSERT_TRUE(ndf.ok()) << Listed(ndf.findings);
  const edl::List back = edl::Read(ndf.bytes, Type::kDf);
  ASSERT_TRUE(back.ok()) << Listed(back.findings);
  ASSERT_EQ(back.events.size(), df.events.size());
  for (size_t k = 0; k < df.events.size(); ++k) {
    EXPECT_EQ(back.events[k].type, Type::kNdf);
    EXPECT_EQ(back.events[k].record_in.value->count(),
              df.events[k].record_in.value->count());
    EXPECT_EQ(back.events[k].source_out.value->count(),
              df.events[k].source_out.value->count());
  }
  EXPECT_EQ(edl::Relabel(back, Type::kDf).bytes,
            edl::Relabel(df, Type::kDf).bytes);

  const std::string late =
      "001  AX  V  C  23:59:59:00 23:59:59:29 01:00:00:00 01:00:00:29\n";
  const edl::Result refused =
      edl::Relabel(edl::Read(late, Type::kNdf), Type::kDf);
  EXPECT_EQ(Listed(refused.findings),
            "1:16: event 001 (line 1): source in 23:59:59:00 (count 2591970) "
            "is past the day of df\n"
            "1:28: event 001 (line 1): source out 23:59:59:29 (count 2591999) "
            "is past the day of df\n");
  EXPECT_EQ(refused.bytes, late);
  EXPECT_FALSE(edl::Relabel(edl::Read(late, Type::kNdf), Type::kPal).ok());
}

TEST(EdlFixtures, OffsetRefusesBelowZeroAndPastTheDayNamingTheEvent) {
  const std::string bytes =
      "001  AX  V  C  00:00:01:00 00:00:02:00 23:59:59:00 23:59:59:24\n";
  const edl::List list = edl::Read(bytes, Type::kPal);
  const edl::Result low = edl::Offset(list, -26, edl::Side::kSource);
  EXPECT_EQ(Listed(low.findings),
            "1:16: event 001 (line 1): source in 00:00:01:00 moved by -26 "
            "frames falls below zero\n");
  EXPECT_EQ(low.bytes, bytes);
  const edl::Result high = edl::Offset(list, 1, edl::Side::kRecord);
  EXPECT_EQ(Listed(high.findings),
            "1:52: event 001 (line 1): record out 23:59:59:24 moved by 1 "
            "frame falls past the end of the day\n");
  EXPECT_EQ(edl::ParseOffset("-00:00:01:00", Type::kPal).duration->frames(),
            -25);
  EXPECT_EQ(edl::ParseOffset("+12", Type::kPal).duration->frames(), 12);
  EXPECT_FALSE(edl::ParseOffset("1 second", Type::kPal));
}

// A SPLIT delay is a duration, not a place on the record or the source:
// an offset of every timecode leaves it as it was.
TEST(EdlFixtures, OffsetLeavesSplitDelays) {
  const std::string bytes = ReadBytes("audio_split.edl");
  const edl::Result moved =
      edl::Offset(edl::Read(bytes, Type::kNdf), 3000, edl::Side::kBoth);
  ASSERT_TRUE(moved.ok()) << Listed(moved.findings);
  const std::string split = "SPLIT:    AUDIO DELAY=  00:00:00:08\r\n";
  ASSERT_NE(bytes.find(split), std::string::npos);
  EXPECT_EQ(moved.bytes.find(split), bytes.find(split));
  const edl::List back = edl::Read(moved.bytes, Type::kNdf);
  ASSERT_EQ(back.splits.size(), 1u);
  EXPECT_EQ(back.splits[0].delay->frames(), 8);
  EXPECT_EQ(back.events[0].record_in.value->count(), 108000 + 3000);
}

// A duration offsets a list as its frames where both types have the same
// labels a second, and is refused with the shared table's reason where
// they do not.
TEST(EdlTable, OffsetByADurationOfAType) {
  const json_table::Value table =
      json_table::ReadFile(TCCONV_EDL_DATA "/findings.json");
  ASSERT_FALSE(table["offsets"]["rows"].items.empty());
  for (const json_table::Value& row : table["offsets"]["rows"].items) {
    const std::optional<Type> list = tcconv::TypeFromSpelling(row["type"].text);
    const std::optional<Type> by =
        tcconv::TypeFromSpelling(row["by_type"].text);
    ASSERT_TRUE(list && by) << row["type"].text << " " << row["by_type"].text;
    SCOPED_TRACE(row["type"].text + " by " + row["by_type"].text);
    EXPECT_EQ(edl::WhyNotOffsetBy(*by, *list),
              row.Has("reason") ? row["reason"].text : "");
  }
}

TEST(EdlTypes, FcmPicksTheTypeOfTheSameLabels) {
  struct Row {
    Type list;
    bool drop;
    std::optional<Type> in_force;
  };
  const Row rows[] = {
      {Type::kDf, true, Type::kDf},
      {Type::kDf, false, Type::kNdf},
      {Type::kNdf, true, Type::kDf},
      {Type::kDf720p, false, Type::kNdf720p},
      {Type::kNdf720p, true, Type::kDf720p},
      {Type::kDf720pB, false, Type::kNdf720p},
      {Type::kFilm2398Df, false, Type::kFilm2398},
      {Type::kPal, true, std::nullopt},
      {Type::kFilm, true, std::nullopt},
      {Type::kFilm2398, true, std::nullopt},
      {Type::kPal720p, true, std::nullopt},
      {Type::kIrig, false, std::nullopt},
  };
  for (const Row& r : rows)
    EXPECT_EQ(edl::FcmType(r.list, r.drop), r.in_force)
        << tcconv::TypeNameOf(r.list) << (r.drop ? " drop" : " non-drop");
}

// The findings that edl check gives for each list of the shared table.
TEST(EdlTable, EveryCaseGivesItsFindings) {
  const json_table::Value table =
      json_table::ReadFile(TCCONV_EDL_DATA "/findings.json");
  ASSERT_FALSE(table["cases"].items.empty());
  for (const json_table::Value& c : table["cases"].items) {
    SCOPED_TRACE(c["name"].text);
    const std::optional<Type> type = tcconv::TypeFromSpelling(c["type"].text);
    ASSERT_TRUE(type.has_value());
    std::string expected;
    for (const json_table::Value& f : c["findings"].items)
      expected += std::to_string(f["line"].Int()) + ":" +
                  std::to_string(f["column"].Int()) + ": " + f["reason"].text +
                  "\n";
    const std::string bytes = tcconv_test::TableBytes(c["list"].text);
    const edl::List list = edl::Read(bytes, *type);
    EXPECT_EQ(Listed(edl::Check(list)), expected);
    // The reader's findings stop every operation, which then gives the
    // bytes it was given.
    if (!list.ok()) {
      EXPECT_FALSE(edl::Offset(list, 1, edl::Side::kBoth).ok());
      EXPECT_EQ(edl::Conform(list, Type::kPal720p, Rounding::kNearest).bytes,
                bytes);
    }
  }
}

// A list of `events` adjacent record events of random lengths from 01:00,
// each from a source of its own, as the editors of type `type` write them.
std::string AdjacentList(Type type, std::mt19937* random, int events) {
  std::string s = "TITLE: ADJACENT\n";
  const int64_t labels = tcconv::LabelRate(type);
  int64_t record = 3600 * labels;
  auto label = [&](int64_t count) {
    const Timecode t = *Timecode::FromCount(count, type);
    return std::string(t.Format(tcconv::Flags::kFull |
                                tcconv::Flags::kSeparators |
                                tcconv::EditorFlags(type))
                           .view());
  };
  for (int k = 1; k <= events; ++k) {
    const int64_t frames =
        std::uniform_int_distribution<int64_t>(1, 400)(*random);
    const int64_t source =
        std::uniform_int_distribution<int64_t>(0, 80000)(*random);
    char number[16];
    std::snprintf(number, sizeof number, "%03d", k);
    s += std::string(number) + "  R" + std::to_string(k) + "  V  C  " +
         label(source) + " " + label(source + frames) + " " + label(record) +
         " " + label(record + frames) + "\n";
    record += frames;
  }
  return s;
}

constexpr Type kVideoTypes[] = {Type::kFilm,    Type::kNdf,     Type::kDf,
                                Type::kPal,     Type::kPal720p, Type::kDf720p,
                                Type::kNdf720p, Type::kFilm2398};

TEST(EdlConform, AdjacentEventsStayAdjacentForEveryPairAndRounding) {
  std::mt19937 random(2027);
  for (const Type from : kVideoTypes) {
    const std::string bytes = AdjacentList(from, &random, 60);
    const edl::List list = edl::Read(bytes, from);
    ASSERT_TRUE(list.ok()) << Listed(list.findings);
    for (const Type to : kVideoTypes) {
      for (const Rounding r :
           {Rounding::kNearest, Rounding::kDown, Rounding::kUp}) {
        SCOPED_TRACE(std::string(tcconv::TypeNameOf(from)) + " to " +
                     std::string(tcconv::TypeNameOf(to)) + " rounding " +
                     std::to_string(static_cast<int>(r)));
        const edl::Result c = edl::Conform(list, to, r);
        ASSERT_TRUE(c.ok()) << Listed(c.findings);
        const edl::List out = edl::Read(c.bytes, to);
        // Every label valid, sources as long as records, no overlaps.
        ASSERT_EQ(Listed(edl::Check(out)), "");
        ASSERT_EQ(out.events.size(), list.events.size());
        for (size_t k = 1; k < out.events.size(); ++k)
          ASSERT_EQ(out.events[k].record_in.value->count(),
                    out.events[k - 1].record_out.value->count());
      }
    }
  }
}

// The record in and out and the source in come back within a frame; the
// source out follows the source in by the record's duration, so that
// source and record stay as long as each other.
TEST(EdlConform, ThereAndBackWithNearestMovesNoEventMoreThanAFrame) {
  std::mt19937 random(7);
  for (const Type from : kVideoTypes) {
    const std::string bytes = AdjacentList(from, &random, 60);
    const edl::List list = edl::Read(bytes, from);
    for (const Type to : kVideoTypes) {
      SCOPED_TRACE(std::string(tcconv::TypeNameOf(from)) + " to " +
                   std::string(tcconv::TypeNameOf(to)));
      const edl::Result there = edl::Conform(list, to, Rounding::kNearest);
      ASSERT_TRUE(there.ok());
      const edl::Result back =
          edl::Conform(edl::Read(there.bytes, to), from, Rounding::kNearest);
      ASSERT_TRUE(back.ok());
      const edl::List out = edl::Read(back.bytes, from);
      ASSERT_EQ(out.events.size(), list.events.size());
      for (size_t k = 0; k < out.events.size(); ++k) {
        const edl::Event &a = list.events[k], &b = out.events[k];
        for (const auto& [x, y] : {std::pair{a.source_in, b.source_in},
                                   std::pair{a.record_in, b.record_in},
                                   std::pair{a.record_out, b.record_out}}) {
          const int64_t moved = int64_t{x.value->count()} - y.value->count();
          ASSERT_LE(moved < 0 ? -moved : moved, 1) << "event " << a.number;
        }
        ASSERT_EQ(b.source->duration(), b.record->duration());
      }
    }
  }
}

TEST(EdlBadInput, GarbageCutLinesAndHugeLinesGiveFindingsAndKeepTheBytes) {
  std::mt19937 random(1);
  for (int round = 0; round < 20; ++round) {
    std::string bytes(4096, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    const edl::List list = edl::Read(bytes, Type::kDf);
    EXPECT_FALSE(list.ok());
    EXPECT_EQ(edl::Offset(list, 10, edl::Side::kBoth).bytes, bytes);
    EXPECT_EQ(edl::Relabel(list, Type::kNdf).bytes, bytes);
  }
  // Every cut of a fixture reads without a crash, and a cut inside an
  // event line is a finding on that line.
  const std::string whole = ReadBytes("dissolve_wipe.edl");
  for (size_t cut = 0; cut < whole.size(); ++cut) {
    const std::string part = whole.substr(0, cut);
    const edl::List list = edl::Read(part, Type::kPal);
    const size_t line_start = part.rfind('\n') + 1;
    const std::string last = part.substr(line_start);
    if (last.size() > 4 && last.size() < 76 && std::isdigit(last[0]) &&
        last.find(' ') != std::string::npos) {
      EXPECT_FALSE(list.ok()) << "cut at " << cut;
    }
    if (list.ok()) {
      EXPECT_EQ(edl::Offset(list, 0, edl::Side::kBoth).bytes, part);
    }
  }
  std::string huge = "TITLE: HUGE\n001  ";
  huge.append(10u << 20, 'X');
  huge += "\n";
  const edl::List list = edl::Read(huge, Type::kPal);
  ASSERT_EQ(list.findings.size(), 1u);
  EXPECT_EQ(list.findings[0].line, 2u);
  EXPECT_LT(list.findings[0].reason.size(), 200u);
  std::string wide = "001  AX  V  C  ";
  wide.append(10u << 20, '0');
  wide += " 00:00:01:00 01:00:00:00 01:00:01:00\n";
  EXPECT_FALSE(edl::Read(wide, Type::kPal).ok());
}

}  // namespace
