#include "qt/form1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QWindow>
#include <string>

#include "qt/qt_look.h"
#include "qt/qt_text.h"

namespace qorvex {
namespace {

const QColor kBlue(0, 0, 255);

// Labels draw their text from the top of their rectangle, a frame line
// included, and wrap what does not fit, as the window system's labels do;
// the label's rectangle clips it. (A framed QLabel would otherwise start
// its text half an "x" inside the frame.)
QLabel* MakeLabel(QWidget* parent, const Place& place, const std::string& text) {
  auto* label = new QLabel(FromCp932(text), parent);
  label->setObjectName(QLatin1String(place.name));
  label->setGeometry(PlaceRect(place));
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  label->setIndent(0);
  return label;
}

// The places were made for "標準ゴシック", whose full-width characters are
// 12 pixels wide at 9.75 points; a stand-in font with 13-pixel characters
// would cut the last one off ("抽出ファイルの自動表示" needs 143 of the 136
// pixels the window shows of its label). Such a label keeps its size and
// font size, and its characters are narrowed until the text fits `room`.
void FitText(QLabel* label, int room) {
  QFont font = label->font();
  for (int stretch = 100; stretch > 50; --stretch) {
    font.setStretch(stretch);
    if (QFontMetrics(font).horizontalAdvance(label->text()) <= room) break;
  }
  if (font.stretch() != 100) label->setFont(font);
}

}  // namespace

SettingBox::SettingBox(QWidget* parent) : QComboBox(parent) {
  setEditable(true);
  // The list holds what the dialog put in it, in that order; typing neither
  // adds to it nor completes from it.
  setInsertPolicy(QComboBox::NoInsert);
  lineEdit()->setCompleter(nullptr);
  connect(this, &QComboBox::activated, this, &SettingBox::ChoiceMade);
}

void SettingBox::Load(const BoxContents& contents) {
  clear();
  given_.clear();
  given_.emplace_back(FromCp932(contents.text), contents.text);
  int current = -1;
  for (const std::string& entry : contents.entries) {
    if (current < 0 && entry == contents.text) current = count();
    addItem(FromCp932(entry));
    given_.emplace_back(itemText(count() - 1), entry);
  }
  // The arrow keys go on from the entry that the text is, or from before
  // the first one.
  setCurrentIndex(current);
  setEditText(given_.front().first);
}

std::string SettingBox::Text() const {
  const QString text = currentText();
  for (const auto& [shown, bytes] : given_) {
    if (shown == text) return bytes;
  }
  return ToCp932(text);
}

void SettingBox::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    event->accept();
    emit ChoiceMade();
    return;
  }
  QComboBox::keyPressEvent(event);
}

// The box's list is a window of its own, so the focus going into it is seen
// as a loss of focus, first as the list opens and then as it takes the keys.
bool SettingBox::OwnsFocusNow() const {
  for (const QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget()) {
    if (w == this) return true;
  }
  return false;
}

void SettingBox::focusOutEvent(QFocusEvent* event) {
  QComboBox::focusOutEvent(event);
  if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason ||
      OwnsFocusNow()) {
    return;
  }
  emit FocusLost();
}

