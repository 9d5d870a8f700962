/*
 * Drives the settings dialog with key and mouse events and checks what reaches an in-memory
 * settings file, then where the controls lie and what is drawn. Every test starts with a fresh
 * SettingsWorld; Open reads the settings as a program start does and shows a new dialog, so a
 * second Open in one test stands for the next run on the same file. Focus and visibility change
 * through the event loop, which is why the checks on them mostly wait with QTRY_VERIFY before the
 * file is read.
 */
#include "qt/form1.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QtTest>
#include <memory>
#include <optional>

#include "fakes/settings_world.h"
#include "fakes/test_text.h"
#include "gui_test_support.h"
#include "qt/qt_text.h"
#include "settings/window_layout.h"
#include "text_ink.h"

// Lets a Language be a column of a test's data table. The macro has to stand outside every
// namespace, hence the full name.
Q_DECLARE_METATYPE(qorvex::Language)

namespace qorvex {

// QTest calls the private slots by name: init and cleanup around every test and every data row,
// and a slot ending in _data to fill the table of the test it is named after.
class Form1Test : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void firstRunShowsDefaultsAndEnterWritesNothing();
  void openingTheListIsNoLossOfFocusAndChoosingStoresAtOnce();
  void typedExtensionAndEnterStoresAndIsListedThirdNextTime();
  void tabThroughAllBoxesRewritesAllKeys();
  void downArrowStoresNextEntry_data();
  void downArrowStoresNextEntry();
  void starChosenIsListedTwiceNextTime();
  void clickOnButtonStoresTheBoxFirst();
  void closeCommandStoresTheFocusedBoxAndEnds();
  void escapeDoesNothing();
  void switchingToAnotherWindowStoresNothing();
  void textOutsideCp932BecomesQuestionMark();
  void untouchedTextKeepsItsOwnBytes();
  void geometryOfEveryControl_data();
  void geometryOfEveryControl();
  void looksAsLaidOut();
  void eachTextIsDrawnWholeInsideItsControl_data();
  void eachTextIsDrawnWholeInsideItsControl();
  void eachBoxIsDrawnOverItsLabel();
  void centredOnTheScreen();

 private:
  // A start of the program on the file as it stands, and the dialog shown
  // and active.
  bool Open();
  // Looks the box up by object name, Combo1 to Combo4. The result is used unchecked, so the number
  // must be 1 to 4.
  QComboBox* Box(int number) const {
    return form_->findChild<QComboBox*>(QStringLiteral("Combo%1").arg(number));
  }
  QPushButton* Command1() const { return form_->findChild<QPushButton*>("Command1"); }
  QStringList Entries(int number) const {
    QStringList entries;
    for (int i = 0; i < Box(number)->count(); ++i) entries << Box(number)->itemText(i);
    return entries;
  }
  // Focus into a box as a click on its text field gives it.
  bool ClickInto(int number) {
    // The click goes to the text field but the box is asked for the focus: an editable QComboBox
    // is the focus proxy of its line edit.
    QTest::mouseClick(Box(number)->lineEdit(), Qt::LeftButton);
    return QTest::qWaitFor([&] { return Box(number)->hasFocus(); });
  }
  // What the settings file holds under section/key, "(missing)" for nothing.
  QString Stored(const char* section, const QString& key) {
    // A key that is present but empty gives an empty string, so it stays distinct from a missing
    // one.
    std::optional<std::string> value = world_->Stored(section, key.toStdString());
    return value ? FromCp932(*value) : QStringLiteral("(missing)");
  }

  // The order matters: the form refers to the dialog, and the dialog is built on the world's file
  // and catalogue. Members are destroyed from the last to the first, so each goes before what it
  // uses.
  std::unique_ptr<SettingsWorld> world_;
  std::unique_ptr<SettingsDialog> dialog_;
  std::unique_ptr<Form1> form_;
};

// SETTEI=2 is neither of the values 0 and 1 that the dialog stores, so a rewrite of that key
// shows.
constexpr char kStoredFile[] =
    "[QORVEX]\r\nEXTENSIONS=SUB\r\nAUTO_OPEN=5\r\nSTRING=0\r\nSETTEI=2\r\n";

void Form1Test::init() { world_ = std::make_unique<SettingsWorld>(); }

