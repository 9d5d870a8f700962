// The program's whole run as main carries it out: the extraction, then the
// files that are still open closed: a listing being written is put in place
// as far as it got after a Cancel and dropped after a failure.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "messages/message.h"
#include "platform/platform.h"

namespace qorvex {

class ExtractionRun;
class LineReader;
class LineWriter;
class RunOutput;
struct RunOptions;
struct Settings;

struct RunOutcome {
  int exitStatus = 0;
  std::vector<Message> messages;  // why the run ended early, none otherwise
};

// RunExtraction of `run`, then the files that `reader` and `writer` still
// hold stored and closed; the outcome says how it ended.
RunOutcome RunToEnd(ExtractionRun& run, LineReader& reader, LineWriter& writer);

// One directory's run after StartRun, as RunToEnd carries it out: the
// `projects` of the current directory of platform.fs, or `only` those of
// them, with channels of their own. AUTO_OPEN counts the first as the
// project after `projectsBefore`, the projects of the directories run
// before.
RunOutcome RunProjectsToEnd(Platform platform, Settings& settings, RunOutput& output,
                            const RunOptions& options, std::vector<std::string> projects,
                            int projectsBefore,
                            std::optional<std::vector<std::string>> only = std::nullopt);

}  // namespace qorvex
