// The only way texts cross between the core (CP932 bytes) and Qt (UTF-16).
#pragma once

#include <QString>
#include <string>

namespace qorvex {

// Each character that CP932 cannot read (a broken double-byte character)
// shows as U+FFFD; the rest of the text is kept. A name's carried bytes show
// as ShownText gives them.
QString FromCp932(const std::string& cp932);

// Each character that CP932 cannot write becomes "?", as the code page's
// default character does on Windows, so a typed text never reaches the
// settings file in another encoding.
std::string ToCp932(const QString& text);

}  // namespace qorvex
