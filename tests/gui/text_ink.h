// Where a control's text lands on the screen, measured on pictures of its
// window rather than taken from the control's settings: the window is
// grabbed with the text and again with none, and the pixels that differ are
// the text's ink. Rectangles of the layout are in the window's pixels; the
// pictures are in device pixels (1.5 of them to a layout pixel at 144 dpi).
#pragma once

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QRect>
#include <QRectF>
#include <QString>
#include <QVariant>
#include <QWidget>

namespace qorvex {

// The smallest rectangle that holds every pixel in which `a` and `b` differ;
// empty when they are the same picture.
inline QRect Differences(const QImage& a, const QImage& b) {
  const QImage x = a.convertToFormat(QImage::Format_RGB32);
  const QImage y = b.convertToFormat(QImage::Format_RGB32);
  QRect changed;
  for (int row = 0; row < x.height() && row < y.height(); ++row) {
    for (int column = 0; column < x.width() && column < y.width(); ++column) {
      if (x.pixel(column, row) != y.pixel(column, row)) changed |= QRect(column, row, 1, 1);
    }
  }
  return changed;
}

// The window's device pixels per layout pixel.
inline qreal DeviceRatio(QWidget* window) { return window->grab().devicePixelRatio(); }

// A rectangle of layout pixels as the device pixels that show any of it.
inline QRect InDevicePixels(const QRect& layout, qreal ratio) {
  return QRectF(layout.x() * ratio, layout.y() * ratio, layout.width() * ratio,
                layout.height() * ratio)
      .toAlignedRect();
}

// The pixels in which two pictures of `widget`, taken before and after
// `change`, differ.
template <typename Change>
QRect ChangedBy(QWidget* widget, Change change) {
  const QImage before = widget->grab().toImage();
  change();
  return Differences(before, widget->grab().toImage());
}

// The ink that `control`'s text (a QLabel's or a button's "text" property)
// leaves: on `window`, and on the control drawn alone (in its own rectangle,
// nothing over it and no window edge to hide any of it), both in the
// window's device pixels. (The layout's pixels are even, so a control lies
// on whole device pixels at 1.5 of them to a layout pixel too.)
struct Ink {
  QRect shown, drawn;
};
inline Ink TextInk(QWidget* window, QWidget* control) {
  const QVariant text = control->property("text");
  const auto clear = [&] { control->setProperty("text", QString()); };
  const auto restore = [&] { control->setProperty("text", text); };
  const QRect shown = ChangedBy(window, clear);
  restore();
  QRect drawn = ChangedBy(control, clear);
  restore();
  drawn.translate((QPointF(control->mapTo(window, QPoint(0, 0))) * DeviceRatio(window)).toPoint());
  return {shown, drawn};
}

// The size of the ink of `control`'s text drawn alone, with room all round,
// in its font at `ratio` device pixels to a layout pixel.
inline QSize WholeInk(QWidget* control, qreal ratio) {
  const QString text = control->property("text").toString();
  const QFontMetrics metrics(control->font());
  const int margin = metrics.height();
  const QSize room(metrics.horizontalAdvance(text) + 2 * margin, 3 * margin);
  QImage blank(InDevicePixels(QRect(QPoint(0, 0), room), ratio).size(), QImage::Format_RGB32);
  blank.setDevicePixelRatio(ratio);
  blank.fill(Qt::white);
  QImage alone = blank;
  QPainter painter(&alone);
  painter.setFont(control->font());
  painter.drawText(QPoint(margin, margin + metrics.ascent()), text);
  painter.end();
  return Differences(alone, blank).size();
}

// "x,y wxh" for failure messages.
inline QString Shown(const QRect& r) {
  return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}
inline QString Shown(const QSize& s) {
  return QStringLiteral("%1x%2").arg(s.width()).arg(s.height());
}

// What is wrong with how `window` shows `control`'s text, measured against
// `room`, the layout pixels in which the window shows the control; empty
// when the text is drawn, whole, inside the room. The text drawn alone may
// differ from it in one device pixel each way, as glyphs placed between
// pixels do.
inline QString InkFault(QWidget* window, QWidget* control, const QRect& room) {
  const qreal ratio = DeviceRatio(window);
  const Ink ink = TextInk(window, control);
  const QSize whole = WholeInk(control, ratio);
  const QRect allowed = InDevicePixels(room, ratio);
  const QString seen = QStringLiteral("%1: ink %2 (drawn %3, alone %4) in %5")
                           .arg(control->objectName(), Shown(ink.shown), Shown(ink.drawn),
                                Shown(whole), Shown(allowed));
  qInfo("%s", qPrintable(seen));
  if (ink.shown.isEmpty()) return seen + QStringLiteral(": not drawn");
  if (ink.shown != ink.drawn) return seen + QStringLiteral(": partly hidden");
  if (!allowed.contains(ink.shown)) return seen + QStringLiteral(": outside its room");
  if (qAbs(ink.drawn.width() - whole.width()) > 1 ||
      qAbs(ink.drawn.height() - whole.height()) > 1) {
    return seen + QStringLiteral(": cut by its own rectangle");
  }
  return {};
}

}  // namespace qorvex
