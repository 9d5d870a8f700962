/*
 * Supplies the font and icon that the windows share. The family name is worked out on the first
 * call of DialogFont and kept for the process, so that call needs a running Qt application,
 * without which the font database cannot be asked.
 */
#include "qt/qt_look.h"

#include <QFontDatabase>
#include <QPixmap>
#include <QStringList>

#include "qt/qorvex_icon_xpm.h"
#include "qt/qt_text.h"

namespace qorvex {
namespace {

const char kDialogFamily[] = "\x95\x57\x8f\x80\x83\x53\x83\x56\x83\x62\x83\x4e";  // 標準ゴシック

const char kGothic[] = "\x83\x53\x83\x56\x83\x62\x83\x4e";  // ゴシック

bool IsGothic(const QString& family) {
  return family.contains(QLatin1String("Gothic"), Qt::CaseInsensitive) ||
         family.contains(QLatin1String("Sans"), Qt::CaseInsensitive) ||
         family.contains(FromCp932(kGothic));
}

// Registered once per process; a family that is installed is used as it is.
const QString& DialogFamily() {
  static const QString family = [] {
    QString name = FromCp932(kDialogFamily);
    if (!QFontDatabase::hasFamily(name)) {
      QStringList gothic, other;
      for (const QString& candidate : QFontDatabase::families(QFontDatabase::Japanese)) {
        (IsGothic(candidate) ? gothic : other) << candidate;
      }
      // The substitution is filed under the missing name, so DialogFamily still returns that name
      // and QFont walks this list when it resolves it.
      QFont::insertSubstitutions(name, gothic + other);
    }
    return name;
  }();
  return family;
}

}  // namespace

QFont DialogFont(qreal points) {
  QFont font(DialogFamily());
  font.setStyleHint(QFont::SansSerif);
  font.setPointSizeF(points);
  return font;
}

QIcon QorvexIcon() { return QIcon(QPixmap(kQorvexIconXpm)); }

}  // namespace qorvex
