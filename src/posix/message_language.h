// The language of the run's texts, as the user's environment asks for it:
// English or Japanese, Japanese being the default.
#pragma once

#include "messages/catalogue.h"

namespace qorvex {

// The variables gettext reads for the language of messages, as the
// environment holds them; null or empty is unset.
struct LocaleVariables {
  const char* language;    // LANGUAGE: a list of languages, by ':'
  const char* lcAll;       // LC_ALL
  const char* lcMessages;  // LC_MESSAGES
  const char* lang;        // LANG
};

// gettext's order: the locale of messages is the first set of LC_ALL,
// LC_MESSAGES and LANG (none: C); in the C locale the texts are Japanese,
// whatever LANGUAGE says. Otherwise LANGUAGE, when set, decides by its first
// entry that names a language of the catalogue (none: Japanese), and else
// the locale's own language does. English is "en", alone or with a
// territory, codeset or modifier ("en_GB.UTF-8", "en@quot").
Language MessageLanguage(const LocaleVariables& variables);

// The same over the process's environment.
Language MessageLanguage();

}  // namespace qorvex
