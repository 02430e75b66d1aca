// The C interface of subs_abi.h over tcconv::subs and tcconv::scc: each
// call reads the file from the bytes given, asks the core, and lays its
// answer out in one block of 32-bit words that the caller frees.
#include "subs_abi.h"

#include <string>
#include <string_view>

#include "answer_block.h"
#include "tcconv.hpp"
#include "tcconv/files/scc.hpp"
#include "tcconv/files/subtitles.hpp"

namespace {

namespace subs = tcconv::subs;
namespace scc = tcconv::scc;
using tcconv_abi::Answer;
using tcconv_abi::Block;
using tcconv_abi::Known;
using tcconv_abi::Refused;
using tcconv_abi::View;

// No type code is needed here: cue times are in milliseconds, and the format is found from the
// file itself.
subs::File ReadSubs(const char* bytes, uint32_t size) {
  return subs::Read(View(bytes, size));
}

// Takes no type code either; the result's type() gives that of the file's labels.
scc::File ReadScc(const char* bytes, uint32_t size) {
  return scc::Read(View(bytes, size));
}

// A time: as written, then 1 and its milliseconds, or 0 and 0.
void PutTime(Block& b, std::string_view bytes, const subs::Time& t) {
  // The text is written even where the time was not read. The flag tells a time of 0 ms from an
  // unread one, and three words follow the text in both cases.
  b.Text(t.span.In(bytes));
  if (t.read)
    b.Word(1).Wide(t.ms);
  else
    b.Word(0).Wide(0);
}

// Shared by the calls below so that the same bad argument gives the same reason everywhere.
constexpr const char* kNoType = "the type code names no type";
constexpr const char* kNoRounding = "the rounding names none";

}  // namespace

