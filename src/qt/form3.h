// Form3, the progress window: one label that says which pass is running.
#pragma once

#include <QWidget>
#include <string>

class QLabel;

namespace qorvex {

class Form3 : public QWidget {
 public:
  // Loads the window in the top left corner of the screen, its label
  // showing `cp932`, its title bar `title` (the design's "Form3").
  Form3(const std::string& cp932, const std::string& title);

  // Redraws the label at once: between projects the run hands no control to
  // the window system, so a later redraw would come only with a question.
  void SetText(const std::string& cp932);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QLabel* label1_;
};

}  // namespace qorvex
