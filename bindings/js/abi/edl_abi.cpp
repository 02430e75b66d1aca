// The C interface of edl_abi.h over tcconv::edl: each call reads the list
// from the bytes given, asks the core, and lays its answer out in one
// block of 32-bit words that the caller frees.
#include "edl_abi.h"

#include <stdlib.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "answer_block.h"
#include "tcconv.hpp"
#include "tcconv/files/edl.hpp"

namespace {

namespace edl = tcconv::edl;
using tcconv_abi::Answer;
using tcconv_abi::Block;
using tcconv_abi::Known;
using tcconv_abi::Refused;
using tcconv_abi::View;

// A label: its text as in the file, 1 and its count or 0 and 0.
void PutLabel(Block& b, std::string_view bytes, const edl::Label& label) {
  b.Text(label.span.In(bytes));
  if (label.value)
    b.Word(1).Word(label.value->count());
  else
    b.Word(0).Word(0);
}

// A range: 1, its start count and its frames, or 0, 0, 0, 0.
void PutRange(Block& b, const std::optional<tcconv::TimeRange>& range) {
  if (!range) {
    b.Word(0).Word(0).Wide(0);
    return;
  }
  b.Word(1).Word(range->start().count()).Wide(range->duration().frames());
}

edl::List ReadList(const char* bytes, uint32_t size, uint32_t code) {
  return edl::Read(View(bytes, size), static_cast<tcconv::Type>(code));
}

}  // namespace

extern "C" {

void* tcv_edl_alloc(uint32_t size) { return malloc(size != 0 ? size : 1); }

void tcv_edl_free(void* block) { free(block); }

void* tcv_edl_read(const char* bytes, uint32_t size, uint32_t code) {
  if (!Known(code)) return Refused("the type code names no type");
  const edl::List list = ReadList(bytes, size, code);
  Block b;
  b.Word(static_cast<uint32_t>(list.type));
  b.Word(static_cast<uint32_t>(list.events.size()));
  for (const edl::Event& e : list.events) {
    b.Word(e.line).Word(static_cast<uint32_t>(e.type));
    b.Text(e.number).Text(e.reel).Text(e.channel_text).Text(e.transition);
    b.Word(static_cast<uint32_t>(e.channels));
    if (e.frames)
      b.Word(1).Wide(*e.frames);
    else
      b.Word(0).Wide(0);
    for (const edl::Label* l :
         {&e.source_in, &e.source_out, &e.record_in, &e.record_out})
      PutLabel(b, list.bytes, *l);
    PutRange(b, e.source);
    PutRange(b, e.record);
    if (e.speed) {
      const edl::Speed& s = list.speeds[*e.speed];
      b.Word(1).Word(s.line).Wide(s.tenths).Word(s.places);
      PutLabel(b, list.bytes, s.trigger);
    } else {
      b.Word(0).Word(0).Wide(0).Word(0).Text("").Word(0).Word(0);
    }
  }
  b.Findings(list.findings);
  b.Word(static_cast<uint32_t>(list.splits.size()));
  for (const edl::Split& s : list.splits) {
    b.Word(s.line).Word(static_cast<uint32_t>(s.type));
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
  if (!Known(code) || !Known(by_code))
    return Refused("the type code names no type");
  const edl::SideResult s = edl::ParseSide(View(side, side_size));
  if (!s.side) return Refused("side: " + s.reason);
  const tcconv::Type type = static_cast<tcconv::Type>(code);
  const tcconv::Type by_type = static_cast<tcconv::Type>(by_code);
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
  if (rounding > TCV_UP) return Refused("the rounding names none");
  return Answer(edl::Conform(ReadList(bytes, size, code),
                             static_cast<tcconv::Type>(to),
                             static_cast<tcconv::Rounding>(rounding)));
}

void* tcv_edl_relabel(const char* bytes, uint32_t size, uint32_t code,
                      uint32_t to) {
  if (!Known(code) || !Known(to)) return Refused("the type code names no type");
  return Answer(
      edl::Relabel(ReadList(bytes, size, code), static_cast<tcconv::Type>(to)));
}

}  // extern "C"