// Takes the objects down users first, then checks that no window is left that could take the focus
// from the next test.
void Form1Test::cleanup() {
  form_.reset();
  dialog_.reset();
  world_.reset();
  QVERIFY2(LeftOverWindows().isEmpty(), "a window outlived its test");
}

// The old form goes first because the dialog it refers to is replaced below. The world stays, and
// with it the settings file. The answer of Start is ignored: the dialog is shown whether it is due
// or not. Waiting for the active window matters, since focus and key events depend on it.
bool Form1Test::Open() {
  form_.reset();
  world_->Start();
  dialog_ = std::make_unique<SettingsDialog>(world_->file, world_->catalogue);
  form_ = std::make_unique<Form1>(*dialog_);
  form_->show();
  return QTest::qWaitForWindowActive(form_.get());
}

void Form1Test::firstRunShowsDefaultsAndEnterWritesNothing() {
  QVERIFY(Open());
  QCOMPARE(Box(1)->currentText(), U("ＴＸＴ"));
  QCOMPARE(Box(2)->currentText(), U(" なし "));
  QCOMPARE(Box(3)->currentText(), U(" なし "));
  QCOMPARE(Box(4)->currentText(), U("毎表示"));
  QCOMPARE(Entries(1), QStringList({U("ＴＸＴ"), U("ＳＵＢ")}));
  QCOMPARE(Entries(2), QStringList({U(" なし "), U("ＡＬＬ"), U("  １  ")}));
  QCOMPARE(Entries(3), QStringList({U(" なし "), U("★")}));
  QCOMPARE(Entries(4), QStringList({U("毎表示"), U(" なし ")}));
  QTRY_VERIFY(Command1()->hasFocus());

  // Return on the button ends the dialog. No box has had the focus, so none was left and no file
  // comes into being.
  QTest::keyClick(Command1(), Qt::Key_Return);
  QTRY_VERIFY(!form_->isVisible());
  QVERIFY(!world_->HasSettingsFile());
}

void Form1Test::openingTheListIsNoLossOfFocusAndChoosingStoresAtOnce() {
  QVERIFY(Open());
  QVERIFY(ClickInto(2));
  // The open list is a popup window that takes over the input. That must not count as leaving the
  // box, or the old value would be stored before a choice is made.
  Box(2)->showPopup();
  QAbstractItemView* list = Box(2)->view();
  QTRY_VERIFY(list->isVisible());
  QVERIFY(!world_->HasSettingsFile());

  // Row 1 is the second entry, ＡＬＬ, which is stored as 999.
  const QRect all = list->visualRect(list->model()->index(1, 0));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, all.center());
  QTRY_VERIFY(Command1()->hasFocus());
  QCOMPARE(Box(2)->currentText(), U("ＡＬＬ"));
  QCOMPARE(Stored("QORVEX", "AUTO_OPEN"), U("999"));
  // A built-in entry chosen here is not kept as a remembered one; compare the typed 5 in the Tab
  // test.
  QCOMPARE(Stored("option", "AUTO_OPEN1"), QStringLiteral("(missing)"));
  QVERIFY(form_->isVisible());
}

void Form1Test::typedExtensionAndEnterStoresAndIsListedThirdNextTime() {
  QVERIFY(Open());
  QVERIFY(ClickInto(1));
  Box(1)->lineEdit()->selectAll();
  Type(Box(1), U("lst★"));
  QVERIFY2(!world_->HasSettingsFile(), "typing alone stores nothing");
  // In a box, Return stores and moves the focus to the button; it takes a second Return, on the
  // button, to end the dialog.
  QTest::keyClick(Box(1), Qt::Key_Return);
  QTRY_VERIFY(Command1()->hasFocus());
  QVERIFY(form_->isVisible());
  QCOMPARE(Stored("option", "EXTENSIONS1"), U("lst★"));
  QCOMPARE(Stored("QORVEX", "EXTENSIONS"), U("lst★"));
  QCOMPARE(Box(1)->count(), 2);  // typing adds nothing to the list

  QTest::keyClick(Command1(), Qt::Key_Return);
  QTRY_VERIFY(!form_->isVisible());
  QVERIFY(Open());
  // The third entry comes from option/EXTENSIONS1, which the first run stored.
  QCOMPARE(Entries(1), QStringList({U("ＴＸＴ"), U("ＳＵＢ"), U("lst★")}));
  QCOMPARE(Box(1)->currentText(), U("lst★"));
}

