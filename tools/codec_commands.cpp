// The commands that put one C call on the command line: to-tc, to-frames,
// range, colons, userbits and the types listing.
#include <cstdio>
#include <cstring>
#include <vector>

#include "commands.h"
#include "json_text.h"
#include "parse_number.h"
#include "tcconv.h"
#include "tcconv.hpp"

namespace tcconv_cli {
namespace {

// The text reader looks at 15 characters at most.
constexpr size_t kTextReadLimit = 15;

std::string HexWord(uint32_t word) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", word);
  return text;
}

std::string HexBytes(const unsigned char bytes[4]) {
  char text[16];
  std::snprintf(text, sizeof text, "%02X %02X %02X %02X", bytes[0], bytes[1],
                bytes[2], bytes[3]);
  return text;
}

// The text reader stops at the first blank, control byte or byte from 0x80
// and reads 15 characters at most; anything it would not see is an error
// rather than dropped in silence, except a type letter after one space.
bool TextTimecodeFits(std::string_view input, std::string* why) {
  if (input.empty()) {
    *why = "empty";
    return false;
  }
  if (input.size() > kTextReadLimit) {
    *why = "longer than 15 characters, the most a timecode text holds";
    return false;
  }
  bool digit = false;
  for (size_t i = 0; i < input.size(); ++i) {
    const auto c = static_cast<unsigned char>(input[i]);
    if (c == ' ') {
      if (i == 0) {
        *why = "a blank before the first field";
        return false;
      }
      if (i + 2 != input.size() || input[i + 1] == ' ') {
        *why = "only a type letter may follow a space";
        return false;
      }
      break;
    }
    if (c < 0x20 || c >= 0x7F) {
      *why = "holds " + QuoteForMessage(input.substr(i, 1)) +
             ", which is not timecode text";
      return false;
    }
    digit = digit || (c >= '0' && c <= '9');
  }
  if (!digit) {
    *why = "no digits";
    return false;
  }
  return true;
}

// User bits text that the library would read in part is rejected: it reads
// only eight characters after an optional 0x and skips what is not a digit.
bool UserBitsTextFits(std::string_view input, std::string* why) {
  std::string_view body = input;
  if (body.size() >= 2 && body[0] == '0' && (body[1] == 'x' || body[1] == 'X'))
    body.remove_prefix(2);
  bool digit = false;
  for (size_t i = 0; i < body.size(); ++i) {
    const char c = body[i];
    const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') ||
                     (c >= 'A' && c <= 'F');
    if (!hex && std::strchr(" :-._/", c) == nullptr) {
      *why = QuoteForMessage(body.substr(i, 1)) + " is not a hex digit";
      return false;
    }
    if (hex && i >= TCCONV_USERBITS_SIZE - 1) {
      *why = "more than eight characters of user bits";
      return false;
    }
    digit = digit || hex;
  }
  if (!digit) {
    *why = input.empty() ? "empty" : "no hex digits";
    return false;
  }
  return true;
}

// The characters that the library writes for a type code, from the type
// table: the separator before the last field, and the letter after the
// space under TC_SUFFIX.
const tcconv::TypeRow* TypeRowOf(uint32_t code) {
  for (const tcconv::TypeRow& row : tcconv::kTypeRows)
    if (row.code == code) return &row;
  return nullptr;
}

char WrittenSeparator(uint32_t code) {
  const tcconv::TypeRow* row = TypeRowOf(code);
  return row != nullptr ? row->separator : tcconv::kDefaultSeparator;
}

char WrittenLetter(uint32_t code) {
  const tcconv::TypeRow* row = TypeRowOf(code);
  return row != nullptr ? row->letter : tcconv::kDefaultLetter;
}

// The failure of a to-tc count that the type writes as no label.
[[gnu::cold]] void FailPastTheDay(uint32_t count, uint32_t word, Outcome* r) {
  const tcconv::Reason past =
      tcconv::WhyNotLabelCount(count, tcconv::TypeWord::FromRaw(word));
  // Past 99 hours no option writes it.
  if ((word & TC_EXTENDED) != 0)
    return r->Fail(std::string(past.view()) +
                   "; --raw writes what the C function gives");
  r->Fail(std::string(past.view()) +
          "; --wrap writes it wrapped into the day, --extended with "
          "hours past 24");
}

// The BCD, byte or packed form of a to-tc count, in hex.
[[gnu::cold]] void WriteCodedForm(uint32_t count, uint32_t word,
                                  const Options& o, ResultText* text) {
  unsigned char out[TCCONV_TEXT_SIZE] = {};
  if (word & TC_PACKED_MERGE) std::memcpy(out, &o.merge_word, 4);
  tc2String(count, word, reinterpret_cast<char*>(out));
  if (o.format->format == Format::kBcd || o.format->format == Format::kBytes) {
    *text = HexBytes(out);
  } else {
    uint32_t packed = 0;
    std::memcpy(&packed, out, 4);
    *text = HexWord(packed);
  }
}

// The to-tc result of a count, however it was given.
inline void WriteCount(const Options& o, uint32_t word, uint32_t count,
                       Outcome* r) {
  // A count past the day would be written as the day's last label (or,
  // from one day on, as hours 24), which no day has. Without a last label
  // (--raw, IRIG time values, codes without a type) the C call's answer
  // is the result.
  if (uint64_t{count} >= o.checked_from) [[unlikely]] {
    if (o.wrap && count > *o.last_label)
      count %= *o.last_label + 1;
    else if (!tcconv::WhyNotLabelCount(count, tcconv::TypeWord::FromRaw(word))
                  .empty())
      return FailPastTheDay(count, word, r);
  }
  if (o.format->format == Format::kText)
    r->text.FillInPlace([&](char* room) {
      return tcconv::WriteText(count, tcconv::TypeWord::FromRaw(word), room);
    });
  else
    WriteCodedForm(count, word, o, &r->text);
  if (r->json.enabled())
    r->json.Add("count", int64_t{count}).Add("result", r->text);
}

// to-tc on a text other than plain decimal digits: hex, an IRIG clock
// time, or a count it refuses.
[[gnu::cold, gnu::noinline]] void ToTimecodeOfOtherText(const Options& o,
                                                        uint32_t word,
                                                        std::string_view input,
                                                        Outcome* r) {
  const bool irig = (word & TC_TYPE_MASK) == TC_TYPE_IRIG;
  uint32_t count = 0;
  std::string why;
  if (irig && input.find(':') != std::string_view::npos) {
    const tcconv::IrigTimeResult time = tcconv::ReadIrigTime(input);
    if (!time) return r->Fail(time.reason.view());
    count = *time.value;
  } else if (!ParseUnsigned(input, 0xFFFFFFFFu, &count, &why)) {
    return r->Fail(why +
                   (irig ? "; expected an IRIG time value or HH:MM:SS[.fff]"
                         : "; expected a frame count, decimal or 0x hex, "
                           "0-4294967295"));
  }
  WriteCount(o, word, count, r);
}

}  // namespace

