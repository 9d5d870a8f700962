// A stand-in for a viewer such as Notepad, for the launcher's tests: it
// appends "COUNT|FIRST ARGUMENT" (UTF-8) and a line end to viewer.log beside
// itself, and ends. A GUI program, as viewers are, so that no console opens.
#include <windows.h>

#include <shellapi.h>  // needs windows.h first

#include <string>

namespace {

std::string Utf8(const wchar_t* text) {
  const int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  std::string utf8(n > 0 ? n - 1 : 0, '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8.data(), n, nullptr, nullptr);
  return utf8;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  std::string line = std::to_string(argc - 1) + "|" + (argc > 1 ? Utf8(argv[1]) : "") + "\n";

  std::wstring log(MAX_PATH, L'\0');
  log.resize(GetModuleFileNameW(nullptr, log.data(), MAX_PATH));
  log.resize(log.find_last_of(L'\\') + 1);
  log += L"viewer.log";
  HANDLE file = CreateFileW(log.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                            nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  DWORD written = 0;
  WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
  CloseHandle(file);
  return 0;
}