void Form1Test::tabThroughAllBoxesRewritesAllKeys() {
  world_->Preset(kStoredFile);
  QVERIFY(Open());
  QTRY_VERIFY(Command1()->hasFocus());
  // Command1, Combo4, Combo1, Combo2, Combo3 and back to Command1.
  for (QWidget* next :
       {static_cast<QWidget*>(Box(4)), static_cast<QWidget*>(Box(1)), static_cast<QWidget*>(Box(2)),
        static_cast<QWidget*>(Box(3)), static_cast<QWidget*>(Command1())}) {
    // The key goes to whichever widget has the focus, so each step waits for the next one to get
    // it; otherwise a second Tab could reach the same box again.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTRY_VERIFY2(next->hasFocus(), qPrintable(next->objectName()));
  }
  // A stored 2 shows as every time, so leaving the box stores 1.
  QCOMPARE(Stored("QORVEX", "SETTEI"), U("1"));
  QCOMPARE(Stored("QORVEX", "EXTENSIONS"), U("SUB"));
  QCOMPARE(Stored("QORVEX", "AUTO_OPEN"), U("5"));
  // 5 is no built-in entry, so leaving the box also stores it as the remembered one, though
  // nothing was typed.
  QCOMPARE(Stored("option", "AUTO_OPEN1"), U("5"));
  QCOMPARE(Stored("QORVEX", "STRING"), U("0"));
}

// What is shown and what is stored differ: full-width ＳＵＢ is stored as SUB, ＡＬＬ as 999, and
// "never" in the fourth box as 0.
void Form1Test::downArrowStoresNextEntry_data() {
  QTest::addColumn<int>("box");
  QTest::addColumn<QString>("shown");
  QTest::addColumn<QString>("key");
  QTest::addColumn<QString>("value");
  QTest::newRow("extension TXT to SUB") << 1 << U("ＳＵＢ") << "EXTENSIONS" << U("SUB");
  QTest::newRow("none to all") << 2 << U("ＡＬＬ") << "AUTO_OPEN" << U("999");
  QTest::newRow("none to star") << 3 << U("★") << "STRING" << U("★");
  QTest::newRow("every time to never") << 4 << U(" なし ") << "SETTEI" << U("0");
}

void Form1Test::downArrowStoresNextEntry() {
  QFETCH(int, box);
  QFETCH(QString, shown);
  QFETCH(QString, key);
  QFETCH(QString, value);
  QVERIFY(Open());
  QVERIFY(ClickInto(box));
  // Without a settings file each box shows its first entry, so one Down picks the second. That
  // counts as a choice: it is stored and the focus moves on at once.
  QTest::keyClick(Box(box), Qt::Key_Down);
  QTRY_VERIFY(Command1()->hasFocus());
  QCOMPARE(Box(box)->currentText(), shown);
  QCOMPARE(Stored("QORVEX", key), value);
}

// Unlike ＡＬＬ in the second box, the built-in star is also stored as the remembered entry. The next
// list is therefore the two built-in entries plus that one, and the star stands there twice.
void Form1Test::starChosenIsListedTwiceNextTime() {
  QVERIFY(Open());
  QVERIFY(ClickInto(3));
  QTest::keyClick(Box(3), Qt::Key_Down);
  QTRY_VERIFY(Command1()->hasFocus());
  QCOMPARE(Stored("option", "STRING1"), U("★"));
  form_->close();
  QVERIFY(Open());
  QCOMPARE(Entries(3), QStringList({U(" なし "), U("★"), U("★")}));
  QCOMPARE(Box(3)->currentText(), U("★"));
}

void Form1Test::clickOnButtonStoresTheBoxFirst() {
  QVERIFY(Open());
  QVERIFY(ClickInto(3));
  Box(3)->lineEdit()->selectAll();
  QTest::keyClicks(Box(3), "Sub");
  // The press takes the focus from the box, which stores its text; only then does the click end
  // the dialog.
  QTest::mouseClick(Command1(), Qt::LeftButton);
  QTRY_VERIFY(!form_->isVisible());
  QCOMPARE(Stored("QORVEX", "STRING"), U("Sub"));
}

