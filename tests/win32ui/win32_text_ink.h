// Where a control's text lands on the screen, measured on pictures of its
// window rather than taken from the control's styles: the window's client
// area is copied with the text and again with none, and the pixels that
// differ are the text's ink. Rectangles are in the window's client pixels.
#pragma once

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "win32ui/win32_gui_test_support.h"

namespace qorvex {

// Pixels, a value each, top row first.
struct Picture {
  int width = 0, height = 0;
  std::vector<DWORD> pixels;
};

// A 32-bit bitmap selected into a memory device context, its pixels at hand.
class Canvas {
 public:
  Canvas(int width, int height) : width_(width), height_(height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits_, nullptr, 0);
    old_ = SelectObject(dc_, bitmap_);
  }
  ~Canvas() {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  HDC dc() const { return dc_; }
  Picture Taken() const {
    GdiFlush();
    const DWORD* from = static_cast<const DWORD*>(bits_);
    return Picture{width_, height_, std::vector<DWORD>(from, from + width_ * height_)};
  }

 private:
  int width_, height_;
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ old_;
  void* bits_ = nullptr;
};

// The client area of `window` as the screen shows it, children included.
inline Picture Snap(HWND window) {
  RECT client;
  GetClientRect(window, &client);
  Canvas canvas(client.right, client.bottom);
  HDC dc = GetDC(window);
  BitBlt(canvas.dc(), 0, 0, client.right, client.bottom, dc, 0, 0, SRCCOPY);
  ReleaseDC(window, dc);
  return canvas.Taken();
}

// The smallest rectangle that holds every pixel in which `a` and `b` differ;
// empty (all zero) when they are the same picture.
inline RECT Differences(const Picture& a, const Picture& b) {
  RECT changed{0, 0, 0, 0};
  bool any = false;
  for (int y = 0; y < a.height && y < b.height; ++y) {
    for (int x = 0; x < a.width && x < b.width; ++x) {
      if (a.pixels[y * a.width + x] == b.pixels[y * b.width + x]) continue;
      if (!any) changed = {x, y, x + 1, y + 1};
      any = true;
      changed = {std::min<LONG>(changed.left, x), std::min<LONG>(changed.top, y),
                 std::max<LONG>(changed.right, x + 1), std::max<LONG>(changed.bottom, y + 1)};
    }
  }
  return changed;
}

// Sets the control's text and waits until the window shows it.
inline void ShowText(HWND control, const std::wstring& text) {
  SetWindowTextW(control, text.c_str());
  RedrawWindow(control, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  PumpUntil([] { return true; });
}

// The ink that `control`'s text leaves on `window`'s client area.
inline RECT TextInk(HWND window, HWND control) {
  const std::wstring text = WindowText(control);
  ShowText(control, text);
  const Picture with = Snap(window);
  ShowText(control, L"");
  const Picture without = Snap(window);
  ShowText(control, text);
  return Differences(with, without);
}

// The size of the ink of `control`'s text drawn alone in its font, with
// room all round.
inline SIZE WholeInk(HWND control) {
  const std::wstring text = WindowText(control);
  const auto font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
  auto draw = [&](const std::wstring& shown, const SIZE& size) {
    Canvas canvas(size.cx, size.cy);
    RECT all{0, 0, size.cx, size.cy};
    FillRect(canvas.dc(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SelectObject(canvas.dc(), font);
    SetBkMode(canvas.dc(), TRANSPARENT);
    TextOutW(canvas.dc(), size.cy / 3, size.cy / 3, shown.c_str(), static_cast<int>(shown.size()));
    SelectObject(canvas.dc(), GetStockObject(SYSTEM_FONT));
    return canvas.Taken();
  };
  Canvas measure(1, 1);
  SelectObject(measure.dc(), font);
  RECT cell{0, 0, 0, 0};
  DrawTextW(measure.dc(), text.c_str(), -1, &cell, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(measure.dc(), GetStockObject(SYSTEM_FONT));
  const SIZE room{cell.right + 2 * cell.bottom, 3 * cell.bottom};
  const RECT ink = Differences(draw(text, room), draw(L"", room));
  return SIZE{ink.right - ink.left, ink.bottom - ink.top};
}

// The child of `window` that lies on `r` (client pixels), or null.
inline HWND ChildOn(HWND window, const RECT& r) {
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    const RECT on = RectInParent(child);
    if (EqualRect(&on, &r)) return child;
  }
  return nullptr;
}

// What `window` shows of `control`: the control's client area (inside its
// border) within the window's client area.
inline RECT VisibleRoom(HWND window, HWND control) {
  RECT inside, client, room;
  GetClientRect(control, &inside);
  MapWindowPoints(control, window, reinterpret_cast<POINT*>(&inside), 2);
  GetClientRect(window, &client);
  IntersectRect(&room, &inside, &client);
  return room;
}

inline bool Contains(const RECT& outer, const RECT& inner) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

// "left,top right,bottom" for failure messages.
inline std::string Shown(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.right) +
         "," + std::to_string(r.bottom);
}

// What is wrong with how `window` shows `control`'s text, measured against
// `room`, the client pixels in which the window shows the control; empty
// when the text is drawn, whole (as large as drawn alone), inside the room.
inline std::string InkFault(HWND window, HWND control, const RECT& room) {
  const RECT ink = TextInk(window, control);
  const SIZE whole = WholeInk(control);
  const std::string seen = "ink " + Shown(ink) + " (alone " + std::to_string(whole.cx) + "x" +
                           std::to_string(whole.cy) + ") in " + Shown(room);
  std::printf("%s\n", seen.c_str());
  if (IsRectEmpty(&ink)) return seen + ": not drawn";
  if (!Contains(room, ink)) return seen + ": outside its room";
  if (ink.right - ink.left != whole.cx || ink.bottom - ink.top != whole.cy) {
    return seen + ": partly hidden or cut";
  }
  return "";
}

}  // namespace qorvex
