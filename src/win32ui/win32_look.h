// What the program's Win32 windows share: pixels from the twips of their
// layout, the light gray, the dialog font, the program's icon and the texts
// they show.
#pragma once

#include <windows.h>

#include <string>

#include "settings/window_layout.h"

namespace qorvex {

// Twips to pixels: 15 to a pixel at 96 dots per inch, scaled for the
// screen's density (the process is DPI aware, so Windows does not stretch
// the pixels itself).
int Pixels(int twips);
RECT PlaceRect(const Place& place);

inline constexpr COLORREF kLightGray = RGB(192, 192, 192);
inline constexpr COLORREF kBlue = RGB(0, 0, 255);
HBRUSH LightGrayBrush();

// "標準ゴシック" at `points` (bold when asked); where it is not installed MS
// Gothic stands in, else another Japanese gothic font (IPAGothic under Wine),
// else the system's Japanese font. The caller deletes it.
HFONT DialogFont(double points, bool bold = false);

// The window system's default font at its size (the message font of its
// own dialogs), asked for with Japanese characters, so that a face without
// them gives way to one that has them. The caller deletes it.
HFONT DefaultFont();

// As DialogFont, its characters narrowed until `text` fits `width` pixels
// (the places were made for 標準ゴシック, whose full-width characters are
// 12 pixels wide at 9.75 points; a stand-in may be wider). Null when it fits.
HFONT NarrowedToFit(double points, bool bold, const std::wstring& text, int width);

// The icon of qorvex.exe's resources (qorvex.rc); the system's when the
// running program has none.
HICON QorvexIcon();

// Registers the window class `name` of the program's windows (their icon,
// the light gray) once per process.
void RegisterWindowClass(const wchar_t* name, WNDPROC procedure);

// The program's title, "QORVEX", for its windows and message boxes.
std::wstring ProgramTitle(const Catalogue& catalogue);

}  // namespace qorvex
