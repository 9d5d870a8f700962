/*
 * Pins the message language chosen for a Windows UI language identifier: English whenever the
 * primary language is English, whatever the country, and Japanese for the other languages tried,
 * German and the neutral one included. Each row of the table at the end becomes one test.
 */
#include "win32/message_language.h"

#include <gtest/gtest.h>

namespace qorvex {
namespace {

struct UiLanguageCase {
  const char* name;
  LANGID uiLanguage;
  Language language;
};

class MessageLanguageTest : public testing::TestWithParam<UiLanguageCase> {};

TEST_P(MessageLanguageTest, EnglishOfEveryCountryIsEnglish) {
  EXPECT_EQ(MessageLanguage(GetParam().uiLanguage), GetParam().language);
}

// GoogleTest builds each test's name from the row's name, so these must be unique and free of
// blanks and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, MessageLanguageTest,
    testing::Values(
        UiLanguageCase{"EnglishUs", MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US),
                       Language::kEnglish},
        UiLanguageCase{"EnglishUk", MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_UK),
                       Language::kEnglish},
        UiLanguageCase{"EnglishNeutral", MAKELANGID(LANG_ENGLISH, SUBLANG_NEUTRAL),
                       Language::kEnglish},
        UiLanguageCase{"Japanese", MAKELANGID(LANG_JAPANESE, SUBLANG_JAPANESE_JAPAN),
                       Language::kJapanese},
        UiLanguageCase{"German", MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN), Language::kJapanese},
        UiLanguageCase{"Neutral", MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL), Language::kJapanese}),
    [](const testing::TestParamInfo<UiLanguageCase>& info) { return info.param.name; });

}  // namespace
}  // namespace qorvex
