// tcconv/files/subtitles.hpp: subtitle files in the SRT and WebVTT forms,
// read, checked, shifted, conformed to a speed change and snapped to
// frames, with every byte outside the times kept.
//
// The form is told by the first line: "WEBVTT" (after an optional byte
// order mark) followed by the end of the line, a space or a tab makes a
// WebVTT file; anything else is read as SRT.
//
//   SRT                                  WebVTT
//   1                                    WEBVTT - header text
//   00:00:01,000 --> 00:00:02,500        (header lines, then a blank line)
//   text lines                           NOTE, STYLE, REGION blocks: kept
//   (a blank line ends the cue)          intro               an identifier
//                                        00:01.000 --> 00:02.500 align:end
//                                        text <00:01.500>with timestamps
//
// Blocks are split at blank lines (lines of nothing but blanks). A cue
// block is an optional index (SRT) or identifier (WebVTT), a timing line
// holding "-->", and its text. Times are exact whole milliseconds. SRT
// writes HH:MM:SS,mmm (',' or '.' before the milliseconds, one or two
// digits of hours); WebVTT writes MM:SS.mmm or HH:MM:SS.mmm (two or more
// digits of hours). Each time keeps its written form, so that a rewrite
// writes it the same way; a WebVTT MM:SS.mmm time that reaches an hour
// gains an hours field, and hours that need another digit get it.
//
// What `Check` finds beyond the reading: an out that is not after its in,
// a timestamp in the text that is not within its cue or not after the one
// before it, and a cue whose in comes before that of the cue above it.
// Players of either form show cues in the order of their in times, and
// WebVTT requires that order, so a cue out of order is a finding in both.
#ifndef TCCONV_FILES_SUBTITLES_HPP
#define TCCONV_FILES_SUBTITLES_HPP

#include <stddef.h>
#include <stdint.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tcconv/duration.hpp"
#include "tcconv/files/text_file.hpp"
#include "tcconv/rates.hpp"
#include "tcconv/timecode.hpp"
#include "tcconv/type_facts.hpp"