void Form1Test::closeCommandStoresTheFocusedBoxAndEnds() {
  QVERIFY(Open());
  QVERIFY(ClickInto(3));
  Box(3)->lineEdit()->selectAll();
  QTest::keyClicks(Box(3), "Call ");
  QSignalSpy finished(form_.get(), &QDialog::finished);
  // The focus is still in the box here, so closing itself has to store the text.
  QVERIFY(form_->close());
  QCOMPARE(finished.count(), 1);
  QVERIFY(!form_->isVisible());
  QCOMPARE(Stored("QORVEX", "STRING"), U("Call"));  // the profile reader drops the blank
  QCOMPARE(Stored("QORVEX", "EXTENSIONS"), QStringLiteral("(missing)"));  // only the focused box
}

// A QDialog closes on Escape by default, so the form has to hold the key back. It is tried from
// the button and from a box, since the key reaches the form by a different child each time.
void Form1Test::escapeDoesNothing() {
  QVERIFY(Open());
  QTRY_VERIFY(Command1()->hasFocus());
  QTest::keyClick(Command1(), Qt::Key_Escape);
  QVERIFY(ClickInto(1));
  QTest::keyClick(Box(1), Qt::Key_Escape);
  QVERIFY(form_->isVisible());
  QVERIFY(Box(1)->hasFocus());
  QVERIFY(!world_->HasSettingsFile());
}

void Form1Test::switchingToAnotherWindowStoresNothing() {
  QVERIFY(Open());
  QVERIFY(ClickInto(1));
  QWidget other;
  other.show();
  // The box gets a focus-out event here too, but only because its window is no longer active; that
  // has to be told apart from leaving the box.
  other.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&other));
  QVERIFY(!world_->HasSettingsFile());
  form_->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(form_.get()));
  QTRY_VERIFY(Box(1)->hasFocus());  // the box keeps the focus
  QVERIFY(!world_->HasSettingsFile());
}

void Form1Test::textOutsideCp932BecomesQuestionMark() {
  QVERIFY(Open());
  QVERIFY(ClickInto(3));
  Box(3)->lineEdit()->selectAll();
  // The four escaped bytes are one character, held as two UTF-16 units in a QString, yet just one
  // question mark may come out.
  Type(Box(3), U("a\xf0\x9f\x98\x80z"));
  QTest::keyClick(Box(3), Qt::Key_Enter);
  QTRY_VERIFY(Command1()->hasFocus());
  QCOMPARE(Stored("QORVEX", "STRING"), U("a?z"));
}

// ≒ has two codes in CP932 (\x87\x90 and \x81\xe0); converting the text
// there and back would give the other one.
void Form1Test::untouchedTextKeepsItsOwnBytes() {
  // The file's own entry follows the two built-in ones, so x≒ is row 2 of the third box's list.
  world_->Preset("[QORVEX]\r\nSTRING=\x87\x90\r\n[option]\r\nSTRING1=x\x87\x90\r\n");
  QVERIFY(Open());
  QVERIFY(ClickInto(3));
  QTest::keyClick(Box(3), Qt::Key_Tab);
  QTRY_VERIFY(Command1()->hasFocus());
  // The bytes are compared, not the text: both codes decode to the same ≒, so the Stored helper
  // would not see a change.
  QCOMPARE(world_->Stored("QORVEX", "STRING"), std::optional<std::string>("\x87\x90"));

  QVERIFY(ClickInto(3));
  Box(3)->showPopup();
  QAbstractItemView* list = Box(3)->view();
  QTRY_VERIFY(list->isVisible());
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                    list->visualRect(list->model()->index(2, 0)).center());
  QTRY_VERIFY(Command1()->hasFocus());
  QCOMPARE(Box(3)->currentText(), U("x≒"));
  QCOMPARE(world_->Stored("QORVEX", "STRING"), std::optional<std::string>("x\x87\x90"));
  // The file writes the section as [option]; the lookup takes no notice of case.
  QCOMPARE(world_->Stored("OPTION", "STRING1"), std::optional<std::string>("x\x87\x90"));
}

