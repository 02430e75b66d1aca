// tcconv/files/edl.hpp: edit lists in the CMX 3600 form and its common
// variants, read, checked, offset, conformed to another rate and
// relabelled, with every byte outside the timecodes kept.
//
// A list is read at the rate of a type the caller names (its "list
// type"); an FCM line (FCM: DROP FRAME, FCM: NON-DROP FRAME) puts the
// drop-frame or the non-drop type of the same labels per second in force
// for the events after it (FcmType). The lines understood:
//
//   TITLE: ...                       kept
//   FCM: DROP FRAME                  the labels of the events after it
//   001  AX  V  C  00:00:00:00 00:00:05:00 01:00:00:00 01:00:05:00
//        number, reel, channels (V, A, A2, AA, B, joined by '/' as AA/V),
//        transition (C; D, W or Wnnn with a duration in frames; K, KB,
//        KO or K B, K O with an optional one), source in and out, record
//        in and out; the outs are exclusive
//   M2   AX  050.0  00:00:00:00      the speed of the event above it, in
//                                    frames per second (0 freezes, a sign
//                                    plays backwards), and its source in,
//                                    a label of that event's type; the
//                                    reel names the line of the event it
//                                    belongs to, and one line of an event
//                                    has one speed
//   SPLIT:  AUDIO DELAY=  00:00:00:08   a delay, a duration label
//   * ..., FROM CLIP NAME: ...       comments, with any bytes
//   AUD ..., >>> ..., EFFECTS NAME IS ..., blank lines   kept
//
// A timecode has two digits a field. Before the frames, ':' says
// non-drop and ';' (or '.', ',') drop frame; the other two separators are
// ':' or the same as that one. A separator that disagrees with the type in
// force is a finding, as is any line not understood, which is kept as it
// is. The list's rate is the real rate of the list type: the labels of an
// FCM change, the rate does not (59.94 NON-DROP FRAME runs at 60000/1001).
#ifndef TCCONV_FILES_EDL_HPP
#define TCCONV_FILES_EDL_HPP

#include <stddef.h>
#include <stdint.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tcconv/duration.hpp"
#include "tcconv/files/text_file.hpp"
#include "tcconv/time_range.hpp"
#include "tcconv/timecode.hpp"
#include "tcconv/type_facts.hpp"

namespace tcconv {
namespace edl {

using files::Finding;
using files::Span;

namespace detail {

constexpr bool IsFcmDrop(const TypeFacts& row) noexcept {
  return row.dropped > 0;
}
constexpr bool IsPlainNonDrop(const TypeFacts& row) noexcept {
  return row.dropped == 0 && !row.skips_one_in_1200;
}

}  // namespace detail

// The type that `FCM: DROP FRAME` (drop) or `FCM: NON-DROP FRAME` puts in
// force in a list of `list`: the list type where it is of that kind, else
// the type of the same labels per second that is (df for 29.97 and ndf,
// df5994 for 59.94 and ndf60; ndf and ndf60 the other way, film2398 for
// df2398). Empty where the labels have no such type: no drop frame at
// 23.976, 24, 25 or 50 labels a second.
inline std::optional<Type> FcmType(Type list, bool drop) noexcept {
  const TypeFacts* own = FindTypeFacts(static_cast<uint32_t>(list));
  if (own == nullptr || own->labels == 0) return std::nullopt;
  if (drop ? detail::IsFcmDrop(*own) : detail::IsPlainNonDrop(*own))
    return list;
  const TypeFacts* pick = nullptr;
  for (const TypeFacts& row : kTypeFacts) {
    if (row.labels != own->labels) continue;
    if (drop ? !(detail::IsFcmDrop(row) && row.reads_as_written)
             : !detail::IsPlainNonDrop(row))
      continue;
    if (pick == nullptr ||
        (!(pick->rate == own->rate) && row.rate == own->rate))
      pick = &row;
  }
  if (pick == nullptr) return std::nullopt;
  return pick->type;
}

// Whether labels of the type say drop frame in a list: ';' before the
// frames.
inline bool IsDropLabels(Type type) noexcept {
  const TypeFacts* row = FindTypeFacts(static_cast<uint32_t>(type));
  return row != nullptr && detail::IsFcmDrop(*row);
}

// The words of an FCM line for labels of the type.
inline std::string_view FcmWords(Type type) noexcept {
  return IsDropLabels(type) ? "DROP FRAME" : "NON-DROP FRAME";
}

// A timecode of an event as it stands in the file, and the value it reads
// as in the type in force (empty where it is none).
struct Label {
  Span span;
  std::optional<Timecode> value;
};

// The channels of an event, one bit each: V, then A1 to A31.
using Channels = uint32_t;
inline constexpr Channels kVideo = 1;
constexpr Channels Audio(uint32_t n) noexcept { return Channels{1} << n; }

struct FcmLine {
  uint32_t line = 0;
  Span words;         // "DROP FRAME", to the last byte that is not blank
  bool drop = false;  // what the words say, where they are understood
  bool known = false;
};

struct Event {
  uint32_t line = 0;
  Type type = Type::kNdf;  // the labels in force
  std::string number, reel, channel_text, transition;
  Channels channels = 0;
  Span transition_span;
  std::optional<Span> frames_span;  // the transition's duration
  std::optional<int64_t> frames;    // in frames
  Label source_in, source_out, record_in, record_out;
  std::optional<TimeRange> source, record;  // where both labels read
  std::optional<size_t> speed;              // its M2 line in List::speeds
};

struct Speed {
  uint32_t line = 0;
  std::string reel;
  Span speed_span;
  int64_t tenths = 0;  // the speed in units of 10^-places frames a second
  uint32_t places = 0;
  Label trigger;  // a source timecode
  std::optional<size_t> event;
};

struct Split {
  uint32_t line = 0;
  Type type = Type::kNdf;
  Span delay_span;
  std::optional<Duration> delay;
};

struct List {
  std::string bytes;
  Type type = Type::kNdf;  // the list type: its rate, and the labels
                           // before any FCM line
  std::vector<files::Line> lines;
  std::vector<FcmLine> fcms;
  std::vector<Event> events;
  std::vector<Speed> speeds;
  std::vector<Split> splits;
  std::vector<Finding> findings;  // of reading, in line order
  bool ok() const { return findings.empty(); }
};

// Where a part of a list read on its own starts: the number of its first
// line and the labels in force there (empty: the list type's).
struct Part {
  uint32_t first_line = 1;
  std::optional<Type> in_force;
  uint32_t fcm_line = 0;
};

using files::Result;

// Which timecodes an offset moves.
enum class Side : uint8_t { kRecord, kSource, kBoth };

struct SideResult {
  std::optional<Side> side;
  std::string reason;
};

inline SideResult ParseSide(std::string_view text) {
  SideResult r;
  if (text == "record")
    r.side = Side::kRecord;
  else if (text == "source")
    r.side = Side::kSource;
  else if (text == "both")
    r.side = Side::kBoth;
  else
    r.reason = "unknown side " + files::Quoted(text) +
               "; expected record, source or both";
  return r;
}

// An offset as a caller writes it: a signed whole number of frames, or a
// duration label of the list type (-01:00:00:00), read as Duration::Parse
// reads it.
inline DurationResult ParseOffset(std::string_view text, Type type) noexcept {
  std::string_view digits = text;
  const bool negative =
      !digits.empty() && (digits[0] == '-' || digits[0] == '+')
          ? digits[0] == '-'
          : false;
  if (!digits.empty() && (digits[0] == '-' || digits[0] == '+'))
    digits.remove_prefix(1);
  bool all_digits = !digits.empty() && digits.size() <= 18;
  int64_t frames = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') {
      all_digits = false;
      break;
    }
    frames = frames * 10 + (c - '0');
  }
  if (all_digits)
    return Duration::FromFrames(negative ? -frames : frames, type);
  return Duration::Parse(text, type);
}

