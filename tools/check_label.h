// Whether a text is a label that a timecode type really has.
#ifndef TCCONV_TOOLS_CHECK_LABEL_H
#define TCCONV_TOOLS_CHECK_LABEL_H

#include <cstdint>
#include <string>
#include <string_view>

namespace tcconv_cli {

// The characters that the library writes for a type code: the separator
// before the last field, and the letter after the space under TC_SUFFIX.
char WrittenSeparator(uint32_t code);
char WrittenLetter(uint32_t code);

// "df" for a named code, "type 3" for any other.
std::string TypeLabel(uint32_t code);

struct CheckResult {
  bool valid = false;
  uint32_t code = 0;  // the type checked against, after `auto` resolved
  int32_t count = 0;  // the label's count when valid
  std::string reason;
};

// Accepts two forms, each optionally followed by a space and the type
// letter: HH:MM:SS<s>FF, where <s> is the type's separator (or ":" under
// TC_COLONS), and the digits-only HHMMSSFF. Under TC_REVERSE the fields
// stand in the order FF, SS, MM, HH. The label is valid when its fields are
// in range, it is not a label that the type skips, and reading it and
// writing the count back in the same form gives the same text.
//
// `word` holds the type code (0 takes the type from the text's mark) and
// the flags TC_COLONS, TC_REVERSE, TC_FIELDS, TC_FRAME_PAIRS, TC_EXTENDED
// and the IRIG subtype; the form decides TC_SEPARATORS and TC_SUFFIX.
CheckResult CheckLabel(std::string_view text, uint32_t word);

}  // namespace tcconv_cli

#endif  // TCCONV_TOOLS_CHECK_LABEL_H
