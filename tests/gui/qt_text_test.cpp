/*
 * Checks the two conversions between the program's CP932 bytes and Qt text, each from a table of
 * inputs and expected results. The rows concentrate on what has no exact counterpart: broken or
 * unassigned bytes on the way in, and characters outside CP932 on the way out.
 */
#include "qt/qt_text.h"

#include <QtTest>

#include "fakes/test_text.h"

namespace qorvex {

class QtTextTest : public QObject {
  Q_OBJECT

 private slots:
  void fromCp932_data();
  void fromCp932();
  void toCp932_data();
  void toCp932();
};

void QtTextTest::fromCp932_data() {
  QTest::addColumn<QByteArray>("cp932");
  QTest::addColumn<QString>("shown");
  QTest::newRow("japanese") << QByteArray(Sjis("抽出文字 ★").c_str())
                            << QString::fromUtf8("抽出文字 ★");
  QTest::newRow("yen sign byte is a backslash")
      << QByteArray("C:\\QORVEX") << QString("C:\\QORVEX");
  // \x82 begins a two-byte character that never ends. It becomes one replacement character, and
  // "ab" before it is kept.
  QTest::newRow("lead byte at the end spoils only itself")
      << QByteArray("ab\x82") << QString::fromUtf8("ab\xef\xbf\xbd");
  // The four bytes FE A3 FD A9 come out as a single question mark, not as four replacement
  // characters.
  QTest::newRow("carried bytes of a name show as their name is shown")
      << QByteArray("caf\xfe\xa3\xfd\xa9.mak") << QString("caf?.mak");
  // \x85\x40 has no character. Both bytes must be consumed together, or the \x40 would appear as a
  // stray @.
  QTest::newRow("bad pair between good characters") << QByteArray(
                                                           "\x82\xa0"
                                                           "\x85\x40"
                                                           "\x82\xa0")
                                                    << QString::fromUtf8("あ\xef\xbf\xbdあ");
}

void QtTextTest::fromCp932() {
  QFETCH(QByteArray, cp932);
  QFETCH(QString, shown);
  QCOMPARE(FromCp932(cp932.toStdString()), shown);
}

void QtTextTest::toCp932_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QByteArray>("cp932");
  QTest::newRow("japanese") << QString::fromUtf8("本設定画面の表示")
                            << QByteArray(Sjis("本設定画面の表示").c_str());
  // The literal is split before the b because a hex escape takes every hex digit that follows, and
  // \x80b would be read as one number. The Cyrillic letter does exist in CP932 and keeps its code
  // \x84\x47.
  QTest::newRow("outside cp932 becomes a question mark") << QString::fromUtf8(
                                                                "a\xf0\x9f\x98\x80"
                                                                "b\xd0\x96")
                                                         << QByteArray("a?b\x84\x47");
  QTest::newRow("empty") << QString() << QByteArray();
}

void QtTextTest::toCp932() {
  QFETCH(QString, text);
  QFETCH(QByteArray, cp932);
  QCOMPARE(QByteArray::fromStdString(ToCp932(text)), cp932);
}

}  // namespace qorvex

// Only strings are converted, so no application object is made.
QTEST_APPLESS_MAIN(qorvex::QtTextTest)
#include "qt_text_test.moc"
