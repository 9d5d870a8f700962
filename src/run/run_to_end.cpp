#include "run/run_to_end.h"

#include "channels/file_failure.h"
#include "channels/line_reader.h"
#include "channels/line_writer.h"
#include "channels/program_end.h"
#include "run/extraction_run.h"

namespace qorvex {

RunOutcome RunToEnd(ExtractionRun& run, LineReader& reader, LineWriter& writer) {
  RunOutcome outcome;
  try {
    run.RunExtraction();
  } catch (const ProgramEnd& end) {
    outcome = {end.exitStatus, end.message};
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