// Why a duration counted in frames of `by` cannot offset a list of type
// `list`. An offset moves the frame counts of the list, so a duration of
// the same labels a second moves it by its frames, whatever the real rate
// of either type (a duration of ndf offsets a list of df). One of other
// labels a second is refused, not converted: its frames fall between the
// list's labels in all but a few cases, and which way to round is the
// caller's to say, by converting it first. Empty when it can.
inline std::string WhyNotOffsetBy(Type by, Type list) {
  if (LabelRate(by) != 0 && LabelRate(by) == LabelRate(list)) return {};
  return "an offset moves the list's frames: a duration of " +
         std::string(TypeNameOf(by)) + " has " + std::to_string(LabelRate(by)) +
         " labels a second, the list type " + std::string(TypeNameOf(list)) +
         " " + std::to_string(LabelRate(list)) +
         "; convert the duration to the list type first";
}

namespace detail {

using files::AllDigits;
using files::DigitsValue;
using files::Find;
using files::IsDigit;
using files::Padded;

constexpr bool IsSeparator(char c) noexcept {
  return c == ':' || c == ';' || c == '.' || c == ',';
}

// Whether a word has the shape of a timecode: digits and separators with
// a separator in it.
inline bool LooksLikeTimecode(std::string_view word) {
  bool separator = false, digit = false;
  for (const char c : word) {
    if (IsSeparator(c))
      separator = true;
    else if (IsDigit(c))
      digit = true;
    else
      return false;
  }
  return separator && digit;
}

// What the reader knows of the place it reads: where the type in force
// came from, for the reasons that name it.
struct InForce {
  Type type;
  uint32_t fcm_line = 0;  // 0: the list type, no FCM line yet
};

// "V", or "A2": a channel as an event line names it.
inline std::string ChannelName(uint32_t channel) {
  std::string name(1, channel == 0 ? 'V' : 'A');
  if (channel != 0) name += std::to_string(channel);
  return name;
}

inline std::string NameInForce(const InForce& f) {
  std::string s;
  if (f.fcm_line == 0) {
    s = "the list type ";
    s += TypeNameOf(f.type);
  } else {
    s = "FCM: ";
    s += FcmWords(f.type);
    s += " (line " + std::to_string(f.fcm_line) + ")";
  }
  return s;
}

inline std::string EventName(const Event& e) {
  return "event " + e.number + " (line " + std::to_string(e.line) + ")";
}

// Reads a timecode word of the type in force; each fault is a finding
// that names `what`.
inline Label ReadLabel(std::string_view bytes, const Span& span,
                       const InForce& in_force, const char* what,
                       std::vector<Finding>* findings) {
  Label label{span, std::nullopt};
  const std::string_view t = span.In(bytes);
  bool shape = t.size() == 11 && IsSeparator(t[2]) && IsSeparator(t[5]) &&
               IsSeparator(t[8]);
  static constexpr size_t kDigits[] = {0, 1, 3, 4, 6, 7, 9, 10};
  for (const size_t i : kDigits) shape = shape && i < t.size() && IsDigit(t[i]);
  if (!shape) {
    Find(findings, span,
         std::string(what) + " " + files::Quoted(t) +
             ": expected a timecode HH:MM:SS:FF, two digits a field");
    return label;
  }
  const bool drop = IsDropLabels(in_force.type);
  const char mark = t[8];
  if (drop != (mark != ':')) {
    Find(findings, span,
         std::string(what) + " " + std::string(t) + ": '" + mark +
             "' before the frames says " + (drop ? "non-drop" : "drop frame") +
             ", but " + NameInForce(in_force) + " is in force");
  } else if ((t[2] != ':' && t[2] != mark) || (t[5] != ':' && t[5] != mark)) {
    Find(findings, span,
         std::string(what) + " " + std::string(t) +
             ": the separators are ':' or the one before the frames");
  }
  std::string canonical(t);
  canonical[2] = canonical[5] = ':';
  canonical[8] = drop ? ';' : ':';
  const ParseResult read = Timecode::Parse(canonical, in_force.type);
  if (read) {
    label.value = read.timecode;
  } else if (drop == (mark != ':')) {
    Find(findings, span,
         std::string(what) + " " + std::string(t) + ": " +
             std::string(read.reason.view()));
  }
  return label;
}

inline bool ReadChannels(std::string_view text, Channels* out) {
  Channels channels = 0;
  size_t at = 0;
  while (at <= text.size()) {
    size_t slash = text.find('/', at);
    if (slash == std::string_view::npos) slash = text.size();
    const std::string_view part = text.substr(at, slash - at);
    if (part == "V") {
      channels |= kVideo;
    } else if (part == "A") {
      channels |= Audio(1);
    } else if (part == "AA") {
      channels |= Audio(1) | Audio(2);
    } else if (part == "B") {
      channels |= kVideo | Audio(1);
    } else if (part == "NONE") {
    } else if (part.size() >= 2 && part.size() <= 3 && part[0] == 'A' &&
               AllDigits(part.substr(1))) {
      const int n = static_cast<int>(DigitsValue(part.substr(1)));
      if (n < 1 || n > 31) return false;
      channels |= Audio(static_cast<uint32_t>(n));
    } else {
      return false;
    }
    at = slash + 1;
  }
  *out = channels;
  return true;
}

// Reads a speed word: an optional sign, digits, and optionally '.' and
// more digits.
inline bool ReadSpeed(std::string_view text, Speed* speed) {
  bool negative = false;
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  const size_t dot = text.find('.');
  const std::string_view whole = text.substr(0, dot);
  const std::string_view places =
      dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);
  if (!AllDigits(whole) ||
      (dot != std::string_view::npos && !AllDigits(places)) ||
      whole.size() + places.size() > 15)
    return false;
  int64_t value = 0;
  for (const char c : whole) value = value * 10 + (c - '0');
  for (const char c : places) value = value * 10 + (c - '0');
  speed->tenths = negative ? -value : value;
  speed->places = static_cast<uint32_t>(places.size());
  return true;
}

