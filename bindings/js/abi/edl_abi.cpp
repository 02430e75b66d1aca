// The C interface of edl_abi.h over tcconv::edl: each call reads the list
// from the bytes given, asks the core, and lays its answer out in one
// block of 32-bit words that the caller frees.
#include "edl_abi.h"

#include <stdlib.h>
#include <string.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tcconv.hpp"
#include "tcconv/files/edl.hpp"

namespace {

namespace edl = tcconv::edl;
using tcconv::files::Finding;

// The words of a block as they are written; Finish copies them into a
// block of malloc.
class Block {
 public:
  // The first two words are held back for the size and the status, which are known only when
  // Finish runs; everything else is appended after them.
  Block() { words_.assign(2, 0); }

  Block& Word(uint32_t w) {
    words_.push_back(w);
    return *this;
  }
  // The low word goes first. The cast to unsigned keeps the bit pattern of a negative number, so
  // -1 is written as two words of 0xFFFFFFFF.
  Block& Wide(int64_t v) {
    const uint64_t u = static_cast<uint64_t>(v);
    return Word(static_cast<uint32_t>(u)).Word(static_cast<uint32_t>(u >> 32));
  }
  // The length written is that of the bytes without padding: 5 bytes give the word 5, then (5 + 3)
  // / 4 = 2 words, the last three bytes zero.
  Block& Text(std::string_view text) {
    Word(static_cast<uint32_t>(text.size()));
    // An index and not a pointer, since resize may move the words.
    const size_t at = words_.size();
    words_.resize(at + (text.size() + 3) / 4, 0);
    // An empty view may hold a null pointer, which memcpy must not be given even for 0 bytes.
    if (!text.empty()) memcpy(words_.data() + at, text.data(), text.size());
    return *this;
  }
  Block& Findings(const std::vector<Finding>& findings) {
    Word(static_cast<uint32_t>(findings.size()));
    for (const Finding& f : findings)
      Word(f.line).Word(f.column).Text(f.reason);
    return *this;
  }
  // The text is written whether or not the label was read. The flag tells a count of 0 from no
  // count, and both paths add two words after the text, so a reader's position never depends on
  // the flag.
  Block& Label(std::string_view bytes, const edl::Label& label) {
    Text(label.span.In(bytes));
    if (label.value) return Word(1).Word(label.value->count());
    return Word(0).Word(0);
  }
  // Four words either way: the flag, the start count and the two halves of the frames.
  Block& Range(const std::optional<tcconv::TimeRange>& range) {
    if (!range) return Word(0).Word(0).Wide(0);
    return Word(1)
        .Word(range->start().count())
        .Wide(range->duration().frames());
  }
  // The block with its size and status: 0, or 1 with a refusal's reason.
  void* Finish(uint32_t status = 0) {
    // The size counts the two header words too: a block that holds only an empty list of findings
    // is 3 words, 12 bytes.
    words_[0] = static_cast<uint32_t>(words_.size() * 4);
    words_[1] = status;
    // The words die with the Block, so the answer needs memory of its own. It comes from malloc to
    // match the free in tcv_edl_free, and a null result goes back to the caller as it is.
    void* out = malloc(words_.size() * 4);
    if (out != nullptr) memcpy(out, words_.data(), words_.size() * 4);
    return out;
  }

 private:
  std::vector<uint32_t> words_;
};

// Status 1 tells the caller that a reason follows in place of the call's usual answer.
void* Refused(std::string_view reason) {
  Block b;
  b.Text(reason);
  return b.Finish(1);
}

// A null pointer gives an empty view whatever the size says. The length comes from the caller, so
// the text needs no closing zero and may contain zero bytes.
std::string_view View(const char* text, uint32_t size) noexcept {
  return text != nullptr ? std::string_view(text, size) : std::string_view();
}

// The code is cast without a check, so each caller passes it through Known first.
edl::List ReadList(const char* bytes, uint32_t size, uint32_t code) {
  return edl::Read(View(bytes, size), static_cast<tcconv::Type>(code));
}

// A type code the core names: one with an entry in the table of facts.
bool Known(uint32_t code) { return tcconv::FindTypeFacts(code) != nullptr; }

void* Answer(const edl::Result& r) {
  Block b;
  b.Text(r.bytes).Findings(r.findings);
  return b.Finish();
}

}  // namespace

