// The file commands on subtitle and caption files, `tcconv subs ...` and
// `tcconv scc ...`, which read their own arguments: a file and the options
// of its operation.
#ifndef TCCONV_TOOLS_SUBS_COMMANDS_H
#define TCCONV_TOOLS_SUBS_COMMANDS_H

namespace tcconv_cli {

// Run `subs OPERATION ...` and `scc OPERATION ...`; argv[0] is the
// command's name. Return the exit status.
int RunSubs(int argc, char** argv);
int RunScc(int argc, char** argv);

void PrintSubsHelp();
void PrintSccHelp();

}  // namespace tcconv_cli

#endif  // TCCONV_TOOLS_SUBS_COMMANDS_H
