// The end of the program after a file operation failed outside the reader's
// opening step: the message names the file, what failed and the system's reason.
#pragma once

#include <string>

#include "messages/message.h"
#include "platform/file_status.h"

namespace qorvex {

enum class FileAction { kRead, kClose, kCreate, kWrite };

Message FileFailureMessage(FileAction action, const std::string& fileName,
                           const std::string& reason);

// Throws ProgramEnd with exit status 2 unless `status` is ok.
void EndOnFailure(FileAction action, const std::string& fileName, const FileStatus& status);

// Tells the user a file being written was dropped, so that the file of that
// name is as it was before the run.
Message KeptAsItWasNote(const std::string& fileName);

// As EndOnFailure, for a file being written that the caller has dropped: the
// message is followed by KeptAsItWasNote.
void EndOnFailureKeepingFile(FileAction action, const std::string& fileName,
                             const FileStatus& status);

}  // namespace qorvex