inline bool SameWords(std::string_view text, std::string_view upper) {
  if (text.size() != upper.size()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c != upper[i]) return false;
  }
  return true;
}

inline bool StartsWith(std::string_view text, std::string_view head) {
  return text.substr(0, head.size()) == head;
}

inline void ReadEvent(const List& list, const std::vector<Span>& words,
                      const InForce& in_force, Event* event,
                      std::vector<Finding>* findings, bool* read) {
  const std::string_view bytes = list.bytes;
  *read = false;
  auto word = [&](size_t i) { return words[i].In(bytes); };
  // The timecodes stand at the end of the line.
  size_t times = 0;
  while (times < words.size() &&
         LooksLikeTimecode(word(words.size() - 1 - times)))
    ++times;
  size_t all_times = 0;
  for (size_t i = 1; i < words.size(); ++i)
    all_times += LooksLikeTimecode(word(i)) ? 1 : 0;
  if (times != 4 || all_times != 4) {
    Find(findings, words[0],
         "event " + files::Quoted(word(0)) +
             ": an event line holds four timecodes (source in and out, "
             "record in and out); this one holds " +
             std::to_string(all_times));
    return;
  }
  const size_t head =
      words.size() - 4;  // number, reel, channels, transition...
  if (head < 4) {
    Find(findings, words[0],
         "event " + files::Quoted(word(0)) +
             ": expected a number, a reel, channels and a transition before "
             "the timecodes");
    return;
  }
  event->number = std::string(word(0));
  event->reel = std::string(word(1));
  event->channel_text = std::string(word(2));
  if (!ReadChannels(word(2), &event->channels))
    Find(findings, words[2],
         "event " + event->number + ": channels " + files::Quoted(word(2)) +
             ": expected V, A, A2 to A31, AA, B or NONE, joined by '/'");
  size_t at = 3;
  event->transition_span = words[at];
  std::string transition(word(at++));
  const bool key = transition == "K";
  if (key && at < head && (word(at) == "B" || word(at) == "O")) {
    transition += " " + std::string(word(at));
    event->transition_span.length =
        words[at].offset + words[at].length - event->transition_span.offset;
    ++at;
  }
  const bool wipe = transition[0] == 'W' &&
                    (transition.size() == 1 || AllDigits(transition.substr(1)));
  const bool needs_frames = transition == "D" || wipe;
  const bool takes_frames = needs_frames || StartsWith(transition, "K");
  const bool known = transition == "C" || needs_frames || transition == "K" ||
                     transition == "KB" || transition == "KO" ||
                     transition == "K B" || transition == "K O";
  event->transition = transition;
  if (!known) {
    Find(findings, event->transition_span,
         "event " + event->number + ": transition " +
             files::Quoted(transition) +
             ": expected C, D, W, Wnnn, K, KB or KO");
    return;
  }
  if (at < head) {
    if (!takes_frames || !AllDigits(word(at)) || word(at).size() > 9 ||
        at + 1 != head) {
      Find(findings, words[at],
           "event " + event->number + ": " + files::Quoted(word(at)) +
               (takes_frames ? " is not a duration in frames"
                             : ": a cut takes no duration"));
      return;
    }
    event->frames_span = words[at];
    event->frames = static_cast<int64_t>(DigitsValue(word(at)));
  } else if (needs_frames) {
    Find(findings, event->transition_span,
         "event " + event->number + ": transition " + transition +
             " needs its duration in frames");
    return;
  }
  const std::string name = "event " + event->number + ": ";
  event->source_in = ReadLabel(bytes, words[head], in_force,
                               (name + "source in").c_str(), findings);
  event->source_out = ReadLabel(bytes, words[head + 1], in_force,
                                (name + "source out").c_str(), findings);
  event->record_in = ReadLabel(bytes, words[head + 2], in_force,
                               (name + "record in").c_str(), findings);
  event->record_out = ReadLabel(bytes, words[head + 3], in_force,
                                (name + "record out").c_str(), findings);
  event->type = in_force.type;
  if (event->source_in.value && event->source_out.value)
    event->source =
        TimeRange::Between(*event->source_in.value, *event->source_out.value)
            .range;
  if (event->record_in.value && event->record_out.value)
    event->record =
        TimeRange::Between(*event->record_in.value, *event->record_out.value)
            .range;
  *read = true;
}

}  // namespace detail

