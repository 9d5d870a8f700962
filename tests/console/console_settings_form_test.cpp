/*
 * Plays typed lines into the settings form and checks what reaches the settings file and what the
 * user sees. RunForm starts a SettingsWorld, builds the dialog on its file and runs the form over
 * string streams. The table of FormCase looks at the stored keys; the tests after it look at the
 * printed text, some by running the form twice on one world, as two starts of the program. The
 * last test takes the way through ConsoleUserInterface.
 */
#include "console/console_settings_form.h"
#include "fakes/case_names.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "console/console_log.h"
#include "console/console_ui.h"
#include "fakes/settings_world.h"
#include "fakes/test_text.h"

namespace qorvex {
namespace {

using test::PrintTo;

// A key of the settings file and what it must hold; nothing: not written.
struct Key {
  const char* section;
  const char* key;
  std::optional<std::string> value;  // UTF-8
};

struct FormCase {
  const char* name;
  std::string preset;  // settings file bytes; empty: no file
  // In the form a number opens a box and an empty line closes the form; inside a box an empty line
  // leaves its value as it is. So "2\n2\n\n" opens box 2, takes its entry 2 and closes the form.
  std::string input;   // the lines typed, UTF-8
  // Keys not listed here are not checked.
  std::vector<Key> keys;
};

// Runs the form as the program does at start and answers what it printed.
std::string RunForm(SettingsWorld& world, const std::string& input) {
  // Started anew at each call, so a second call with the same world shows what the first one
  // stored. A preset file has to be in place before this.
  world.Start();
  SettingsDialog dialog(world.file, world.catalogue);
  // The stream ends after the last typed line. The form takes this end as a way out, so a script
  // may stop inside a box without hanging the test.
  std::istringstream in(input);
  std::ostringstream out;
  TerminalText text("UTF-8");
  ConsoleSettingsForm(in, out, text, dialog).Run();
  return out.str();
}

class ConsoleSettingsFormTest : public testing::TestWithParam<FormCase> {};

TEST_P(ConsoleSettingsFormTest, StoresWhatTheUserLeftInTheBoxes) {
  const FormCase& c = GetParam();
  SettingsWorld world;
  if (!c.preset.empty()) world.Preset(c.preset);
  const std::string shown = RunForm(world, c.input);
  for (const Key& k : c.keys) {
    // The file holds CP932 while the table is UTF-8, hence the conversion. The value is wrapped in
    // an optional because the two branches need a common type with nullopt.
    EXPECT_EQ(world.Stored(k.section, k.key),
              k.value ? std::optional(Sjis(*k.value)) : std::nullopt)
        << k.section << "/" << k.key << "\n"
        << shown;
  }
}

// AUTO_OPEN=5 is not one of the fixed entries, so rewriting it unchanged also remembers it as
// AUTO_OPEN1. SETTEI=2 does not come back as it was: leaving its box stores 1.
const char kSettei2[] = "[QORVEX]\r\nEXTENSIONS=SUB\r\nAUTO_OPEN=5\r\nSTRING=0\r\nSETTEI=2\r\n";

// A number picks an entry while the list reaches that far, and is otherwise taken as typed text:
// in box 2 of a fresh world "3" picks the third entry and stores 1, while "7" stores 7. "=1"
// forces typing, which stores the same 1 but also remembers it in AUTO_OPEN1. A box stores as soon
// as it is left, so input that ends before the form closes still keeps the choice.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConsoleSettingsFormTest,
    testing::Values(
        FormCase{"SelectingAllStores999",
                 "",
                 "2\n2\n\n",
                 {{"QORVEX", "AUTO_OPEN", "999"},
                  {"option", "AUTO_OPEN1", std::nullopt},
                  {"QORVEX", "EXTENSIONS", std::nullopt}}},
        FormCase{"StoredBeforeTheFormCloses", "", "2\n2\n", {{"QORVEX", "AUTO_OPEN", "999"}}},
        FormCase{"TypedExtensionIsStoredAndRemembered",
                 "",
                 "1\nLST\n\n",
                 {{"QORVEX", "EXTENSIONS", "LST"}, {"option", "EXTENSIONS1", "LST"}}},
        FormCase{"NextEntryLikeTheDownArrow",
                 "",
                 "1\n2\n\n",
                 {{"QORVEX", "EXTENSIONS", "SUB"}, {"option", "EXTENSIONS1", std::nullopt}}},
        FormCase{"EveryBoxLeftUnchangedRewritesItsKey",
                 kSettei2,
                 "1\n\n2\n\n3\n\n4\n\n\n",
                 {{"QORVEX", "EXTENSIONS", "SUB"},
                  {"QORVEX", "AUTO_OPEN", "5"},
                  {"option", "AUTO_OPEN1", "5"},
                  {"QORVEX", "STRING", "0"},
                  {"QORVEX", "SETTEI", "1"}}},
        FormCase{"NumberSelectsTheFixedOne",
                 "",
                 "2\n3\n\n",
                 {{"QORVEX", "AUTO_OPEN", "1"}, {"option", "AUTO_OPEN1", std::nullopt}}},
        FormCase{"EqualsSignTypesTheNumber",
                 "",
                 "2\n=1\n\n",
                 {{"QORVEX", "AUTO_OPEN", "1"}, {"option", "AUTO_OPEN1", "1"}}},
        FormCase{"NumberBeyondTheListIsTyped",
                 "",
                 "2\n7\n\n",
                 {{"QORVEX", "AUTO_OPEN", "7"}, {"option", "AUTO_OPEN1", "7"}}},
        FormCase{
            "ZeroIsTyped", "", "3\n0\n\n", {{"QORVEX", "STRING", "0"}, {"option", "STRING1", "0"}}},
        FormCase{"JapaneseTextIsTypedInCp932",
                 "",
                 "3\n★関数\n\n",
                 {{"QORVEX", "STRING", "★関数"}, {"option", "STRING1", "★関数"}}},
        FormCase{"TextOutsideCp932IsAskedAgain",
                 "",
                 "3\n\xf0\x9f\x98\x80\nabc\n\n",
                 {{"QORVEX", "STRING", "abc"}}},
        FormCase{"CrLfLinesFromWindows", "", "2\r\n2\r\n\r\n", {{"QORVEX", "AUTO_OPEN", "999"}}},
        FormCase{"EndOfInputInABoxStoresIt", "", "3\n", {{"QORVEX", "STRING", "0"}}},
        FormCase{"EndOfInputInTheFormStoresNothing", "", "", {{"QORVEX", "STRING", std::nullopt}}},
        FormCase{"UnknownChoiceAsksAgain", "", "x\n5\n\n", {{"QORVEX", "STRING", std::nullopt}}},
        FormCase{"LaterBoxesStoreToo",
                 "",
                 "4\n2\n1\nlst\n\n",
                 {{"QORVEX", "SETTEI", "0"}, {"QORVEX", "EXTENSIONS", "lst"}}}),
    [](const testing::TestParamInfo<FormCase>& info) { return std::string(info.param.name); });

TEST(ConsoleSettingsFormShownTest, FirstRunShowsDefaultsAndEmptyLineWritesNothing) {
  SettingsWorld world;
  const std::string shown = RunForm(world, "\n");
  for (const char* text : {"抽出ファイルの拡張子    [ＴＸＴ]", "抽出ファイルの自動表示  [ なし ]",
                           "抽出文字                [ なし ]", "本設定画面の表示        [毎表示]",
                           "QORVEX for Windows Ver.02", "設定完"}) {
    EXPECT_NE(shown.find(text), std::string::npos) << text << "\n" << shown;
  }
  // Closing the form without opening a box must not even create the file.
  EXPECT_FALSE(world.HasSettingsFile());
}

TEST(ConsoleSettingsFormShownTest, BoxListsItsEntriesNumbered) {
  SettingsWorld world;
  // Input ends inside the box, after its list has been printed.
  const std::string shown = RunForm(world, "2\n");
  EXPECT_NE(shown.find("  1  [ なし ]\n  2  [ＡＬＬ]\n  3  [  １  ]\n"), std::string::npos)
      << shown;
}

TEST(ConsoleSettingsFormShownTest, TypedExtensionIsListedThirdNextTime) {
  SettingsWorld world;
  RunForm(world, "1\nLST\n\n");
  const std::string shown = RunForm(world, "1\n");
  // The box shows its current value first, then the numbered entries; the remembered text follows
  // the two fixed ones.
  EXPECT_NE(shown.find("[LST]\n  1  [ＴＸＴ]\n  2  [ＳＵＢ]\n  3  [LST]\n"), std::string::npos)
      << shown;
}

// Entry 2 of this box is the star itself. Choosing it by number remembers it too, unlike a fixed
// entry of box 2, so the next start lists it both as the fixed and as the remembered entry.
TEST(ConsoleSettingsFormShownTest, StarChosenIsListedTwiceNextTime) {
  SettingsWorld world;
  RunForm(world, "3\n2\n\n");
  const std::string shown = RunForm(world, "3\n");
  EXPECT_NE(shown.find("  1  [ なし ]\n  2  [★]\n  3  [★]\n"), std::string::npos) << shown;
}

TEST(ConsoleSettingsFormShownTest, FormIsShownAgainAfterABox) {
  SettingsWorld world;
  const std::string shown = RunForm(world, "2\n2\n\n");
  // Cut from the box's third entry on, so that the form's first drawing, which still shows the old
  // value, cannot satisfy the search below. If the entry were not printed, substr would throw and
  // fail the test.
  const std::string afterBox = shown.substr(shown.find("[  １  ]\n"));
  EXPECT_NE(afterBox.find("抽出ファイルの自動表示  [ＡＬＬ]"), std::string::npos) << shown;
}

TEST(ConsoleSettingsFormShownTest, ConsoleUserInterfaceShowsTheForm) {
  SettingsWorld world;
  world.Start();
  SettingsDialog dialog(world.file, world.catalogue);
  std::istringstream in("2\n2\n\n");
  std::ostringstream err;
  // The log and the user interface share one stream, as they do on stderr.
  ConsoleLog log(err, TerminalText("UTF-8"), Japanese(), {});
  ConsoleUserInterface ui(in, err, TerminalText("UTF-8"), Japanese(), log);
  ui.ShowSettingsDialog(dialog);
  EXPECT_EQ(world.Stored("QORVEX", "AUTO_OPEN"), "999");
  // The choice has to reach the settings in memory as well as the file, or the current run would
  // go on with the old value.
  EXPECT_EQ(world.settings.auto_open, "999");
}

}  // namespace
}  // namespace qorvex
