#include "win32ui/form1.h"

#include <algorithm>
#include <climits>

#include "settings/window_layout.h"
#include "win32/encoding.h"
#include "win32ui/win32_look.h"

namespace qorvex {
namespace {

constexpr wchar_t kClass[] = L"QorvexForm1";
// A fixed frame with a title, a system menu and a close button, no minimise
// or maximise.
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
constexpr int kCommand1Id = 100;
constexpr int kFirstBoxId = 101;
// Posted when a box's entry has been chosen: by the time it arrives the
// box's text field holds the entry, which its loss of focus then stores.
constexpr UINT kChoiceMade = WM_APP + 1;
// How far a box's list drops below its text field.
constexpr int kListTwips = 1800;

HWND MakeControl(HWND parent, const wchar_t* kind, const std::wstring& text, DWORD style,
                 const Place& place, int id, int extraHeight = 0) {
  const RECT r = PlaceRect(place);
  return CreateWindowExW(0, kind, text.c_str(), WS_CHILD | WS_VISIBLE | style, r.left, r.top,
                         r.right - r.left, r.bottom - r.top + extraHeight, parent,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                         GetModuleHandleW(nullptr), nullptr);
}

// The button as the design's buttons draw: its raised edge, the caption
// centred in all of it but the frame line (the theme's push button keeps a
// margin that cuts "設定完", 39 pixels wide in a 41-pixel button), and the
// focus frame inside the edge, across the caption where it is wide.
void DrawButton(const DRAWITEMSTRUCT& item) {
  RECT face = item.rcItem;
  const bool pressed = (item.itemState & ODS_SELECTED) != 0;
  DrawFrameControl(item.hDC, &face, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0));
  const int length = GetWindowTextLengthW(item.hwndItem);
  std::wstring caption(length + 1, L'\0');
  caption.resize(GetWindowTextW(item.hwndItem, caption.data(), length + 1));
  RECT text = item.rcItem;
  InflateRect(&text, -1, -1);
  if (pressed) OffsetRect(&text, 1, 1);
  SetBkMode(item.hDC, TRANSPARENT);
  SetTextColor(item.hDC, GetSysColor(COLOR_BTNTEXT));
  DrawTextW(item.hDC, caption.c_str(), static_cast<int>(caption.size()), &text,
            DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  if (item.itemState & ODS_FOCUS) {
    RECT focus = item.rcItem;
    InflateRect(&focus, -3, -3);
    DrawFocusRect(item.hDC, &focus);
  }
}

}  // namespace

Form1::Form1(SettingsDialog& dialog) : dialog_(dialog) {
  RegisterWindowClass(kClass, Procedure);
  RECT outer{0, 0, Pixels(form1::kClient.width), Pixels(form1::kClient.height)};
  AdjustWindowRectEx(&outer, kStyle, FALSE, WS_EX_CONTROLPARENT);
  window_ =
      CreateWindowExW(WS_EX_CONTROLPARENT, kClass, ProgramTitle(dialog.catalogue()).c_str(), kStyle,
                      CW_USEDEFAULT, CW_USEDEFAULT, outer.right - outer.left,
                      outer.bottom - outer.top, nullptr, nullptr, GetModuleHandleW(nullptr), this);
  CreateControls();
  Centre();
}

Form1::~Form1() {
  if (window_ != nullptr) DestroyWindow(window_);
  for (HFONT font : fonts_) DeleteObject(font);
}

void Form1::CreateControls() {
  HFONT font = DialogFont(form1::kFontPoints);
  fonts_.push_back(font);
  // The labels go under every other control at the end and draw clipped by
  // them, so that where the layout makes a label reach into its box, the box
  // covers the label's end. A label's text is narrowed to fit the part of it
  // that shows, at most `shownWidth` pixels.
  std::vector<HWND> labels;
  const Catalogue& catalogue = dialog_.catalogue();
  auto label = [&](const Place& place, const std::string& text, DWORD align, double points,
                   bool bold, int shownWidth = INT_MAX) {
    const std::wstring shown = Cp932ToWideShown(text);
    HWND control =
        MakeControl(window_, L"STATIC", shown, align | SS_NOPREFIX | WS_CLIPSIBLINGS, place, -1);
    RECT client;
    GetClientRect(control, &client);
    HFONT own = NarrowedToFit(points, bold, shown, std::min<int>(client.right, shownWidth));
    if (own == nullptr && (bold || points != form1::kFontPoints)) own = DialogFont(points, bold);
    if (own != nullptr) fonts_.push_back(own);
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(own ? own : font), FALSE);
    labels.push_back(control);
    return control;
  };