// Reads an edit list at the rate of `type`, a type with a frame count.
// Every line is kept; what is not understood is a finding.
//
// A list may also be read a part at a time, as a stream is: `part` says
// where the part starts (its first line, and the labels in force there)
// and is moved on to where it ends. Each part holds whole events: an
// event's lines of one number and the M2 lines after them.
inline List Read(std::string_view bytes, Type type, Part* part = nullptr) {
  List list;
  list.bytes = std::string(bytes);
  list.type = type;
  const bool file_start = part == nullptr || part->first_line == 1;
  list.lines =
      files::SplitLines(list.bytes, part ? part->first_line : 1, file_start);
  std::vector<Finding>& findings = list.findings;
  if (files::FoundUtf16(list.bytes, file_start, &findings)) return list;
  if (!HasCount(type)) {
    findings.push_back(
        Finding{1, 1,
                "an edit list needs a type with a frame count; " +
                    std::string(TypeNameOf(type)) + " has none"});
    return list;
  }
  detail::InForce in_force{type, 0};
  if (part != nullptr && part->in_force)
    in_force = detail::InForce{*part->in_force, part->fcm_line};
  const std::string_view text = list.bytes;
  // The labels in force at each event, and whether an event line stands
  // above the line read and was understood.
  std::vector<detail::InForce> event_in_force;
  bool event_line_above = false, event_read_above = false;
  for (const files::Line& line : list.lines) {
    const std::vector<Span> words = files::SplitWords(text, line);
    if (words.empty()) continue;
    const std::string_view first = words[0].In(text);
    if (detail::StartsWith(first, "TITLE:") || first[0] == '*' ||
        first == "AUD" || first == ">>>" || first == "EFFECTS" ||
        first == "FINAL" || first == "REM" || first[0] == '%') {
      continue;
    }
    if (first == "FCM:") {
      FcmLine fcm;
      fcm.line = line.number;
      if (words.size() > 1) {
        fcm.words = words[1];
        fcm.words.length =
            words.back().offset + words.back().length - words[1].offset;
      } else {
        fcm.words = Span{words[0].offset + words[0].length, 0, line.number,
                         words[0].column + 4};
      }
      const std::string_view said = fcm.words.In(text);
      if (detail::SameWords(said, "DROP FRAME")) {
        fcm.known = true;
        fcm.drop = true;
      } else if (detail::SameWords(said, "NON-DROP FRAME") ||
                 detail::SameWords(said, "NON DROP FRAME")) {
        fcm.known = true;
      }
      if (!fcm.known) {
        detail::Find(&findings, fcm.words,
                     "FCM: " + files::Quoted(said) +
                         ": expected DROP FRAME or NON-DROP FRAME");
      } else if (const std::optional<Type> t = FcmType(type, fcm.drop)) {
        in_force = detail::InForce{*t, line.number};
      } else {
        detail::Find(&findings, fcm.words,
                     "FCM: " + std::string(said) + " at the rate of " +
                         std::string(TypeNameOf(type)) + " (" +
                         std::to_string(LabelRate(type)) +
                         " labels a second): it has no " +
                         (fcm.drop ? "drop-frame" : "non-drop") + " labels");
      }
      list.fcms.push_back(fcm);
      continue;
    }
    if (first == "M2") {
      Speed speed;
      speed.line = line.number;
      if (words.size() != 4 || !detail::LooksLikeTimecode(words[3].In(text))) {
        detail::Find(&findings, words[0],
                     "M2: expected a reel, a speed in frames per second and "
                     "a timecode");
        continue;
      }
      speed.reel = std::string(words[1].In(text));
      speed.speed_span = words[2];
      if (!detail::ReadSpeed(words[2].In(text), &speed)) {
        detail::Find(&findings, words[2],
                     "M2: speed " + files::Quoted(words[2].In(text)) +
                         ": expected frames per second, as 050.0 or -025.0");
        continue;
      }
      // The speed belongs to the event above it: of the lines of that
      // event's number, the last one of the same reel. An M2 line that
      // names no such line, or one whose event line was not understood
      // (it has its finding), belongs to no event: it is kept and moved
      // by nothing.
      std::optional<size_t> pick;
      if (list.events.empty() && !event_line_above) {
        detail::Find(&findings, words[0], "M2 before any event");
      } else if (event_read_above) {
        const std::string& number = list.events.back().number;
        for (size_t k = list.events.size(); k-- > 0;) {
          if (list.events[k].number != number) break;
          if (list.events[k].reel == speed.reel) {
            pick = k;
            break;
          }
        }
        if (!pick) {
          detail::Find(&findings, words[1],
                       "M2 reel " + files::Quoted(speed.reel) +
                           ": no line of event " + number +
                           " above it has that reel");
        } else if (const std::optional<size_t> had = list.events[*pick].speed) {
          detail::Find(&findings, words[0],
                       "M2: " + detail::EventName(list.events[*pick]) +
                           " has its speed from line " +
                           std::to_string(list.speeds[*had].line) + " already");
          pick.reset();
        }
      }
      // Its timecode is a source timecode of its event, in the labels of
      // that event.
      speed.trigger = detail::ReadLabel(text, words[3],
                                        pick ? event_in_force[*pick] : in_force,
                                        "M2 timecode", &findings);
      if (!pick) continue;
      speed.event = pick;
      list.events[*pick].speed = list.speeds.size();
      list.speeds.push_back(speed);
      continue;
    }
    if (first == "SPLIT:") {
      for (size_t k = 1; k < words.size(); ++k) {
        if (!detail::LooksLikeTimecode(words[k].In(text))) continue;
        Split split;
        split.line = line.number;
        split.type = in_force.type;
        split.delay_span = words[k];
        const DurationResult d =
            Duration::Parse(words[k].In(text), in_force.type);
        if (d && d.duration->frames() >= 0)
          split.delay = d.duration;
        else
          detail::Find(&findings, words[k],
                       "SPLIT: delay " + files::Quoted(words[k].In(text)) +
                           ": " +
                           (d ? std::string("a delay is not negative")
                              : std::string(d.reason.view())));
        list.splits.push_back(split);
        break;
      }
      continue;
    }
    if (detail::AllDigits(first)) {
      Event event;
      event.line = line.number;
      bool read = false;
      detail::ReadEvent(list, words, in_force, &event, &findings, &read);
      if (read) {
        list.events.push_back(std::move(event));
        event_in_force.push_back(in_force);
      }
      event_line_above = true;
      event_read_above = read;
      continue;
    }
    detail::Find(&findings, words[0],
                 "not a line of an edit list: " +
                     files::Quoted(text.substr(line.offset, line.length)) +
                     "; kept as it is");
  }
  if (part != nullptr) {
    part->first_line +=
        static_cast<uint32_t>(std::count(text.begin(), text.end(), '\n'));
    part->in_force = in_force.type;
    part->fcm_line = in_force.fcm_line;
  }
  std::stable_sort(findings.begin(), findings.end());
  return list;
}

