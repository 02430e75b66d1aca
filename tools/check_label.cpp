/*
 * Accepts a text only if it is exactly what tc2String writes for the count that tc2Frame reads
 * from it, and otherwise returns a reason. CheckLabel splits the text by shape, settles the type
 * code, reads the count, then tests separators, letter, field ranges and dropped labels. These
 * tests run before the final write-back comparison so that a refusal can say what is wrong. The
 * expected separators and letters come from tc2String's own output.
 */
#include "check_label.h"

#include <cstring>

#include "tcconv.h"
#include "type_table.h"

namespace tcconv_cli {
namespace {

// TC_FULL, TC_SEPARATORS and TC_SUFFIX are left out because CheckLabel sets them to match the form
// of the text.
constexpr uint32_t kPassedFlags = TC_COLONS | TC_REVERSE | TC_FIELDS |
                                  TC_FRAME_PAIRS | TC_EXTENDED |
                                  TC_IRIG_SUBTYPE;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string Two(uint32_t v) {
  return std::string(1, static_cast<char>('0' + v / 10 % 10)) +
         static_cast<char>('0' + v % 10);
}

std::string Quoted(char c) { return std::string("'") + c + "'"; }

// The split of a text into the accepted forms.
struct Form {
  uint32_t positions[4] = {};  // field values in text order
  bool separated = false;
  char separators[3] = {};
  bool suffixed = false;
  char letter = 0;
};

// Tests shape only; CheckLabel judges the values. A text that passes has at most 13 characters, 11
// and a suffix of two, and CheckLabel's 16-byte copy relies on that.
bool SplitForm(std::string_view text, Form* form) {
  std::string_view body = text;
  if (body.size() >= 2 && body[body.size() - 2] == ' ') {
    form->suffixed = true;
    form->letter = body.back();
    body.remove_suffix(2);
  }
  if (body.size() == 11) {
    form->separated = true;
    for (int k = 0; k < 3; ++k) {
      form->separators[k] = body[static_cast<size_t>(k) * 3 + 2];
      if (IsDigit(form->separators[k])) return false;
    }
  } else if (body.size() != 8) {
    return false;
  }
  const size_t step = form->separated ? 3 : 2;
  for (size_t k = 0; k < 4; ++k) {
    const char hi = body[k * step], lo = body[k * step + 1];
    if (!IsDigit(hi) || !IsDigit(lo)) return false;
    form->positions[k] = static_cast<uint32_t>((hi - '0') * 10 + (lo - '0'));
  }
  return true;
}

// The named type that the reader detects from a separator, as `auto`
// resolves it: a marked type whose separator it is, ndf when none is.
uint32_t TypeFromMark(char separator) {
  for (const TypeRow& row : kTypeRows)
    if (row.marked && WrittenSeparator(row.code) == separator) return row.code;
  // ndf also stands for an unknown mark, so a caller that must tell the two apart has to look at
  // the character too.
  return TC_TYPE_NDF;
}

// The named type written with this letter, or 0.
uint32_t TypeFromLetter(char letter) {
  // Code 0 is skipped because 0 is the answer for no match.
  for (const TypeRow& row : kTypeRows)
    if (row.code != 0 && WrittenLetter(row.code) == letter) return row.code;
  return 0;
}

bool IsFramePairType(uint32_t code) {
  return code == TC_TYPE_PAL_720P || code == TC_TYPE_DF_720P ||
         code == TC_TYPE_DF_720P_B || code == TC_TYPE_NDF_720P;
}

CheckResult Invalid(uint32_t code, std::string reason) {
  CheckResult r;
  r.code = code;
  r.reason = std::move(reason);
  return r;
}

}  // namespace

// Count 0 with all fields gives a text such as "00:00:00;00", whose last separator is at index 8.
char WrittenSeparator(uint32_t code) {
  char text[16] = {};
  tc2String(0, code | TC_SEPARATORS | TC_FULL, text);
  return text[8];
}

// Without separators the text is eight digits, a space and the letter, as in "00000000 D", so the
// letter is at index 9. A type without a letter has a space there.
char WrittenLetter(uint32_t code) {
  char text[16] = {};
  tc2String(0, code | TC_FULL | TC_SUFFIX, text);
  return text[9];
}

std::string TypeLabel(uint32_t code) {
  const TypeRow* row = FindTypeByCode(code);
  return row ? std::string(row->name) : "type " + std::to_string(code);
}

CheckResult CheckLabel(std::string_view text, uint32_t word) {
  const bool reverse = (word & TC_REVERSE) != 0;
  const bool colons = (word & TC_COLONS) != 0;
  const char* const shape =
      reverse ? "FF:SS:MM;HH or FFSSMMHH" : "HH:MM:SS;FF or HHMMSSFF";
  uint32_t code = word & 0xFFu;
  Form form;
  if (!SplitForm(text, &form))
    return Invalid(code, std::string("not a full label: expected ") + shape +
                             ", with the type's separator for ';'");

  // `auto`: the mark before the last field names the type, as the reader
  // takes it; the digits-only form has no mark, so the letter decides.
  if (code == 0) {
    if (form.separated)
      code = TypeFromMark(form.separators[2]);
    else if (form.suffixed && TypeFromLetter(form.letter) != 0)
      code = TypeFromLetter(form.letter);
    else
      code = TC_TYPE_NDF;
  }
  const std::string name = TypeLabel(code);
  // Reading and writing back share this word, so the text written at the end has the same form as
  // the input.
  const uint32_t type_word = code | (word & kPassedFlags) | TC_FULL |
                             (form.separated ? TC_SEPARATORS : 0u) |
                             (form.suffixed ? TC_SUFFIX : 0u);

  // The reader stops at the space, so it sees the label without its
  // letter; it needs a writable copy.
  char copy[16] = {};
  std::memcpy(copy, text.data(), text.size());
  uint32_t read = 0;
  const int32_t count = tc2Frame(copy, type_word, &read);
  if (count < 0) return Invalid(code, name + " has no frame count");

  const char* const field_names[4] = {"hours", "minutes", "seconds", "frames"};
  const auto position_name = [&](int k) {
    return field_names[reverse ? 3 - k : k];
  };
  if (form.separated) {
    for (int k = 0; k < 2; ++k)
      if (form.separators[k] != ':')
        return Invalid(code, "expected ':' after the " +
                                 std::string(position_name(k)) + ", got " +
                                 Quoted(form.separators[k]));
    const char expected = WrittenSeparator(code);
    const char got = form.separators[2];
    if (got != expected && !(colons && got == ':')) {
      const uint32_t marked = TypeFromMark(got);
      // The ndf result is excluded because it may only mean that no type has this mark; the
      // message below then names the expected one instead.
      if (got != ':' && marked != TC_TYPE_NDF)
        return Invalid(code, "type mark " + Quoted(got) + " names " +
                                 TypeLabel(marked) + ", not " + name);
      return Invalid(code, "expected " + Quoted(expected) + " before the " +
                               position_name(3) + " of " + name + ", got " +
                               Quoted(got) +
                               (got == ':' ? " (':' only with --colons)" : ""));
    }
  }
  if (form.suffixed) {
    const char expected = WrittenLetter(code);
    // Tested before the comparison, since a text ending in two spaces would otherwise match the
    // space written for a type without a letter.
    if (expected == ' ')
      return Invalid(code, name + " has no type letter to follow the label");
    if (form.letter != expected) {
      const uint32_t lettered = TypeFromLetter(form.letter);
      if (lettered != 0)
        return Invalid(code, "type letter " + Quoted(form.letter) + " names " +
                                 TypeLabel(lettered) + ", not " + name);
      return Invalid(code, "expected the type letter " + Quoted(expected) +
                               " of " + name + ", got " + Quoted(form.letter));
    }
  }

  uint32_t fields[4];  // hours, minutes, seconds, frames
  // Reversed text starts with the frames: "04030201" becomes hour 1, minute 2, second 3, frame 4.
  for (int k = 0; k < 4; ++k) fields[reverse ? 3 - k : k] = form.positions[k];
  const uint32_t hours = fields[0], minutes = fields[1], seconds = fields[2],
                 frames = fields[3];
  const TypeRow* row = FindTypeByCode(code);
  const bool pairs = (word & TC_FRAME_PAIRS) != 0 && IsFramePairType(code);
  // A code without a row, or with no label count in it, gets 30 labels a second. Frame pairs halve
  // the count, so 60 labels become 30 and frames end at 29.
  const uint32_t labels =
      (row && row->labels ? row->labels : 30) / (pairs ? 2 : 1);
  const uint32_t last_hour = (word & TC_EXTENDED) ? 99 : 23;
  const uint32_t limits[4] = {last_hour, 59, 59, labels - 1};
  for (int k = 0; k < 4; ++k)
    if (fields[k] > limits[k])
      return Invalid(code, std::string(field_names[k]) + " " + Two(fields[k]) +
                               " out of range 00-" + Two(limits[k]) + " for " +
                               name);

  // Pairs halve the dropped labels as well, 4 becoming 2. With 2 dropped, frames 00 and 01 of
  // 00:01:00 are refused, while 00:10:00 keeps them because its minute is divisible by ten.
  const uint32_t dropped = row ? row->dropped / (pairs ? 2 : 1) : 0;
  if (dropped > 0 && minutes % 10 != 0 && seconds == 0 && frames < dropped)
    return Invalid(code, "skipped drop-frame label: minute " + Two(minutes) +
                             " of " + name + " starts at frame " +
                             Two(dropped));
  if (code == kSkipEvery1200Code) {
    // At 24 labels a second, 1200 labels last 50 seconds; the first one left out is 00:00:49+23,
    // as 49 * 24 + 23 = 1199.
    const uint32_t index =
        ((hours * 60 + minutes) * 60 + seconds) * 24 + frames;
    if (index % 1200 == 1199)
      return Invalid(code, "skipped drop-frame label: " + name +
                               " leaves out the last label of every 1200");
  }

  // The write-back catches a mismatch that the tests above have no message for, and shows the
  // label that the count really has.
  char written[16] = {};
  tc2String(static_cast<uint32_t>(count), type_word, written);
  if (text != written)
    return Invalid(code, "not a label of " + name + ": it reads as count " +
                             std::to_string(count) + ", which is written " +
                             written);
  CheckResult r;
  r.valid = true;
  r.code = code;
  r.count = count;
  return r;
}

}  // namespace tcconv_cli
