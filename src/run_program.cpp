/*
 * Chooses between a run over given directories and a run in the current one, and answers its exit
 * status. Both share the settings and the match output made here; only the second builds its own
 * reader and writer.
 */
#include "run_program.h"

#include <iostream>

#include "channels/line_reader.h"
#include "channels/line_writer.h"
#include "command_line.h"
#include "console/console_matches.h"
#include "console/console_ui.h"
#include "console/held_console_ui.h"
#include "run/directory_runs.h"
#include "run/extraction_run.h"
#include "run/run_to_end.h"
#include "settings/settings.h"

namespace qorvex {

int RunProgram(Platform platform, const TerminalText& text, const Options& options) {
  Settings settings;
  ConsoleMatchOutput matches(std::cout, text);
  RunOptions runOptions = options.run;
  // The copy holds a pointer to the local `matches`, declared first so that it outlives either
  // run.
  if (options.grep) runOptions.grep = &matches;
  if (options.overDirectories) {
    HeldConsoleUserInterfaces held(std::cout, std::cerr, text, options.quiet);
    return RunDirectories(platform, held, settings,
                          {options.directories, options.recursive, options.jobs, runOptions});
  }
  // The run keeps references to both, so they must be declared before it.
  LineReader reader(platform.fs);
  LineWriter writer(platform.fs);
  ExtractionRun run(platform, reader, writer, settings, runOptions);
  const RunOutcome outcome = RunToEnd(run, reader, writer);
  if (!outcome.message.empty()) std::cerr << "qorvex: " << text(outcome.message) << "\n";
  return outcome.exitStatus;
}

}  // namespace qorvex
