/*
 * Checks which message language the four locale variables lead to, first as a pure function of a
 * LocaleVariables value and then through the process environment. The table hands each row's
 * variables to MessageLanguage and compares the answer. The last test calls the overload without
 * arguments under ScopedEnvironment guards, so there the order and the lifetime of the guards
 * decide what each call sees.
 */
#include "posix/message_language.h"

#include <gtest/gtest.h>

#include "fakes/scoped_environment.h"

namespace qorvex {
namespace {

constexpr Language kJa = Language::kJapanese;
constexpr Language kEn = Language::kEnglish;

struct LocaleCase {
  const char* name;
  // Positional: a value put in the wrong slot still compiles and tests another variable. nullptr
  // stands for an unset variable, "" for one set to nothing.
  LocaleVariables variables;  // LANGUAGE, LC_ALL, LC_MESSAGES, LANG
  Language language;
};

class MessageLanguageTest : public testing::TestWithParam<LocaleCase> {};

TEST_P(MessageLanguageTest, FollowsGettextsOrder) {
  EXPECT_EQ(MessageLanguage(GetParam().variables), GetParam().language);
}

// Japanese is the answer whenever English is not chosen, so a kJa row may mean Japanese or merely
// no match. LANGUAGE is a colon-separated list: in "fr:en_GB:ja" the unknown fr is passed over and
// en_GB decides, while "fr:de" gives Japanese even though LANG is English.
INSTANTIATE_TEST_SUITE_P(
    Cases, MessageLanguageTest,
    testing::Values(
        LocaleCase{"NothingSetIsTheCLocale", {nullptr, nullptr, nullptr, nullptr}, kJa},
        LocaleCase{"EmptyIsUnset", {"", "", "", ""}, kJa},
        LocaleCase{"LangEnglish", {nullptr, nullptr, nullptr, "en_US.UTF-8"}, kEn},
        LocaleCase{"LangEnglishAlone", {nullptr, nullptr, nullptr, "en"}, kEn},
        LocaleCase{"LangEnglishWithModifier", {nullptr, nullptr, nullptr, "en@quot"}, kEn},
        LocaleCase{"LangJapanese", {nullptr, nullptr, nullptr, "ja_JP.UTF-8"}, kJa},
        LocaleCase{"LangOtherLanguage", {nullptr, nullptr, nullptr, "de_DE.UTF-8"}, kJa},
        // "eng" and "english" are no names of English to gettext.
        LocaleCase{"OnlyTheLanguageCodeCounts", {nullptr, nullptr, nullptr, "eng_GB"}, kJa},
        LocaleCase{"LangC", {nullptr, nullptr, nullptr, "C"}, kJa},
        LocaleCase{"LangCUtf8", {nullptr, nullptr, nullptr, "C.UTF-8"}, kJa},
        LocaleCase{"LangPosix", {nullptr, nullptr, nullptr, "POSIX"}, kJa},
        LocaleCase{"LcMessagesBeforeLang", {nullptr, nullptr, "en_GB.UTF-8", "ja_JP.UTF-8"}, kEn},
        LocaleCase{"LcMessagesJapaneseOverLang", {nullptr, nullptr, "ja_JP", "en_US"}, kJa},
        LocaleCase{"LcAllBeforeLcMessages", {nullptr, "ja_JP.UTF-8", "en_US.UTF-8", nullptr}, kJa},
        LocaleCase{"LcAllEnglish", {nullptr, "en_US.UTF-8", "ja_JP", "ja_JP"}, kEn},
        LocaleCase{"EmptyLcAllPassesOn", {nullptr, "", "en_US.UTF-8", nullptr}, kEn},
        LocaleCase{"LcAllCOverEnglish", {nullptr, "C", nullptr, "en_US.UTF-8"}, kJa},
        LocaleCase{"LanguageBeforeTheLocale", {"en", nullptr, nullptr, "ja_JP.UTF-8"}, kEn},
        LocaleCase{"LanguageJapaneseBeforeTheLocale", {"ja", nullptr, nullptr, "en_US"}, kJa},
        LocaleCase{"LanguageIgnoredInTheCLocale", {"en_US", nullptr, nullptr, nullptr}, kJa},
        LocaleCase{"LanguageIgnoredInCUtf8", {"en", "C.UTF-8", nullptr, nullptr}, kJa},
        LocaleCase{
            "LanguageListFirstKnownDecides", {"fr:en_GB:ja", nullptr, nullptr, "fr_FR"}, kEn},
        LocaleCase{"LanguageListJapaneseFirst", {"ja:en", nullptr, nullptr, "en_US"}, kJa},
        LocaleCase{"LanguageListWithoutAKnownOne", {"fr:de", nullptr, nullptr, "en_US"}, kJa},
        LocaleCase{"LanguageListEmptyEntries", {"::en", nullptr, nullptr, "de_DE"}, kEn}),
    [](const testing::TestParamInfo<LocaleCase>& info) { return info.param.name; });

// The variables as the process has them, each of the four read.
TEST(MessageLanguageTest, ReadsTheEnvironment) {
  // Cleared first, so that the settings of whoever runs the tests cannot decide the result.
  ScopedEnvironment language("LANGUAGE", nullptr);
  ScopedEnvironment all("LC_ALL", nullptr);
  ScopedEnvironment lang("LANG", "ja_JP.UTF-8");
  {
    ScopedEnvironment messages("LC_MESSAGES", "en_US.UTF-8");
    EXPECT_EQ(MessageLanguage(), kEn);
    // Laid over the outer LC_ALL guard for the rest of this block; "C" now outranks the English
    // LC_MESSAGES.
    ScopedEnvironment all_c("LC_ALL", "C");
    EXPECT_EQ(MessageLanguage(), kJa);
  }
  ScopedEnvironment messages("LC_MESSAGES", nullptr);
  EXPECT_EQ(MessageLanguage(), kJa);
  // LANGUAGE counts only outside the C locale, so English here also shows that the block's
  // LC_ALL=C is gone and that LANG=ja_JP.UTF-8 is in force.
  ScopedEnvironment list("LANGUAGE", "en");
  EXPECT_EQ(MessageLanguage(), kEn);
}

}  // namespace
}  // namespace qorvex
