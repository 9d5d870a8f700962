/*
 * Turns a Win32 error code into a FileStatus along two separate paths: a switch picks the run-time
 * error number, and FormatMessageW supplies the reason, kept in UTF-16 until the last step into
 * CP932. Win32Failure joins the two; the held-open and read-only failures bypass both with a fixed
 * number and a catalogue text. Nothing here calls GetLastError, so the caller must take the code
 * before another call overwrites it.
 */
#include "win32/errors.h"

#include "messages/catalogue.h"
#include "win32/encoding.h"

namespace qorvex {

int ErrorNumberFor(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
      return kErrFileNotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_DIRECTORY:
      return kErrPathNotFound;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
      return kErrPermissionDenied;
    case ERROR_TOO_MANY_OPEN_FILES:
      return kErrTooManyFiles;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return kErrDiskFull;
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_NO_UNICODE_TRANSLATION:
      return kErrBadFileName;
    case ERROR_NOT_READY:
    case ERROR_CRC:
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT:
    case ERROR_GEN_FAILURE:
    case ERROR_IO_DEVICE:
      return kErrDeviceIo;
    default:
      // Every code not listed lands here, even ERROR_SUCCESS, so success must be ruled out before
      // the call.
      return kErrPathFileAccess;
  }
}

std::string SystemReason(DWORD error, const std::string& name) {
  wchar_t buffer[512];
  // The inserts are left as they are and only %1 filled in here: the system
  // would read an argument for each, and some texts have more than one.
  DWORD n = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                           error, 0, buffer, sizeof buffer / sizeof buffer[0], nullptr);
  while (n > 0 && (buffer[n - 1] == L'\r' || buffer[n - 1] == L'\n' || buffer[n - 1] == L' ')) --n;
  // Also reached when the text does not fit the 512 units or is nothing but line ends and blanks;
  // code 5 would then read "error 5".
  if (n == 0) return "error " + std::to_string(error);
  std::wstring reason(buffer, n);
  const std::wstring wideName = Cp932ToWideShown(name);
  // The search resumes after the inserted name, so a name that itself holds "%1" is not expanded
  // again and the loop ends.
  for (std::size_t at = reason.find(L"%1"); at != std::wstring::npos;
       at = reason.find(L"%1", at + wideName.size())) {
    reason.replace(at, 2, wideName);
  }
  return WideToCp932Shown(reason);
}

FileStatus Win32Failure(const std::string& name, DWORD error) {
  return FileStatus::Failure(name, ErrorNumberFor(error), SystemReason(error, name));
}

FileStatus HeldOpenFailure(const std::string& name, const Catalogue& catalogue) {
  return FileStatus::Failure(name, kErrPermissionDenied,
                             catalogue.Text(MessageId::kHeldOpenReason));
}

FileStatus ReadOnlyFailure(const std::string& name, const Catalogue& catalogue) {
  return FileStatus::Failure(name, kErrPermissionDenied,
                             catalogue.Text(MessageId::kReadOnlyReason));
}

}  // namespace qorvex
