// Holds a file open as another program would, for the end-to-end tests:
//   hold_open FILE SHARE    SHARE: rwd (read, write and delete, as viewers,
//                           indexers and virus scanners share) or r (read)
// Once the file is open it makes FILE.held, and it ends when that is removed
// (at the latest after a minute). Exit status 1 when the file cannot be opened.
#include <windows.h>

#include <string>

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) return 2;
  const std::wstring share = argv[2];
  DWORD mode = FILE_SHARE_READ;
  if (share == L"rwd") mode |= FILE_SHARE_WRITE | FILE_SHARE_DELETE;
  HANDLE file = CreateFileW(argv[1], GENERIC_READ, mode, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 1;
  const std::wstring held = std::wstring(argv[1]) + L".held";
  CloseHandle(CreateFileW(held.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
  for (int i = 0; i < 1200 && GetFileAttributesW(held.c_str()) != INVALID_FILE_ATTRIBUTES; ++i) {
    Sleep(50);
  }
  CloseHandle(file);
  return 0;
}
