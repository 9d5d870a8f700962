// The Windows build's counterpart of screenshots.cpp: shows the Win32
// settings dialog (as on a first run), the progress window and the question
// about a foreign file under a listing's name, and saves what the screen
// shows of each as PNG files:
//   qorvex_win32_screenshots DIR  ->  DIR/windows-settings-dialog.png,
//                                     DIR/windows-progress-window.png,
//                                     DIR/windows-question.png
// in the language of the user's UI language, as the program's own: in
// English the names end in -en (windows-settings-dialog-en.png).
// tools/screenshots.sh runs it under Wine on Xvfb. The settings live in
// memory, so nothing is written but the pictures. It fails when the progress
// window's text is missing or reaches the window's last visible row.
#include <windows.h>

#include <gdiplus.h>  // needs windows.h first

#include <atomic>
#include <cstdio>
#include <string>
#include <thread>

#include "fakes/settings_world.h"
#include "settings/settings_dialog.h"
#include "win32/encoding.h"
#include "win32/message_language.h"
#include "win32ui/form1.h"
#include "win32ui/form3.h"
#include "win32ui/win32_look.h"
#include "win32ui/win32_ui.h"

namespace {

// Handles the thread's messages for `ms` milliseconds, so that what was
// shown is drawn.
void Settle(int ms) {
  const DWORD end = GetTickCount() + ms;
  while (GetTickCount() < end) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    Sleep(10);
  }
}

// The window as the screen shows it, frame included, as a PNG file.
bool Grab(HWND window, const std::wstring& file) {
  RECT r;
  GetWindowRect(window, &r);
  const int width = r.right - r.left, height = r.bottom - r.top;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, screen, r.left, r.top, SRCCOPY);
  SelectObject(memory, old);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);

  Gdiplus::GpBitmap* image = nullptr;
  // The PNG encoder of GDI+.
  const CLSID png = {0x557cf406, 0x1a04, 0x11d3, {0x9a, 0x73, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};
  const bool saved =
      Gdiplus::DllExports::GdipCreateBitmapFromHBITMAP(bitmap, nullptr, &image) == Gdiplus::Ok &&
      Gdiplus::DllExports::GdipSaveImageToFile(image, file.c_str(), &png, nullptr) == Gdiplus::Ok;
  if (image != nullptr) Gdiplus::DllExports::GdipDisposeImage(image);
  DeleteObject(bitmap);
  std::printf("%ls (%dx%d)%s\n", file.c_str(), width, height, saved ? "" : ": not written");
  return saved;
}

// The bar for the progress window's picture: its text is drawn, and none of
// it lies in the last row the window shows, where a glyph would look cut.
// Row 0 and column 0 of the client area are the label's frame lines.
bool ProgressTextFits(HWND window) {
  RECT client;
  GetClientRect(window, &client);
  HDC dc = GetDC(window);
  int text = 0, lastRow = 0;
  for (int y = 1; y < client.bottom; ++y) {
    for (int x = 1; x < client.right; ++x) {
      if (GetPixel(dc, x, y) == qorvex::kLightGray) continue;
      ++text;
      if (y == client.bottom - 1) ++lastRow;
    }
  }
  ReleaseDC(window, dc);
  std::printf("progress window: %d text pixels, %d of them in the last visible row\n", text,
              lastRow);
  return text > 0 && lastRow == 0;
}

// The question box as the run asks it, grabbed by a helper thread while it
// waits for an answer and then answered Cancel.
bool SaveQuestion(qorvex::Win32UserInterface& ui, const qorvex::Catalogue& catalogue,
                  const std::wstring& file) {
  std::atomic<bool> saved{false};
  std::thread grabber([&] {
    for (int i = 0; i < 500; ++i) {
      if (HWND box = FindWindowW(L"#32770", L"QORVEX")) {
        Sleep(300);  // drawn by the thread that waits in it
        saved = Grab(box, file);
        PostMessageW(box, WM_COMMAND, IDCANCEL, 0);
        return;
      }
      Sleep(10);
    }
  });
  ui.Ask(catalogue.Lines(qorvex::Message(qorvex::MessageId::kAskOverwrite, {"ORDERS.TXT"})));
  grabber.join();
  return saved;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: qorvex_win32_screenshots DIR\n");
    return 2;
  }
  const std::wstring dir = std::wstring(argv[1]) + L"\\";
  Gdiplus::GdiplusStartupInput input;
  ULONG_PTR token = 0;
  Gdiplus::GdiplusStartup(&token, &input, nullptr);
  // The user interface first: it makes the process DPI aware.
  qorvex::SettingsWorld world;
  world.catalogue = qorvex::Catalogue(qorvex::MessageLanguage());
  const std::wstring suffix =
      world.catalogue.language() == qorvex::Language::kEnglish ? L"-en.png" : L".png";
  qorvex::Win32UserInterface ui(world.catalogue);
  world.Start();
  qorvex::SettingsDialog dialog(world.file, world.catalogue);
  qorvex::Form1 form1(dialog);
  form1.Show();
  Settle(500);
  bool saved = Grab(form1.window(), dir + L"windows-settings-dialog" + suffix);
  ShowWindow(form1.window(), SW_HIDE);

  ui.ShowProgressWindow(world.catalogue.Text(qorvex::MessageId::kRunning));
  Settle(500);
  saved = Grab(ui.progressWindow()->window(), dir + L"windows-progress-window" + suffix) && saved;
  saved = ProgressTextFits(ui.progressWindow()->window()) && saved;
  saved = SaveQuestion(ui, world.catalogue, dir + L"windows-question" + suffix) && saved;
  Gdiplus::GdiplusShutdown(token);
  return saved ? 0 : 1;
}
