// The help text, built from the command, option and type tables.
#ifndef TCCONV_TOOLS_HELP_H
#define TCCONV_TOOLS_HELP_H

namespace tcconv_cli {

struct CommandRow;

void PrintMainHelp();
// The command's usage, its text and the options it takes.
void PrintCommandHelp(const CommandRow& row);

}  // namespace tcconv_cli

#endif  // TCCONV_TOOLS_HELP_H
