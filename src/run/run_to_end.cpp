#include "run/run_to_end.h"

#include <new>

#include "channels/file_failure.h"
#include "channels/line_reader.h"
#include "channels/line_writer.h"
#include "channels/program_end.h"
#include "run/extraction_run.h"
#include "run/texts.h"

namespace qorvex {

RunOutcome RunToEnd(ExtractionRun& run, LineReader& reader, LineWriter& writer) {
  RunOutcome outcome;
  try {
    run.RunExtraction();
  } catch (const ProgramEnd& end) {
    outcome = {end.exitStatus, end.message};
  } catch (const std::bad_alloc&) {
    // No line is held whole, but a project line or a listing's first line
    // is, and memory can run short for other reasons too: the run ends like
    // a failed file operation, never as an abort.
    const std::string& project = run.state().projectFile;
    outcome = {kExitFailed, project.empty() ? std::string(texts::kOutOfMemory)
                                            : texts::kProjectFileOpen + project + ")" +
                                                  texts::kWhileHandling + texts::kOutOfMemory};
  }
  // What was written stays: a Cancel or a failure leaves the files as far as
  // they got, stored and closed.
  reader.CloseAll();
  const FileStatus closed = writer.CloseAll();
  if (!closed.ok()) {
    outcome.exitStatus = kExitFailed;
    if (outcome.message.empty()) {
      outcome.message = FileFailureMessage(FileAction::kClose, closed.fileName(), closed.reason());
    }
  }
  return outcome;
}

}  // namespace qorvex
