/*
 * Flushes the standard output first, so that its failure can still be told on the error stream,
 * which is flushed last.
 */
#include "console/stream_end.h"

#include <ostream>

#include "channels/program_end.h"
#include "console/console_message.h"

namespace qorvex {

int FlushStandardStreams(int status, StandardStreamBuffer& out, StandardStreamBuffer& err,
                         const TerminalText& text, const Catalogue& catalogue) {
  out.pubsync();
  if (out.loss() == StreamLoss::kFailed) {
    std::ostream message(&err);
    PrintError(message, text, catalogue, {Message(MessageId::kOutputLost, {out.reason()})});
    status = kExitFailed;
  }
  // Sends out the message above too; a failure here replaces even a `status` of success.
  err.pubsync();
  return err.loss() == StreamLoss::kFailed ? kExitFailed : status;
}

}  // namespace qorvex