// Plain digits, the common line, are read here; they are a count for
// IRIG as well, an IRIG time value.
void ToTimecode(const Options& o, uint32_t word, Fields fields, Outcome* r) {
  uint64_t digits = 0;
  if (!ReadPlainDecimal(fields[0], &digits) || digits > 0xFFFFFFFFu)
    return ToTimecodeOfOtherText(o, word, fields[0], r);
  WriteCount(o, word, static_cast<uint32_t>(digits), r);
}

namespace {

// to-frames on what the strict check does not read: --raw, or a BCD,
// byte or packed form, read by the C call alone.
[[gnu::cold, gnu::noinline]] void ToFramesByTheCall(const Options& o,
                                                    uint32_t word,
                                                    std::string_view input,
                                                    Outcome* r) {
  std::string why;
  // Room for the longest text the reader looks at, and a NUL after it.
  char timecode[kTextReadLimit + 1] = {};
  switch (o.format->format) {
    case Format::kText:
      if (!TextTimecodeFits(input, &why))
        return r->Fail(why + "; expected a timecode such as 01:00:00;00");
      std::memcpy(timecode, input.data(), input.size());
      break;
    case Format::kBcd:
    case Format::kBytes:
      if (!ParseHexBytes(input, reinterpret_cast<unsigned char*>(timecode),
                         &why))
        return r->Fail(why);
      break;
    case Format::kPacked:
    case Format::kPackedShifted: {
      uint32_t packed = 0;
      if (!ParseHexWord(input, &packed, &why))
        return r->Fail(why + "; expected a packed word in hex, as 0x000850C4");
      std::memcpy(timecode, &packed, 4);
      break;
    }
  }
  uint32_t stored = 0;
  const int32_t count = tc2Frame(timecode, word, &stored);
  if (count < 0) {
    const uint32_t code = word & TC_TYPE_MASK;
    if (code == 0)
      return r->Fail("auto has no frame count in the packed form; give --type");
    return r->Fail(
        tcconv::Timecode::WhyNotCount(0, static_cast<tcconv::Type>(code))
            .view());
  }
  // BCD of one day of a named type is read strictly, as the value layers
  // read it: bytes that the count's own BCD does not write are refused
  // with the core's reason, not read as the C function reads them.
  const auto type = static_cast<tcconv::Type>(word & TC_TYPE_MASK);
  if (!o.raw && o.format->format == Format::kBcd &&
      (word & (TC_FIELDS | TC_EXTENDED | TC_REVERSE)) == 0 &&
      tcconv::HasCount(type)) {
    tcconv::Bytes4 bytes{};
    std::memcpy(bytes.data(), timecode, 4);
    const tcconv::BcdResult strict = tcconv::Timecode::FromBcd(bytes, type);
    if (!strict) return r->Fail(strict.reason.view());
  }
  r->text.AssignNumber(count);
  r->json.Add("count", int64_t{count}).Add("result", r->text);
}

}  // namespace

// A label, the common line, is read by the strict check here.
void ToFrames(const Options& o, uint32_t word, Fields fields, Outcome* r) {
  if (o.raw || o.format->format != Format::kText)
    return ToFramesByTheCall(o, word, fields[0], r);
  const tcconv::CheckResult c = CheckText(o, word, fields[0]);
  if (!c.valid) return r->Fail(c.reason.view());
  r->text.AssignNumber(c.count);
  if (r->json.enabled())
    r->json.Add("count", int64_t{c.count}).Add("result", r->text);
}

