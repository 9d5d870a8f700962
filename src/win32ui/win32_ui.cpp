#include "win32ui/win32_ui.h"

#include <windows.h>

#include <cwchar>

#include "messages/catalogue.h"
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

// The catalogue whose labels the next message box of this thread takes.
thread_local const Catalogue* labelsOfNextBox = nullptr;

// Sees the box once it is made and laid out, before it shows. Windows would
// label the buttons in its UI language, which is the texts' only where the
// program has that language (a German Windows runs in Japanese).
LRESULT CALLBACK LabelBoxButtons(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_ACTIVATE && labelsOfNextBox != nullptr) {
    const HWND window = reinterpret_cast<HWND>(wParam);
    wchar_t kind[16];
    if (GetClassNameW(window, kind, 16) > 0 && std::wcscmp(kind, L"#32770") == 0) {
      const Catalogue& catalogue = *labelsOfNextBox;
      labelsOfNextBox = nullptr;
      SetDlgItemTextW(window, IDOK, Cp932ToWideShown(catalogue.Text(MessageId::kOkButton)).c_str());
      // A box of OK only has none; the call then does nothing.
      SetDlgItemTextW(window, IDCANCEL,
                      Cp932ToWideShown(catalogue.Text(MessageId::kCancelButton)).c_str());
    }
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

// MessageBoxW under the program's title, its buttons labelled by `catalogue`.
int ShowBox(HWND owner, const std::wstring& text, const Catalogue& catalogue, UINT type) {
  labelsOfNextBox = &catalogue;
  const HHOOK hook = SetWindowsHookExW(WH_CBT, LabelBoxButtons, nullptr, GetCurrentThreadId());
  const int answer = MessageBoxW(owner, text.c_str(), ProgramTitle(catalogue).c_str(), type);
  if (hook != nullptr) UnhookWindowsHookEx(hook);
  labelsOfNextBox = nullptr;
  return answer;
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
  const int answer = ShowBox(form3_ ? form3_->window() : nullptr, MessageText(lines), catalogue_,
                             MB_OKCANCEL | MB_ICONEXCLAMATION);
  return answer == IDOK ? Answer::kOk : Answer::kCancel;
}

void Win32UserInterface::ShowSettingsDialog(SettingsDialog& dialog) {
  Form1 form(dialog);
  form.ShowModal();
}

void Win32UserInterface::ShowProgressWindow(const std::string& text) {
  if (!form3_) {
    form3_ = std::make_unique<Form3>(text, catalogue_.Text(MessageId::kProgressTitle));
  }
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
  ShowBox(form3_ ? form3_->window() : nullptr, MessageText(lines), catalogue_,
          MB_OK | MB_ICONEXCLAMATION);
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
