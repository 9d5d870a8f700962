#include "channels/file_failure.h"

#include "channels/program_end.h"

namespace qorvex {

Message FileFailureMessage(FileAction action, const std::string& fileName,
                           const std::string& reason) {
  MessageId id = MessageId::kCannotRead;
  switch (action) {
    case FileAction::kRead:
      id = MessageId::kCannotRead;
      break;
    case FileAction::kClose:
      id = MessageId::kCannotClose;
      break;
    case FileAction::kCreate:
      id = MessageId::kCannotCreate;
      break;
    case FileAction::kWrite:
      id = MessageId::kCannotWrite;
      break;
  }
  return Message(id, {fileName, reason});
}

void EndOnFailure(FileAction action, const std::string& fileName, const FileStatus& status) {
  if (status.ok()) return;
  throw ProgramEnd{kExitFailed, {FileFailureMessage(action, fileName, status.reason())}};
}

Message KeptAsItWasNote(const std::string& fileName) {
  return Message(MessageId::kKeptAsItWas, {fileName});
}

void EndOnFailureKeepingFile(FileAction action, const std::string& fileName,
                             const FileStatus& status) {
  if (status.ok()) return;
  throw ProgramEnd{
      kExitFailed,
      {FileFailureMessage(action, fileName, status.reason()), KeptAsItWasNote(fileName)}};
}

}  // namespace qorvex
