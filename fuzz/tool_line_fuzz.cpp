// The tool's reading of one input: the fields of a line of standard input
// and the operands of add, diff and convert. The input is a selector byte
// (bits 0-3 the type, bit 4 the digits and short forms, as --short reads
// them, bits 5-6 the reader), then the
// line, handed over in a heap block of exactly its size without a
// terminator, so AddressSanitizer stops any read past the line.
//
// The tool's sources are compiled into this target, so that the fuzzer
// gets coverage from inside them.
#include "../tools/json_text.cpp"
#include "../tools/operands.cpp"
#include "../tools/parse_number.cpp"
#include "fuzz_support.h"

namespace {

using tcconv::Timecode;
using tcconv::Type;
using tcconv_fuzz::Block;

constexpr Type kTypes[] = {
    Type::kFilm,       Type::kNdf,      Type::kDf,         Type::kPal,
    Type::kPal720p,    Type::kDf720p,   Type::kDf720pB,    Type::kNdf720p,
    Type::kHundredths, Type::kFilm2398, Type::kFilm2398Df,
};

enum Reader { kLabel, kFields, kAmount, kRate };

#define CHECK(cond, value)                             \
  TCCONV_FUZZ_CHECK(cond, static_cast<uint32_t>(type), \
                    static_cast<uint32_t>(value))

bool Within(std::string_view part, std::string_view whole) {
  return part.data() >= whole.data() &&
         part.data() + part.size() <= whole.data() + whole.size();
}

// The forms that the tool reads, with the short and digits forms of
// --short or without.
tcconv::ParseOptions Forms(bool short_forms) {
  tcconv::ParseOptions options;
  options.digits = short_forms;
  options.short_form = short_forms;
  return options;
}

// A label that the strict reader accepts is written back exactly: the
// full form with separators, ':' or the type's own before the frames, and
// the type letter when the text has one; or the digits and short forms.
void CheckLabel(std::string_view text, Type type, bool short_forms) {
  std::string why;
  const std::optional<Timecode> t =
      tcconv_cli::ParseLabel(text, type, Forms(short_forms), &why);
  if (!t) {
    CHECK(!why.empty(), text.size());
    return;
  }
  CHECK(t->type() == type && t->count() < t->day(), t->count());
  std::string_view body = text;
  tcconv::Flags flags = tcconv::Flags::kNone;
  if (body.size() >= 2 && body[body.size() - 2] == ' ') {
    flags |= tcconv::Flags::kSuffix;
    body.remove_suffix(2);
  }
  bool separated = false;
  for (char c : body) separated = separated || c < '0' || c > '9';
  if (body.size() == (separated ? 11u : 8u)) flags |= tcconv::Flags::kFull;
  if (separated) flags |= tcconv::Flags::kSeparators;
  if (separated && body.size() >= 3 && body[body.size() - 3] == ':' &&
      tcconv::FindTypeFacts(static_cast<uint32_t>(type))->separator != ':')
    flags |= tcconv::Flags::kColons;
  CHECK(t->Format(flags).view() == text, t->count());
}

void CheckAmount(std::string_view text, Type type, bool short_forms) {
  std::string why;
  int64_t frames = 0;
  if (!tcconv_cli::ParseAmount(text, type, Forms(short_forms), &frames, &why)) {
    CHECK(!why.empty(), text.size());
    return;
  }
  CHECK(frames >= INT32_MIN && frames <= INT32_MAX, frames);
  const Timecode sum = *Timecode::FromCount(0, type) + frames;
  CHECK(sum.count() < sum.day(), sum.count());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t selector = data[0];
  const Type type = kTypes[(selector & 0x0F) % std::size(kTypes)];
  const bool short_forms = (selector & 0x10) != 0;
  const auto reader = static_cast<Reader>((selector >> 5) & 3);
  Block block(size - 1, 0);
  std::memcpy(block.data(), data + 1, size - 1);
  const std::string_view raw(block.data(), size - 1);

  // A message quotes a bounded part of any input.
  const std::string quoted = tcconv_cli::QuoteForMessage(raw);
  CHECK(quoted.size() <= 4 * tcconv_cli::kQuotedBytes + 40, quoted.size());

  const std::string_view line = tcconv_cli::TrimLine(raw);
  CHECK(Within(line, raw), line.size());
  switch (reader) {
    case kLabel:
      CheckLabel(line, type, short_forms);
      break;
    case kFields: {
      std::string_view fields[2];
      std::string why;
      if (!tcconv_cli::SplitFields(line, fields, &why)) {
        CHECK(!why.empty(), line.size());
        break;
      }
      for (std::string_view field : fields) {
        CHECK(Within(field, line) && !field.empty(), field.size());
        CHECK(field.front() != ' ' && field.front() != '\t' &&
                  field.back() != ' ' && field.back() != '\t',
              field.size());
      }
      CheckLabel(fields[0], type, short_forms);
      CheckAmount(fields[1], type, short_forms);
      break;
    }
    case kAmount:
      CheckAmount(line, type, short_forms);
      break;
    case kRate: {
      tcconv::Rate rate{};
      std::string why;
      if (tcconv_cli::ParseRate(line, &rate, &why))
        CHECK(rate.num > 0 && rate.den > 0 &&
                  tcconv::detail::Gcd(static_cast<uint64_t>(rate.num),
                                      static_cast<uint64_t>(rate.den)) == 1,
              rate.num);
      else
        CHECK(!why.empty(), line.size());
      break;
    }
  }
  return 0;
}
