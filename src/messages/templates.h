// Each message in each language, as the catalogue fills it in: %1 to %9
// stand for its arguments, LF for a line break. Neither byte occurs inside a
// CP932 double-byte character, so a template is read byte by byte.
#pragma once

#include "messages/message.h"

namespace qorvex {

const char* JapaneseTemplate(MessageId id);
const char* EnglishTemplate(MessageId id);

}  // namespace qorvex
