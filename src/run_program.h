// The program's run once main has chosen the platform: the extraction to its
// end, and the message of a run that ended early on the error stream.
#pragma once

#include "platform/platform.h"

namespace qorvex {

class TerminalText;

// Answers the exit status.
int RunProgram(Platform platform, const TerminalText& text);

}  // namespace qorvex
