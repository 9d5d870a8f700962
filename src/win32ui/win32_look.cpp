/*
 * Turns the twips and points of the layouts into pixels and GDI objects at the screen's density,
 * and picks the Japanese face for dialog text. Pixels and DialogLogFont both scale by ScreenDpi,
 * so places and characters grow together. The density, the face and the gray brush are made at
 * first use and then kept, while each font is made anew for a caller who owns it. DialogFont and
 * NarrowedToFit start from the same DialogLogFont, so what is measured is what gets drawn.
 */
#include "win32ui/win32_look.h"

#include <vector>

#include "settings/settings_dialog.h"
#include "win32/encoding.h"

namespace qorvex {
namespace {

constexpr int kIconResource = 1;

// Read once; a later change of density leaves the sizes as they are.
int ScreenDpi() {
  static const int dpi = [] {
    HDC screen = GetDC(nullptr);
    const int d = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return d > 0 ? d : 96;
  }();
  return dpi;
}

int CALLBACK CollectFace(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM faces) {
  reinterpret_cast<std::vector<std::wstring>*>(faces)->push_back(font->lfFaceName);
  // Nonzero makes the enumeration go on to the next face.
  return 1;
}

// The faces that have Japanese characters.
std::vector<std::wstring> JapaneseFaces() {
  std::vector<std::wstring> faces;
  LOGFONTW query{};
  query.lfCharSet = SHIFTJIS_CHARSET;
  HDC screen = GetDC(nullptr);
  EnumFontFamiliesExW(screen, &query, CollectFace, reinterpret_cast<LPARAM>(&faces), 0);
  ReleaseDC(nullptr, screen);
  return faces;
}

bool IsGothic(const std::wstring& face) {
  return face.find(L"Gothic") != std::wstring::npos ||
         face.find(L"\u30b4\u30b7\u30c3\u30af") != std::wstring::npos;  // ゴシック
}

// Chosen once per process.
const std::wstring& DialogFace() {
  static const std::wstring face = [] {
    const std::vector<std::wstring> faces = JapaneseFaces();
    auto has = [&](const std::wstring& name) {
      for (const std::wstring& f : faces) {
        if (f == name) return true;
      }
      return false;
    };
    // Tried in order of preference and matched exactly, so MS Gothic is listed under both its
    // Latin and its Japanese name.
    for (const wchar_t* wanted : {L"\u6a19\u6e96\u30b4\u30b7\u30c3\u30af",  // 標準ゴシック
                                  L"MS Gothic", L"\uff2d\uff33 \u30b4\u30b7\u30c3\u30af"}) {
      if (has(wanted)) return std::wstring(wanted);
    }
    for (const std::wstring& f : faces) {
      if (IsGothic(f) && f[0] != L'@') return f;  // '@' faces are for vertical text
    }
    return faces.empty() ? std::wstring(L"MS Gothic") : faces.front();
  }();
  return face;
}

LOGFONTW DialogLogFont(double points, bool bold) {
  LOGFONTW font{};
  // Negative asks for the height of the characters without internal leading. Hundredths of a point
  // keep the fraction: 9.75 points at 96 dpi is 975 * 96 / 7200 = 13 pixels.
  font.lfHeight = -MulDiv(static_cast<int>(points * 100 + 0.5), ScreenDpi(), 7200);
  font.lfWeight = bold ? FW_BOLD : FW_NORMAL;
  font.lfCharSet = SHIFTJIS_CHARSET;
  font.lfQuality = DEFAULT_QUALITY;
  lstrcpynW(font.lfFaceName, DialogFace().c_str(), LF_FACESIZE);
  return font;
}

int TextWidth(HFONT font, const std::wstring& text) {
  HDC screen = GetDC(nullptr);
  HGDIOBJ old = SelectObject(screen, font);
  SIZE size{};
  GetTextExtentPoint32W(screen, text.c_str(), static_cast<int>(text.size()), &size);
  // A font still selected into a device context must not be deleted, and callers delete theirs
  // after measuring.
  SelectObject(screen, old);
  ReleaseDC(nullptr, screen);
  return size.cx;
}

}  // namespace

int Pixels(int twips) { return MulDiv(twips, ScreenDpi(), kTwipsPerPixel * 96); }

RECT PlaceRect(const Place& place) {
  // The size is scaled apart from the position, so equal widths stay equal in pixels wherever they
  // stand.
  const int left = Pixels(place.left), top = Pixels(place.top);
  return RECT{left, top, left + Pixels(place.width), top + Pixels(place.height)};
}

HBRUSH LightGrayBrush() {
  // Shared by the window classes and the colour messages, so no caller may delete it.
  static const HBRUSH brush = CreateSolidBrush(kLightGray);
  return brush;
}

HFONT DialogFont(double points, bool bold) {
  const LOGFONTW font = DialogLogFont(points, bold);
  return CreateFontIndirectW(&font);
}

HFONT DefaultFont() {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
    return DialogFont(9);
  }
  metrics.lfMessageFont.lfCharSet = SHIFTJIS_CHARSET;
  return CreateFontIndirectW(&metrics.lfMessageFont);
}

HFONT NarrowedToFit(double points, bool bold, const std::wstring& text, int width) {
  HFONT font = DialogFont(points, bold);
  const int needed = TextWidth(font, text);
  // Empty text needs 0 pixels and leaves here, so the division by needed below is not by zero.
  if (needed <= width) {
    DeleteObject(font);
    return nullptr;
  }
  HDC screen = GetDC(nullptr);
  HGDIOBJ old = SelectObject(screen, font);
  TEXTMETRICW metrics{};
  GetTextMetricsW(screen, &metrics);
  SelectObject(screen, old);
  ReleaseDC(nullptr, screen);
  DeleteObject(font);
  LOGFONTW narrow = DialogLogFont(points, bold);
  // lfWidth is an average character width, so the first guess is in proportion: average 8, needed
  // 120 and width 90 give 6. Real widths do not scale exactly, hence the measuring and stepping
  // down.
  for (int average = MulDiv(metrics.tmAveCharWidth, width, needed); average > 1; --average) {
    narrow.lfWidth = average;
    HFONT candidate = CreateFontIndirectW(&narrow);
    if (TextWidth(candidate, text) <= width) return candidate;
    DeleteObject(candidate);
  }
  return CreateFontIndirectW(&narrow);
}

HICON QorvexIcon() {
  HICON icon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kIconResource));
  return icon != nullptr ? icon : LoadIconW(nullptr, IDI_APPLICATION);
}

void RegisterWindowClass(const wchar_t* name, WNDPROC procedure) {
  WNDCLASSEXW c{};
  c.cbSize = sizeof c;
  // Each form's constructor calls this, so a name already registered keeps its first procedure.
  if (GetClassInfoExW(GetModuleHandleW(nullptr), name, &c)) return;
  c.lpfnWndProc = procedure;
  c.hInstance = GetModuleHandleW(nullptr);
  c.hIcon = QorvexIcon();
  c.hIconSm = QorvexIcon();
  c.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  c.hbrBackground = LightGrayBrush();
  c.lpszClassName = name;
  RegisterClassExW(&c);
}

std::wstring ProgramTitle(const Catalogue& catalogue) {
  return Cp932ToWideShown(catalogue.Text(MessageId::kProgramTitle));
}

}  // namespace qorvex
