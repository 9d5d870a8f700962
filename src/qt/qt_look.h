// What the program's windows share: the twips of their layout, the light
// gray, the dialog font and the program's icon.
#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QRect>

namespace qorvex {

// Layout is given in twips, 15 to a pixel at 96 dpi; Qt scales the pixels
// for other densities.
inline constexpr int kTwipsPerPixel = 15;
constexpr int Pixels(int twips) { return twips / kTwipsPerPixel; }
inline QRect TwipsRect(int left, int top, int width, int height) {
  return QRect(Pixels(left), Pixels(top), Pixels(width), Pixels(height));
}

inline QColor LightGray() { return QColor(192, 192, 192); }

// "標準ゴシック" at `points`. Where it is not installed, fontconfig's Japanese
// fonts stand in, gothic ones first (IPA Gothic on Debian).
QFont DialogFont(qreal points);

QIcon QorvexIcon();

}  // namespace qorvex