// The findings of reading and those of the checks: source and record
// durations equal, or under an M2 line the source lasting the record
// duration times the speed over the list's labels a second within one
// frame (one frame for a freeze); outs not before ins; record events in
// order; no two events of different numbers overlapping on a channel.
inline std::vector<Finding> Check(const List& list) {
  std::vector<Finding> findings = list.findings;
  const int64_t labels = LabelRate(list.type);
  for (const Event& e : list.events) {
    const std::string name = "event " + e.number + ": ";
    if (e.record_in.value && e.record_out.value &&
        *e.record_out.value < *e.record_in.value)
      detail::Find(&findings, e.record_out.span,
                   name + "record out " +
                       std::string(e.record_out.span.In(list.bytes)) +
                       " comes before record in " +
                       std::string(e.record_in.span.In(list.bytes)));
    if (e.source_in.value && e.source_out.value &&
        *e.source_out.value < *e.source_in.value)
      detail::Find(&findings, e.source_out.span,
                   name + "source out " +
                       std::string(e.source_out.span.In(list.bytes)) +
                       " comes before source in " +
                       std::string(e.source_in.span.In(list.bytes)));
    if (!e.source || !e.record) continue;
    if (*e.source_out.value < *e.source_in.value ||
        *e.record_out.value < *e.record_in.value)
      continue;
    const int64_t src = e.source->duration().frames();
    const int64_t rec = e.record->duration().frames();
    if (!e.speed) {
      if (src != rec)
        detail::Find(&findings, e.source_in.span,
                     name + "the source lasts " + std::to_string(src) +
                         " frames, the record " + std::to_string(rec));
      continue;
    }
    const Speed& s = list.speeds[*e.speed];
    // |src * labels * 10^places - rec * |speed|| <= labels * 10^places,
    // a freeze using one source frame.
    int64_t scale = 1;
    for (uint32_t i = 0; i < s.places; ++i) scale *= 10;
    const tcconv::detail::U128 lhs =
        tcconv::detail::U128{static_cast<uint64_t>(src)} *
        static_cast<uint64_t>(labels * scale);
    const uint64_t speed =
        static_cast<uint64_t>(s.tenths < 0 ? -s.tenths : s.tenths);
    const tcconv::detail::U128 rhs =
        speed == 0 ? tcconv::detail::U128{static_cast<uint64_t>(labels * scale)}
                   : tcconv::detail::U128{static_cast<uint64_t>(rec)} * speed;
    const tcconv::detail::U128 gap = lhs > rhs ? lhs - rhs : rhs - lhs;
    if (gap > tcconv::detail::U128{static_cast<uint64_t>(labels * scale)}) {
      detail::Find(
          &findings, e.source_in.span,
          name + "the source lasts " + std::to_string(src) +
              " frames; the record's " + std::to_string(rec) +
              " frames at the speed " +
              std::string(s.speed_span.In(list.bytes)) + " (line " +
              std::to_string(s.line) + ") take " +
              (speed == 0
                   ? std::string("1")
                   : std::to_string(static_cast<uint64_t>(
                         (tcconv::detail::U128{static_cast<uint64_t>(rec)} *
                              speed +
                          static_cast<uint64_t>(labels * scale) / 2) /
                         static_cast<uint64_t>(labels * scale)))) +
              ", give or take one");
    }
  }
  // Order, channel by channel: each event's record in is not before that
  // of the event above it that shares a channel.
  const Event* last[32] = {};
  for (const Event& e : list.events) {
    if (!e.record) continue;
    const Event* before = nullptr;
    for (uint32_t channel = 0; channel < 32; ++channel) {
      if ((e.channels & (Channels{1} << channel)) == 0) continue;
      const Event* p = last[channel];
      if (p != nullptr && p->number != e.number &&
          e.record->start().count() < p->record->start().count() &&
          (before == nullptr || p->line > before->line))
        before = p;
      last[channel] = &e;
    }
    if (before != nullptr)
      detail::Find(&findings, e.record_in.span,
                   "event " + e.number + ": record in " +
                       std::string(e.record_in.span.In(list.bytes)) +
                       " comes before that of event " + before->number +
                       " (line " + std::to_string(before->line) +
                       ") on the same channels");
  }
  std::vector<const Event*> order;
  for (const Event& e : list.events)
    if (e.record && e.record->duration().frames() > 0 &&
        !(*e.record_out.value < *e.record_in.value))
      order.push_back(&e);
  std::stable_sort(
      order.begin(), order.end(), [](const Event* a, const Event* b) {
        return a->record->start().count() < b->record->start().count();
      });
  for (uint32_t channel = 0; channel < 32; ++channel) {
    const Event* reach = nullptr;  // the event that ends latest so far
    int64_t end = 0;
    for (const Event* e : order) {
      if ((e->channels & (Channels{1} << channel)) == 0) continue;
      const int64_t in = e->record->start().count();
      if (reach != nullptr && in < end && reach->number != e->number) {
        detail::Find(&findings, e->record_in.span,
                     "event " + e->number + ": record " +
                         std::string(e->record_in.span.In(list.bytes)) +
                         " to " +
                         std::string(e->record_out.span.In(list.bytes)) +
                         " overlaps event " + reach->number + " (line " +
                         std::to_string(reach->line) + ") on " +
                         detail::ChannelName(channel));
      }
      const int64_t out = in + e->record->duration().frames();
      if (reach == nullptr || out > end) {
        reach = e;
        end = out;
      }
    }
  }
  std::stable_sort(findings.begin(), findings.end());
  return findings;
}

