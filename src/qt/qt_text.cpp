/*
 * Converts texts between CP932 and Qt's strings by way of UTF-8. Both directions try the whole
 * text first and go character by character only when that fails, so the slow path runs just for
 * texts holding something unconvertible.
 */
#include "qt/qt_text.h"

#include <QStringView>

#include "posix/encoding.h"
#include "text/cp932_bytes.h"

namespace qorvex {

QString FromCp932(const std::string& given) {
  const std::string cp932 = ShownText(given);
  std::string utf8;
  if (ConvertText("CP932", "UTF-8", cp932, &utf8)) return QString::fromStdString(utf8);
  // Character by character, so that one bad character spoils only itself.
  QString text;
  for (std::size_t i = 0; i < cp932.size();) {
    const std::size_t length = Cp932CharLength(cp932, i);
    if (ConvertText("CP932", "UTF-8", cp932.substr(i, length), &utf8)) {
      text += QString::fromStdString(utf8);
    } else {
      text += QChar(QChar::ReplacementCharacter);
    }
    i += length;
  }
  return text;
}

std::string ToCp932(const QString& text) {
  std::string cp932;
  if (ConvertText("UTF-8", "CP932", text.toStdString(), &cp932)) return cp932;
  cp932.clear();
  std::string one;
  for (std::size_t i = 0; i < static_cast<std::size_t>(text.size());) {
    // A surrogate pair is two QChars but one character: taken together it becomes one "?", not
    // two. A high surrogate ending the text is taken alone.
    const std::size_t length =
        text.at(i).isHighSurrogate() && i + 1 < static_cast<std::size_t>(text.size()) ? 2 : 1;
    const QString character = text.mid(i, length);
    cp932 += ConvertText("UTF-8", "CP932", character.toStdString(), &one) ? one : "?";
    i += length;
  }
  return cp932;
}

}  // namespace qorvex
