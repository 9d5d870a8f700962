// The one error style of the platform layer on POSIX: an errno value becomes
// a FileStatus with the run-time error number that the same failure has on
// Windows, and the system's own text (in the user's language) as reason.
#pragma once

#include <string>

#include "platform/file_status.h"

namespace qorvex {

// The run-time error number for an errno value met on `nativePath`.
int ErrorNumberFor(int err, const std::string& nativePath);

// The system's reason for `err`, as CP932 text.
std::string SystemReason(int err);

// The failure of an operation on the file the core calls `name`, met on the
// native path `native` with errno `err`.
FileStatus SystemFailure(const std::string& name, const std::string& native, int err);

}  // namespace qorvex
