// The file commands on edit lists, `tcconv edl ...`, which read their own
// arguments: a file and the options of its operation.
#ifndef TCCONV_TOOLS_EDL_COMMANDS_H
#define TCCONV_TOOLS_EDL_COMMANDS_H

namespace tcconv_cli {

// Runs `edl OPERATION ...`; argv[0] is "edl". Returns the exit status.
int RunEdl(int argc, char** argv);

void PrintEdlHelp();

}  // namespace tcconv_cli

#endif  // TCCONV_TOOLS_EDL_COMMANDS_H