namespace detail {

// A label of the type as the list writes it: ':' before the frames of
// non-drop labels, ';' for drop frame; the other separators kept from the
// old text where it said the same kind of labels.
inline std::string WriteLabel(Timecode t, std::string_view old) {
  std::string text(
      t.Format(Flags::kFull | Flags::kSeparators | EditorFlags(t.type()))
          .view());
  if (old.size() == 11 && text.size() == 11 &&
      (old[8] != ':') == IsDropLabels(t.type())) {
    text[2] = old[2];
    text[5] = old[5];
    text[8] = old[8];
  }
  return text;
}

// The FCM lines rewritten for labels of `to`.
inline void RewriteFcms(const List& list, Type to,
                        std::vector<files::Edit>* edits) {
  for (const FcmLine& f : list.fcms) {
    if (!f.known) continue;
    const std::string_view words = FcmWords(to);
    if (IsDropLabels(to) == f.drop) continue;
    edits->push_back(
        files::Edit{f.words.offset, f.words.length, std::string(words)});
  }
}

inline Result Finish(const List& list, std::vector<files::Edit> edits,
                     std::vector<Finding> refusals) {
  return files::Finish(list.bytes, list.findings, std::move(edits),
                       std::move(refusals));
}

}  // namespace detail

// Every timecode of the side moved by `by` frames (an M2 line's timecode
// is on the source side); refused, naming the event, where a result
// falls below zero or past the day.
inline Result Offset(const List& list, int64_t by, Side side) {
  std::vector<files::Edit> edits;
  std::vector<Finding> refusals;
  auto move = [&](const Label& label, const std::string& whose,
                  const char* what) {
    if (!label.value) return;
    const Timecode t = *label.value;
    const int64_t moved = int64_t{t.count()} + by;
    if (moved < 0 || moved >= int64_t{t.day()}) {
      detail::Find(
          &refusals, label.span,
          whose + ": " + what + " " + std::string(label.span.In(list.bytes)) +
              " moved by " + std::to_string(by) +
              (by == 1 || by == -1 ? " frame" : " frames") + " falls " +
              (moved < 0 ? "below zero" : "past the end of the day"));
      return;
    }
    if (by == 0) return;
    const Timecode n = *Timecode::FromCount(moved, t.type());
    edits.push_back(
        files::Edit{label.span.offset, label.span.length,
                    detail::WriteLabel(n, label.span.In(list.bytes))});
  };
  const bool source = side != Side::kRecord, record = side != Side::kSource;
  for (const Event& e : list.events) {
    const std::string whose = detail::EventName(e);
    if (source) {
      move(e.source_in, whose, "source in");
      move(e.source_out, whose, "source out");
    }
    if (record) {
      move(e.record_in, whose, "record in");
      move(e.record_out, whose, "record out");
    }
  }
  if (source)
    for (const Speed& s : list.speeds)
      if (s.event)
        move(s.trigger, detail::EventName(list.events[*s.event]),
             "M2 timecode");
  return detail::Finish(list, std::move(edits), std::move(refusals));
}

