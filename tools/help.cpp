/*
 * Builds the help for the whole tool or for one command as a single string and hands it to Write
 * once at the end. Both kinds share the options part and the types part, and differ in the text
 * around them and in the command set that picks the option rows. Names, summaries and option lines
 * are read from the shared tables, so a row added there shows up here without an edit.
 */
#include "help.h"

#include <cstdio>
#include <string>

#include "commands.h"
#include "options.h"
#include "output.h"
#include "type_table.h"

namespace tcconv_cli {
namespace {

// printf into a string; the help lines are short.
template <typename... Args>
void Line(std::string* out, const char* format, Args... args) {
  char text[512];
  // snprintf keeps at most 511 characters and a terminator, so a longer line would lose its end,
  // newline included.
  std::snprintf(text, sizeof text, format, args...);
  *out += text;
}

void AppendTypeTable(std::string* out) {
  *out += "Types (--type, --from, --to):\n";
  ForEachTypeName(
      [&](std::string_view name, uint32_t code, const char* summary) {
        // The name comes as a view, which need not end in a NUL, while %s reads up to one; the
        // copy supplies it.
        const std::string shown(name);
        Line(out, "  %-11s %3u  %s\n", shown.c_str(), code, summary);
      });
  *out += "  any other code 0-255 is passed to the library as it is\n";
  *out += "Names are read in any case. Rates also name types:";
  size_t width = 51;
  for (const tcconv::TypeSpelling& s : tcconv::kTypeSpellings) {
    std::string item(" ");
    item.append(s.spelling).append(" ");
    item.append(tcconv::TypeNameOf(s.type)).append(",");
    // An item that would pass column 76 opens a new line. At width 70 an 8-byte item makes 78, so
    // the line breaks and width becomes 1 + 8 = 9.
    if (width + item.size() > 76) {
      *out += "\n ";
      width = 1;
    }
    *out += item;
    width += item.size();
  }
  // Takes off the comma after the last item; with no spellings in the table it would take the
  // colon of the heading instead.
  out->pop_back();
  *out += "\n  (a code that is also a rate, as 25, is given in hex: 0x19)\n";
  *out += "IRIG subtypes (--irig-subtype):";
  for (const SubtypeRow& row : kIrigSubtypes)
    Line(out, " %s=%u", row.name, row.subtype);
  *out += ", or 0-15\nFormats (--format):\n";
  for (const FormatRow& row : kFormats)
    Line(out, "  %-15s %s\n", row.name, row.summary);
}

// The options that the commands in `set` take.
void AppendOptionTable(std::string* out, CommandSet set) {
  *out += "Options:\n";
  for (const OptionRow& row : OptionTable()) {
    if ((row.commands & set) == 0) continue;
    // Four blanks take the place of "-t, ", so the long names line up whether or not a row has a
    // letter.
    std::string left = row.short_name ? std::string("-") + row.short_name + ", "
                                      : std::string("    ");
    left += std::string("--") + row.long_name;
    if (row.argument) left += std::string(" ") + row.argument;
    Line(out, "  %-24s %s\n", left.c_str(), row.help);
  }
}

}  // namespace

void PrintMainHelp() {
  std::string s =
      "Usage: tcconv [OPTIONS] COMMAND [OPERAND...]\n"
      "Converts between frame counts and SMPTE-style timecodes.\n\n"
      "Commands:\n";
  for (const CommandRow& row : CommandTable()) {
    std::string left = row.name;
    if (row.alias[0] != '\0') left += std::string(", ") + row.alias;
    left += std::string(" ") + row.operands;
    // A long left column stands on a line of its own.
    if (left.size() > 34)
      Line(&s, "  %s\n  %-34s %s\n", left.c_str(), "", row.summary);
    else
      Line(&s, "  %-34s %s\n", left.c_str(), row.summary);
  }
  s += "\nWith no OPERAND, or with '-', each line of standard input is one\n"
       "input (blanks and a CR around it are ignored; add, diff,\n"
       "span-contains and span-overlap read two fields a line). Every input\n"
       "gives one output line, in order; a bad input gives an empty line (an\n"
       "object with \"error\" under --json) and a message on standard error\n"
       "naming its line; a blank line gives a blank line (null under --json)\n"
       "and is no error.\n"
       "Options may stand before or after the command; '--' ends them.\n"
       "Without --type, the commands that read labels (to-frames, check,\n"
       "add, diff, to-clock, span-contains, span-overlap; convert and\n"
       "span-convert without --from) take the type from the label's mark\n"
       "(auto); the others use ndf. With the type named, ':' before the\n"
       "frames is read as well as the type's own separator.\n\n";
  // Every bit is set, so a row is listed if it names at least one command.
  AppendOptionTable(&s, ~CommandSet{0});
  s += "\n";
  AppendTypeTable(&s);
  s += "\nExit status: 0 when every input converted, 1 when any input was\n"
       "bad (or check found an invalid label), 2 for a usage error.\n"
       "'tcconv help COMMAND' or 'tcconv COMMAND --help' shows a command's "
       "help.\n";
  Write(s);
}

void PrintCommandHelp(const CommandRow& row) {
  std::string s;
  Line(&s, "Usage: tcconv %s [OPTIONS] %s\n", row.name, row.operands);
  if (row.alias[0] != '\0') Line(&s, "Alias: %s\n", row.alias);
  Line(&s, "%s: %s.\n\n", row.name, row.summary);
  // Appended directly, as Line would cut a text that does not fit its buffer.
  s += row.details;
  s += "\n";
  AppendOptionTable(&s, Only(row.command));
  s += "\n";
  AppendTypeTable(&s);
  Write(s);
}

}  // namespace tcconv_cli