namespace tcconv {
namespace subs {

using files::Finding;
using files::Span;

enum class Format : uint8_t { kSrt, kWebVtt };

inline constexpr int64_t kMsPerSecond = 1000;
inline constexpr int64_t kMsPerMinute = 60 * kMsPerSecond;
inline constexpr int64_t kMsPerHour = 60 * kMsPerMinute;

// The largest time an SRT file writes: two digits of hours.
inline constexpr int64_t kLargestSrtMs = 100 * kMsPerHour - 1;  // 99:59:59,999
// The most digits of hours a WebVTT time is read or written with.
inline constexpr size_t kMostWebVttHourDigits = 6;
// The largest time a WebVTT file is written with: 999999:59:59.999.
inline constexpr int64_t kLargestWebVttMs = 1000000 * kMsPerHour - 1;
// How far a timestamp in cue text may reach for its closing '>'.
inline constexpr size_t kLongestTimestamp = 24;

static_assert(kLargestSrtMs == ((99 * 60 + 59) * 60 + 59) * 1000 + 999);

inline constexpr int64_t LargestMs(Format format) noexcept {
  return format == Format::kSrt ? kLargestSrtMs : kLargestWebVttMs;
}

inline constexpr std::string_view FormatName(Format format) noexcept {
  return format == Format::kSrt ? "SRT" : "WebVTT";
}

// How a time is written: with or without hours, the digits of its hours,
// and the mark before the milliseconds.
struct TimeForm {
  bool hours = true;
  uint8_t hour_digits = 2;
  char mark = ',';
};

// A time as it stands in the file; `read` says whether it holds one.
struct Time {
  Span span;
  int64_t ms = 0;
  bool read = false;
  TimeForm form;
};

struct Cue {
  uint32_t ordinal = 0;  // from 1, through the whole file
  uint32_t line = 0;     // its timing line
  std::string index;     // the SRT index or the WebVTT identifier, or empty
  std::optional<Span> index_span;
  Time in, out;
  Span settings;  // after the out time, to the end of the line
  Span text;      // its text lines, the line ends between them included
  std::vector<Time> timestamps;  // <00:00:01.500> in the text (WebVTT)
};

// The cue above the first of a part: for the order check.
struct Previous {
  int64_t in_ms = 0;
  uint32_t line = 0;
  std::string name;
};

struct File {
  std::string bytes;
  Format format = Format::kSrt;
  std::vector<files::Line> lines;
  std::vector<Cue> cues;
  std::vector<Finding> findings;  // of reading, in line order
  std::optional<Previous> previous;
  bool ok() const { return findings.empty(); }
};

// Where a part of a file read on its own starts: its first line, the form
// (empty: told by this part, the file's start), the cues before it and the
// last of them. Read moves it on to where the part ends. A part holds
// whole blocks: it is split at blank lines.
struct Part {
  uint32_t first_line = 1;
  std::optional<Format> format;
  uint32_t cues = 0;
  std::optional<Previous> previous;
};

using files::Result;

namespace detail {

using tcconv::detail::RoundQuotient;
using tcconv::detail::U128;

using files::AllDigits;
using files::Find;
using files::IsBlankLine;
using files::IsDigit;
using files::SpanAt;
using files::TextOf;

// The value of a field of at most 19 digits, as milliseconds are counted.
inline int64_t DigitsValue(std::string_view digits) {
  return static_cast<int64_t>(files::DigitsValue(digits));
}

inline std::string Padded(int64_t value, size_t width) {
  return files::Padded(static_cast<uint64_t>(value), width);
}

// Whether the line starts with the word: followed by its end, a space or
// a tab.
inline bool StartsWithWord(std::string_view text, std::string_view word) {
  return text.substr(0, word.size()) == word &&
         (text.size() == word.size() || text[word.size()] == ' ' ||
          text[word.size()] == '\t');
}

struct TimeRead {
  Time time;
  std::string problem;  // empty when read
};

// Reads a time of the form: [H]H:MM:SS,mmm (SRT, ',' or '.') or
// [HH+:]MM:SS.mmm (WebVTT).
inline TimeRead ReadTime(std::string_view bytes, const Span& span,
                         Format format) {
  TimeRead r;
  r.time.span = span;
  const std::string_view t = span.In(bytes);
  const char* const shape = format == Format::kSrt
                                ? "expected HH:MM:SS,mmm"
                                : "expected MM:SS.mmm or HH:MM:SS.mmm";
  const size_t mark = t.find_last_of(".,");
  std::string_view fields[3];
  size_t count = 0;
  bool shaped = mark != std::string_view::npos;
  if (shaped) {
    size_t at = 0;
    const std::string_view head = t.substr(0, mark);
    while (shaped) {
      const size_t colon = head.find(':', at);
      if (count == 3) {
        shaped = false;
        break;
      }
      fields[count++] = head.substr(at, colon == std::string_view::npos
                                            ? std::string_view::npos
                                            : colon - at);
      if (colon == std::string_view::npos) break;
      at = colon + 1;
    }
    for (size_t k = 0; shaped && k < count; ++k) shaped = AllDigits(fields[k]);
    shaped = shaped && AllDigits(t.substr(mark + 1)) &&
             (count == 3 || (count == 2 && format == Format::kWebVtt));
  }
  if (!shaped) {
    r.problem = files::Quoted(t) + ": " + shape;
    return r;
  }
  const char mark_char = t[mark];
  const std::string_view hours = count == 3 ? fields[0] : std::string_view();
  const std::string_view minutes = fields[count - 2];
  const std::string_view seconds = fields[count - 1];
  const std::string_view millis = t.substr(mark + 1);
  // The time as the reasons name it: all digits, separators and a mark
  // by now, but cut as a quoted text is, so that a reason stays one line.
  const std::string text =
      t.size() > kLongestTimestamp
          ? std::string(t.substr(0, kLongestTimestamp)) + "..."
          : std::string(t);
  if (format == Format::kWebVtt && mark_char != '.') {
    r.problem = text + ": a WebVTT time has '.' before the milliseconds";
  } else if (format == Format::kSrt && hours.size() > 2) {
    r.problem = text + ": an SRT time has at most two digits of hours";
  } else if (format == Format::kWebVtt && count == 3 &&
             (hours.size() < 2 || hours.size() > kMostWebVttHourDigits)) {
    r.problem = text + ": a WebVTT time has 2 to " +
                std::to_string(kMostWebVttHourDigits) + " digits of hours";
  } else if (minutes.size() != 2 || seconds.size() != 2) {
    r.problem = text + ": " + shape + ", two digits of minutes and seconds";
  } else if (millis.size() != 3) {
    r.problem = text + ": expected three digits of milliseconds";
  } else if (DigitsValue(minutes) > 59) {
    r.problem =
        text + ": minutes " + std::string(minutes) + " out of range 00-59";
  } else if (DigitsValue(seconds) > 59) {
    r.problem =
        text + ": seconds " + std::string(seconds) + " out of range 00-59";
  }
  if (!r.problem.empty()) return r;
  r.time.ms = DigitsValue(hours) * kMsPerHour +
              DigitsValue(minutes) * kMsPerMinute +
              DigitsValue(seconds) * kMsPerSecond + DigitsValue(millis);
  r.time.read = true;
  r.time.form.hours = count == 3;
  r.time.form.hour_digits = static_cast<uint8_t>(hours.size());
  r.time.form.mark = mark_char;
  return r;
}

inline std::string CueName(const Cue& cue) {
  if (cue.index.empty()) return "cue " + std::to_string(cue.ordinal);
  if (AllDigits(cue.index) && cue.index.size() <= 24) return "cue " + cue.index;
  return "cue " + files::Quoted(cue.index);
}

// The timestamps of a line of WebVTT cue text: '<', a time, '>'. A '<'
// and a digit that do not make one are a finding, the line's first.
inline void ReadTimestamps(std::string_view bytes, const files::Line& line,
                           Cue* cue, std::vector<Finding>* findings) {
  const std::string_view text = TextOf(bytes, line);
  for (size_t at = text.find('<'); at != std::string_view::npos;
       at = text.find('<', at + 1)) {
    if (at + 1 >= text.size() || !IsDigit(text[at + 1])) continue;
    const size_t close = text.substr(at + 1, kLongestTimestamp).find('>');
    const size_t length = close == std::string_view::npos
                              ? std::min(text.size() - at - 1, size_t{12})
                              : close;
    const Span span = SpanAt(line, at + 1, length);
    const TimeRead r = ReadTime(bytes, span, Format::kWebVtt);
    if (close == std::string_view::npos || !r.problem.empty()) {
      Find(findings, span,
           CueName(*cue) + ": timestamp " +
               (close == std::string_view::npos
                    ? files::Quoted(span.In(bytes)) + ": no '>' after it"
                    : r.problem));
      // One finding a line: a line of a million bad timestamps is one
      // fault, and its findings stay few.
      return;
    }
    cue->timestamps.push_back(r.time);
  }
}

// Reads a cue's timing line: the in time, "-->", the out time and the
// settings after it.
inline void ReadTiming(std::string_view bytes, const files::Line& line,
                       Format format, Cue* cue,
                       std::vector<Finding>* findings) {
  const std::string_view text = TextOf(bytes, line);
  const size_t arrow = text.find("-->");
  size_t in_start = 0;
  while (in_start < arrow && files::IsBlank(text[in_start])) ++in_start;
  size_t in_end = arrow;
  while (in_end > in_start && files::IsBlank(text[in_end - 1])) --in_end;
  size_t out_start = arrow + 3;
  while (out_start < text.size() && files::IsBlank(text[out_start]))
    ++out_start;
  size_t out_end = out_start;
  while (out_end < text.size() && !files::IsBlank(text[out_end])) ++out_end;
  size_t settings = out_end;
  while (settings < text.size() && files::IsBlank(text[settings])) ++settings;
  cue->settings = SpanAt(line, settings, text.size() - settings);
  const std::string name = CueName(*cue);
  const struct {
    size_t start, end;
    const char* what;
    Time* time;
  } sides[] = {{in_start, in_end, "in", &cue->in},
               {out_start, out_end, "out", &cue->out}};
  for (const auto& side : sides) {
    const Span span = SpanAt(line, side.start, side.end - side.start);
    if (side.start == side.end) {
      Find(findings, span,
           name + ": no " + side.what + " time " +
               (side.time == &cue->in ? "before" : "after") + " '-->'");
      continue;
    }
    const TimeRead r = ReadTime(bytes, span, format);
    if (!r.problem.empty()) {
      Find(findings, span, name + ": " + side.what + " " + r.problem);
      continue;
    }
    *side.time = r.time;
  }
}

}  // namespace detail

// Reads a subtitle file. Every byte is kept; what is not understood is a
// finding. `part`, where given, says where a part read on its own starts
// and is moved on to where it ends.
inline File Read(std::string_view bytes, Part* part = nullptr) {
  File file;
  file.bytes = std::string(bytes);
  const bool file_start = part == nullptr || part->first_line == 1;
  file.lines =
      files::SplitLines(file.bytes, part ? part->first_line : 1, file_start);
  const std::string_view text = file.bytes;
  std::vector<Finding>& findings = file.findings;
  if (files::FoundUtf16(text, file_start, &findings)) return file;
  if (part != nullptr && part->format) {
    file.format = *part->format;
  } else if (!file.lines.empty() &&
             detail::StartsWithWord(detail::TextOf(text, file.lines[0]),
                                    "WEBVTT")) {
    file.format = Format::kWebVtt;
  }
  uint32_t ordinal = part ? part->cues : 0;
  if (part != nullptr) file.previous = part->previous;
  std::optional<Previous> last = file.previous;
  const std::vector<files::Line>& lines = file.lines;
  size_t k = 0;
  bool header = file_start && file.format == Format::kWebVtt;
  while (k < lines.size()) {
    if (detail::IsBlankLine(text, lines[k])) {
      ++k;
      continue;
    }
    size_t end = k;
    while (end < lines.size() && !detail::IsBlankLine(text, lines[end])) ++end;
    const std::string_view first = detail::TextOf(text, lines[k]);
    auto has_arrow = [&](size_t i) {
      return detail::TextOf(text, lines[i]).find("-->") !=
             std::string_view::npos;
    };
    if (header) {
      header = false;
      for (size_t i = k + 1; i < end; ++i)
        if (has_arrow(i))
          detail::Find(&findings, detail::SpanAt(lines[i], 0, 0),
                       "a timing line in the WEBVTT header: a blank line is "
                       "missing after the header");
      k = end;
      continue;
    }
    if (file.format == Format::kWebVtt &&
        (detail::StartsWithWord(first, "NOTE") ||
         detail::StartsWithWord(first, "STYLE") ||
         detail::StartsWithWord(first, "REGION"))) {
      k = end;
      continue;
    }
    size_t timing = k;
    if (!has_arrow(k)) timing = k + 1 < end && has_arrow(k + 1) ? k + 1 : end;
    if (timing == end) {
      detail::Find(&findings, detail::SpanAt(lines[k], 0, 0),
                   "not a cue of an " + std::string(FormatName(file.format)) +
                       " file: " + files::Quoted(first) +
                       "; a cue starts with " +
                       (file.format == Format::kSrt
                            ? "its index and its timing line"
                            : "its timing line, or an identifier and it") +
                       "; kept as it is");
      k = end;
      continue;
    }
    Cue cue;
    cue.ordinal = ++ordinal;
    cue.line = lines[timing].number;
    if (timing == k + 1) {
      cue.index = std::string(first);
      cue.index_span = detail::SpanAt(lines[k], 0, first.size());
      if (file.format == Format::kSrt && !detail::AllDigits(first))
        detail::Find(&findings, *cue.index_span,
                     "index " + files::Quoted(first) +
                         ": an SRT cue starts with its number");
    }
    detail::ReadTiming(text, lines[timing], file.format, &cue, &findings);
    if (timing + 1 < end) {
      const files::Line& a = lines[timing + 1];
      const files::Line& b = lines[end - 1];
      cue.text = Span{a.offset, b.offset + b.length - a.offset, a.number, 1};
    } else {
      cue.text =
          Span{lines[timing].offset + lines[timing].length, 0, cue.line, 1};
    }
    for (size_t i = timing + 1; i < end; ++i) {
      if (has_arrow(i))
        detail::Find(&findings, detail::SpanAt(lines[i], 0, 0),
                     detail::CueName(cue) +
                         ": a timing line in the text of the cue; a blank "
                         "line is missing before it");
      else if (file.format == Format::kWebVtt)
        detail::ReadTimestamps(text, lines[i], &cue, &findings);
    }
    if (cue.in.read) last = Previous{cue.in.ms, cue.line, detail::CueName(cue)};
    file.cues.push_back(std::move(cue));
    k = end;
  }
  if (part != nullptr) {
    part->first_line +=
        static_cast<uint32_t>(std::count(text.begin(), text.end(), '\n'));
    part->format = file.format;
    part->cues = ordinal;
    part->previous = last;
  }
  std::stable_sort(findings.begin(), findings.end());
  return file;
}

// The time as the form writes it, in the file's format.
inline std::string WriteTime(int64_t ms, TimeForm form, Format format) {
  const int64_t hours = ms / kMsPerHour;
  std::string text;
  if (form.hours || hours > 0) {
    const size_t least = format == Format::kWebVtt ? 2 : 1;
    text =
        detail::Padded(
            hours, form.hours ? std::max<size_t>(form.hour_digits, least) : 2) +
        ":";
  }
  text += detail::Padded(ms / kMsPerMinute % 60, 2) + ":" +
          detail::Padded(ms / kMsPerSecond % 60, 2) + form.mark +
          detail::Padded(ms % kMsPerSecond, 3);
  return text;
}

// The findings of reading and those of the timing: each out after its in,
// each timestamp within its cue and after the one before it, and each cue
// not before the one above it.
inline std::vector<Finding> Check(const File& file) {
  std::vector<Finding> findings = file.findings;
  const std::string_view bytes = file.bytes;
  std::optional<Previous> last = file.previous;
  for (const Cue& cue : file.cues) {
    const std::string name = detail::CueName(cue);
    if (cue.in.read && last && cue.in.ms < last->in_ms)
      detail::Find(&findings, cue.in.span,
                   name + ": in " + std::string(cue.in.span.In(bytes)) +
                       " comes before the in of " + last->name + " (line " +
                       std::to_string(last->line) + ")");
    if (cue.in.read) last = Previous{cue.in.ms, cue.line, name};
    if (!cue.in.read || !cue.out.read) continue;
    if (cue.out.ms <= cue.in.ms)
      detail::Find(&findings, cue.out.span,
                   name + ": out " + std::string(cue.out.span.In(bytes)) +
                       " is not after in " +
                       std::string(cue.in.span.In(bytes)));
    const Time* before = nullptr;
    for (const Time& t : cue.timestamps) {
      std::string written(1, '<');
      written.append(t.span.In(bytes)).push_back('>');
      if (t.ms <= cue.in.ms || t.ms >= cue.out.ms)
        detail::Find(&findings, t.span,
                     name + ": timestamp " + written +
                         " is not within the cue, " +
                         std::string(cue.in.span.In(bytes)) + " to " +
                         std::string(cue.out.span.In(bytes)));
      else if (before != nullptr && t.ms <= before->ms)
        detail::Find(&findings, t.span,
                     name + ": timestamp " + written +
                         " is not after the timestamp before it, <" +
                         std::string(before->span.In(bytes)) + ">");
      before = &t;
    }
  }
  std::stable_sort(findings.begin(), findings.end());
  return findings;
}

// A time moved: the new milliseconds, or why not.
struct Moved {
  std::optional<int64_t> ms;
  std::string why;  // "falls below zero", ...
};

namespace detail {

inline std::string PastLargest(Format format) {
  return "falls past " +
         WriteTime(LargestMs(format),
                   TimeForm{true, 2, format == Format::kSrt ? ',' : '.'},
                   format) +
         ", the largest time an " + std::string(FormatName(format)) +
         " file writes";
}

// Every time of every cue (in, out and the timestamps) mapped; a time
// that the map refuses, or that falls past what the format writes, is a
// refusal naming the cue. Times that do not change keep their bytes.
template <typename Map>
Result Rewrite(const File& file, Map map, const std::string& how) {
  std::vector<files::Edit> edits;
  std::vector<Finding> refusals;
  const std::string_view bytes = file.bytes;
  auto move = [&](const Cue& cue, const Time& t, const char* what) {
    if (!t.read) return;
    Moved m = map(t.ms);
    if (m.ms && (*m.ms < 0 || *m.ms > LargestMs(file.format))) {
      m.why = *m.ms < 0 ? "falls below zero" : PastLargest(file.format);
      m.ms.reset();
    }
    if (!m.ms) {
      Find(&refusals, t.span,
           CueName(cue) + " (line " + std::to_string(cue.line) + "): " + what +
               " " + std::string(t.span.In(bytes)) + " " + how + " " + m.why);
      return;
    }
    if (*m.ms == t.ms) return;
    edits.push_back(files::Edit{t.span.offset, t.span.length,
                                WriteTime(*m.ms, t.form, file.format)});
  };
  for (const Cue& cue : file.cues) {
    move(cue, cue.in, "in");
    move(cue, cue.out, "out");
    for (const Time& t : cue.timestamps) move(cue, t, "timestamp");
  }
  return files::Finish(bytes, file.findings, std::move(edits),
                       std::move(refusals));
}

// The frame of `rate` at `ms`, rounded as asked.
inline U128 FrameAt(int64_t ms, Rate rate, Rounding rounding) {
  return RoundQuotient<U128>(
      U128{static_cast<uint64_t>(ms)} * static_cast<uint64_t>(rate.num),
      U128{static_cast<uint64_t>(kMsPerSecond)} *
          static_cast<uint64_t>(rate.den),
      rounding);
}

// The millisecond nearest the frame's real time (halves up).
inline int64_t MsOfFrame(U128 frame, Rate rate) {
  return static_cast<int64_t>(static_cast<uint64_t>(RoundQuotient<U128>(
      frame * static_cast<uint64_t>(kMsPerSecond) *
          static_cast<uint64_t>(rate.den),
      U128{static_cast<uint64_t>(rate.num)}, Rounding::kNearest)));
}

inline Result Refused(const File& file, std::string why) {
  return files::Finish(file.bytes, file.findings, {},
                       {Finding{1, 1, std::move(why)}});
}

}  // namespace detail

// Every time moved by `ms` milliseconds, either way.
inline Result Shift(const File& file, int64_t ms) {
  return detail::Rewrite(
      file,
      [&](int64_t t) {
        Moved m;
        if (ms > kLargestWebVttMs || ms < -kLargestWebVttMs) {
          m.why =
              ms < 0 ? "falls below zero" : detail::PastLargest(file.format);
        } else {
          m.ms = t + ms;
        }
        return m;
      },
      "moved by " + std::to_string(ms) + " ms");
}

// Every time multiplied by from / to exactly (a file timed at `from`
// frames a second played at `to`), then rounded to the millisecond as
// asked.
inline Result Conform(const File& file, Rate from, Rate to, Rounding rounding) {
  if (!tcconv::detail::RateIsPositive(from) ||
      !tcconv::detail::RateIsPositive(to))
    return detail::Refused(file, "conform needs two positive rates");
  return detail::Rewrite(
      file,
      [&](int64_t t) {
        Moved m;
        // t * from.num * to.den / (from.den * to.num): t frames at `to`
        // moved to `from`.
        const std::optional<uint64_t> c = tcconv::detail::RescaleFrames(
            static_cast<uint64_t>(t), to, from, rounding);
        if (c && *c <= static_cast<uint64_t>(kLargestWebVttMs))
          m.ms = static_cast<int64_t>(*c);
        else
          m.why = detail::PastLargest(file.format);
        return m;
      },
      "conformed from " + std::to_string(from.num) +
          (from.den == 1 ? "" : "/" + std::to_string(from.den)) + " to " +
          std::to_string(to.num) +
          (to.den == 1 ? "" : "/" + std::to_string(to.den)));
}

// Whether `ms` is the millisecond written for some frame of the rate: the
// one written for the frame nearest it.
inline bool IsOnFrame(int64_t ms, Rate rate) {
  return detail::MsOfFrame(detail::FrameAt(ms, rate, Rounding::kNearest),
                           rate) == ms;
}

// The frame of the rate that a time stands for: the frame whose
// millisecond it is, where it is one (at 29.97 that millisecond may fall
// just before the frame's real time, and still means that frame), else
// the frame at it by the rounding. Snap and Cues read a time this way, so
// that a time on a frame keeps its frame under every rounding.
inline detail::U128 FrameOf(int64_t ms, Rate rate, Rounding rounding) {
  const detail::U128 nearest = detail::FrameAt(ms, rate, Rounding::kNearest);
  return detail::MsOfFrame(nearest, rate) == ms
             ? nearest
             : detail::FrameAt(ms, rate, rounding);
}

// Every time moved to the frame of the type at it (by the rounding),
// written as the millisecond nearest that frame. A time that already is
// the millisecond of a frame stays as it is, so that snapping twice
// changes nothing more.
inline Result Snap(const File& file, Type type, Rounding rounding) {
  if (!HasCount(type))
    return detail::Refused(file, "snap needs a type with a frame count; " +
                                     std::string(TypeNameOf(type)) +
                                     " has none");
  const Rate rate = RealRate(type);
  return detail::Rewrite(
      file,
      [&](int64_t t) {
        Moved m;
        m.ms = detail::MsOfFrame(FrameOf(t, rate, rounding), rate);
        return m;
      },
      "snapped to a frame of " + std::string(TypeNameOf(type)));
}

// One row of `Cues`: a cue's index (its SRT index or WebVTT identifier,
// else its ordinal), the labels of the frames at its in and out, and the
// frames between them.
struct CueRow {
  std::string index;
  uint32_t line = 0;
  Timecode in, out;
  Duration duration;
};

struct CueTable {
  std::vector<CueRow> rows;
  std::vector<Finding> findings;
  bool ok() const { return findings.empty(); }
};

// The cues as labels of the type: each time at the frame it stands for
// (FrameOf: its own frame where it is one's millisecond, else the frame
// at it by the rounding). A time past the type's day is a finding and its cue
// has no row; so has a cue whose times were not read.
inline CueTable Cues(const File& file, Type type, Rounding rounding) {
  CueTable table;
  table.findings = file.findings;
  if (!HasCount(type)) {
    table.findings.push_back(
        Finding{1, 1,
                "cue labels need a type with a frame count; " +
                    std::string(TypeNameOf(type)) + " has none"});
    return table;
  }
  const Rate rate = RealRate(type);
  const uint32_t day = Day(type);
  for (const Cue& cue : file.cues) {
    if (!cue.in.read || !cue.out.read) continue;
    std::optional<Timecode> labels[2];
    const Time* times[2] = {&cue.in, &cue.out};
    for (size_t k = 0; k < 2; ++k) {
      const detail::U128 frame = FrameOf(times[k]->ms, rate, rounding);
      if (frame < detail::U128{day})
        labels[k] = Timecode::FromCount(
            static_cast<int64_t>(static_cast<uint64_t>(frame)), type);
      else
        detail::Find(&table.findings, times[k]->span,
                     detail::CueName(cue) + ": " + (k == 0 ? "in " : "out ") +
                         std::string(times[k]->span.In(file.bytes)) +
                         " is past the day of " +
                         std::string(TypeNameOf(type)));
    }
    if (!labels[0] || !labels[1]) continue;
    const DurationResult d = Duration::Between(*labels[0], *labels[1]);
    table.rows.push_back(
        CueRow{cue.index.empty() ? std::to_string(cue.ordinal) : cue.index,
               cue.line, *labels[0], *labels[1], *d.duration});
  }
  std::stable_sort(table.findings.begin(), table.findings.end());
  return table;
}

struct ShiftResult {
  std::optional<int64_t> ms;
  std::string reason;  // empty when read
  explicit operator bool() const { return ms.has_value(); }
};

// A shift as a caller writes it: a signed clock time (-00:00:01.500,
// -1:30.250: the first field of any digits, the others two) or decimal
// seconds (-1.5), with '.' or ',' before the fraction. Digits past the
// millisecond must be zeros. At most kLargestWebVttMs either way.
inline ShiftResult ParseShift(std::string_view text) {
  ShiftResult r;
  const std::string quoted = "shift " + files::Quoted(text);
  std::string_view body = text;
  const bool negative = !body.empty() && body[0] == '-';
  if (!body.empty() && (body[0] == '-' || body[0] == '+'))
    body.remove_prefix(1);
  const size_t mark = body.find_first_of(".,");
  const std::string_view whole = body.substr(0, mark);
  const std::string_view fraction = mark == std::string_view::npos
                                        ? std::string_view()
                                        : body.substr(mark + 1);
  std::vector<std::string_view> fields;
  for (size_t at = 0;;) {
    const size_t colon = whole.find(':', at);
    fields.push_back(
        whole.substr(at, colon == std::string_view::npos ? colon : colon - at));
    if (colon == std::string_view::npos) break;
    at = colon + 1;
  }
  bool shaped = fields.size() <= 3 &&
                (mark == std::string_view::npos || detail::AllDigits(fraction));
  for (size_t k = 0; shaped && k < fields.size(); ++k)
    shaped = detail::AllDigits(fields[k]) && (k == 0 || fields[k].size() == 2);
  if (!shaped) {
    r.reason = quoted +
               ": expected a signed clock time (-00:00:01.500, -1:30.250) or "
               "seconds (-1.5)";
    return r;
  }
  for (size_t k = 1; k < fields.size(); ++k) {
    if (detail::DigitsValue(fields[k]) > 59) {
      r.reason = quoted + ": " +
                 (k + 1 == fields.size() ? "seconds " : "minutes ") +
                 std::string(fields[k]) + " out of range 00-59";
      return r;
    }
  }
  for (size_t k = 3; k < fraction.size(); ++k) {
    if (fraction[k] != '0') {
      r.reason = quoted + ": more precise than a millisecond";
      return r;
    }
  }
  // Twelve digits of the first field are past every limit already.
  if (fields[0].size() > 12) {
    r.reason =
        quoted + ": past " +
        WriteTime(kLargestWebVttMs, TimeForm{true, 2, '.'}, Format::kWebVtt) +
        ", the most a subtitle file writes";
    return r;
  }
  static constexpr int64_t kUnits[3] = {kMsPerSecond, kMsPerMinute, kMsPerHour};
  int64_t ms = 0;
  for (size_t k = 0; k < fields.size(); ++k)
    ms += detail::DigitsValue(fields[k]) * kUnits[fields.size() - 1 - k];
  const std::string_view millis = fraction.substr(0, 3);
  ms += detail::DigitsValue(millis) * (millis.size() == 1   ? 100
                                       : millis.size() == 2 ? 10
                                                            : 1);
  if (ms > kLargestWebVttMs) {
    r.reason =
        quoted + ": past " +
        WriteTime(kLargestWebVttMs, TimeForm{true, 2, '.'}, Format::kWebVtt) +
        ", the most a subtitle file writes";
    return r;
  }
  r.ms = negative ? -ms : ms;
  return r;
}

}  // namespace subs
}  // namespace tcconv

#endif  // TCCONV_FILES_SUBTITLES_HPP
