/*
 * Compares the primary language alone, so 0x0409 and 0x0809 both give English.
 */
#include "win32/message_language.h"

namespace qorvex {

Language MessageLanguage(LANGID uiLanguage) {
  return PRIMARYLANGID(uiLanguage) == LANG_ENGLISH ? Language::kEnglish : Language::kJapanese;
}

Language MessageLanguage() { return MessageLanguage(GetUserDefaultUILanguage()); }

}  // namespace qorvex
