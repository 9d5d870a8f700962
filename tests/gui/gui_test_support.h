// Helpers shared by the window tests.
#pragma once

#include <QApplication>
#include <QInputMethodEvent>
#include <QString>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <memory>

namespace qorvex {

// Test texts are written in UTF-8.
inline QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// Runs `act` on the modal window as soon as one is shown, from inside its
// event loop. Polls instead of waiting a fixed time; the watch ends when the
// returned timer goes.
[[nodiscard]] inline std::unique_ptr<QTimer> WhenModal(std::function<void(QWidget*)> act) {
  auto timer = std::make_unique<QTimer>();
  timer->setInterval(5);
  QTimer* watch = timer.get();
  QObject::connect(watch, &QTimer::timeout, [watch, act = std::move(act)] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->windowHandle() || !modal->windowHandle()->isExposed()) return;
    watch->stop();
    act(modal);
  });
  timer->start();
  return timer;
}

// Types `text` into the focus widget `w`: ASCII as key presses, anything else
// as an input method commits it.
inline void Type(QWidget* w, const QString& text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i].unicode() < 0x80) {
      QTest::keyClick(w, text[i].toLatin1());
      continue;
    }
    const qsizetype length = text[i].isHighSurrogate() ? 2 : 1;
    QInputMethodEvent commit;
    commit.setCommitString(text.mid(i, length));
    QApplication::sendEvent(w, &commit);
    i += length - 1;
  }
}

// Windows that a test left behind (shown or not), for cleanup() to check.
inline QWidgetList LeftOverWindows() { return QApplication::topLevelWidgets(); }

}  // namespace qorvex