// Some controls overlap or overhang on purpose of the layout: Label2 covers x 8 to 144 while
// Combo2 starts at 144, and Label6 ends one pixel beyond the 216 by 168 window on the right and at
// the bottom.
void Form1Test::geometryOfEveryControl_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QRect>("pixels");
  QTest::newRow("Label5") << "Label5" << QRect(0, 4, 169, 25);
  QTest::newRow("Command1") << "Command1" << QRect(172, 4, 41, 25);
  QTest::newRow("Label1") << "Label1" << QRect(8, 32, 129, 17);
  QTest::newRow("Combo1") << "Combo1" << QRect(144, 32, 69, 20);
  QTest::newRow("Label2") << "Label2" << QRect(8, 56, 137, 17);
  QTest::newRow("Combo2") << "Combo2" << QRect(144, 56, 69, 20);
  QTest::newRow("Label3") << "Label3" << QRect(8, 80, 57, 17);
  QTest::newRow("Combo3") << "Combo3" << QRect(144, 80, 69, 20);
  QTest::newRow("Label4") << "Label4" << QRect(8, 104, 137, 17);
  QTest::newRow("Combo4") << "Combo4" << QRect(144, 104, 69, 20);
  QTest::newRow("Label6") << "Label6" << QRect(0, 128, 217, 41);
}

void Form1Test::geometryOfEveryControl() {
  QFETCH(QString, name);
  QFETCH(QRect, pixels);
  QVERIFY(Open());
  QCOMPARE(form_->size(), QSize(216, 168));
  QWidget* control = form_->findChild<QWidget*>(name);
  QVERIFY(control);
  QCOMPARE(control->geometry(), pixels);
}

void Form1Test::looksAsLaidOut() {
  QVERIFY(Open());
  QCOMPARE(form_->windowTitle(), U("QORVEX"));
  QVERIFY(!form_->windowIcon().isNull());
  QCOMPARE(form_->palette().color(QPalette::Window), QColor(192, 192, 192));
  const struct {
    const char* name;
    const char* text;
    qreal points;
  } labels[] = {{"Label5", "設定", 13.5},
                {"Label1", "抽出ファイルの拡張子", 9.75},
                {"Label2", "抽出ファイルの自動表示", 9.75},
                {"Label3", "抽出文字", 9.75},
                {"Label4", "本設定画面の表示", 9.75},
                {"Label6", "QORVEX for Windows Ver.02", 9.75}};
  for (const auto& l : labels) {
    auto* label = form_->findChild<QLabel*>(l.name);
    QVERIFY2(label, l.name);
    QCOMPARE(label->text(), U(l.text));
    QCOMPARE(label->font().pointSizeF(), l.points);
    QCOMPARE(label->focusPolicy(), Qt::NoFocus);
    QVERIFY2(QFontMetrics(label->font()).horizontalAdvance(label->text()) <=
                 label->contentsRect().width(),
             l.name);  // nothing cut off
  }
  auto* label5 = form_->findChild<QLabel*>("Label5");
  QVERIFY(label5->alignment() & Qt::AlignHCenter);
  QCOMPARE(label5->palette().color(label5->foregroundRole()), QColor(0, 0, 255));
  // The strip's frame line is black on the top and left, which the window
  // shows, and its text blue.
  const QImage image = form_->grab().toImage();
  QCOMPARE(image.pixelColor(100, 128), QColor(Qt::black));
  QCOMPARE(image.pixelColor(0, 150), QColor(Qt::black));
  // Only the rectangle of the text's ink is sampled, as the black frame line would otherwise
  // count. Smoothed edges give mixed colours, so the test asks just that pure blue occurs and pure
  // black does not.
  const QRect ink = TextInk(form_.get(), form_->findChild<QLabel*>("Label6")).shown;
  QSet<QRgb> inked;
  for (int y = ink.top(); y <= ink.bottom(); ++y) {
    for (int x = ink.left(); x <= ink.right(); ++x) inked << image.pixel(x, y);
  }
  QVERIFY(inked.contains(QColor(0, 0, 255).rgb()));
  QVERIFY(!inked.contains(QColor(Qt::black).rgb()));
  QCOMPARE(Command1()->text(), U("設定完"));
  QCOMPARE(Command1()->font().pointSizeF(), 9.75);
  for (int box = 1; box <= 4; ++box) {
    QVERIFY(Box(box)->isEditable());
    QCOMPARE(Box(box)->font().pointSizeF(), 9.75);
    QCOMPARE(Box(box)->palette().color(QPalette::Base), QColor(192, 192, 192));
  }
  // The dialog's font, or the Japanese gothic that stands in for it.
  const QString family = QFontInfo(Box(1)->font()).family();
  QVERIFY2(QFontDatabase::families(QFontDatabase::Japanese).contains(family), qPrintable(family));
}

