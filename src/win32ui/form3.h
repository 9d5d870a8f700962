// Form3, the progress window: one label that says which pass is running.
#pragma once

#include <windows.h>

#include <string>

namespace qorvex {

class Form3 {
 public:
  // Loads the window in the top left corner of the screen, its outer corner
  // at 0,0, showing `cp932`, and shows it drawn. A title bar that shows
  // `title` (the design's "Form3") and no buttons: the run needs the window
  // until the program ends, so it can be neither closed nor resized, but it
  // can be moved away.
  Form3(const std::string& cp932, const std::string& title);
  ~Form3();
  Form3(const Form3&) = delete;
  Form3& operator=(const Form3&) = delete;

  // Redraws the label at once: between projects the run hands no control to
  // the window system, so a later redraw would come only with a question.
  void SetText(const std::string& cp932);
  // In place of the first title: the directory of a run over several.
  void SetTitle(const std::string& cp932);

  HWND window() const { return window_; }
  HWND label1() const { return label1_; }

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM w, LPARAM l);

  HWND window_ = nullptr;
  HWND label1_ = nullptr;
  HFONT font_ = nullptr;
};

}  // namespace qorvex
