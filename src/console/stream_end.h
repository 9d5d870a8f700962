// The end of the program for the standard streams: what they still hold
// handed on, and what became of all that was written to them.
#pragma once

#include "console/terminal_text.h"
#include "platform/standard_stream.h"

namespace qorvex {

class Catalogue;

// The exit status once `out` and `err` have handed on what they hold:
// `status` when every byte got out, or when a pipe's reader has gone (it has
// what it wanted, and nobody is left to tell); kExitFailed when a write
// failed, with a word on `err` when the standard output's did.
int FlushStandardStreams(int status, StandardStreamBuffer& out, StandardStreamBuffer& err,
                         const TerminalText& text, const Catalogue& catalogue);

}  // namespace qorvex