extern "C" {

// malloc(0) may return null, which the caller would take for a lack of memory, so an empty request
// asks for one byte.
void* tcv_edl_alloc(uint32_t size) { return malloc(size != 0 ? size : 1); }

// Serves both the buffers from tcv_edl_alloc and the answer blocks, as both come from malloc; null
// is accepted.
void tcv_edl_free(void* block) { free(block); }

void* tcv_edl_read(const char* bytes, uint32_t size, uint32_t code) {
  if (!Known(code)) return Refused("the type code names no type");
  const edl::List list = ReadList(bytes, size, code);
  Block b;
  b.Word(static_cast<uint32_t>(list.type));
  b.Word(static_cast<uint32_t>(list.events.size()));
  // The order of the writes below is the format itself: a word added, dropped or moved here shifts
  // everything a reader finds after it.
  for (const edl::Event& e : list.events) {
    b.Word(e.line).Word(static_cast<uint32_t>(e.type));
    b.Text(e.number).Text(e.reel).Text(e.channel_text).Text(e.transition);
    b.Word(static_cast<uint32_t>(e.channels));
    // Three words in both branches, so the labels start at the same distance from the channels.
    if (e.frames)
      b.Word(1).Wide(*e.frames);
    else
      b.Word(0).Wide(0);
    b.Label(list.bytes, e.source_in).Label(list.bytes, e.source_out);
    b.Label(list.bytes, e.record_in).Label(list.bytes, e.record_out);
    b.Range(e.source).Range(e.record);
    // An event holds the index of its speed in the list's own table, not the speed itself.
    if (e.speed) {
      const edl::Speed& s = list.speeds[*e.speed];
      b.Word(1).Word(s.line).Wide(s.tenths).Word(s.places);
      b.Label(list.bytes, s.trigger);
    } else {
      // Stands in word for word for the branch above: flag, line, two words of speed, places, then
      // a label with no text, flag or count, 8 words in all.
      b.Word(0).Word(0).Wide(0).Word(0).Text("").Word(0).Word(0);
    }
  }
  b.Findings(list.findings);
  b.Word(static_cast<uint32_t>(list.splits.size()));
  for (const edl::Split& s : list.splits) {
    b.Word(s.line).Word(static_cast<uint32_t>(s.type));
    // The delay's text is written even where no value was read from it, so the caller can still
    // show it.
    b.Text(s.delay_span.In(list.bytes));
    if (s.delay)
      b.Word(1).Wide(s.delay->frames());
    else
      b.Word(0).Wide(0);
  }
  return b.Finish();
}

void* tcv_edl_check(const char* bytes, uint32_t size, uint32_t code) {
  if (!Known(code)) return Refused("the type code names no type");
  Block b;
  b.Findings(edl::Check(ReadList(bytes, size, code)));
  return b.Finish();
}

void* tcv_edl_offset(const char* bytes, uint32_t size, uint32_t code,
                     const char* by, uint32_t by_size, const char* side,
                     uint32_t side_size, uint32_t by_code) {
  // The arguments are checked in turn and the first bad one gives the reason: type codes, side,
  // the pairing of the types, then the offset's text. The list is read only once all of them pass.
  if (!Known(code) || !Known(by_code))
    return Refused("the type code names no type");
  const edl::SideResult s = edl::ParseSide(View(side, side_size));
  if (!s.side) return Refused("side: " + s.reason);
  const tcconv::Type type = static_cast<tcconv::Type>(code);
  const tcconv::Type by_type = static_cast<tcconv::Type>(by_code);
  // An empty reason means the two types may be paired. This has to be settled first, because
  // Offset below receives a bare number of frames that no longer says which type it was counted
  // in.
  if (const std::string why = edl::WhyNotOffsetBy(by_type, type); !why.empty())
    return Refused("offset: " + why);
  const tcconv::DurationResult d = edl::ParseOffset(View(by, by_size), by_type);
  if (!d) return Refused("offset: " + std::string(d.reason.view()));
  return Answer(
      edl::Offset(ReadList(bytes, size, code), d.duration->frames(), *s.side));
}

void* tcv_edl_conform(const char* bytes, uint32_t size, uint32_t code,
                      uint32_t to, uint32_t rounding) {
  if (!Known(code) || !Known(to)) return Refused("the type code names no type");
  // TCV_UP is the highest value let through, and the cast below relies on the TCV_ numbers
  // matching those of tcconv::Rounding.
  if (rounding > TCV_UP) return Refused("the rounding names none");
  return Answer(edl::Conform(ReadList(bytes, size, code),
                             static_cast<tcconv::Type>(to),
                             static_cast<tcconv::Rounding>(rounding)));
}

void* tcv_edl_relabel(const char* bytes, uint32_t size, uint32_t code,
                      uint32_t to) {
  // Both codes are cast to types below, so both must have an entry in the table of facts.
  if (!Known(code) || !Known(to)) return Refused("the type code names no type");
  return Answer(
      edl::Relabel(ReadList(bytes, size, code), static_cast<tcconv::Type>(to)));
}

}  // extern "C"