void Range(const Options& o, uint32_t word, Fields fields, Outcome* r) {
  int32_t count = 0;
  std::string why;
  if (!ParseSigned(fields[0], &count, &why))
    return r->Fail(why +
                   "; expected a count, decimal with an optional sign or "
                   "0x hex, -2147483648 to 2147483647");
  int32_t wrapped = tc2Range(count, word);
  // tc2Range adds the day once to a negative count; a count of more than
  // a day below zero stays negative. The day of a type is its labels',
  // so that each result is a count that to-tc writes; a code without a
  // type keeps the library's day.
  if (!o.raw) {
    const std::optional<uint32_t> last =
        tcconv::LastLabelCount(tcconv::TypeWord::FromRaw(word & ~TC_EXTENDED));
    const int64_t day = last ? int64_t{*last} + 1
                             : int64_t{tc2Range(-1, word & ~TC_EXTENDED)} + 1;
    if (day <= 0) return r->Fail("the library gives this type no day");
    int64_t r64 = int64_t{count} % day;
    if (r64 < 0) r64 += day;
    wrapped = static_cast<int32_t>(r64);
  }
  r->text.AssignNumber(wrapped);
  r->json.Add("count", int64_t{count})
      .Add("range", int64_t{wrapped})
      .Add("result", r->text);
}

void Colons(const Options&, uint32_t word, Fields fields, Outcome* r) {
  const std::string_view input = fields[0];
  if (input.empty()) return r->Fail("empty; expected digits 0-9");
  for (char c : input)
    if (c < '0' || c > '9')
      return r->Fail(QuoteForMessage(std::string_view(&c, 1)) +
                     " is not a digit; expected digits 0-9");
  const std::string digits(input);
  // n digits gain (n - 1) / 2 separators; the full form writes 12 bytes.
  std::vector<char> out(digits.size() + digits.size() / 2 + 13, '\0');
  tc2AddColons(out.data(), digits.c_str(), word);
  r->text = out.data();
  r->json.Add("result", r->text);
}

void UserBits(const Options& o, uint32_t word, Fields fields, Outcome* r) {
  const std::string_view input = fields[0];
  std::string why;
  uint32_t value = 0;
  if (o.parse) {
    if (!UserBitsTextFits(input, &why))
      return r->Fail(why + "; expected up to eight hex digits, as 0x0123ABCD");
    const std::string text(input);
    uint32_t stored = 0;
    value = ub2Value(text.c_str(), word, &stored);
    r->text = HexWord(value);
  } else {
    if (!ParseUnsigned(input, 0xFFFFFFFFu, &value, &why))
      return r->Fail(why +
                     "; expected user bits, decimal or 0x hex, "
                     "0-4294967295");
    char out[TCCONV_USERBITS_SIZE] = {};
    ub2String(value, word, out);
    r->text = out;
  }
  r->json.Add("value", int64_t{value}).Add("result", r->text);
}

void ListTypes(const Options& o) {
  std::string s;
  char line[160];
  if (!o.json) {
    std::snprintf(line, sizeof line, "%-11s %4s  %-18s %6s %10s %4s %6s  %s\n",
                  "name", "code", "display name", "labels", "last frame", "sep",
                  "letter", "also");
    s += line;
  }
  ForEachTypeName([&](std::string_view type_name, uint32_t code, const char*) {
    uint32_t word = code | (o.flags & TC_FIELDS);
    if (code == TC_TYPE_IRIG && o.irig_subtype > 0)
      word |= static_cast<uint32_t>(o.irig_subtype) << 24;
    char name[TCCONV_NAME_SIZE] = {};
    tctype2String(word, name);
    const int32_t last = tc2Maximum(word);
    const std::optional<tcconv::Type> type = ValueType(code);
    const uint32_t labels = type ? tcconv::LabelRate(*type) : 0;
    const std::string separator(1, WrittenSeparator(code));
    const std::string letter(1, WrittenLetter(code));
    const std::string spellings = SpellingsOf(code);
    if (o.json) {
      JsonObject object;
      object.Add("name", type_name)
          .Add("code", int64_t{code})
          .Add("display_name", name)
          .Add("labels", int64_t{labels})
          .Add("last_frame", int64_t{last})
          .Add("separator", separator)
          .Add("letter", letter)
          .Add("spellings", spellings);
      s += object.Close() + "\n";
    } else {
      const std::string shown_name(type_name);
      const std::string shown =
          labels ? std::to_string(labels) : std::string("-");
      std::snprintf(line, sizeof line, "%-11s %4u  %-18s %6s %10d %4s %6s",
                    shown_name.c_str(), code, name, shown.c_str(), last,
                    separator.c_str(),
                    letter == " " ? "(space)" : letter.c_str());
      s += line;
      if (!spellings.empty()) s += "  " + spellings;
      s += "\n";
    }
  });
  Write(s);
}

}  // namespace tcconv_cli
