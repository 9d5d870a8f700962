// Driving Win32 windows in a test: pumping the thread's messages until a
// condition holds (never a fixed sleep), and texts of controls.
#pragma once

#include <windows.h>

#include <chrono>
#include <functional>
#include <string>

namespace qorvex {

// As the program is before it makes a window (Win32UserInterface), so that
// the layout's pixels and the fonts scale with the screen's density.
inline const bool kDpiAware = SetProcessDPIAware();

// Handles the thread's messages through `handle` until `done` holds or two
// seconds have passed; answers whether it holds.
inline bool PumpUntil(
    const std::function<bool()>& done, const std::function<void(MSG&)>& handle = [](MSG& m) {
      TranslateMessage(&m);
      DispatchMessageW(&m);
    }) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  for (;;) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) handle(message);
    if (done()) return true;
    if (std::chrono::steady_clock::now() > deadline) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
}

inline std::wstring WindowText(HWND window) {
  std::wstring text(GetWindowTextLengthW(window) + 1, L'\0');
  text.resize(GetWindowTextW(window, text.data(), static_cast<int>(text.size())));
  return text;
}

// A rectangle of a control in its parent's client coordinates.
inline RECT RectInParent(HWND control) {
  RECT r;
  GetWindowRect(control, &r);
  MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

}  // namespace qorvex
