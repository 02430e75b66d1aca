// tcconv/files/scc.hpp: caption files in the Scenarist form, read,
// checked, shifted and relabelled between drop frame and non-drop, with
// every byte outside the timecodes kept.
//
//   Scenarist_SCC V1.0                 the header, the first line
//   (blank lines, kept)
//   00:00:01;02<TAB>9420 9420 94ae     a 29.97 timecode, a tab (or spaces)
//                                      and the caption words, never touched
//
// A timecode has two digits a field. Before the frames, ';' (or '.', ',')
// says drop frame (df) and ':' non-drop (ndf); the other two separators are
// ':' or the same as that one. The first timecode says which labels the
// file holds; a timecode of the other kind later is a finding at the first
// line where it happens. `Check` adds the timing: each timecode after the
// one before it.
#ifndef TCCONV_FILES_SCC_HPP
#define TCCONV_FILES_SCC_HPP

#include <stddef.h>
#include <stdint.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tcconv/duration.hpp"
#include "tcconv/files/edl.hpp"
#include "tcconv/files/text_file.hpp"
#include "tcconv/timecode.hpp"
#include "tcconv/type_facts.hpp"

namespace tcconv {
namespace scc {

using files::Finding;
using files::Span;

// The first line of every caption file.
inline constexpr std::string_view kHeader = "Scenarist_SCC V1.0";
// The labels a caption file holds: 29.97 frames a second, drop frame or
// non-drop.
inline constexpr Type kDropType = Type::kDf;
inline constexpr Type kNonDropType = Type::kNdf;

constexpr Type LabelType(bool drop) noexcept {
  return drop ? kDropType : kNonDropType;
}

// A caption line: its timecode as it stands, the value it reads as (empty
// where it is none), and its caption words.
struct Caption {
  uint32_t line = 0;
  Span label;
  std::optional<Timecode> value;
  bool drop = false;  // what the mark before the frames says
  Span words;
};

// The caption above the first of a part, for the order check.
struct Previous {
  uint32_t count = 0;
  uint32_t line = 0;
  std::string label;
};

struct File {
  std::string bytes;
  std::vector<files::Line> lines;
  std::vector<Caption> captions;
  std::vector<Finding> findings;  // of reading, in line order
  std::optional<bool> drop;       // the kind of the file's labels
  uint32_t drop_line = 0;         // the line that said it
  std::optional<Previous> previous;
  bool ok() const { return findings.empty(); }
  // The type of the labels: df or ndf (ndf where there are none).
  Type type() const { return LabelType(drop.value_or(false)); }
};

// Where a part read on its own starts: its first line and what the lines
// before it said. Read moves it on to where the part ends.
struct Part {
  uint32_t first_line = 1;
  std::optional<bool> drop;
  uint32_t drop_line = 0;
  bool mixed = false;  // a label of the other kind has been found
  std::optional<Previous> previous;
};

using files::Result;

namespace detail {

using files::IsDigit;
constexpr bool IsSeparator(char c) noexcept {
  return c == ':' || c == ';' || c == '.' || c == ',';
}

inline const char* KindName(bool drop) {
  return drop ? "drop frame" : "non-drop";
}

inline std::string LineName(const Caption& c) {
  return "line " + std::to_string(c.line);
}

}  // namespace detail

// Reads a caption file. Every line is kept; what is not understood is a
// finding. `part`, where given, says where a part read on its own starts
// and is moved on to where it ends; a part holds whole lines.
inline File Read(std::string_view bytes, Part* part = nullptr) {
  File file;
  file.bytes = std::string(bytes);
  const bool file_start = part == nullptr || part->first_line == 1;
  file.lines =
      files::SplitLines(file.bytes, part ? part->first_line : 1, file_start);
  const std::string_view text = file.bytes;
  std::vector<Finding>& findings = file.findings;
  if (files::FoundUtf16(text, file_start, &findings)) return file;
  bool mixed = false;
  if (part != nullptr) {
    file.drop = part->drop;
    file.drop_line = part->drop_line;
    file.previous = part->previous;
    mixed = part->mixed;
  }
  std::optional<Previous> last = file.previous;
  for (size_t k = 0; k < file.lines.size(); ++k) {
    const files::Line& line = file.lines[k];
    const std::string_view t = text.substr(line.offset, line.length);
    if (file_start && k == 0) {
      std::string_view head = t;
      while (!head.empty() && files::IsBlank(head.back()))
        head.remove_suffix(1);
      if (head != kHeader)
        findings.push_back(Finding{
            line.number, 1,
            "the first line of a caption file reads '" + std::string(kHeader) +
                "'; this one reads " + files::Quoted(t)});
      continue;
    }
    const std::vector<Span> words = files::SplitWords(text, line);
    if (words.empty()) continue;
    Caption c;
    c.line = line.number;
    c.label = words[0];
    const std::string_view l = c.label.In(text);
    bool shape = l.size() == 11 && detail::IsSeparator(l[2]) &&
                 detail::IsSeparator(l[5]) && detail::IsSeparator(l[8]);
    static constexpr size_t kDigits[] = {0, 1, 3, 4, 6, 7, 9, 10};
    for (const size_t i : kDigits)
      shape = shape && i < l.size() && detail::IsDigit(l[i]);
    if (!shape) {
      findings.push_back(Finding{
          line.number, c.label.column,
          "not a caption line: " + files::Quoted(t) +
              "; expected a 29.97 timecode HH:MM:SS;FF or HH:MM:SS:FF, a "
              "tab and the caption words; kept as it is"});
      continue;
    }
    const char mark = l[8];
    c.drop = mark != ':';
    if ((l[2] != ':' && l[2] != mark) || (l[5] != ':' && l[5] != mark)) {
      findings.push_back(
          Finding{line.number, c.label.column,
                  "timecode " + std::string(l) +
                      ": the separators are ':' or the one before the frames"});
    }
    if (!file.drop) {
      file.drop = c.drop;
      file.drop_line = line.number;
    } else if (*file.drop != c.drop && !mixed) {
      mixed = true;
      findings.push_back(Finding{
          line.number, c.label.column,
          "timecode " + std::string(l) + ": '" + mark +
              "' before the frames says " + detail::KindName(c.drop) +
              ", but the labels from line " + std::to_string(file.drop_line) +
              " are " + detail::KindName(*file.drop)});
    }
    std::string canonical(l);
    canonical[2] = canonical[5] = ':';
    canonical[8] = c.drop ? ';' : ':';
    const ParseResult read = Timecode::Parse(canonical, LabelType(c.drop));
    if (read)
      c.value = read.timecode;
    else
      findings.push_back(Finding{line.number, c.label.column,
                                 "timecode " + std::string(l) + ": " +
                                     std::string(read.reason.view())});
    if (words.size() < 2) {
      findings.push_back(Finding{
          line.number, c.label.column,
          "timecode " + std::string(l) + " without caption words after it"});
    } else {
      c.words = words[1];
      c.words.length =
          words.back().offset + words.back().length - c.words.offset;
    }
    file.captions.push_back(c);
  }
  if (part != nullptr) {
    part->first_line +=
        static_cast<uint32_t>(std::count(text.begin(), text.end(), '\n'));
    part->drop = file.drop;
    part->drop_line = file.drop_line;
    part->mixed = mixed;
    for (const Caption& c : file.captions)
      if (c.value)
        last =
            Previous{c.value->count(), c.line, std::string(c.label.In(text))};
    part->previous = last;
  }
  std::stable_sort(findings.begin(), findings.end());
  return file;
}

// The findings of reading, and each timecode that does not come after the
// one before it.
inline std::vector<Finding> Check(const File& file) {
  std::vector<Finding> findings = file.findings;
  std::optional<Previous> last = file.previous;
  for (const Caption& c : file.captions) {
    if (!c.value) continue;
    const std::string label(c.label.In(file.bytes));
    if (last && c.value->count() <= last->count)
      findings.push_back(Finding{c.line, c.label.column,
                                 "timecode " + label + " does not come after " +
                                     last->label + " (line " +
                                     std::to_string(last->line) + ")"});
    last = Previous{c.value->count(), c.line, label};
  }
  std::stable_sort(findings.begin(), findings.end());
  return findings;
}

// An offset as a caller writes it for the file: a signed whole number of
// frames, or a duration label of the file's labels.
inline DurationResult ParseOffset(std::string_view text, const File& file) {
  return edl::ParseOffset(text, file.type());
}

namespace detail {

inline Result Finish(const File& file, std::vector<files::Edit> edits,
                     std::vector<Finding> refusals) {
  return files::Finish(file.bytes, file.findings, std::move(edits),
                       std::move(refusals));
}

}  // namespace detail

// Every timecode moved by `frames`; refused, naming the line, where one
// falls below zero or past the day.
inline Result Shift(const File& file, int64_t frames) {
  std::vector<files::Edit> edits;
  std::vector<Finding> refusals;
  for (const Caption& c : file.captions) {
    if (!c.value) continue;
    const int64_t moved = int64_t{c.value->count()} + frames;
    const std::string_view old = c.label.In(file.bytes);
    if (moved < 0 || moved >= int64_t{c.value->day()}) {
      refusals.push_back(Finding{
          c.line, c.label.column,
          detail::LineName(c) + ": " + std::string(old) + " moved by " +
              std::to_string(frames) +
              (frames == 1 || frames == -1 ? " frame" : " frames") + " falls " +
              (moved < 0 ? "below zero" : "past the end of the day")});
      continue;
    }
    if (frames == 0) continue;
    edits.push_back(
        files::Edit{c.label.offset, c.label.length,
                    edl::detail::WriteLabel(
                        *Timecode::FromCount(moved, c.value->type()), old)});
  }
  return detail::Finish(file, std::move(edits), std::move(refusals));
}

// Why a shift by the duration is not one of frames at 29.97; empty when
// it is.
inline std::string WhyNotShiftBy(Duration by) {
  if (RealRate(by.type()) == RealRate(kDropType)) return {};
  return "a caption file runs at 29.97 frames a second; a duration of " +
         std::string(TypeNameOf(by.type())) + " frames is not one of its";
}

inline Result Shift(const File& file, Duration by) {
  if (std::string why = WhyNotShiftBy(by); !why.empty())
    return detail::Finish(file, {}, {Finding{1, 1, std::move(why)}});
  return Shift(file, by.frames());
}

// Why the labels cannot be relabelled as `to`: a caption file holds df or
// ndf labels. Empty when they can.
inline std::string WhyNotRelabel(Type to) {
  if (to == kDropType || to == kNonDropType) return {};
  return "a caption file's labels are df or ndf; " +
         std::string(TypeNameOf(to)) + " is neither";
}

// The same frame counts written as labels of `to`, df or ndf, the
// separators rewritten for its kind; refused, naming the line, where a
// count is past the day of `to`.
inline Result Relabel(const File& file, Type to) {
  if (std::string why = WhyNotRelabel(to); !why.empty())
    return detail::Finish(file, {}, {Finding{1, 1, std::move(why)}});
  std::vector<files::Edit> edits;
  std::vector<Finding> refusals;
  for (const Caption& c : file.captions) {
    if (!c.value) continue;
    const std::string_view old = c.label.In(file.bytes);
    const std::optional<Timecode> n = Timecode::FromCount(c.value->count(), to);
    if (!n) {
      refusals.push_back(
          Finding{c.line, c.label.column,
                  detail::LineName(c) + ": " + std::string(old) + " (count " +
                      std::to_string(c.value->count()) +
                      ") is past the day of " + std::string(TypeNameOf(to))});
      continue;
    }
    const std::string text = edl::detail::WriteLabel(*n, old);
    if (text != old)
      edits.push_back(files::Edit{c.label.offset, c.label.length, text});
  }
  return detail::Finish(file, std::move(edits), std::move(refusals));
}

}  // namespace scc
}  // namespace tcconv

#endif  // TCCONV_FILES_SCC_HPP
