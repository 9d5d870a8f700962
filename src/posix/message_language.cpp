#include "posix/message_language.h"

#include <cstdlib>
#include <string_view>

namespace qorvex {
namespace {

std::string_view Value(const char* variable) {
  return variable != nullptr ? std::string_view(variable) : std::string_view();
}

// The language part of a locale name or of a LANGUAGE entry.
std::string_view LanguageCode(std::string_view name) {
  return name.substr(0, name.find_first_of("_.@"));
}

// C.UTF-8 is the C locale too: a system whose locale is only ever C.UTF-8
// (a container, a service) keeps the design's Japanese.
bool IsCLocale(std::string_view locale) {
  const std::string_view code = LanguageCode(locale);
  return code == "C" || code == "POSIX";
}

}  // namespace

Language MessageLanguage(const LocaleVariables& variables) {
  std::string_view locale = "C";
  for (const char* variable : {variables.lcAll, variables.lcMessages, variables.lang}) {
    if (!Value(variable).empty()) {
      locale = Value(variable);
      break;
    }
  }
  if (IsCLocale(locale)) return Language::kJapanese;
  std::string_view list = Value(variables.language);
  if (list.empty()) {
    return LanguageCode(locale) == "en" ? Language::kEnglish : Language::kJapanese;
  }
  // As gettext goes down the list to the first language it has a catalogue
  // for, and shows the untranslated texts (here the default's) when none.
  while (!list.empty()) {
    const std::size_t colon = list.find(':');
    const std::string_view code = LanguageCode(list.substr(0, colon));
    if (code == "en") return Language::kEnglish;
    if (code == "ja") return Language::kJapanese;
    list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
  }
  return Language::kJapanese;
}

// The variables as they are, not the locale setlocale could load: a
// language asked for is the language shown, also where the system lacks that
// locale's definition (LANG=en_US.UTF-8 on a system with only C.UTF-8).
Language MessageLanguage() {
  return MessageLanguage({std::getenv("LANGUAGE"), std::getenv("LC_ALL"),
                          std::getenv("LC_MESSAGES"), std::getenv("LANG")});
}

}  // namespace qorvex
