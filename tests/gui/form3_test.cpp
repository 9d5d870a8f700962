/*
 * Shows a real Form3 window and checks from outside its place, size, label, repainting, refusal to
 * close and icon. Every test but the icon one starts with Show(), which fills form_, and those
 * that look at the label reach it through Label1(). cleanup() runs after each test and each data
 * row and destroys the window, so none inherits another's. The visible-area test takes its rows
 * from the slot of the same name ending in _data and leaves the measuring to InkFault().
 */
#include "qt/form3.h"

#include <QLabel>
#include <QSet>
#include <QtTest>
#include <memory>

#include "fakes/test_text.h"
#include "gui_test_support.h"
#include "messages/catalogue.h"
#include "qt/qt_look.h"
#include "text_ink.h"

namespace qorvex {

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
 public:
  int paints = 0;
  // Returning false passes every event on, so the widget still paints while it is being counted.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

class Form3Test : public QObject {
  Q_OBJECT

 private slots:
  void cleanup();
  void opensInTheTopLeftCornerWithItsText();
  void labelIsLargerThanTheClientArea();
  void newTextIsDrawnAtOnce();
  void textIsDrawnWholeInTheVisibleArea_data();
  void textIsDrawnWholeInTheVisibleArea();
  void closeCommandKeepsItOpen();
  void iconIs32By32In16Colours();

 private:
  // Runs the event loop until the window is exposed and returns false if that takes too long.
  // Callers wrap it in QVERIFY, which leaves the test at once, before form_ is measured.
  bool Show() {
    form_ = std::make_unique<Form3>(Sjis("実行中"), Japanese().Text(MessageId::kProgressTitle));
    form_->show();
    return QTest::qWaitForWindowExposed(form_.get());
  }
  QLabel* Label1() const { return form_->findChild<QLabel*>("Label1"); }

  std::unique_ptr<Form3> form_;
};

// The window has to go before the check: topLevelWidgets() also lists hidden widgets, so a form_
// still held would count as left over.
void Form3Test::cleanup() {
  form_.reset();
  QVERIFY2(LeftOverWindows().isEmpty(), "a window outlived its test");
}

void Form3Test::opensInTheTopLeftCornerWithItsText() {
  QVERIFY(Show());
  QCOMPARE(form_->frameGeometry().topLeft(), QPoint(0, 0));
  QCOMPARE(form_->windowTitle(), U("Form3"));
  QCOMPARE(form_->size(), QSize(54, 15));
  QCOMPARE(Label1()->text(), U("実行中"));
  QVERIFY(!form_->windowIcon().isNull());
}

void Form3Test::labelIsLargerThanTheClientArea() {
  QVERIFY(Show());
  // At 57 by 21 the label reaches 3 pixels past the right edge of the 54 by 15 window and 6 below
  // it, so its right and bottom frame lines are cut off.
  QCOMPARE(Label1()->geometry(), QRect(0, 0, 57, 21));
  QVERIFY(Label1()->alignment() & Qt::AlignHCenter);
  QCOMPARE(Label1()->frameShape(), QFrame::Box);
  QCOMPARE(Label1()->frameShadow(), QFrame::Plain);
  QCOMPARE(Label1()->lineWidth(), 1);
  QCOMPARE(Label1()->focusPolicy(), Qt::NoFocus);
  // Its light gray fills the whole window; only its top and left lines show.
  const QImage image = form_->grab().toImage();
  QCOMPARE(image.pixelColor(image.width() - 1, image.height() - 1), QColor(192, 192, 192));
  QCOMPARE(image.pixelColor(1, image.height() - 1), QColor(192, 192, 192));
  QCOMPARE(image.pixelColor(image.width() / 2, 0), QColor(Qt::black));
  QCOMPARE(image.pixelColor(0, image.height() / 2), QColor(Qt::black));
}

void Form3Test::newTextIsDrawnAtOnce() {
  QVERIFY(Show());
  PaintCounter counter;
  // Installed after Show(), so the paints of the first exposure are not counted. Nothing here runs
  // the event loop after SetText(), so a count above 0 means that the paint happened inside that
  // call.
  Label1()->installEventFilter(&counter);
  form_->SetText(Sjis("実行２"));
  QCOMPARE(Label1()->text(), U("実行２"));
  QVERIFY2(counter.paints > 0, "drawn before the event loop runs again");
  form_->SetText(Sjis("実行中"));
  QCOMPARE(Label1()->text(), U("実行中"));
}

// Each text the run gives the label, drawn whole where the window shows the
// label: inside its top and left frame lines, left of the right edge of the
// 54 by 15 client area and above its last row, where a glyph reaching the
// edge looks cut (as the "g" of an English "Running" did).
void Form3Test::textIsDrawnWholeInTheVisibleArea_data() {
  QTest::addColumn<QByteArray>("cp932");
  // Two languages by two messages make four rows, each named by its language and the message's
  // number.
  for (const Language language : {Language::kJapanese, Language::kEnglish}) {
    const Catalogue catalogue(language);
    const char* in = language == Language::kJapanese ? "Japanese" : "English";
    for (const MessageId text : {MessageId::kRunning, MessageId::kSecondPass}) {
      const std::string rendered = catalogue.Text(text);
      QTest::newRow((std::string(in) + " " + std::to_string(static_cast<int>(text))).c_str())
          << QByteArray(rendered.data(), static_cast<int>(rendered.size()));
    }
  }
}

void Form3Test::textIsDrawnWholeInTheVisibleArea() {
  QFETCH(QByteArray, cp932);
  QVERIFY(Show());
  form_->SetText(cp932.toStdString());
  // Columns 1 to 53 and rows 1 to 13: column 0 and row 0 hold the frame lines, and row 14 is the
  // last row.
  const QString fault = InkFault(form_.get(), Label1(), QRect(1, 1, 53, 13));
  QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

void Form3Test::closeCommandKeepsItOpen() {
  QVERIFY(Show());
  // close() returns false when the widget ignores the close event.
  QVERIFY(!form_->close());
  QVERIFY(form_->isVisible());
}

void Form3Test::iconIs32By32In16Colours() {
  const QIcon icon = QorvexIcon();
  QCOMPARE(icon.availableSizes(), QList<QSize>({QSize(32, 32)}));
  const QImage image = icon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
  QSet<QRgb> colours;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      // Fully transparent pixels are left out, so the background does not use up one of the 16
      // colours.
      if (qAlpha(image.pixel(x, y)) != 0) colours.insert(image.pixel(x, y));
    }
  }
  QVERIFY(colours.size() > 2);
  QVERIFY(colours.size() <= 16);
}

}  // namespace qorvex

QTEST_MAIN(qorvex::Form3Test)
#include "form3_test.moc"
