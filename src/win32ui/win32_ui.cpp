#include "win32ui/win32_ui.h"

#include <windows.h>

#include "win32/encoding.h"
#include "win32ui/form1.h"
#include "win32ui/form3.h"
#include "win32ui/win32_look.h"

namespace qorvex {
namespace {

// A line as a box shows it: a control character would act (a CR breaks the
// line, a tab moves on), so it is a '?' as an unreadable byte is.
std::wstring BoxLine(const std::string& cp932) {
  std::wstring line = Cp932ToWideShown(cp932);
  for (wchar_t& c : line) {
    if (c < 0x20 || c == 0x7f) c = L'?';
  }
  return line;
}

// The lines of a question or notice, each line break as Windows writes it.
std::wstring MessageText(const std::vector<std::string>& lines) {
  std::wstring text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += L"\r\n";
    text += BoxLine(lines[i]);
  }
  return text;
}

}  // namespace

bool WindowsCanOpen() {
  HWND probe = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
  if (probe == nullptr) return false;
  DestroyWindow(probe);
  return true;
}

Win32UserInterface::Win32UserInterface(const Catalogue& catalogue) : catalogue_(catalogue) {
  // The layout's pixels are scaled by the program itself.
  SetProcessDPIAware();
}

Win32UserInterface::~Win32UserInterface() = default;

Answer Win32UserInterface::Ask(const std::vector<std::string>& lines) {
  const int answer =
      MessageBoxW(form3_ ? form3_->window() : nullptr, MessageText(lines).c_str(),
                  ProgramTitle(catalogue_).c_str(), MB_OKCANCEL | MB_ICONEXCLAMATION);
  return answer == IDOK ? Answer::kOk : Answer::kCancel;
}

void Win32UserInterface::ShowSettingsDialog(SettingsDialog& dialog) {
  Form1 form(dialog);
  form.ShowModal();
}

void Win32UserInterface::ShowProgressWindow(const std::string& text) {
  if (!form3_) form3_ = std::make_unique<Form3>(text);
}

void Win32UserInterface::HandlePendingEvents() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(message.wParam));
      return;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

void Win32UserInterface::Report(const std::vector<std::string>& lines) {
  MessageBoxW(form3_ ? form3_->window() : nullptr, MessageText(lines).c_str(),
              ProgramTitle(catalogue_).c_str(), MB_OK | MB_ICONEXCLAMATION);
}

void Win32ProgressLog::NoteDirectory(const std::string& directory) {
  if (Form3* form3 = ui_.progressWindow()) form3->SetTitle(directory);
  ForwardingRunLog::NoteDirectory(directory);
}

void Win32ProgressLog::SetProgressText(const std::string& text) {
  if (Form3* form3 = ui_.progressWindow()) form3->SetText(text);
  ForwardingRunLog::SetProgressText(text);
}

}  // namespace qorvex
