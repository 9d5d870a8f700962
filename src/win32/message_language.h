// The language of the run's texts, as the user's Windows asks for it:
// English or Japanese, Japanese being the default.
#pragma once

#include <windows.h>

#include "messages/catalogue.h"

namespace qorvex {

// English when the user interface language's primary language is English
// (any country), Japanese for every other.
Language MessageLanguage(LANGID uiLanguage);

// The same for the user's UI language (GetUserDefaultUILanguage).
Language MessageLanguage();

}  // namespace qorvex