// Every timecode moved to `to` by real time, from the list type's rate to
// that of `to`. Record ranges are converted as TimeRange::Convert converts
// them, so that events that touched still touch; a source whose duration
// equalled the record's keeps the record's new duration, and under an M2
// line the new record duration at the new speed (a freeze its frames);
// transition
// durations are converted as durations, M2 speeds scaled by the labels a
// second, SPLIT delays as durations, and FCM lines rewritten for `to`.
inline Result Conform(const List& list, Type to, Rounding rounding) {
  std::vector<files::Edit> edits;
  std::vector<Finding> refusals;
  const Rate from_rate = RealRate(list.type), to_rate = RealRate(to);
  if (!HasCount(to)) {
    refusals.push_back(
        Finding{1, 1, "conform needs a target type with a frame count"});
    return detail::Finish(list, {}, std::move(refusals));
  }
  const int64_t day = Day(to);
  auto write = [&](const Label& label, int64_t count, const std::string& whose,
                   const char* what) {
    if (count < 0 || count >= day) {
      detail::Find(&refusals, label.span,
                   whose + ": " + what + " " +
                       std::string(label.span.In(list.bytes)) +
                       " falls past the end of the day of " +
                       std::string(TypeNameOf(to)));
      return;
    }
    edits.push_back(
        files::Edit{label.span.offset, label.span.length,
                    detail::WriteLabel(*Timecode::FromCount(count, to),
                                       label.span.In(list.bytes))});
  };
  auto point = [&](const Label& label, const std::string& whose,
                   const char* what) {
    if (!label.value) return;
    const std::optional<Timecode> c =
        label.value->ConvertTo(to, rounding, from_rate, to_rate);
    if (c) write(label, c->count(), whose, what);
  };
  auto range = [&](const Label& in, const Label& out, const TimeRange& r,
                   std::optional<int64_t> frames, const std::string& whose,
                   const char* in_what, const char* out_what) {
    const RangeResult c = r.Convert(to, rounding, from_rate, to_rate);
    if (!c) {
      detail::Find(&refusals, in.span,
                   whose + ": " + std::string(c.reason.view()));
      return;
    }
    const int64_t start = c.range->start().count();
    write(in, start, whose, in_what);
    write(out, start + frames.value_or(c.range->duration().frames()), whose,
          out_what);
  };
  // Each M2 speed scaled by the labels a second, in units of its places.
  const uint64_t from_labels = LabelRate(list.type), to_labels = LabelRate(to);
  std::vector<uint64_t> speeds;
  for (const Speed& s : list.speeds) {
    const uint64_t magnitude =
        static_cast<uint64_t>(s.tenths < 0 ? -s.tenths : s.tenths);
    speeds.push_back(static_cast<uint64_t>(
        (tcconv::detail::U128{magnitude} * to_labels + from_labels / 2) /
        from_labels));
  }
  for (const Event& e : list.events) {
    const std::string whose = detail::EventName(e);
    std::optional<int64_t> record_frames;
    if (e.record) {
      const RangeResult c = e.record->Convert(to, rounding, from_rate, to_rate);
      if (c) record_frames = c.range->duration().frames();
      range(e.record_in, e.record_out, *e.record, std::nullopt, whose,
            "record in", "record out");
    } else {
      point(e.record_in, whose, "record in");
      point(e.record_out, whose, "record out");
    }
    // Under an M2 line the source lasts the new record duration at the
    // new speed (a freeze keeps its frames), so that it checks as before.
    std::optional<int64_t> source_frames;
    if (e.speed && record_frames && e.source) {
      const Speed& s = list.speeds[*e.speed];
      uint64_t scale = 1;
      for (uint32_t i = 0; i < s.places; ++i) scale *= 10;
      const tcconv::detail::U128 per = tcconv::detail::U128{to_labels} * scale;
      source_frames = speeds[*e.speed] == 0
                          ? e.source->duration().frames()
                          : static_cast<int64_t>(
                                (tcconv::detail::U128{
                                     static_cast<uint64_t>(*record_frames)} *
                                     speeds[*e.speed] +
                                 per / 2) /
                                per);
    } else if (e.source && e.record &&
               e.source->duration() == e.record->duration().frames()) {
      source_frames = record_frames;
    }
    if (e.source && source_frames) {
      range(e.source_in, e.source_out, *e.source, source_frames, whose,
            "source in", "source out");
    } else if (e.source) {
      range(e.source_in, e.source_out, *e.source, std::nullopt, whose,
            "source in", "source out");
    } else {
      point(e.source_in, whose, "source in");
      point(e.source_out, whose, "source out");
    }
    if (e.frames && e.frames_span) {
      const DurationResult d =
          Duration::FromFrames(*e.frames, e.type)
              .duration->Convert(to, rounding, from_rate, to_rate);
      if (d)
        edits.push_back(files::Edit{
            e.frames_span->offset, e.frames_span->length,
            detail::Padded(static_cast<uint64_t>(d.duration->frames()),
                           e.frames_span->length)});
    }
  }
  for (size_t k = 0; k < list.speeds.size(); ++k) {
    const Speed& s = list.speeds[k];
    if (s.event)
      point(s.trigger, detail::EventName(list.events[*s.event]), "M2 timecode");
    const uint64_t scaled = speeds[k];
    const std::string_view old = s.speed_span.In(list.bytes);
    const bool sign = old[0] == '-' || old[0] == '+';
    const size_t dot = old.find('.');
    const size_t whole_width =
        (dot == std::string_view::npos ? old.size() : dot) - (sign ? 1 : 0);
    uint64_t scale = 1;
    for (uint32_t i = 0; i < s.places; ++i) scale *= 10;
    std::string text = sign ? std::string(1, old[0]) : std::string();
    text += detail::Padded(scaled / scale, whole_width);
    if (dot != std::string_view::npos) {
      text += '.';
      if (s.places > 0) text += detail::Padded(scaled % scale, s.places);
    }
    edits.push_back(
        files::Edit{s.speed_span.offset, s.speed_span.length, text});
  }
  for (const Split& s : list.splits) {
    if (!s.delay) continue;
    const DurationResult d = s.delay->Convert(to, rounding, from_rate, to_rate);
    if (d)
      write(Label{s.delay_span, std::nullopt}, d.duration->frames(),
            "SPLIT (line " + std::to_string(s.line) + ")", "delay");
  }
  detail::RewriteFcms(list, to, &edits);
  return detail::Finish(list, std::move(edits), std::move(refusals));
}

