#include "run_program.h"

#include <memory>
#include <optional>
#include <ostream>

#include "channels/file_failure.h"
#include "channels/line_reader.h"
#include "channels/line_writer.h"
#include "channels/program_end.h"
#include "command_line.h"
#include "console/console_message.h"
#include "console/held_console_log.h"
#include "console/stream_sink.h"
#include "console/terminal_text.h"
#include "console/utf8_text.h"
#include "directories/directory_runs.h"
#include "directories/directory_walk.h"
#include "formats/ctags_format.h"
#include "formats/file_sink.h"
#include "formats/grep_format.h"
#include "formats/json_format.h"
#include "formats/match_list.h"
#include "messages/catalogue.h"
#include "platform/file_system.h"
#include "run/answer_yes.h"
#include "run/extraction_run.h"
#include "run/listing_output.h"
#include "run/project_kinds.h"
#include "run/run_to_end.h"
#include "settings/settings.h"

namespace qorvex {
namespace {

int Run(Platform platform, std::ostream& err, const TerminalText& text, const Catalogue& catalogue,
        const Options& options, RunOutput& output) {
  Settings settings;
  if (options.overDirectories) {
    // Before the settings dialog or anything else of the run, as for every
    // other mistake of the command line.
    if (const std::optional<std::string> file =
            FirstFileNotAProject(platform.fs, options.directories, options.run)) {
      return PrintUsageError(err, text, catalogue,
                             Message(MessageId::kNotAProjectFile,
                                     {platform.fs.ShownName(*file), ProjectPatterns(options.run)}));
    }
    HeldConsoleLogs held(err, text, catalogue, options.quiet);
    return RunDirectories(platform, held, settings, output,
                          {options.directories, options.recursive, options.jobs, options.run});
  }
  LineReader reader(platform.fs);
  LineWriter writer(platform.fs);
  ExtractionRun run(platform, reader, writer, settings, output, options.run);
  const RunOutcome outcome = RunToEnd(run, reader, writer);
  if (!outcome.messages.empty()) {
    PrintError(err, text, catalogue, outcome.messages);
    std::vector<std::string> lines;
    for (const Message& message : outcome.messages) {
      for (std::string& line : catalogue.Lines(message)) lines.push_back(std::move(line));
    }
    platform.ui.ShowEnd(lines);
  }
  return outcome.exitStatus;
}

const MatchFormat& FormatOf(OutputFormat format, const MatchFormat& grep, const MatchFormat& json,
                            const MatchFormat& ctags) {
  if (format == OutputFormat::kJson) return json;
  if (format == OutputFormat::kCtags) return ctags;
  return grep;
}

// The end of a run into -o FILE: the new file in FILE's place after a run
// that ended well, else dropped. A tool reads the file whole and could not
// tell a part from the whole, so a Cancel drops it too, unlike a listing.
int PutInPlace(OutputToFile& toFile, int exitStatus, std::ostream& err, const TerminalText& text,
               const Catalogue& catalogue) {
  if (exitStatus != kExitHandled) {
    toFile.file.Abandon();
    PrintError(err, text, catalogue, {KeptAsItWasNote(toFile.name)});
    return exitStatus;
  }
  const FileStatus closed = toFile.file.Close();
  if (closed.ok()) return kExitHandled;
  PrintError(err, text, catalogue,
             {FileFailureMessage(FileAction::kClose, toFile.name, closed.reason()),
              KeptAsItWasNote(toFile.name)});
  return kExitFailed;
}

}  // namespace

int RunProgram(FileSystem& fs, ProfileStore& profile, UserInterface& ui, RunLog& log,
               ProgramLauncher& launcher, RunStreams streams, const TerminalText& text,
               const Catalogue& catalogue, const Options& options) {
  YesUserInterface answeredYes(ui, log);
  UserInterface& asks = options.answerYes ? answeredYes : ui;
  StreamSink toStdout(streams.out);
  std::optional<FileSink> toFile;
  if (streams.toFile != nullptr) toFile.emplace(streams.toFile->file);
  ByteSink& out = toFile ? static_cast<ByteSink&>(*toFile) : toStdout;
  ListingOutput listing;
  const GrepFormat grep(text);
  const Utf8Text utf8;
  const JsonFormat json(utf8);
  TagList tags;
  const CtagsFormat ctags(text, tags);
  MatchListOutput matches(FormatOf(options.format, grep, json, ctags));
  RunOutput& output =
      options.format == OutputFormat::kListing ? listing : static_cast<RunOutput&>(matches);
  Options wired = options;
  // A tags file holds every procedure, whatever --procedures says.
  if (options.format == OutputFormat::kCtags) wired.run.procedures = Procedures::kAll;
  int exitStatus = kExitHandled;
  try {
    exitStatus = Run({fs, profile, asks, log, launcher, out, catalogue}, streams.err, text,
                     catalogue, wired, output);
    if (options.format == OutputFormat::kCtags) tags.WriteTo(out);
    if (toFile) toFile->Flush();
  } catch (const StreamLost&) {
    if (!toFile) {
      // The check of the streams at the program's end tells how the run ended.
      return kExitHandled;
    }
    streams.toFile->file.Abandon();
    // Else the error stream was lost, and the check at the end tells it.
    if (toFile->failure().ok()) return kExitHandled;
    PrintError(
        streams.err, text, catalogue,
        {FileFailureMessage(FileAction::kWrite, streams.toFile->name, toFile->failure().reason()),
         KeptAsItWasNote(streams.toFile->name)});
    return kExitFailed;
  }
  if (!streams.toFile) return exitStatus;
  return PutInPlace(*streams.toFile, exitStatus, streams.err, text, catalogue);
}

}  // namespace qorvex
