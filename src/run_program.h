// The program's run once main has chosen the platform: the extraction to its
// end, and the message of a run that ended early on the error stream.
#pragma once

#include "platform/platform.h"

namespace qorvex {

class TerminalText;
struct Options;

// Answers the exit status. The directories of `options` are names of
// `platform.fs`.
int RunProgram(Platform platform, const TerminalText& text, const Options& options);

}  // namespace qorvex
