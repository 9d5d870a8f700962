#include "win32ui/form3.h"

#include "settings/window_layout.h"
#include "win32/encoding.h"
#include "win32ui/win32_look.h"

namespace qorvex {
namespace {

constexpr wchar_t kClass[] = L"QorvexForm3";
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION;  // no system menu: no buttons

}  // namespace

Form3::Form3(const std::string& cp932, const std::string& title) {
  RegisterWindowClass(kClass, Procedure);
  RECT outer{0, 0, Pixels(form3::kClient.width), Pixels(form3::kClient.height)};
  AdjustWindowRectEx(&outer, kStyle, FALSE, 0);
  window_ = CreateWindowExW(0, kClass, Cp932ToWideShown(title).c_str(), kStyle, 0, 0,
                            outer.right - outer.left, outer.bottom - outer.top, nullptr, nullptr,
                            GetModuleHandleW(nullptr), nullptr);
  const RECT label = PlaceRect(form3::kLabel1);
  label1_ = CreateWindowExW(0, L"STATIC", Cp932ToWideShown(cp932).c_str(),
                            WS_CHILD | WS_VISIBLE | WS_BORDER | SS_CENTER | SS_NOPREFIX, label.left,
                            label.top, label.right - label.left, label.bottom - label.top, window_,
                            nullptr, GetModuleHandleW(nullptr), nullptr);
  // A label without a font of its own would draw in the system font, whose
  // characters are taller than the 14 rows the window shows of the label.
  font_ = DefaultFont();
  SendMessageW(label1_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
  ShowWindow(window_, SW_SHOWNORMAL);
  UpdateWindow(window_);
}

Form3::~Form3() {
  if (window_ != nullptr) DestroyWindow(window_);
  if (font_ != nullptr) DeleteObject(font_);
}

void Form3::SetText(const std::string& cp932) {
  SetWindowTextW(label1_, Cp932ToWideShown(cp932).c_str());
  UpdateWindow(label1_);
}

void Form3::SetTitle(const std::string& cp932) {
  SetWindowTextW(window_, Cp932ToWideShown(cp932).c_str());
}

LRESULT CALLBACK Form3::Procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case WM_GETMINMAXINFO: {
      // Smaller than Windows lets a window with a title bar be by default.
      RECT outer{0, 0, Pixels(form3::kClient.width), Pixels(form3::kClient.height)};
      AdjustWindowRectEx(&outer, kStyle, FALSE, 0);
      // Windows asks this during creation too, so the constructor's size is not raised to the
      // default minimum.
      reinterpret_cast<MINMAXINFO*>(l)->ptMinTrackSize = {outer.right - outer.left,
                                                          outer.bottom - outer.top};
      return 0;
    }
    case WM_CTLCOLORSTATIC:
      // The background colour fills behind the characters, the brush the rest of the label.
      SetBkColor(reinterpret_cast<HDC>(w), kLightGray);
      return reinterpret_cast<LRESULT>(LightGrayBrush());
    case WM_CLOSE:
      return 0;  // the run needs the window until the program ends
    default:
      return DefWindowProcW(window, message, w, l);
  }
}

}  // namespace qorvex
