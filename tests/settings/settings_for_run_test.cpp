/*
 * Checks how texts given for a single run become setting values and then replace those read from
 * the file. The converters for extension and auto-open return nothing for a text they refuse,
 * while the one for the string always has a value. ApplyTo then lays the given values over a
 * Settings object and leaves the others alone.
 */
#include "settings/settings_for_run.h"

#include <gtest/gtest.h>

#include "fakes/test_text.h"

namespace qorvex {
namespace {

using Held = std::optional<std::string>;

TEST(SettingsForRunTest, TheExtensionIsWhatItsBoxStoresAndStaysBesideTheProject) {
  struct Case {
    std::string text;
    Held held;
  } cases[] = {
      {"SUB", "SUB"},
      {"lst", "lst"},
      {Sjis("ＴＸＴ"), "TXT"},  // the box's own choice
      {Sjis("一覧"), Sjis("一覧")},
      {Sjis("ソ"), Sjis("ソ")},  // its second byte is 0x5C, no backslash
      {"V2.TXT", "V2.TXT"},
      {"", std::nullopt},
      {"a/b", std::nullopt},
      {"TXT\\..\\..\\x", std::nullopt},
  };
  // The texts are CP932, so a separator must be looked for by character, not by byte.
  for (const Case& c : cases) EXPECT_EQ(ExtensionForRun(c.text), c.held) << c.text;
}

// Digits only, at most 999999999999999 in these cases; leading zeros go, so "007" becomes "7".
TEST(SettingsForRunTest, AutoOpenIsAWholeNumberAsTheSettingHoldsIt) {
  struct Case {
    const char* text;
    Held held;
  } cases[] = {
      {"0", "0"},
      {"1", "1"},
      {"999", "999"},
      {"007", "7"},
      {"999999999999999", "999999999999999"},
      {"1000000000000000", std::nullopt},  // held as 1E+15
      {"", std::nullopt},
      {"1.5", std::nullopt},
      {"-1", std::nullopt},
      {"+1", std::nullopt},
      {" 1", std::nullopt},
      {"1e3", std::nullopt},
      {"all", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(AutoOpenForRun(c.text), c.held) << c.text;
}

TEST(SettingsForRunTest, AnEmptyStringIsNone) {
  EXPECT_EQ(StringForRun(""), "0");
  EXPECT_EQ(StringForRun(Sjis("★")), Sjis("★"));
  // A single blank is a real string; only the empty text becomes "0".
  EXPECT_EQ(StringForRun(" "), " ");
}

TEST(SettingsForRunTest, OnlyTheGivenSettingsTakeThePlaceOfTheFilesOnes) {
  Settings settings{"SUB", "999", "x", "1"};
  SettingsForRun none;
  EXPECT_FALSE(none.Any());
  none.ApplyTo(settings);
  // Joining the four fields checks them all at once.
  EXPECT_EQ(settings.extensions + settings.auto_open + settings.string + settings.settei,
            "SUB999x1");
  SettingsForRun some{.auto_open = "0", .string = "0"};
  EXPECT_TRUE(some.Any());
  some.ApplyTo(settings);
  EXPECT_EQ(settings.extensions + settings.auto_open + settings.string + settings.settei, "SUB001");
  // The flag alone counts as something given, even with no value set.
  EXPECT_TRUE(SettingsForRun{.noDialog = true}.Any());
}

}  // namespace
}  // namespace qorvex
