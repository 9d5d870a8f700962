#include "run/run_to_end.h"

#include <functional>
#include <new>
#include <utility>

#include "channels/file_failure.h"
#include "channels/line_reader.h"
#include "channels/line_writer.h"
#include "channels/program_end.h"
#include "run/extraction_run.h"

namespace qorvex {

namespace {

// `part` of `run`, then the files that `reader` and `writer` still hold
// stored and closed.
RunOutcome RunPartToEnd(ExtractionRun& run, const std::function<void()>& part, LineReader& reader,
                        LineWriter& writer) {
  RunOutcome outcome;
  try {
    part();
  } catch (const ProgramEnd& end) {
    outcome = {end.exitStatus, end.messages};
  } catch (const StreamLost&) {
    reader.CloseAll();
    writer.AbandonAll();
    throw;
  } catch (const std::bad_alloc&) {
    // No line is held whole, but a project line or a listing's first line
    // is, and memory can run short for other reasons too: the run ends like
    // a failed file operation, never as an abort.
    const std::string& project = run.state().projectFile;
    outcome = {kExitFailed,
               {project.empty() ? Message(MessageId::kOutOfMemory)
                                : Message(MessageId::kOutOfMemoryInProject, {project})}};
  }
  reader.CloseAll();
  // An unfinished listing never takes the place of the earlier one: after a
  // failure it is dropped. A Cancel puts it in place as far as it was
  // written, since the user chose to stop there.
  if (outcome.exitStatus == kExitFailed) {
    for (const std::string& name : writer.AbandonAll()) {
      outcome.messages.push_back(KeptAsItWasNote(name));
    }
    return outcome;
  }
  const FileStatus closed = writer.CloseAll();
  if (!closed.ok()) {
    outcome.exitStatus = kExitFailed;
    outcome.messages = {FileFailureMessage(FileAction::kClose, closed.fileName(), closed.reason()),
                        KeptAsItWasNote(closed.fileName())};
  }
  return outcome;
}

}  // namespace

RunOutcome RunToEnd(ExtractionRun& run, LineReader& reader, LineWriter& writer) {
  return RunPartToEnd(
      run, [&run] { run.RunExtraction(); }, reader, writer);
}

RunOutcome RunProjectsToEnd(Platform platform, Settings& settings, RunOutput& output,
                            const RunOptions& options, std::vector<std::string> projects,
                            int projectsBefore, std::optional<std::vector<std::string>> only) {
  LineReader reader(platform.fs);
  LineWriter writer(platform.fs);
  ExtractionRun run(platform, reader, writer, settings, output, options);
  return RunPartToEnd(
      run, [&] { run.RunProjects(std::move(projects), projectsBefore, std::move(only)); }, reader,
      writer);
}

}  // namespace qorvex