// Each label's and the button's text, drawn whole inside what the window
// shows of its control: a label's own rectangle within the client area,
// inside its frame line and left of a box that covers its end; the button
// inside its frame line.
// In each language: the English texts keep to the room the Japanese ones
// were laid out for.
void Form1Test::eachTextIsDrawnWholeInsideItsControl_data() {
  QTest::addColumn<Language>("language");
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("text");
  for (const Language language : {Language::kJapanese, Language::kEnglish}) {
    const Catalogue catalogue(language);
    // The language is part of the row's name, as in "English Label5", so that the two rows of one
    // control can be told apart.
    const auto row = [&](const Place& place, MessageId text) {
      const QByteArray tag =
          QByteArray(language == Language::kJapanese ? "Japanese " : "English ") + place.name;
      QTest::newRow(tag.constData())
          << language << QString::fromLatin1(place.name) << FromCp932(catalogue.Text(text));
    };
    row(form1::kLabel5, MessageId::kDialogTitle);
    row(form1::kCommand1, MessageId::kDialogDone);
    for (int i = 0; i < kDialogBoxCount; ++i) row(form1::kBoxLabels[i], BoxRow(i).label);
    row(form1::kLabel6, MessageId::kDialogInformation);
  }
}

void Form1Test::eachTextIsDrawnWholeInsideItsControl() {
  QFETCH(Language, language);
  QFETCH(QString, name);
  QFETCH(QString, text);
  // Has to come before Open, which builds the dialog on this catalogue.
  world_->catalogue = Catalogue(language);
  QVERIFY(Open());
  QWidget* control = form_->findChild<QWidget*>(name);
  QVERIFY(control);
  QCOMPARE(control->property("text").toString(), text);
  // contentsRect counts from the control's own corner, so it is moved to the form's coordinates
  // and then cut to the client area, which matters for Label6.
  QRect room = control->contentsRect().translated(control->pos()) & form_->rect();
  // A button's contentsRect does not leave out its drawn frame, so one pixel is taken off each
  // side: 172, 4, 41 by 25 becomes 173, 5, 39 by 23.
  if (control == Command1()) room = control->geometry().adjusted(1, 1, -1, -1);
  for (int box = 1; box <= 4; ++box) {
    // For Label2, Combo2 at x 144 leaves 143 as the last usable column.
    if (Box(box)->geometry().intersects(room)) room.setRight(Box(box)->x() - 1);
  }
  const QString fault = InkFault(form_.get(), control, room);
  QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

// Where a label reaches into its box, the box is drawn over it: the label
// drawn again changes none of the box's pixels.
void Form1Test::eachBoxIsDrawnOverItsLabel() {
  QVERIFY(Open());
  for (int box = 1; box <= 4; ++box) {
    auto* label = form_->findChild<QLabel*>(QStringLiteral("Label%1").arg(box));
    QVERIFY(label);
    const QImage before = form_->grab().toImage();
    const QString text = label->text();
    // QLabel ignores a text equal to its present one, so a longer text is set first and then the
    // old one again.
    label->setText(text + QStringLiteral("\u3042"));
    label->setText(text);
    label->repaint();
    const QRect changed = Differences(before, form_->grab().toImage());
    // The grabbed images are in device pixels and geometry() is not, so the box's rectangle is
    // converted before the two are compared.
    const QRect covered = InDevicePixels(Box(box)->geometry(), DeviceRatio(form_.get()));
    QVERIFY2(!changed.intersects(covered), qPrintable(label->objectName()));
  }
}

void Form1Test::centredOnTheScreen() {
  QVERIFY(Open());
  const QRect screen = form_->screen()->geometry();
  const QRect outer = form_->frameGeometry();
  // The frame with its title bar is centred, on the whole screen and not just the part free of
  // task bars. A frame 200 high on a screen 1080 high starts 440 below its top.
  QCOMPARE(outer.top(), screen.top() + (screen.height() - outer.height()) / 2);
  QCOMPARE(outer.left(), screen.left() + (screen.width() - outer.width()) / 2);
}

}  // namespace qorvex

// Creates the QApplication and runs the slots. The .moc include after it is needed because the
// Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(qorvex::Form1Test)
#include "form1_test.moc"