// The same frame counts written as labels of `to`, a type of the same
// labels a second as every type in force; FCM lines rewritten for `to`.
// Refused where a count is past the day of `to`.
// Why a list of type `from` cannot be relabelled as `to`: the frame
// counts stay, so both must have the same labels a second. Empty when it
// can.
inline std::string WhyNotRelabel(Type from, Type to) {
  if (LabelRate(to) != 0 && LabelRate(to) == LabelRate(from)) return {};
  return "relabel keeps the frame counts: " + std::string(TypeNameOf(to)) +
         " has " + std::to_string(LabelRate(to)) + " labels a second, " +
         std::string(TypeNameOf(from)) + " " + std::to_string(LabelRate(from));
}

inline Result Relabel(const List& list, Type to) {
  std::vector<files::Edit> edits;
  std::vector<Finding> refusals;
  if (std::string why = WhyNotRelabel(list.type, to); !why.empty()) {
    refusals.push_back(Finding{1, 1, std::move(why)});
    return detail::Finish(list, {}, std::move(refusals));
  }
  auto write = [&](const Label& label, const std::string& whose,
                   const char* what) {
    if (!label.value) return;
    const std::optional<Timecode> n =
        Timecode::FromCount(label.value->count(), to);
    if (!n) {
      detail::Find(&refusals, label.span,
                   whose + ": " + what + " " +
                       std::string(label.span.In(list.bytes)) + " (count " +
                       std::to_string(label.value->count()) +
                       ") is past the day of " + std::string(TypeNameOf(to)));
      return;
    }
    const std::string text = detail::WriteLabel(*n, label.span.In(list.bytes));
    if (text != label.span.In(list.bytes))
      edits.push_back(files::Edit{label.span.offset, label.span.length, text});
  };
  for (const Event& e : list.events) {
    const std::string whose = detail::EventName(e);
    write(e.source_in, whose, "source in");
    write(e.source_out, whose, "source out");
    write(e.record_in, whose, "record in");
    write(e.record_out, whose, "record out");
  }
  for (const Speed& s : list.speeds)
    if (s.event)
      write(s.trigger, detail::EventName(list.events[*s.event]), "M2 timecode");
  for (const Split& s : list.splits) {
    if (!s.delay) continue;
    const std::optional<Timecode> d =
        Timecode::FromCount(s.delay->frames(), s.type);
    if (d)
      write(Label{s.delay_span, d},
            "SPLIT (line " + std::to_string(s.line) + ")", "delay");
  }
  detail::RewriteFcms(list, to, &edits);
  return detail::Finish(list, std::move(edits), std::move(refusals));
}

}  // namespace edl
}  // namespace tcconv

#endif  // TCCONV_FILES_EDL_HPP
