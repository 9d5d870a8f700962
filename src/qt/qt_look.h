// What the program's windows share: the twips of their layout, the light
// gray, the dialog font and the program's icon.
#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QRect>
#include <QSize>

#include "settings/window_layout.h"

namespace qorvex {

// Layout is given in twips (settings/window_layout.h), 15 to a pixel at 96
// dpi; Qt scales the pixels for other densities.
constexpr int Pixels(int twips) { return twips / kTwipsPerPixel; }
inline QRect PlaceRect(const Place& place) {
  return QRect(Pixels(place.left), Pixels(place.top), Pixels(place.width), Pixels(place.height));
}
inline QSize PixelSize(const Size& size) { return QSize(Pixels(size.width), Pixels(size.height)); }

inline QColor LightGray() { return QColor(192, 192, 192); }

// "標準ゴシック" at `points`. Where it is not installed, fontconfig's Japanese
// fonts stand in, gothic ones first (IPA Gothic on Debian).
QFont DialogFont(qreal points);

QIcon QorvexIcon();

}  // namespace qorvex
