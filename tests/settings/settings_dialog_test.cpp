/*
 * Checks what the settings dialog shows and stores, calling it directly by box number, 0 to 3. A
 * SettingsWorld supplies the settings file object and the text catalogue the dialog is built on;
 * its Start() comes before Load or StoreBox. Load gives a box's list and current text, and
 * StoreBox takes a text back. Results are then checked in memory, in the stored keys or, for
 * blanks, in the raw file text.
 */
#include "settings/settings_dialog.h"
#include "fakes/case_names.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "fakes/settings_world.h"
#include "fakes/test_text.h"

namespace qorvex {
namespace {

using test::PrintTo;

using Entries = std::vector<std::string>;

class SettingsDialogTest : public testing::Test {
 protected:
  // A new start of the program and a new dialog on the file as it stands.
  SettingsDialog& Open() {
    // Only the world starts again; the returned reference is to the same dialog_ member each time,
    // so what a later Open().Load() shows must follow the settings as they were read again.
    world_.Start();
    return dialog_;
  }

  // Declared before dialog_, whose initializer uses its file and catalogue; members are built in
  // order of declaration.
  SettingsWorld world_;
  SettingsDialog dialog_{world_.file, world_.catalogue};
};

TEST_F(SettingsDialogTest, FirstRunShowsDefaultsAndFixedEntriesOnly) {
  SettingsDialog& dialog = Open();
  // All four boxes are loaded before the checks, so the last check, that no file exists, covers
  // every box.
  const BoxContents boxes[] = {dialog.Load(0), dialog.Load(1), dialog.Load(2), dialog.Load(3)};
  EXPECT_EQ(boxes[0].text, Sjis("ＴＸＴ"));
  EXPECT_EQ(boxes[1].text, Sjis(" なし "));
  EXPECT_EQ(boxes[2].text, Sjis(" なし "));
  EXPECT_EQ(boxes[3].text, Sjis("毎表示"));
  EXPECT_EQ(boxes[0].entries, (Entries{Sjis("ＴＸＴ"), Sjis("ＳＵＢ")}));
  EXPECT_EQ(boxes[1].entries, (Entries{Sjis(" なし "), Sjis("ＡＬＬ"), Sjis("  １  ")}));
  EXPECT_EQ(boxes[2].entries, (Entries{Sjis(" なし "), Sjis("★")}));
  EXPECT_EQ(boxes[3].entries, (Entries{Sjis("毎表示"), Sjis(" なし ")}));
  EXPECT_FALSE(world_.HasSettingsFile()) << "loading writes nothing";
}

TEST_F(SettingsDialogTest, RememberedEntriesFollowTheFixedOnes) {
  // Current values and remembered entries differ on purpose: AUTO_OPEN is 999 while AUTO_OPEN1 is
  // 5, so the box shows the fixed text for 999 and still lists 5 last. SETTEI1=9 is there only to
  // prove that box 3 ignores it.
  world_.Preset(
      "[QORVEX]\r\nEXTENSIONS=LST\r\nAUTO_OPEN=999\r\nSTRING=0\r\nSETTEI=2\r\n"
      "[option]\r\nEXTENSIONS1=LST\r\nAUTO_OPEN1=5\r\nSTRING1=\r\nSETTEI1=9\r\n");
  SettingsDialog& dialog = Open();
  EXPECT_EQ(dialog.Load(0).entries, (Entries{Sjis("ＴＸＴ"), Sjis("ＳＵＢ"), "LST"}));
  EXPECT_EQ(dialog.Load(0).text, "LST");
  EXPECT_EQ(dialog.Load(1).entries, (Entries{Sjis(" なし "), Sjis("ＡＬＬ"), Sjis("  １  "), "5"}));
  EXPECT_EQ(dialog.Load(1).text, Sjis("ＡＬＬ"));
  EXPECT_EQ(dialog.Load(2).entries, (Entries{Sjis(" なし "), Sjis("★")}))
      << "an empty remembered entry is not listed";
  EXPECT_EQ(dialog.Load(3).entries, (Entries{Sjis("毎表示"), Sjis(" なし ")}))
      << "settei has no remembered entry";
  EXPECT_EQ(dialog.Load(3).text, Sjis("毎表示")) << "a stored 2 shows as every time";
}

struct StoreCase {
  const char* name;
  int box;
  std::string text;  // UTF-8
  const char* key;   // in section QORVEX
  // Written as UTF-8 like text, and converted with Sjis() before it is compared with the stored
  // bytes.
  std::string value;
  const char* rememberKey;                // in section option; null when not remembered
  std::optional<std::string> remembered;  // expected there; nothing: not written
};

class StoreBoxTest : public testing::TestWithParam<StoreCase> {};

TEST_P(StoreBoxTest, StoresValueAndRemembersOnlyOtherTexts) {
  const StoreCase& c = GetParam();
  // A fresh world for each case, so a remembered entry found below can only come from this one
  // StoreBox call.
  SettingsWorld world;
  world.Start();
  SettingsDialog dialog(world.file, world.catalogue);
  dialog.StoreBox(c.box, Sjis(c.text));
  EXPECT_EQ(world.Stored("QORVEX", c.key), Sjis(c.value));
  EXPECT_EQ(world.file.Get(BoxRow(c.box).id), Sjis(c.value)) << "in memory too";
  if (c.rememberKey) {
    // An absent key and an empty one are different results: "ＳＵＢ" leaves EXTENSIONS1 unwritten
    // (nullopt), while an empty text writes it as "".
    EXPECT_EQ(world.Stored("option", c.rememberKey),
              c.remembered ? std::optional(Sjis(*c.remembered)) : std::nullopt);
  }
  // The keys of the other boxes must stay absent; for box 3, which has no key of its own, that
  // means all three. The std::string makes the comparison one of characters, not of pointers.
  for (const char* key : {"EXTENSIONS1", "AUTO_OPEN1", "STRING1"}) {
    if (!c.rememberKey || std::string(key) != c.rememberKey) {
      EXPECT_EQ(world.Stored("option", key), std::nullopt) << key;
    }
  }
}

// Value and remembered text may differ: "abc" in box 1 stores 0 but is remembered as "abc", and
// "2x" in box 3 stores 2 and is not remembered.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoreBoxTest,
    testing::Values(
        StoreCase{"FixedExtension", 0, "ＳＵＢ", "EXTENSIONS", "SUB", "EXTENSIONS1", std::nullopt},
        StoreCase{"TypedExtension", 0, "lst", "EXTENSIONS", "lst", "EXTENSIONS1", "lst"},
        StoreCase{"EmptyExtensionIsRemembered", 0, "", "EXTENSIONS", "", "EXTENSIONS1", ""},
        StoreCase{"AllStores999", 1, "ＡＬＬ", "AUTO_OPEN", "999", "AUTO_OPEN1", std::nullopt},
        StoreCase{"OneStores1", 1, "  １  ", "AUTO_OPEN", "1", "AUTO_OPEN1", std::nullopt},
        StoreCase{"NumberIsRemembered", 1, "5", "AUTO_OPEN", "5", "AUTO_OPEN1", "5"},
        StoreCase{"LettersStore0", 1, "abc", "AUTO_OPEN", "0", "AUTO_OPEN1", "abc"},
        StoreCase{"NoString", 2, " なし ", "STRING", "0", "STRING1", std::nullopt},
        StoreCase{"StarIsRemembered", 2, "★", "STRING", "★", "STRING1", "★"},
        StoreCase{"EveryTime", 3, "毎表示", "SETTEI", "1", nullptr, std::nullopt},
        StoreCase{"NeverExceptFirstRun", 3, " なし ", "SETTEI", "0", nullptr, std::nullopt},
        StoreCase{"TypedSetteiIsANumber", 3, "2x", "SETTEI", "2", nullptr, std::nullopt}),
    [](const testing::TestParamInfo<StoreCase>& info) { return std::string(info.param.name); });

// The profile reader drops the blanks around a value, as the Windows one does;
// the file itself holds the text as it was typed.
TEST_F(SettingsDialogTest, NumberWithBlanksIsRememberedWithThem) {
  Open().StoreBox(1, "  7 ");
  EXPECT_EQ(world_.Stored("QORVEX", "AUTO_OPEN"), "7");
  // The line end belongs to the search text; without it, a lost trailing blank would go unnoticed.
  EXPECT_NE(world_.fs.Contents(SettingsWorld::kPath).find("AUTO_OPEN1=  7 \r\n"), std::string::npos)
      << world_.fs.Contents(SettingsWorld::kPath);
}

TEST_F(SettingsDialogTest, StarChosenIsListedTwiceNextTime) {
  Open().StoreBox(2, Sjis("★"));
  // One ★ is the fixed entry, the other comes from STRING1; the list does not merge equal texts.
  EXPECT_EQ(Open().Load(2).entries, (Entries{Sjis(" なし "), Sjis("★"), Sjis("★")}));
  EXPECT_EQ(Open().Load(2).text, Sjis("★"));
}

TEST_F(SettingsDialogTest, FixedChoiceKeepsTheRememberedEntry) {
  SettingsDialog& dialog = Open();
  dialog.StoreBox(0, "LST");
  // A fixed choice changes EXTENSIONS to SUB but does not touch EXTENSIONS1, so LST can still be
  // picked at the next start.
  dialog.StoreBox(0, Sjis("ＳＵＢ"));
  EXPECT_EQ(world_.Stored("option", "EXTENSIONS1"), "LST");
  EXPECT_EQ(Open().Load(0).entries, (Entries{Sjis("ＴＸＴ"), Sjis("ＳＵＢ"), "LST"}));
  EXPECT_EQ(Open().Load(0).text, Sjis("ＳＵＢ"));
}

TEST(DialogTextsTest, AreTheDialogsJapaneseTexts) {
  SettingsWorld world;
  const SettingsDialog dialog(world.file, world.catalogue);
  EXPECT_EQ(Japanese(MessageId::kDialogTitle), Sjis("設定"));
  EXPECT_EQ(Japanese(MessageId::kDialogDone), Sjis("設定完"));
  EXPECT_EQ(dialog.Label(0), Sjis("抽出ファイルの拡張子"));
  EXPECT_EQ(dialog.Label(1), Sjis("抽出ファイルの自動表示"));
  EXPECT_EQ(dialog.Label(2), Sjis("抽出文字"));
  EXPECT_EQ(dialog.Label(3), Sjis("本設定画面の表示"));
}

}  // namespace
}  // namespace qorvex
