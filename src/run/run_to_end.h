// The program's whole run as main carries it out: the extraction, then the
// files that are still open closed: a listing being written is put in place
// as far as it got after a Cancel and dropped after a failure.
#pragma once

#include <functional>
#include <string>

namespace qorvex {

class ExtractionRun;
class LineReader;
class LineWriter;

struct RunOutcome {
  int exitStatus = 0;
  std::string message;  // CP932: why the run ended early, empty otherwise
};

// `part` of `run` (RunProjects, say), then the files that `reader` and
// `writer` still hold stored and closed; the outcome says how it ended.
RunOutcome RunToEnd(ExtractionRun& run, const std::function<void()>& part, LineReader& reader,
                    LineWriter& writer);

RunOutcome RunToEnd(ExtractionRun& run, LineReader& reader, LineWriter& writer);

}  // namespace qorvex