  // Labels take no focus; the other controls are made in the Tab order,
  // which the dialog manager takes from the order of making.
  blueLabels_.push_back(label(form1::kLabel5, catalogue.Text(MessageId::kDialogTitle), SS_CENTER,
                              form1::kTitlePoints, true));
  for (int i = 0; i < kDialogBoxCount; ++i) {
    label(form1::kBoxLabels[i], dialog_.Label(i), SS_LEFT, form1::kFontPoints, false,
          Pixels(form1::ShownLabelWidth(i)));
  }
  // The strip's text is blue, its frame black.
  blueLabels_.push_back(label(form1::kLabel6, catalogue.Text(MessageId::kDialogInformation),
                              SS_LEFT | WS_BORDER, form1::kFontPoints, false));

  auto makeBox = [&](int i) {
    boxes_[i] = MakeControl(window_, L"COMBOBOX", L"",
                            CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP,
                            form1::kBoxes[i], kFirstBoxId + i, Pixels(kListTwips));
    SendMessageW(boxes_[i], WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    // The text field as high as its place, frame included. What the frame
    // adds to the height asked for is the box's own affair (Wine's adds
    // more than it reports), so the height is corrected as measured.
    const int wanted = Pixels(form1::kBoxes[i].height);
    int asked =
        static_cast<int>(SendMessageW(boxes_[i], CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0));
    for (int pass = 0; pass < 3; ++pass) {
      RECT field;
      GetWindowRect(boxes_[i], &field);
      if (field.bottom - field.top == wanted) break;
      asked -= (field.bottom - field.top) - wanted;
      SendMessageW(boxes_[i], CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), asked);
    }

    const BoxContents contents = dialog_.Load(i);
    given_[i].emplace_back(Cp932ToWideShown(contents.text), contents.text);
    int current = -1;
    for (const std::string& entry : contents.entries) {
      const std::wstring shown = Cp932ToWideShown(entry);
      const LRESULT index =
          SendMessageW(boxes_[i], CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(shown.c_str()));
      if (current < 0 && entry == contents.text) current = static_cast<int>(index);
      given_[i].emplace_back(shown, entry);
    }
    // The arrow keys go on from the entry that the text is, or from before
    // the first one. Setting neither sends a notice, so nothing is stored.
    SendMessageW(boxes_[i], CB_SETCURSEL, static_cast<WPARAM>(current), 0);
    SetWindowTextW(boxes_[i], given_[i].front().first.c_str());
  };
  makeBox(0);
  makeBox(1);
  makeBox(2);
  command1_ =
      MakeControl(window_, L"BUTTON", Cp932ToWideShown(catalogue.Text(MessageId::kDialogDone)),
                  BS_OWNERDRAW | WS_TABSTOP, form1::kCommand1, kCommand1Id);
  SendMessageW(command1_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  makeBox(3);
  for (HWND l : labels) {
    SetWindowPos(l, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
}

// Half the difference between the screen's size and the window's outer size,
// top first.
void Form1::Centre() {
  RECT outer;
  GetWindowRect(window_, &outer);
  const int width = outer.right - outer.left, height = outer.bottom - outer.top;
  const int top = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
  const int left = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
  SetWindowPos(window_, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

std::string Form1::BoxText(int box) const {
  const int length = GetWindowTextLengthW(boxes_[box]);
  std::wstring text(length + 1, L'\0');
  text.resize(GetWindowTextW(boxes_[box], text.data(), length + 1));
  for (const auto& [shown, bytes] : given_[box]) {
    if (shown == text) return bytes;
  }
  return WideToCp932Shown(text);
}

int Form1::FocusedBox() const {
  const HWND focus = active_ ? GetFocus() : focusBeforeDeactivation_;
  for (int i = 0; i < kDialogBoxCount; ++i) {
    if (focus != nullptr && (focus == boxes_[i] || GetParent(focus) == boxes_[i])) return i;
  }
  return -1;
}

void Form1::Show() {
  ended_ = false;
  // The button is the focus from the start, so that no box takes it on the
  // way; activation then gives it the keyboard.
  focusOnActivation_ = true;
  ShowWindow(window_, SW_SHOWNORMAL);
  SetForegroundWindow(window_);
  SetFocus(command1_);
  UpdateWindow(window_);
}

void Form1::Handle(MSG& message) {
  if (message.message == WM_KEYDOWN && message.wParam == VK_RETURN) {
    const int box = FocusedBox();
    if (box >= 0 && !SendMessageW(boxes_[box], CB_GETDROPPEDSTATE, 0, 0)) {
      SetFocus(command1_);
      return;
    }
    if (GetFocus() == command1_) {
      PressCommand1();
      return;
    }
  }
  if (IsDialogMessageW(window_, &message)) return;
  TranslateMessage(&message);
  DispatchMessageW(&message);
}

void Form1::ShowModal() {
  Show();
  MSG message;
  while (!ended_) {
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    if (got <= 0) {
      if (got == 0) PostQuitMessage(static_cast<int>(message.wParam));
      break;
    }
    Handle(message);
  }
  ShowWindow(window_, SW_HIDE);
}

// The button's press comes after the box that had the focus has lost it. A
// press that took no focus (the close command) makes the box store first.
void Form1::PressCommand1() {
  if (const int box = FocusedBox(); box >= 0) {
    if (active_) {
      SetFocus(command1_);  // the loss of focus stores
    } else {
      dialog_.StoreBox(box, BoxText(box));
    }
  }
  ended_ = true;
  ShowWindow(window_, SW_HIDE);
}

void Form1::OnCommand(int id, int code) {
  if (id == kCommand1Id && code == BN_CLICKED) {
    PressCommand1();
    return;
  }
  const int box = id - kFirstBoxId;
  if (box < 0 || box >= kDialogBoxCount) return;  // IDCANCEL: Escape does nothing
  switch (code) {
    case CBN_KILLFOCUS:
      // Turning to another application is no loss of focus.
      if (active_) dialog_.StoreBox(box, BoxText(box));
      break;
    case CBN_SELENDOK:
      PostMessageW(window_, kChoiceMade, 0, 0);
      break;
    case CBN_SELCHANGE:
      // The arrow keys or the wheel on a closed box choose; in an open list
      // they only browse until the list closes.
      if (!SendMessageW(boxes_[box], CB_GETDROPPEDSTATE, 0, 0)) {
        PostMessageW(window_, kChoiceMade, 0, 0);
      }
      break;
  }
}

LRESULT Form1::OnMessage(UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case WM_COMMAND:
      OnCommand(LOWORD(w), HIWORD(w));
      return 0;
    case kChoiceMade:
      if (!ended_) SetFocus(command1_);
      return 0;
    case WM_ACTIVATE:
      if (LOWORD(w) == WA_INACTIVE) {
        active_ = false;
        focusBeforeDeactivation_ = GetFocus();
        return 0;
      }
      active_ = true;
      if (focusOnActivation_) {
        focusOnActivation_ = false;
        SetFocus(command1_);
      } else if (focusBeforeDeactivation_ != nullptr &&
                 IsChild(window_, focusBeforeDeactivation_)) {
        SetFocus(focusBeforeDeactivation_);
      }
      return 0;
    case WM_CLOSE:
      // The close command ends the dialog as the button does.
      PressCommand1();
      return 0;
    case WM_DRAWITEM:
      DrawButton(*reinterpret_cast<const DRAWITEMSTRUCT*>(l));
      return TRUE;
    case WM_CTLCOLORSTATIC: {
      HDC dc = reinterpret_cast<HDC>(w);
      const HWND control = reinterpret_cast<HWND>(l);
      bool blue = false;
      for (HWND b : blueLabels_) blue = blue || b == control;
      SetTextColor(dc, blue ? kBlue : RGB(0, 0, 0));
      SetBkColor(dc, kLightGray);
      return reinterpret_cast<LRESULT>(LightGrayBrush());
    }
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
      SetBkColor(reinterpret_cast<HDC>(w), kLightGray);
      return reinterpret_cast<LRESULT>(LightGrayBrush());
    default:
      return DefWindowProcW(window_, message, w, l);
  }
}

LRESULT CALLBACK Form1::Procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_NCCREATE) {
    auto* form = static_cast<Form1*>(reinterpret_cast<CREATESTRUCTW*>(l)->lpCreateParams);
    form->window_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
  }
  auto* form = reinterpret_cast<Form1*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  return form != nullptr ? form->OnMessage(message, w, l) : DefWindowProcW(window, message, w, l);
}

}  // namespace qorvex
