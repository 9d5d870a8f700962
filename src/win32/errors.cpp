#include "win32/errors.h"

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
  if (n == 0) return "error " + std::to_string(error);
  std::wstring reason(buffer, n);
  const std::wstring wideName = Cp932ToWideShown(name);
  for (std::size_t at = reason.find(L"%1"); at != std::wstring::npos;
       at = reason.find(L"%1", at + wideName.size())) {
    reason.replace(at, 2, wideName);
  }
  return WideToCp932Shown(reason);
}

FileStatus Win32Failure(const std::string& name, DWORD error) {
  return FileStatus::Failure(name, ErrorNumberFor(error), SystemReason(error, name));
}

namespace {

// ほかのプログラムがこのファイルを開いています。そのプログラムを閉じてから、もう一度実行してください。
constexpr char kHeldOpen[] =
    "\x82\xd9\x82\xa9\x82\xcc\x83\x76\x83\x8d\x83\x4f\x83\x89\x83\x80\x82\xaa\x82\xb1\x82\xcc"
    "\x83\x74\x83\x40\x83\x43\x83\x8b\x82\xf0\x8a\x4a\x82\xa2\x82\xc4\x82\xa2\x82\xdc\x82\xb7"
    "\x81\x42\x82\xbb\x82\xcc\x83\x76\x83\x8d\x83\x4f\x83\x89\x83\x80\x82\xf0\x95\xc2\x82\xb6"
    "\x82\xc4\x82\xa9\x82\xe7\x81\x41\x82\xe0\x82\xa4\x88\xea\x93\x78\x8e\xc0\x8d\x73\x82\xb5"
    "\x82\xc4\x82\xad\x82\xbe\x82\xb3\x82\xa2\x81\x42";

// 読み取り専用のファイルです（attrib -r で書き込めるようになります）。
constexpr char kReadOnly[] =
    "\x93\xc7\x82\xdd\x8e\xe6\x82\xe8\x90\xea\x97\x70\x82\xcc\x83\x74\x83\x40\x83\x43\x83\x8b"
    "\x82\xc5\x82\xb7\x81\x69"
    "attrib -r \x82\xc5\x8f\x91\x82\xab\x8d\x9e\x82\xdf\x82\xe9\x82\xe6\x82\xa4\x82\xc9\x82\xc8"
    "\x82\xe8\x82\xdc\x82\xb7\x81\x6a\x81\x42";

}  // namespace

FileStatus HeldOpenFailure(const std::string& name) {
  return FileStatus::Failure(name, kErrPermissionDenied, kHeldOpen);
}

FileStatus ReadOnlyFailure(const std::string& name) {
  return FileStatus::Failure(name, kErrPermissionDenied, kReadOnly);
}

}  // namespace qorvex
