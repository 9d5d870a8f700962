// The one error style of the platform layer on Windows: a GetLastError code
// becomes a FileStatus with the run-time error number that the same failure
// has on POSIX, and the system's own text (in the user's language) as reason.
#pragma once

#include <windows.h>

#include <string>

#include "platform/file_status.h"

namespace qorvex {

int ErrorNumberFor(DWORD error);

// FormatMessageW's text for `error` in CP932, without its line end, the
// file `name` in place of each "%1" that stands for it ("%1 is not a valid
// Win32 application.").
std::string SystemReason(DWORD error, const std::string& name);

FileStatus Win32Failure(const std::string& name, DWORD error);

}  // namespace qorvex
