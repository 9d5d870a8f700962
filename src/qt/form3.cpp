#include "qt/form3.h"

#include <QCloseEvent>
#include <QLabel>

#include "qt/qt_look.h"
#include "qt/qt_text.h"

namespace qorvex {

// A title bar and no buttons: the run needs the window
// until the program ends, so it can be neither closed nor resized, but it
// can be moved out of the way.
Form3::Form3(const std::string& cp932, const std::string& title)
    : QWidget(nullptr, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                           Qt::WindowTitleHint) {
  setObjectName(QLatin1String("Form3"));
  setWindowTitle(FromCp932(title));
  setWindowIcon(QorvexIcon());
  setFixedSize(PixelSize(form3::kClient));

  label1_ = new QLabel(FromCp932(cp932), this);
  label1_->setObjectName(QLatin1String(form3::kLabel1.name));
  label1_->setGeometry(PlaceRect(form3::kLabel1));
  label1_->setTextFormat(Qt::PlainText);
  label1_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  label1_->setFrameStyle(QFrame::Box | QFrame::Plain);
  label1_->setLineWidth(1);
  // Text from just inside the frame line, as the window system's labels draw
  // it: a framed QLabel would start it half an "x" lower, and the window
  // shows only 14 rows of the label. What does not fit wraps.
  label1_->setIndent(0);
  label1_->setWordWrap(true);
  label1_->setAutoFillBackground(true);
  QPalette palette = label1_->palette();
  palette.setColor(QPalette::Window, LightGray());
  label1_->setPalette(palette);

  move(0, 0);  // the outer top left corner, frame included
}

void Form3::SetText(const std::string& cp932) {
  label1_->setText(FromCp932(cp932));
  label1_->repaint();
}

void Form3::closeEvent(QCloseEvent* event) { event->ignore(); }

}  // namespace qorvex
