// The tcconv command: every conversion of the library and the timecode
// values of its C++ layer on the command line, one operand at a time or
// one line of standard input at a time.
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "commands.h"
#include "edl_commands.h"
#include "help.h"
#include "json_text.h"
#include "options.h"
#include "output.h"
#include "subs_commands.h"

namespace tcconv_cli {
namespace {

// Runs the command on its operands, `fields` at a time, or on standard
// input for each '-' and when there are none.
int RunInputs(const Options& o) {
  const CommandRow& command = *o.command_row;
  const uint32_t word = TypeWord(o);
  LineWriter out(o);
  if (o.operands.empty()) {
    if (isatty(STDIN_FILENO))
      std::fprintf(stderr,
                   "tcconv: reading one input per line from the terminal; "
                   "end with Ctrl-D\n");
    RunBatch(o, word, &out);
  }
  std::string joined;
  Outcome r;
  for (size_t k = 0; k < o.operands.size();) {
    if (o.operands[k] == "-") {
      RunBatch(o, word, &out);
      ++k;
      continue;
    }
    // CheckCombinations made sure the operands come in whole inputs.
    const Fields fields(&o.operands[k], command.fields);
    joined.assign(fields[0]);
    for (size_t f = 1; f < fields.size(); ++f)
      joined.append(" ").append(fields[f]);
    r.Reset(o);
    command.run(o, word, fields, &r);
    out.Emit(joined, 0, r);
    k += command.fields;
  }
  out.Flush();
  return out.any_bad() ? kExitBadInput : kExitOk;
}

int Main(int argc, char** argv) {
  // The file commands read their own arguments.
  struct FileCommandRow {
    std::string_view name;
    int (*run)(int, char**);
    void (*help)();
  };
  static constexpr FileCommandRow kFileCommands[] = {
      {"edl", RunEdl, PrintEdlHelp},
      {"subs", RunSubs, PrintSubsHelp},
      {"scc", RunScc, PrintSccHelp},
  };
  for (const FileCommandRow& row : kFileCommands) {
    if (argc > 1 && std::string_view(argv[1]) == row.name)
      return Finish(row.run(argc - 1, argv + 1));
    if (argc == 3 && std::string_view(argv[1]) == "help" &&
        std::string_view(argv[2]) == row.name) {
      row.help();
      return Finish(kExitOk);
    }
  }
  Options o = ParseArguments(argc, argv);
  if (o.version) {
    Write("tcconv " + std::to_string(TCCONV_VERSION_MAJOR) + "." +
          std::to_string(TCCONV_VERSION_MINOR) + "." +
          std::to_string(TCCONV_VERSION_PATCH) + "\n");
    return Finish(kExitOk);
  }
  if (o.command == Command::kHelp) {
    if (o.operands.empty()) {
      PrintMainHelp();
    } else {
      const CommandRow* row = FindCommand(o.operands[0]);
      if (!row || row->command == Command::kHelp)
        UsageError("no help for " + QuoteForMessage(o.operands[0]));
      PrintCommandHelp(*row);
    }
    return Finish(kExitOk);
  }
  if (o.help) {
    if (o.command_row)
      PrintCommandHelp(*o.command_row);
    else
      PrintMainHelp();
    return Finish(kExitOk);
  }
  if (o.command == Command::kNone) UsageError("no command given");
  CheckCombinations(o);
  PrepareRun(&o);
  if (o.command == Command::kTypes) {
    ListTypes(o);
    return Finish(kExitOk);
  }
  return Finish(RunInputs(o));
}

}  // namespace
}  // namespace tcconv_cli

int main(int argc, char** argv) { return tcconv_cli::Main(argc, argv); }
