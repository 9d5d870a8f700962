#include "win32/program_launcher.h"

#include <windows.h>

#include <optional>

#include "win32/encoding.h"
#include "win32/errors.h"

namespace qorvex {

// The rule of CommandLineToArgvW and the C run-time: backslashes are literal
// unless a quote follows them, so those before a quote (and before the
// closing quote) are doubled, and the quote itself is escaped.
std::wstring QuotedArgument(const std::wstring& argument) {
  std::wstring quoted = L"\"";
  std::size_t backslashes = 0;
  for (wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    if (c == L'"') backslashes = backslashes * 2 + 1;
    quoted.append(backslashes, L'\\');
    backslashes = 0;
    quoted += c;
  }
  quoted.append(backslashes * 2, L'\\');
  quoted += L'"';
  return quoted;
}

Win32ProgramLauncher::Win32ProgramLauncher() {
  SetEnvironmentVariableW(L"NoDefaultCurrentDirectoryInExePath", L"1");
}

FileStatus Win32ProgramLauncher::StartProgram(const std::string& program,
                                              const std::string& fileName) {
  if (program.empty()) return Win32Failure(program, ERROR_FILE_NOT_FOUND);
  std::optional<std::wstring> wideProgram = Cp932ToWide(program);
  std::optional<std::wstring> wideArgument = SystemPath(fileName);
  if (!wideProgram || !wideArgument) return Win32Failure(program, ERROR_INVALID_NAME);
  std::wstring commandLine = QuotedArgument(*wideProgram) + L" " + QuotedArgument(*wideArgument);

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOWNORMAL;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, CREATE_NEW_CONSOLE,
                      nullptr, nullptr, &startup, &process)) {
    return Win32Failure(program, GetLastError());
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return {};
}

}  // namespace qorvex
