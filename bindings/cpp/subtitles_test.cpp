// Subtitle and caption files: the fixtures written back byte for byte by
// every operation that changes nothing, shifts and conforms there and
// back, snapping, cue labels, the shared table of findings, streaming a
// part at a time, and bad input.
#include "tcconv/files/subtitles.hpp"

#include <random>
#include <string>
#include <vector>

#include "file_fixtures.h"
#include "gtest/gtest.h"
#include "json_table.h"
#include "tcconv.hpp"
#include "tcconv/files/scc.hpp"

namespace {

using tcconv::Rate;
using tcconv::Rounding;
using tcconv::Type;
namespace subs = tcconv::subs;
namespace scc = tcconv::scc;

// The no-op and snapping tests run under each of these, since a time that needs no rounding must
// not move in any direction.
constexpr Rounding kRoundings[] = {Rounding::kNearest, Rounding::kDown,
                                   Rounding::kUp};

using tcconv_test::Listed;

// Serves the SCC fixtures as well; both kinds lie in the same data directory.
std::string ReadBytes(const std::string& name) {
  return tcconv_test::FixtureBytes(TCCONV_SUBS_DATA, name);
}

// Every time of the file, in order: ins, outs and timestamps.
std::vector<int64_t> Times(const subs::File& file) {
  // The order is in, out, then the timestamps of the same cue, cue after cue. Tests compare two
  // such lists index by index, which holds only while both files have the same cues and
  // timestamps.
  std::vector<int64_t> times;
  for (const subs::Cue& c : file.cues) {
    times.push_back(c.in.ms);
    times.push_back(c.out.ms);
    for (const subs::Time& t : c.timestamps) times.push_back(t.ms);
  }
  return times;
}

// The timestamps are the total over all cues of the file, not the number in each cue.
struct SubsFixture {
  const char* file;
  subs::Format format;
  size_t cues, timestamps;
};
// A BOM, CRLF and SRT coordinates after the times; the '.' variant with
// one digit of hours and a Latin-1 byte and no line end at the end; a
// WebVTT file with header text, NOTE, STYLE and REGION blocks, identifiers,
// settings, short and long times and timestamps in the text.
constexpr SubsFixture kSubsFixtures[] = {
    {"bom_crlf.srt", subs::Format::kSrt, 4, 0},
    {"dot_variant.srt", subs::Format::kSrt, 3, 0},
    {"every_block.vtt", subs::Format::kWebVtt, 4, 4},
};

TEST(SubsFixtures, ReadCleanAndEveryNoOpGivesTheSameBytes) {
  for (const SubsFixture& f : kSubsFixtures) {
    SCOPED_TRACE(f.file);
    const std::string bytes = ReadBytes(f.file);
    ASSERT_FALSE(bytes.empty());
    const subs::File file = subs::Read(bytes);
    // Listed gives one line for each finding, so an empty text means a clean file.
    EXPECT_EQ(Listed(subs::Check(file)), "");
    EXPECT_EQ(file.format, f.format);
    EXPECT_EQ(file.cues.size(), f.cues);
    size_t timestamps = 0;
    for (const subs::Cue& c : file.cues) timestamps += c.timestamps.size();
    EXPECT_EQ(timestamps, f.timestamps);
    // Shifting by nothing must still give back marks, line ends and odd forms of times exactly,
    // not a tidied file.
    EXPECT_EQ(subs::Shift(file, 0).bytes, bytes);
    // Scaling by 25/25 leaves whole milliseconds, so no rounding has anything to round.
    for (const Rounding r : kRoundings)
      EXPECT_EQ(subs::Conform(file, Rate{25, 1}, Rate{25, 1}, r).bytes, bytes);
  }
}

TEST(SubsFixtures, TimesAndSettingsAreReadWhereTheyStand) {
  const std::string vtt = ReadBytes("every_block.vtt");
  // Settings and text are looked up through In with the bytes the file was read from, so that
  // string must stay alive and unchanged for the checks below.
  const subs::File file = subs::Read(vtt);
  ASSERT_EQ(file.cues.size(), 4u);
  EXPECT_EQ(file.cues[0].index, "intro");
  EXPECT_EQ(file.cues[0].settings.In(vtt), "align:start position:10%");
  EXPECT_EQ(file.cues[1].index, "");
  EXPECT_EQ(file.cues[1].timestamps[1].ms, 5250);
  // The time is 59:58.000, or 3598000 ms, written without an hours field; the next line checks
  // that this short form is remembered, since writing depends on it.
  EXPECT_EQ(file.cues[2].in.ms, 59 * 60000 + 58000);
  EXPECT_FALSE(file.cues[2].in.form.hours);
  EXPECT_EQ(file.cues[3].text.In(vtt),
            "With hours <01:00:01.000>and a timestamp");
  const std::string srt = ReadBytes("bom_crlf.srt");
  const subs::File s = subs::Read(srt);
  // The line break inside the text and the two trailing blanks belong to the text; the line end
  // that closes the cue does not.
  EXPECT_EQ(s.cues[1].text.In(srt), "Two lines\r\nof text  ");
  // 01:02:03,456 is 3723 seconds and 456 ms.
  EXPECT_EQ(s.cues[3].in.ms, 3723456);
  EXPECT_EQ(s.cues[3].settings.In(srt), "X1:100 X2:200 Y1:10 Y2:20");
}

// Shifting by random amounts and back gives every time as it was; where
// no time changes its form (an hours field gained, a digit of hours), the
// bytes as they were.
TEST(SubsShift, ThereAndBackIsTheIdentity) {
  // The seed is fixed, so a failure comes back with the same shifts on the next run.
  std::mt19937 random(28);
  for (const SubsFixture& f : kSubsFixtures) {
    SCOPED_TRACE(f.file);
    const std::string bytes = ReadBytes(f.file);
    const subs::File file = subs::Read(bytes);
    // 50 ms is too little to change the form of a time: 59:59.9 in the WebVTT fixture becomes
    // 59:59.95, still short of the hour. That is why the bytes themselves can be compared after
    // shifting back.
    const subs::Result small = subs::Shift(file, 50);
    ASSERT_TRUE(small.ok()) << Listed(small.findings);
    EXPECT_NE(small.bytes, bytes);
    EXPECT_EQ(subs::Shift(subs::Read(small.bytes), -50).bytes, bytes);
    for (int round = 0; round < 200; ++round) {
      // Up to 90 hours, which leaves room below the limit of SRT, just under 100 hours, for the
      // fixtures' own times.
      const int64_t by =
          std::uniform_int_distribution<int64_t>(0, 90 * 3600000)(random);
      const subs::Result there = subs::Shift(file, by);
      ASSERT_TRUE(there.ok()) << Listed(there.findings);
      // A result holds only bytes, so it must be read again before the next operation; this also
      // proves that what was written can be read.
      const subs::File moved = subs::Read(there.bytes);
      ASSERT_TRUE(moved.ok()) << Listed(moved.findings);
      const subs::Result back = subs::Shift(moved, -by);
      ASSERT_TRUE(back.ok()) << Listed(back.findings);
      // Only the times are compared: a short WebVTT time pushed past the hour gains an hours
      // field, and the bytes may then differ.
      ASSERT_EQ(Times(subs::Read(back.bytes)), Times(file)) << by;
    }
  }
}

TEST(SubsShift, RefusedBelowZeroAndPastTheFormatNamingTheCue) {
  const std::string srt =
      "1\n00:00:01,000 --> 00:00:02,000\nA\n\n"
      "2\n99:59:59,000 --> 99:59:59,900\nB\n";
  const subs::File file = subs::Read(srt);
  // The in of cue 1 would be 1000 - 1500 = -500 ms. Its out would land at 500 ms and is not
  // reported.
  const subs::Result low = subs::Shift(file, -1500);
  EXPECT_EQ(Listed(low.findings),
            "2:1: cue 1 (line 2): in 00:00:01,000 moved by -1500 ms falls "
            "below zero\n");
  // One refused time refuses the whole shift: cue 2 could have moved, yet the bytes come back as
  // they were.
  EXPECT_EQ(low.bytes, srt);
  // 99:59:59,900 and 100 ms make 100:00:00,000, one millisecond too many, while the in of the same
  // cue still fits. Column 18 is where the out begins, after twelve characters of the in and five
  // of the arrow with its blanks.
  const subs::Result high = subs::Shift(file, 100);
  EXPECT_EQ(Listed(high.findings),
            "6:18: cue 2 (line 6): out 99:59:59,900 moved by 100 ms falls "
            "past 99:59:59,999, the largest time an SRT file writes\n");
  // WebVTT writes more hours; a short time gains its hours field.
  const std::string vtt = "WEBVTT\n\n59:59.000 --> 59:59.900\nA\n";
  EXPECT_EQ(subs::Shift(subs::Read(vtt), 100 * 3600000).bytes,
            "WEBVTT\n\n100:59:59.000 --> 100:59:59.900\nA\n");
  // 59:59.000 and one second reach the hour, so both times are written with two digits of hours.
  EXPECT_EQ(subs::Shift(subs::Read(vtt), 1000).bytes,
            "WEBVTT\n\n01:00:00.000 --> 01:00:00.900\nA\n");
}

TEST(SubsShift, ParseShiftReadsClockTimesAndSeconds) {
  struct Case {
    const char* text;
    int64_t ms;
    const char* reason;
  };
  // An empty reason marks a text that must be read. Digits past the third are allowed only as
  // zeros, so 1.234000 passes and 0.0015000 does not. The sign covers the whole time: -1:30.250 is
  // -90250 ms, not -60000 + 30250.
  const Case cases[] = {
      {"-1.5", -1500, ""},
      {"+2", 2000, ""},
      {"-00:00:01.500", -1500, ""},
      {"-1:30.250", -90250, ""},
      {"01:00:00,5", 3600500, ""},
      {"0.0015000", 0, "shift '0.0015000': more precise than a millisecond"},
      {"1.234000", 1234, ""},
      {"1:60", 0, "shift '1:60': seconds 60 out of range 00-59"},
      {"1:75:00", 0, "shift '1:75:00': minutes 75 out of range 00-59"},
      {"1:5", 0,
       "shift '1:5': expected a signed clock time (-00:00:01.500, -1:30.250) "
       "or seconds (-1.5)"},
      {"", 0,
       "shift '': expected a signed clock time (-00:00:01.500, -1:30.250) or "
       "seconds (-1.5)"},
      {"1.5s", 0,
       "shift '1.5s': expected a signed clock time (-00:00:01.500, "
       "-1:30.250) or seconds (-1.5)"},
      {"99999999999999", 0,
       "shift '99999999999999': past 999999:59:59.999, the most a subtitle "
       "file writes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const subs::ShiftResult r = subs::ParseShift(c.text);
    EXPECT_EQ(r.reason, c.reason);
    // In refused rows the 0 for ms only fills the field, so it is not compared.
    if (*c.reason == '\0') {
      EXPECT_EQ(r.ms, c.ms);
    }
  }
}

// An SRT file of one cue a time, each lasting a millisecond.
std::string SrtOf(const std::vector<int64_t>& times) {
  // Cues are numbered from 1 and each ends in a blank line. The times need not ascend, but the out
  // is t + 1, so t must stay below the largest time SRT can write.
  std::string s;
  int n = 0;
  for (const int64_t t : times)
    s += std::to_string(++n) + "\n" +
         subs::WriteTime(t, subs::TimeForm{}, subs::Format::kSrt) + " --> " +
         subs::WriteTime(t + 1, subs::TimeForm{}, subs::Format::kSrt) +
         "\n.\n\n";
  return s;
}

// The test runs all 25 ordered pairs, including each rate with itself, where nothing may change.
constexpr Rate kSpeedRates[] = {
    {24000, 1001}, {24, 1}, {25, 1}, {30000, 1001}, {30, 1}};

// Every millisecond of a stretch across an hour, and random times through
// the largest SRT times: there and back with nearest is off by at most one.
TEST(SubsConform, ThereAndBackWithNearestMovesNoTimeMoreThanAMillisecond) {
  std::vector<int64_t> times;
  for (int64_t t = 3600000 - 1000; t < 3600000 + 1000; ++t) times.push_back(t);
  std::mt19937_64 random(5);
  // Three quarters of the largest time leaves room for the strongest stretch: 30 to 24000/1001
  // multiplies by 1.25125, and 0.75 * 1.25125 is about 0.94 of the limit.
  for (int k = 0; k < 2000; ++k)
    times.push_back(std::uniform_int_distribution<int64_t>(
        0, subs::kLargestSrtMs * 3 / 4)(random));
  const subs::File file = subs::Read(SrtOf(times));
  ASSERT_TRUE(file.ok());
  for (const Rate from : kSpeedRates) {
    for (const Rate to : kSpeedRates) {
      SCOPED_TRACE(std::to_string(from.num) + "/" + std::to_string(from.den) +
                   " to " + std::to_string(to.num) + "/" +
                   std::to_string(to.den));
      const subs::Result there =
          subs::Conform(file, from, to, Rounding::kNearest);
      ASSERT_TRUE(there.ok()) << Listed(there.findings);
      // The rates change places, and the bytes are read again, so the way back starts from times
      // already rounded to milliseconds.
      const subs::Result back =
          subs::Conform(subs::Read(there.bytes), to, from, Rounding::kNearest);
      ASSERT_TRUE(back.ok()) << Listed(back.findings);
      const std::vector<int64_t> a = Times(file),
                                 b = Times(subs::Read(back.bytes));
      // Without equal sizes the loop below would compare times that do not belong together, or
      // read past the end of a list.
      ASSERT_EQ(a.size(), b.size());
      // Rounding there is off by at most 0.5 ms, which the way back stretches to at most 0.626;
      // rounding again adds at most 0.5. The total stays below 2, and whole milliseconds can
      // therefore differ by 1 at most. The larger is taken first, so the difference is never
      // negative.
      for (size_t k = 0; k < a.size(); ++k)
        ASSERT_LE(a[k] > b[k] ? a[k] - b[k] : b[k] - a[k], 1) << a[k];
    }
  }
}

TEST(SubsConform, ScalesExactlyAndRoundsAsAsked) {
  // 23.976 played at 25: 01:00:00,000 lasts 3600000 * 24000 / 25025 ms,
  // 3452547.45... ms.
  const subs::File file = subs::Read("1\n01:00:00,000 --> 01:00:00,001\nA\n");
  // The out is one millisecond later and scales to 3452548.41, so nearest gives 548 and up gives
  // 549; both ends of the cue are rounded in the same direction.
  const Rate film{24000, 1001}, pal{25, 1};
  EXPECT_EQ(subs::Conform(file, film, pal, Rounding::kNearest).bytes,
            "1\n00:57:32,547 --> 00:57:32,548\nA\n");
  EXPECT_EQ(subs::Conform(file, film, pal, Rounding::kUp).bytes,
            "1\n00:57:32,548 --> 00:57:32,549\nA\n");
  // The other way lengthens by 25025/24000, so 97 hours become about 101.1. Both times of the cue
  // are reported: the first finding does not end the search.
  const subs::Result past =
      subs::Conform(subs::Read("1\n97:00:00,000 --> 97:00:01,000\nA\n"), pal,
                    film, Rounding::kNearest);
  EXPECT_EQ(Listed(past.findings),
            "2:1: cue 1 (line 2): in 97:00:00,000 conformed from 25 to "
            "24000/1001 falls past 99:59:59,999, the largest time an SRT "
            "file writes\n"
            "2:18: cue 1 (line 2): out 97:00:01,000 conformed from 25 to "
            "24000/1001 falls past 99:59:59,999, the largest time an SRT "
            "file writes\n");
}

constexpr Type kSnapTypes[] = {Type::kFilm,  Type::kFilm2398, Type::kPal,
                               Type::kNdf,   Type::kDf,       Type::kPal720p,
                               Type::kDf720p};

// A file whose times are the milliseconds of frames stays as it is under
// every rounding; a file of any times, snapped once, stays as it is when
// snapped again; and a snapped time is at most a frame away.
TEST(SubsSnap, OnFramesNothingMovesAndSnappingIsIdempotent) {
  std::mt19937_64 random(11);
  std::vector<int64_t> any;
  // Each millisecond of the first second and a half meets every position within a frame; the
  // random times add large values up to 90 hours.
  for (int64_t t = 0; t < 1500; ++t) any.push_back(t);
  for (int k = 0; k < 1500; ++k)
    any.push_back(
        std::uniform_int_distribution<int64_t>(0, 90 * 3600000)(random));
  const subs::File file = subs::Read(SrtOf(any));
  for (const Type type : kSnapTypes) {
    const Rate rate = tcconv::RealRate(type);
    std::vector<int64_t> frames;
    for (int64_t f = 0; f < 1500; ++f) frames.push_back(f);
    std::vector<int64_t> on;
    // The millisecond nearest to frame f in whole numbers: doubling both sides and adding num
    // rounds halves up. For frame 1 at 24000/1001 this is (2002000 + 24000) / 48000 = 42, for an
    // exact 41.71 ms.
    for (const int64_t f : frames)
      on.push_back((f * 1000 * rate.den * 2 + rate.num) / (2 * rate.num));
    const std::string on_bytes = SrtOf(on);
    const subs::File on_file = subs::Read(on_bytes);
    for (const Rounding r : kRoundings) {
      SCOPED_TRACE(std::string(tcconv::TypeNameOf(type)) + " rounding " +
                   std::to_string(static_cast<int>(r)));
      // The outs, a millisecond after each frame, move; the ins do not.
      const subs::File snapped_on =
          subs::Read(subs::Snap(on_file, type, r).bytes);
      // At 24000/1001 frame 2 falls at 83.42 ms and is written as 83, a little before the frame.
      // Rounding down must still give 83 and not fall back to frame 1, so the millisecond has to
      // be taken as the frame it stands for.
      for (size_t k = 0; k < on.size(); ++k)
        ASSERT_EQ(snapped_on.cues[k].in.ms, on[k]);
      // A time on a frame stands for that frame in the cue labels too.
      const subs::CueTable rows = subs::Cues(on_file, type, r);
      ASSERT_EQ(rows.rows.size(), on.size());
      // The k-th cue was built from frame k, so its in must have that very count, under each
      // rounding.
      for (size_t k = 0; k < on.size(); ++k)
        ASSERT_EQ(rows.rows[k].in.count(), frames[k]) << on[k];
      const subs::Result once = subs::Snap(file, type, r);
      ASSERT_TRUE(once.ok());
      // The second snap works on bytes read anew, so it sees only what the first one wrote. If a
      // written time fell back to the frame before it, repeated snapping would creep.
      ASSERT_EQ(subs::Snap(subs::Read(once.bytes), type, r).bytes, once.bytes);
      const std::vector<int64_t> before = Times(file),
                                 after = Times(subs::Read(once.bytes));
      // The division drops the fraction and the 1 makes up for it, also covering the rounding to
      // milliseconds: 40 + 1 at 25 frames per second, 41 + 1 at 24000/1001.
      const int64_t frame_ms = 1000 * rate.den / rate.num + 1;
      for (size_t k = 0; k < before.size(); ++k) {
        // IsOnFrame asks of each time alone what the second snap asks of the file: does this
        // millisecond stand for a frame?
        ASSERT_TRUE(subs::IsOnFrame(after[k], rate)) << after[k];
        ASSERT_LE(
            after[k] > before[k] ? after[k] - before[k] : before[k] - after[k],
            frame_ms);
      }
    }
  }
}

// The editor flags come from the timecode's own type, so drop-frame and non-drop labels are both
// written in their usual form.
std::string Label(tcconv::Timecode t) {
  return std::string(t.Format(tcconv::Flags::kFull |
                              tcconv::Flags::kSeparators |
                              tcconv::EditorFlags(t.type()))
                         .view());
}

TEST(SubsCues, LabelsOfTheTypeAndTheFramesBetween) {
  const std::string vtt = ReadBytes("every_block.vtt");
  const subs::CueTable table =
      subs::Cues(subs::Read(vtt), Type::kPal, Rounding::kNearest);
  ASSERT_TRUE(table.ok()) << Listed(table.findings);
  ASSERT_EQ(table.rows.size(), 4u);
  // A cue without an identifier is listed under its place, so the second row has index 2. The
  // frames agree with the labels: 00:00:07:13 is count 188, 00:00:04:00 is count 100, and 88 lie
  // between.
  const struct {
    const char* index;
    const char* in;
    const char* out;
    int64_t frames;
  } expected[] = {
      {"intro", "00:00:01:00", "00:00:03:00", 50},
      {"2", "00:00:04:00", "00:00:07:13", 88},  // 7.5 s: frame 187.5, up
      {"chapter-2", "00:59:58:00", "00:59:59:23", 48},  // 59:59.9: 22.5
      {"4", "01:00:00:00", "01:00:02:00", 50},
  };
  for (size_t k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(table.rows[k].index, expected[k].index);
    EXPECT_EQ(Label(table.rows[k].in), expected[k].in);
    EXPECT_EQ(Label(table.rows[k].out), expected[k].out);
    EXPECT_EQ(table.rows[k].duration.frames(), expected[k].frames);
  }
  // The same 7.5 s, frame 187.5, now goes down to 187, which is seven seconds and 12 frames.
  const subs::CueTable down =
      subs::Cues(subs::Read(vtt), Type::kPal, Rounding::kDown);
  EXPECT_EQ(Label(down.rows[1].out), "00:00:07:12");
  const subs::CueTable late =
      subs::Cues(subs::Read("1\n23:59:59,990 --> 24:00:00,500\nA\n"),
                 Type::kPal, Rounding::kNearest);
  // The in lies before midnight, but 0.990 s is 24.75 frames and rounds to the first frame of the
  // next day, which has no label. A cue with such a time gives findings and no row.
  EXPECT_TRUE(late.rows.empty());
  EXPECT_EQ(Listed(late.findings),
            "2:1: cue 1: in 23:59:59,990 is past the day of pal\n"
            "2:18: cue 1: out 24:00:00,500 is past the day of pal\n");
}

// Split before each block as the tool splits a stream: at blank lines.
std::vector<std::string> Blocks(const std::string& bytes) {
  // Starts with one empty part, so back() has something to add to, and an empty input gives one
  // empty part.
  std::vector<std::string> parts(1);
  bool blank_before = false;
  for (size_t at = 0; at < bytes.size();) {
    const size_t nl = bytes.find('\n', at);
    // A last line without a line end runs to the end of the bytes.
    const size_t end = nl == std::string::npos ? bytes.size() : nl + 1;
    const std::string line = bytes.substr(at, end - at);
    // The carriage return counts as blank, so an empty line in a CRLF file separates blocks too.
    const bool blank = line.find_first_not_of(" \t\r\n") == std::string::npos;
    // A part begins at the first line with text after a blank one. Blank lines stay with the block
    // before them, so the parts joined together are the input byte for byte.
    if (!blank && blank_before) parts.emplace_back();
    parts.back() += line;
    blank_before = blank;
    at = end;
  }
  return parts;
}

TEST(SubsParts, PartsGiveWhatTheWholeGives) {
  for (const SubsFixture& f : kSubsFixtures) {
    SCOPED_TRACE(f.file);
    const std::string bytes = ReadBytes(f.file);
    // A cue out of order and a bad time late in the file are found at
    // their places when the file is read a block at a time.
    const std::string bad =
        bytes + (f.format == subs::Format::kSrt ? "\n\n9\n00:00:00,100 --> "
                                                  "00:00:00,200\nX\n\n10\n"
                                                  "00:00:01,0 --> 00:00:02,000"
                                                  "\nY\n"
                                                : "\n\n00:00.100 --> 00:00.200"
                                                  "\nX\n\n00:01.0 --> "
                                                  "00:02.000\nY\n");
    // The clean file shows that the written bytes agree, the bad one that findings keep their line
    // and column: its added cues hold a time earlier than the ones before and a time with a single
    // digit of fraction.
    for (const std::string& whole : {bytes, bad}) {
      std::string shifted;
      std::vector<tcconv::files::Finding> findings, checked;
      // Carries what one block must know of those before it, so there is one for each whole file,
      // declared outside the loop, and the blocks must be read in order.
      subs::Part part;
      for (const std::string& p : Blocks(whole)) {
        const subs::File file = subs::Read(p, &part);
        shifted += subs::Shift(file, 250).bytes;
        findings.insert(findings.end(), file.findings.begin(),
                        file.findings.end());
        const auto c = subs::Check(file);
        checked.insert(checked.end(), c.begin(), c.end());
      }
      const subs::File file = subs::Read(whole);
      EXPECT_EQ(Listed(findings), Listed(file.findings));
      EXPECT_EQ(Listed(checked), Listed(subs::Check(file)));
      // Bytes are compared only when the whole file reads without findings. Otherwise the whole is
      // refused and returned unchanged, while its good blocks, shifted one at a time, have moved.
      if (file.ok()) {
        EXPECT_EQ(shifted, subs::Shift(file, 250).bytes);
      }
    }
  }
}

// The findings of each file of the shared table: of check, or of the
// operation it names, and no bytes changed by any operation.
TEST(FilesTable, EveryCaseGivesItsFindings) {
  const json_table::Value table =
      json_table::ReadFile(TCCONV_SUBS_DATA "/findings.json");
  ASSERT_FALSE(table["cases"].items.empty());
  for (const json_table::Value& c : table["cases"].items) {
    SCOPED_TRACE(c["name"].text);
    // Built in the form Listed writes, line, column and reason, so both sides compare as one text
    // and the order of the findings counts as well.
    std::string expected;
    for (const json_table::Value& f : c["findings"].items)
      expected += std::to_string(f["line"].Int()) + ":" +
                  std::to_string(f["column"].Int()) + ": " + f["reason"].text +
                  "\n";
    const std::string text = tcconv_test::TableBytes(c["file"].text);
    const std::string operation =
        c.Has("operation") ? c["operation"].text : "check";
    const std::string argument = c.Has("argument") ? c["argument"].text : "";
    if (c["kind"].text == "subs") {
      const subs::File file = subs::Read(text);
      subs::Result r;
      if (operation == "check") {
        EXPECT_EQ(Listed(subs::Check(file)), expected);
        // A row for check also tries a small shift. It must succeed exactly when Read found
        // nothing wrong; what Check finds beyond that does not stop an operation.
        r = subs::Shift(file, 1);
        EXPECT_EQ(r.ok(), file.ok());
      } else if (operation == "shift") {
        // The argument is dereferenced unchecked, so a row must give a shift that parses; the
        // findings tested here are those of the operation.
        r = subs::Shift(file, *subs::ParseShift(argument).ms);
        EXPECT_EQ(Listed(r.findings), expected);
      } else {
        ADD_FAILURE() << "no operation " << operation;
      }
      // A refused operation must hand back the input itself, not a partly changed file.
      if (!r.ok()) {
        EXPECT_EQ(r.bytes, text);
      }
    } else {
      ASSERT_EQ(c["kind"].text, "scc");
      const scc::File file = scc::Read(text);
      scc::Result r;
      if (operation == "check") {
        EXPECT_EQ(Listed(scc::Check(file)), expected);
        // Relabelling plays the part here that the shift by 1 ms plays for subtitles.
        r = scc::Relabel(file, Type::kNdf);
        EXPECT_EQ(r.ok(), file.ok());
      } else if (operation == "shift") {
        // The offset is parsed with the file at hand, so the file has to be read first; the result
        // is a duration and not milliseconds.
        r = scc::Shift(file, *scc::ParseOffset(argument, file).duration);
        EXPECT_EQ(Listed(r.findings), expected);
      } else if (operation == "relabel") {
        r = scc::Relabel(file, *tcconv::TypeFromSpelling(argument));
        EXPECT_EQ(Listed(r.findings), expected);
      } else {
        ADD_FAILURE() << "no operation " << operation;
      }
      if (!r.ok()) {
        EXPECT_EQ(r.bytes, text);
      }
    }
  }
}

TEST(SubsBadInput, GarbageCutsAndHugeLinesGiveFindingsAndKeepTheBytes) {
  std::mt19937 random(3);
  for (int round = 0; round < 20; ++round) {
    std::string bytes(4096, '\0');
    // The cast keeps the low eight bits of each random number, so zero bytes and invalid UTF-8
    // occur as well.
    for (char& c : bytes) c = static_cast<char>(random());
    const subs::File file = subs::Read(bytes);
    EXPECT_FALSE(file.ok());
    EXPECT_EQ(subs::Shift(file, 10).bytes, bytes);
    const scc::File captions = scc::Read(bytes);
    EXPECT_FALSE(captions.ok());
    // The 10 is a count of frames here, while for subtitles it is milliseconds; neither may touch
    // a file that did not read.
    EXPECT_EQ(scc::Shift(captions, 10).bytes, bytes);
  }
  // Every cut of a fixture reads without a crash; a cut inside a timing
  // line is a finding, and what reads clean writes back unchanged.
  for (const SubsFixture& f : kSubsFixtures) {
    const std::string whole = ReadBytes(f.file);
    for (size_t cut = 0; cut < whole.size(); ++cut) {
      const std::string part = whole.substr(0, cut);
      const subs::File file = subs::Read(part);
      // The last line as far as the cut. When there is no line end yet, rfind gives npos, and
      // adding 1 wraps to 0, so the whole part is taken.
      const std::string last = part.substr(part.rfind('\n') + 1);
      const size_t arrow = last.find("-->");
      // The arrow, a blank and the nine characters of the shortest full time, as in 00:02.000,
      // make 13. A line shorter than that is cut inside its second time; a longer one may be whole
      // or not, so nothing is asked of it.
      if (arrow != std::string::npos && last.size() < arrow + 13) {
        EXPECT_FALSE(file.ok()) << f.file << " cut at " << cut;
      }
      if (file.ok()) {
        EXPECT_EQ(subs::Shift(file, 0).bytes, part);
      }
    }
  }
  // A 10 MB line of no cue, and a timing line 10 MB long, are findings
  // whose reasons stay short.
  std::string huge = "1\n";
  huge.append(10u << 20, 'X');
  huge += "\n";
  const subs::File file = subs::Read(huge);
  // The line of 10 MB gives a single finding, and its reason does not quote the whole line.
  ASSERT_EQ(file.findings.size(), 1u);
  EXPECT_LT(file.findings[0].reason.size(), 200u);
  // Two long runs in one cue: a second time of 10 MB of zeros, then text that opens a timestamp
  // and never closes it.
  std::string wide = "WEBVTT\n\n00:01.000 --> ";
  wide.append(10u << 20, '0');
  wide += "\nA <1";
  wide.append(10u << 20, '<');
  EXPECT_FALSE(subs::Read(wide).ok());
  // A million timestamps are opened and none is closed, yet one finding is expected, not one for
  // each. A reader that searched to the end of the text from every opening would also need time in
  // the square of the length.
  std::string stamps = "WEBVTT\n\n00:01.000 --> 00:02.000\n";
  for (int k = 0; k < 1000000; ++k) stamps += "<1";
  EXPECT_EQ(subs::Read(stamps).findings.size(), 1u);
}

struct SccFixture {
  const char* file;
  Type type;
  size_t captions;
};
// Drop-frame labels across a minute and ten minutes; non-drop labels with
// CRLF and trailing blanks.
constexpr SccFixture kSccFixtures[] = {
    {"drop_frame.scc", Type::kDf, 4},
    {"non_drop.scc", Type::kNdf, 4},
};

TEST(SccFixtures, NoOpsKeepTheBytesAndRelabelKeepsTheCounts) {
  for (const SccFixture& f : kSccFixtures) {
    SCOPED_TRACE(f.file);
    const std::string bytes = ReadBytes(f.file);
    const scc::File file = scc::Read(bytes);
    EXPECT_EQ(Listed(scc::Check(file)), "");
    EXPECT_EQ(file.type(), f.type);
    EXPECT_EQ(file.captions.size(), f.captions);
    EXPECT_EQ(scc::Shift(file, 0).bytes, bytes);
    // Relabelling to the type the file already has must change nothing.
    EXPECT_EQ(scc::Relabel(file, f.type).bytes, bytes);
    // The shift is in frames: 30 minutes of non-drop labels, but 54 more than 30 minutes of drop
    // frame, which are 3 * 17982 = 53946. The drop-frame labels therefore do not simply move by
    // round minutes.
    const scc::Result there = scc::Shift(file, 54000);
    ASSERT_TRUE(there.ok()) << Listed(there.findings);
    EXPECT_EQ(scc::Shift(scc::Read(there.bytes), -54000).bytes, bytes);
    const Type other = f.type == Type::kDf ? Type::kNdf : Type::kDf;
    const scc::Result relabelled = scc::Relabel(file, other);
    ASSERT_TRUE(relabelled.ok()) << Listed(relabelled.findings);
    const scc::File r = scc::Read(relabelled.bytes);
    ASSERT_TRUE(r.ok()) << Listed(r.findings);
    EXPECT_EQ(r.type(), other);
    ASSERT_EQ(r.captions.size(), file.captions.size());
    for (size_t k = 0; k < r.captions.size(); ++k) {
      // Relabelling changes how a count is written and not the count. The words are looked up in
      // the bytes of their own file.
      EXPECT_EQ(r.captions[k].value->count(), file.captions[k].value->count());
      EXPECT_EQ(r.captions[k].words.In(r.bytes),
                file.captions[k].words.In(bytes));
    }
    EXPECT_EQ(scc::Relabel(r, f.type).bytes, bytes);
  }
  const scc::Result ndf =
      scc::Relabel(scc::Read(ReadBytes("drop_frame.scc")), Type::kNdf);
  // 00:01:00:00 is count 1800, which drop frame writes as 00:01:00;02. 00:09:59:12 is count 17982,
  // the drop-frame label 00:10:00;00.
  EXPECT_NE(ndf.bytes.find("\n00:01:00:00\t9420"), std::string::npos);
  EXPECT_NE(ndf.bytes.find("\n00:09:59:12\t942c"), std::string::npos);
}

// Every 29th count of a drop-frame day (through every minute and every
// position in it), relabelled to non-drop and back, reads as the same
// count; shifted and back it is as it was, and past the day refused at the
// last line.
TEST(SccFixtures, EveryCountOfTheDayRelabelsAndShiftsBack) {
  std::string bytes = std::string(scc::kHeader) + "\n";
  const uint32_t day = tcconv::Day(Type::kDf);
  // 29 shares no factor with 17982, the counts in ten minutes of drop frame, so the steps meet
  // every position of that cycle within the day. Every n is below the day, so FromCount has a
  // value to dereference.
  for (uint32_t n = 0; n < day; n += 29)
    bytes += std::string(tcconv::Timecode::FromCount(n, Type::kDf)
                             ->Format(tcconv::Flags::kFull |
                                      tcconv::Flags::kSeparators |
                                      tcconv::EditorFlags(Type::kDf))
                             .view()) +
             "\t942c\n";
  const scc::File file = scc::Read(bytes);
  ASSERT_TRUE(file.ok()) << Listed(file.findings);
  ASSERT_EQ(Listed(scc::Check(file)), "");
  const scc::Result ndf = scc::Relabel(file, Type::kNdf);
  ASSERT_TRUE(ndf.ok());
  const scc::File back = scc::Read(ndf.bytes);
  ASSERT_TRUE(back.ok());
  // Equal bytes show that both relabellings kept each count, since any other count would be
  // written as another label.
  EXPECT_EQ(scc::Relabel(back, Type::kDf).bytes, bytes);
  // The last count written is 2589381, 27 before the end of the day.
  const scc::Result late = scc::Shift(file, 27);
  // 2589381 + 27 is 2589408, the length of the day and so the first count past it. The caption
  // before lands at 2589379 and still fits, hence the single finding.
  ASSERT_EQ(late.findings.size(), 1u);
  EXPECT_EQ(late.findings[0].line, file.captions.back().line);
  // One frame less puts the last caption on 2589407, the last count of the day.
  const scc::Result on = scc::Shift(file, 26);
  ASSERT_TRUE(on.ok());
  EXPECT_EQ(scc::Shift(scc::Read(on.bytes), -26).bytes, bytes);
}

TEST(SccParts, PartsGiveWhatTheWholeGives) {
  const std::string bytes =
      ReadBytes("drop_frame.scc") + "\n00:00:30:00\t942c\n00:00:40;00\t942c\n";
  const scc::File whole = scc::Read(bytes);
  std::vector<tcconv::files::Finding> findings;
  scc::Part part;
  for (size_t at = 0; at < bytes.size();) {
    // The text must end in a line end: without one find would give npos, the end would wrap to 0
    // and the loop would start over.
    const size_t end = bytes.find('\n', at) + 1;
    // The same part goes into each read, so a line read alone still gets its number in the file,
    // the type set by the first labels and the label before it.
    const scc::File p = scc::Read(bytes.substr(at, end - at), &part);
    const auto c = scc::Check(p);
    findings.insert(findings.end(), c.begin(), c.end());
    at = end;
  }
  EXPECT_EQ(Listed(findings), Listed(scc::Check(whole)));
  // One label can give two findings at one place, first its form and then its order. The last
  // line, 00:00:40;00, gives none: it is compared with the label just before it, not with the
  // latest one in the file.
  EXPECT_EQ(Listed(findings),
            "11:1: timecode 00:00:30:00: ':' before the frames says "
            "non-drop, but the labels from line 3 are drop frame\n"
            "11:1: timecode 00:00:30:00 does not come after 00:10:00;00 "
            "(line 9)\n");
}

}  // namespace
