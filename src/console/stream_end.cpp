#include "console/stream_end.h"

#include <ostream>

#include "channels/program_end.h"
#include "messages/catalogue.h"

namespace qorvex {

int FlushStandardStreams(int status, StandardStreamBuffer& out, StandardStreamBuffer& err,
                         const TerminalText& text, const Catalogue& catalogue) {
  out.pubsync();
  if (out.loss() == StreamLoss::kFailed) {
    std::ostream message(&err);
    message << "qorvex: " << text(catalogue.Text(Message(MessageId::kOutputLost, {out.reason()})))
            << "\n";
    status = kExitFailed;
  }
  err.pubsync();
  return err.loss() == StreamLoss::kFailed ? kExitFailed : status;
}

}  // namespace qorvex