extern "C" {

void* tcv_subs_read(const char* bytes, uint32_t size) {
  const subs::File file = ReadSubs(bytes, size);
  Block b;
  b.Text(subs::FormatName(file.format));
  b.Word(static_cast<uint32_t>(file.cues.size()));
  // The cue's times, settings and text are spans that In resolves against file.bytes, so the file
  // has to outlive this loop.
  for (const subs::Cue& c : file.cues) {
    b.Word(c.ordinal).Word(c.line).Text(c.index);
    PutTime(b, file.bytes, c.in);
    PutTime(b, file.bytes, c.out);
    b.Text(c.settings.In(file.bytes)).Text(c.text.In(file.bytes));
    // Inner timestamps go out as bare milliseconds, without the text and flag that PutTime writes:
    // three of them take one word for their number and six for their values.
    b.Word(static_cast<uint32_t>(c.timestamps.size()));
    for (const subs::Time& t : c.timestamps) b.Wide(t.ms);
  }
  b.Findings(file.findings);
  return b.Finish();
}

void* tcv_subs_check(const char* bytes, uint32_t size) {
  Block b;
  // Check works on the file just read, and its result is the whole answer: the number of findings,
  // then each.
  b.Findings(subs::Check(ReadSubs(bytes, size)));
  return b.Finish();
}

void* tcv_subs_shift(const char* bytes, uint32_t size, int64_t ms) {
  // The sign of ms gives the direction, and no argument is refused here, so the answer always has
  // status 0.
  return Answer(subs::Shift(ReadSubs(bytes, size), ms));
}

void* tcv_subs_shift_text(const char* bytes, uint32_t size, const char* by,
                          uint32_t by_size) {
  // The shift is parsed before the file is read, so a bad one is refused without that work. s.ms
  // is dereferenced only after the test of s.
  const subs::ShiftResult s = subs::ParseShift(View(by, by_size));
  if (!s) return Refused(s.reason);
  return Answer(subs::Shift(ReadSubs(bytes, size), *s.ms));
}

void* tcv_subs_conform(const char* bytes, uint32_t size, int64_t from_num,
                       int64_t from_den, int64_t to_num, int64_t to_den,
                       uint32_t rounding) {
  // The rates come as number pairs and not as type codes, so the rounding is the one argument
  // tested before its cast.
  if (rounding > TCV_UP) return Refused(kNoRounding);
  return Answer(subs::Conform(
      ReadSubs(bytes, size), tcconv::Rate{from_num, from_den},
      tcconv::Rate{to_num, to_den}, static_cast<tcconv::Rounding>(rounding)));
}

void* tcv_subs_snap(const char* bytes, uint32_t size, uint32_t code,
                    uint32_t rounding) {
  // The code is tested before the rounding, so where both are bad the reason names the type.
  if (!Known(code)) return Refused(kNoType);
  if (rounding > TCV_UP) return Refused(kNoRounding);
  return Answer(subs::Snap(ReadSubs(bytes, size),
                           static_cast<tcconv::Type>(code),
                           static_cast<tcconv::Rounding>(rounding)));
}

void* tcv_subs_cues(const char* bytes, uint32_t size, uint32_t code,
                    uint32_t rounding) {
  if (!Known(code)) return Refused(kNoType);
  if (rounding > TCV_UP) return Refused(kNoRounding);
  // Cues does the conversion to labels; the loop below only lays out its rows.
  const subs::CueTable table =
      subs::Cues(ReadSubs(bytes, size), static_cast<tcconv::Type>(code),
                 static_cast<tcconv::Rounding>(rounding));
  Block b;
  b.Word(static_cast<uint32_t>(table.rows.size()));
  // After its index text each row takes five words: line, in count, out count and the two halves
  // of the duration. The counts carry no flag, as a row holds its labels outright.
  for (const subs::CueRow& r : table.rows)
    b.Text(r.index)
        .Word(r.line)
        .Word(r.in.count())
        .Word(r.out.count())
        .Wide(r.duration.frames());
  b.Findings(table.findings);
  return b.Finish();
}

void* tcv_scc_read(const char* bytes, uint32_t size) {
  const scc::File file = ReadScc(bytes, size);
  Block b;
  // The type and the line that set it come before the captions, so a reader knows how the file's
  // labels count before meeting the first one.
  b.Word(static_cast<uint32_t>(file.type())).Word(file.drop_line);
  b.Word(static_cast<uint32_t>(file.captions.size()));
  for (const scc::Caption& c : file.captions) {
    b.Word(c.line).Text(c.label.In(file.bytes));
    // The flag keeps a count of 0 apart from a label that has no value; two words follow the
    // label's text either way.
    if (c.value)
      b.Word(1).Word(c.value->count());
    else
      b.Word(0).Word(0);
    // This type comes from the caption's own mark and is written for each caption, separately from
    // the file's type at the head of the block.
    b.Word(static_cast<uint32_t>(scc::LabelType(c.drop)));
    b.Text(c.words.In(file.bytes));
  }
  b.Findings(file.findings);
  return b.Finish();
}

void* tcv_scc_check(const char* bytes, uint32_t size) {
  Block b;
  b.Findings(scc::Check(ReadScc(bytes, size)));
  return b.Finish();
}

void* tcv_scc_shift(const char* bytes, uint32_t size, const char* by,
                    uint32_t by_size) {
  // The file is read first here, unlike in tcv_subs_shift_text, because ParseOffset needs it to
  // interpret the offset. The same file is then shifted, with no second reading.
  const scc::File file = ReadScc(bytes, size);
  const tcconv::DurationResult d = scc::ParseOffset(View(by, by_size), file);
  // The reason is copied into a string because a string and a string_view cannot be joined with +.
  if (!d) return Refused("offset: " + std::string(d.reason.view()));
  return Answer(scc::Shift(file, d.duration->frames()));
}

void* tcv_scc_shift_by(const char* bytes, uint32_t size, int64_t frames,
                       uint32_t code) {
  if (!Known(code)) return Refused(kNoType);
  // FromFrames can refuse the number, and that is answered before the file is read. The duration
  // is passed on whole, so Shift also learns the type its frames are counted in, where
  // tcv_scc_shift hands over only the number.
  const tcconv::DurationResult d =
      tcconv::Duration::FromFrames(frames, static_cast<tcconv::Type>(code));
  if (!d) return Refused("offset: " + std::string(d.reason.view()));
  return Answer(scc::Shift(ReadScc(bytes, size), *d.duration));
}

void* tcv_scc_relabel(const char* bytes, uint32_t size, uint32_t to) {
  // Only the target type is an argument; the type of the present labels comes from reading the
  // file.
  if (!Known(to)) return Refused(kNoType);
  return Answer(
      scc::Relabel(ReadScc(bytes, size), static_cast<tcconv::Type>(to)));
}

}  // extern "C"
