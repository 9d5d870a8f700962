// The one error style of the platform layer on Windows: a GetLastError code
// becomes a FileStatus with the run-time error number that the same failure
// has on POSIX, and the system's own text (in the user's language) as reason.
#pragma once

#include <windows.h>

#include <string>

#include "platform/file_status.h"

namespace qorvex {

class Catalogue;

int ErrorNumberFor(DWORD error);

// FormatMessageW's text for `error` in CP932, without its line end, the
// file `name` in place of each "%1" that stands for it ("%1 is not a valid
// Win32 application.").
std::string SystemReason(DWORD error, const std::string& name);

FileStatus Win32Failure(const std::string& name, DWORD error);

// The two failures of replacing a file whose cause the system's texts do
// not say ("Access denied."), with what the user can do about them: another
// program holds the file open and shares no writing, or it is read-only.
// The reason is `catalogue`'s, in the run's language.
FileStatus HeldOpenFailure(const std::string& name, const Catalogue& catalogue);
FileStatus ReadOnlyFailure(const std::string& name, const Catalogue& catalogue);

}  // namespace qorvex