Form1::Form1(SettingsDialog& dialog, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      dialog_(dialog) {
  setObjectName(QLatin1String("Form1"));
  const Catalogue& catalogue = dialog.catalogue();
  setWindowTitle(FromCp932(catalogue.Text(MessageId::kProgramTitle)));
  setWindowIcon(QorvexIcon());
  setFixedSize(PixelSize(form1::kClient));
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, LightGray());
  palette.setColor(QPalette::WindowText, Qt::black);
  setPalette(palette);
  setFont(DialogFont(form1::kFontPoints));

  QLabel* label5 = MakeLabel(this, form1::kLabel5, catalogue.Text(MessageId::kDialogTitle));
  QFont titleFont = DialogFont(form1::kTitlePoints);
  titleFont.setBold(true);
  label5->setFont(titleFont);
  label5->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  QPalette bluePalette = label5->palette();
  bluePalette.setColor(QPalette::WindowText, kBlue);
  label5->setPalette(bluePalette);

  command1_ = new QPushButton(FromCp932(catalogue.Text(MessageId::kDialogDone)), this);
  command1_->setObjectName(QLatin1String(form1::kCommand1.name));
  command1_->setGeometry(PlaceRect(form1::kCommand1));
  command1_->setAutoDefault(true);  // Enter presses it while it has the focus

  for (int i = 0; i < kDialogBoxCount; ++i) {
    FitText(MakeLabel(this, form1::kBoxLabels[i], dialog.Label(i)),
            Pixels(form1::ShownLabelWidth(i)));
    SettingBox* box = new SettingBox(this);
    box->setObjectName(QLatin1String(form1::kBoxes[i].name));
    box->setGeometry(PlaceRect(form1::kBoxes[i]));
    QPalette boxPalette = box->palette();
    boxPalette.setColor(QPalette::Base, LightGray());
    box->setPalette(boxPalette);
    box->Load(dialog_.Load(i));
    connect(box, &SettingBox::ChoiceMade, this,
            [this] { command1_->setFocus(Qt::OtherFocusReason); });
    connect(box, &SettingBox::FocusLost, this, [this, i] { StoreBox(i); });
    boxes_[i] = box;
  }

  // The strip's text is blue, its frame line black like the others' (a
  // QFrame would draw its line in the text's colour).
  QLabel* label6 = MakeLabel(this, form1::kLabel6, catalogue.Text(MessageId::kDialogInformation));
  label6->setStyleSheet(
      QStringLiteral("QLabel { border: 1px solid black; color: %1; }").arg(kBlue.name()));
  FitText(label5, label5->contentsRect().width());
  FitText(label6, label6->contentsRect().width());

  setTabOrder(boxes_[0], boxes_[1]);
  setTabOrder(boxes_[1], boxes_[2]);
  setTabOrder(boxes_[2], command1_);
  setTabOrder(command1_, boxes_[3]);
  connect(command1_, &QPushButton::clicked, this, &Form1::PressCommand1);

  Centre();
}

// Half the difference between the screen's size and the window's outer size,
// top first. The outer size counts the frame as far as the window system
// knows it before the window is first shown (an X window manager adds its
// frame only later, so there it is the client size).
void Form1::Centre() {
  winId();  // the platform window, which knows the frame
  const QMargins frame = windowHandle()->frameMargins();
  const QSize outer = size().grownBy(frame);
  const QRect screenRect = screen()->geometry();
  const int top = screenRect.top() + (screenRect.height() - outer.height()) / 2;
  const int left = screenRect.left() + (screenRect.width() - outer.width()) / 2;
  move(left, top);
}

void Form1::StoreBox(int box) { dialog_.StoreBox(box, boxes_[box]->Text()); }

void Form1::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (event->spontaneous()) return;
  // So that no box takes the focus on the way, the button is the focus
  // widget from the start; activation then gives it the keyboard focus.
  command1_->setFocus(Qt::OtherFocusReason);
  focusOnActivation_ = true;
  // Asked for, since the program's only window must take the keys even
  // where no window manager hands them out.
  activateWindow();
}

void Form1::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && focusOnActivation_) {
    focusOnActivation_ = false;
    command1_->setFocus(Qt::OtherFocusReason);
  }
}

// The button's press comes after the box that had the focus has lost it. A
// press that took no focus (a shortcut, a window that is not active) makes
// the box store here.
void Form1::PressCommand1() {
  for (int i = 0; i < kDialogBoxCount; ++i) {
    if (focusWidget() != boxes_[i]) continue;
    const bool lossStores = boxes_[i]->hasFocus();
    command1_->setFocus(Qt::OtherFocusReason);
    if (!lossStores) StoreBox(i);
  }
  accept();
}

// The window's close command ends the dialog as the button does, and the box
// that has the focus stores its text first, so that nothing typed is lost.
void Form1::closeEvent(QCloseEvent* event) {
  PressCommand1();
  event->accept();
}

// There is no cancel button, so Escape does nothing.
void Form1::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

}  // namespace qorvex
