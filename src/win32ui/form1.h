// Form1, the settings dialog as a Win32 window, built from the layout of
// settings/window_layout.h and driven by the dialog's logic of
// settings/settings_dialog.h, as the Qt one is.
#pragma once

#include <windows.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "settings/settings_dialog.h"

namespace qorvex {

class Form1 {
 public:
  // Loads the window, hidden and centred on the screen, its boxes filled
  // from `dialog` (which must outlive it); nothing is stored while loading.
  explicit Form1(SettingsDialog& dialog);
  ~Form1();
  Form1(const Form1&) = delete;
  Form1& operator=(const Form1&) = delete;

  // Shows the window and handles its messages until Command1 or the close
  // command ends it; then it is hidden.
  void ShowModal();

  // Show() and Handle() are ShowModal's steps, for tests that drive the
  // window message by message.
  void Show();
  // One message of the thread as the modal loop handles it: Enter in a box
  // moves the focus to Command1, on Command1 it presses it; the rest goes
  // through the dialog manager (Tab, Space) and to the windows.
  void Handle(MSG& message);
  bool ended() const { return ended_; }

  HWND window() const { return window_; }
  HWND command1() const { return command1_; }
  // Combo1 to Combo4 are boxes 0 to 3.
  HWND box(int box) const { return boxes_[box]; }

  // The box's text in CP932. A text the box was given keeps its own bytes,
  // even where converting it there and back would not give them; a typed
  // character that CP932 cannot write becomes '?'.
  std::string BoxText(int box) const;

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM w, LPARAM l);
  LRESULT OnMessage(UINT message, WPARAM w, LPARAM l);
  void OnCommand(int id, int code);
  void CreateControls();
  void Centre();
  // The box that holds the keyboard focus (its text field), or -1.
  int FocusedBox() const;
  void PressCommand1();

  SettingsDialog& dialog_;
  HWND window_ = nullptr;
  HWND command1_ = nullptr;
  std::array<HWND, kDialogBoxCount> boxes_{};
  std::vector<HWND> blueLabels_;
  std::vector<HFONT> fonts_;
  // What each box was given: the text shown and the bytes it stands for.
  std::array<std::vector<std::pair<std::wstring, std::string>>, kDialogBoxCount> given_;
  bool active_ = false;
  bool focusOnActivation_ = true;
  HWND focusBeforeDeactivation_ = nullptr;
  bool ended_ = false;
};

}  // namespace qorvex
