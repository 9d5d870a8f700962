/*
 * Checks the way between the text in a settings box, the value in memory and the bytes in the
 * settings file. ToStoredValue and ToDisplayText convert in the two directions and are tested by
 * tables. SettingsFile reads the four settings at the start, writes them to one section and keeps
 * remembered entries in another; its tests compare whole file contents on a fake file system. The
 * last tests swap in a recording store to see the exact names that SettingsFile passes on.
 */
#include "settings/settings_values.h"
#include "fakes/case_names.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "fakes/fake_file_system.h"
#include "fakes/fault_injection_file_system.h"
#include "fakes/recording_profile_store.h"
#include "settings/ini_profile_store.h"
#ifdef _WIN32
#include "win32/encoding.h"
#else
#include "posix/encoding.h"
#endif
#include "fakes/test_text.h"

namespace qorvex {
namespace {

using test::PrintTo;

using Op = FaultInjectionFileSystem::Op;

// The constants below are CP932 texts from the message table and serve as both input and expected
// output. DisplayTextTest compares that table with readable UTF-8, since a wrong byte in it could
// pass the other tests unseen.
const Catalogue kJapanese(Language::kJapanese);
// Carries a blank on each side, and they count in comparisons. It also serves for settei's "0",
// because the Japanese texts of kChoiceNone and kChoiceNever are equal.
const std::string kNone = Japanese(MessageId::kChoiceNone);
const std::string kOne = Japanese(MessageId::kChoiceOne);
const std::string kTxt = Japanese(MessageId::kChoiceTxt);
const std::string kSub = Japanese(MessageId::kChoiceSub);
const std::string kAll = Japanese(MessageId::kChoiceAll);
const std::string kStar = Japanese(MessageId::kChoiceStar);
const std::string kEvery = Japanese(MessageId::kChoiceEveryStart);

struct TextCase {
  const char* name;
  MessageId choice;
  const char* utf8;
};

class DisplayTextTest : public testing::TestWithParam<TextCase> {};

TEST_P(DisplayTextTest, EscapeIsCp932OfText) {
  std::string converted;
  // Stops here on failure, as there would be no converted text worth comparing.
  ASSERT_TRUE(ConvertText("UTF-8", "CP932", GetParam().utf8, &converted));
  EXPECT_EQ(Japanese(GetParam().choice), converted);
}

// None and Never are separate messages with the same Japanese text, so each has a row of its own.
INSTANTIATE_TEST_SUITE_P(
    Cases, DisplayTextTest,
    testing::Values(TextCase{"None", MessageId::kChoiceNone, " なし "},
                    TextCase{"Never", MessageId::kChoiceNever, " なし "},
                    TextCase{"One", MessageId::kChoiceOne, "  １  "},
                    TextCase{"Txt", MessageId::kChoiceTxt, "ＴＸＴ"},
                    TextCase{"Sub", MessageId::kChoiceSub, "ＳＵＢ"},
                    TextCase{"All", MessageId::kChoiceAll, "ＡＬＬ"},
                    TextCase{"Star", MessageId::kChoiceStar, "★"},
                    TextCase{"EveryStart", MessageId::kChoiceEveryStart, "毎表示"}),
    [](const testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

struct ShownCase {
  const char* name;
  SettingId id;
  std::string stored;
  std::string shown;
};

class ToDisplayTextTest : public testing::TestWithParam<ShownCase> {};

// The setting decides the text as much as the value does: "1" shows as kOne for auto-open but as
// kEvery for settei.
TEST_P(ToDisplayTextTest, ShowsTextForStoredValue) {
  EXPECT_EQ(ToDisplayText(kJapanese, GetParam().id, GetParam().stored), GetParam().shown);
}

// Matching is exact, so "txt" is not the choice TXT and shows as itself. Values without a fixed
// choice pass through unchanged, even empty ones, except for settei, where "2" and "" both show as
// kEvery.
INSTANTIATE_TEST_SUITE_P(
    Cases, ToDisplayTextTest,
    testing::Values(ShownCase{"ExtensionsTxt", SettingId::kExtensions, "TXT", kTxt},
                    ShownCase{"ExtensionsSub", SettingId::kExtensions, "SUB", kSub},
                    ShownCase{"ExtensionsSmallTxtIsOther", SettingId::kExtensions, "txt", "txt"},
                    ShownCase{"ExtensionsOther", SettingId::kExtensions, "LST", "LST"},
                    ShownCase{"ExtensionsEmpty", SettingId::kExtensions, "", ""},
                    ShownCase{"AutoOpenZero", SettingId::kAutoOpen, "0", kNone},
                    ShownCase{"AutoOpenAll", SettingId::kAutoOpen, "999", kAll},
                    ShownCase{"AutoOpenOne", SettingId::kAutoOpen, "1", kOne},
                    ShownCase{"AutoOpenFive", SettingId::kAutoOpen, "5", "5"},
                    ShownCase{"StringZero", SettingId::kString, "0", kNone},
                    ShownCase{"StringStar", SettingId::kString, kStar, kStar},
                    ShownCase{"StringEmpty", SettingId::kString, "", ""},
                    ShownCase{"SetteiZero", SettingId::kSettei, "0", kNone},
                    ShownCase{"SetteiOne", SettingId::kSettei, "1", kEvery},
                    ShownCase{"SetteiTwo", SettingId::kSettei, "2", kEvery},
                    ShownCase{"SetteiEmpty", SettingId::kSettei, "", kEvery}),
    [](const testing::TestParamInfo<ShownCase>& info) { return std::string(info.param.name); });

// The unnamed namespace keeps this type apart from the StoreCase of the dialog tests, which has
// other fields.
struct StoreCase {
  const char* name;
  SettingId id;
  std::string text;
  std::string value;
  // True when the text must also be kept as the box's remembered entry, beside the value itself.
  bool remembered;
};

class ToStoredValueTest : public testing::TestWithParam<StoreCase> {};

TEST_P(ToStoredValueTest, StoresValueForBoxText) {
  StoredValue got = ToStoredValue(kJapanese, GetParam().id, GetParam().text);
  EXPECT_EQ(got.value, GetParam().value);
  EXPECT_EQ(got.remembered, GetParam().remembered);
}

// A fixed choice is recognised by its text, not by the value it gives: kTxt and a typed "TXT" both
// store TXT, but only the typed one is remembered. Numbers are read from the leading digits after
// blanks, so "  7 " gives 7, " 2x" gives 2 and letters give 0. The string setting keeps its text
// whole, with the trailing blank of "Dim ". Two texts break the simple pattern: the star is a
// fixed choice yet remembered, and settei is never remembered whatever is typed.
INSTANTIATE_TEST_SUITE_P(
    Cases, ToStoredValueTest,
    testing::Values(StoreCase{"ExtensionsTxt", SettingId::kExtensions, kTxt, "TXT", false},
                    StoreCase{"ExtensionsSub", SettingId::kExtensions, kSub, "SUB", false},
                    StoreCase{"ExtensionsOther", SettingId::kExtensions, "LST", "LST", true},
                    StoreCase{"ExtensionsHalfWidthTxtIsOther", SettingId::kExtensions, "TXT", "TXT",
                              true},
                    StoreCase{"ExtensionsEmpty", SettingId::kExtensions, "", "", true},
                    StoreCase{"AutoOpenNone", SettingId::kAutoOpen, kNone, "0", false},
                    StoreCase{"AutoOpenOne", SettingId::kAutoOpen, kOne, "1", false},
                    StoreCase{"AutoOpenAll", SettingId::kAutoOpen, kAll, "999", false},
                    StoreCase{"AutoOpenBlanksAroundSeven", SettingId::kAutoOpen, "  7 ", "7", true},
                    StoreCase{"AutoOpenLetters", SettingId::kAutoOpen, "abc", "0", true},
                    StoreCase{"AutoOpenNoneWithoutBlanksIsOther", SettingId::kAutoOpen,
                              "\x82\xc8\x82\xb5", "0", true},
                    StoreCase{"StringNone", SettingId::kString, kNone, "0", false},
                    StoreCase{"StringStarIsRemembered", SettingId::kString, kStar, kStar, true},
                    StoreCase{"StringOther", SettingId::kString, "Dim ", "Dim ", true},
                    StoreCase{"SetteiNone", SettingId::kSettei, kNone, "0", false},
                    StoreCase{"SetteiEveryStart", SettingId::kSettei, kEvery, "1", false},
                    StoreCase{"SetteiNumberNotRemembered", SettingId::kSettei, " 2x", "2", false},
                    StoreCase{"SetteiLetters", SettingId::kSettei, "yes", "0", false}),
    [](const testing::TestParamInfo<StoreCase>& info) { return std::string(info.param.name); });

// What the settings file holds never depends on the language the dialog
// speaks: each fixed choice stores the same value, remembered or not, and the
// stored value shows as that choice again.
TEST(ChoicesTest, StoreTheSameValueInEitherLanguage) {
  const Catalogue english(Language::kEnglish);
  // Relies on the SettingId values running from 0 to kSettingCount - 1 without a gap; a new
  // setting within that range is covered without a change here.
  for (int i = 0; i < kSettingCount; ++i) {
    const auto id = static_cast<SettingId>(i);
    for (const Choice& choice : RowOf(id).choices) {
      // Also names the choice in the failure message through SCOPED_TRACE, since one test body
      // runs through all of them.
      const std::string shown = english.Text(choice.shown);
      SCOPED_TRACE(shown);
      const StoredValue inJapanese = ToStoredValue(kJapanese, id, kJapanese.Text(choice.shown));
      const StoredValue inEnglish = ToStoredValue(english, id, shown);
      EXPECT_EQ(inEnglish.value, inJapanese.value);
      EXPECT_EQ(inEnglish.remembered, inJapanese.remembered);
      // Closes the circle: the stored value must lead back to the same English text, so no two
      // choices of one setting may share a value unless they share their text.
      EXPECT_EQ(ToDisplayText(english, id, inEnglish.value), shown);
    }
  }
}

// The parts are stacked: the profile store works on faults_, which passes on to fs_, and file_
// uses both faults_ and the store. Each takes the one before it in its initializer, so the order
// of declaration matters.
class SettingsFileTest : public testing::Test {
 protected:
  // The path that results from the fake file system's own program directory, which the fixture
  // leaves as it is.
  static constexpr char kIni[] = "C:\\QORVEX\\QORVEX.INI";

  std::string Remembered(SettingId id) { return file_.ReadRememberedEntry(id); }

  FakeFileSystem fs_;
  FaultInjectionFileSystem faults_{fs_};
  IniProfileStore store_{faults_, "\\WIN.INI"};
  // Shared with file_: tests read here what ReadAtStart and StoreSetting have put in, and may set
  // a field beforehand to see it replaced.
  Settings settings_;
  SettingsFile file_{faults_, store_, settings_};
};

TEST_F(SettingsFileTest, PathIsProgramDirectoryAndName) {
  EXPECT_EQ(file_.SettingsFilePath(), "C:\\QORVEX\\QORVEX.INI");
  fs_.SetProgramDirectory("D:\\");
  // Directory, backslash and name are simply joined, so a root that already ends in a backslash
  // gets two. The path is not kept from the first call, or the new directory would not show here.
  EXPECT_EQ(file_.SettingsFilePath(), "D:\\\\QORVEX.INI") << "built anew, repaired on use";
}

TEST_F(SettingsFileTest, WithoutFileDefaultsAndDialog) {
  // A leftover value shows that reading puts the default in place, and does not merely leave a
  // field alone when its key is missing.
  settings_.extensions = "old";
  // True means that the dialog is to be shown at this start.
  EXPECT_TRUE(file_.ReadAtStart());
  EXPECT_EQ(settings_.extensions, "TXT");
  EXPECT_EQ(settings_.auto_open, "0");
  EXPECT_EQ(settings_.string, "0");
  EXPECT_EQ(settings_.settei, "1");
  EXPECT_EQ(ToDisplayText(kJapanese, SettingId::kExtensions, settings_.extensions), kTxt);
  EXPECT_EQ(ToDisplayText(kJapanese, SettingId::kAutoOpen, settings_.auto_open), kNone);
  EXPECT_EQ(ToDisplayText(kJapanese, SettingId::kString, settings_.string), kNone);
  EXPECT_EQ(ToDisplayText(kJapanese, SettingId::kSettei, settings_.settei), kEvery);
  EXPECT_EQ(Remembered(SettingId::kExtensions), "");
  EXPECT_EQ(Remembered(SettingId::kAutoOpen), "");
  EXPECT_EQ(Remembered(SettingId::kString), "");
}

struct StartCase {
  const char* name;
  std::string programDirectory;
  std::string fileName;  // where the settings file lies
  std::string bytes;
  // In the order extensions, auto_open, string, settei; keys the file lacks are expected with
  // their defaults.
  Settings want;
  // The expected result of ReadAtStart.
  bool dialog;
};

class ReadAtStartTest : public testing::TestWithParam<StartCase> {};

// Builds its own file system instead of using SettingsFileTest, because the program directory and
// the place of the file change from case to case.
TEST_P(ReadAtStartTest, ReadsQorvexSection) {
  const StartCase& c = GetParam();
  FakeFileSystem fs;
  fs.SetProgramDirectory(c.programDirectory);
  fs.AddFile(c.fileName, c.bytes);
  IniProfileStore store(fs, "\\WIN.INI");
  Settings settings;
  SettingsFile file(fs, store, settings);
  EXPECT_EQ(file.ReadAtStart(), c.dialog);
  EXPECT_EQ(settings.extensions, c.want.extensions);
  EXPECT_EQ(settings.auto_open, c.want.auto_open);
  EXPECT_EQ(settings.string, c.want.string);
  EXPECT_EQ(settings.settei, c.want.settei);
}

// A missing key and an empty one differ: without STRING the value is "0", with "STRING=" it is "".
// A value of 100 characters comes back as its first 80. Without SETTEI in the QORVEX section the
// default "1" applies and the dialog is shown, even if another section has that key. File, section
// and key names match in either case. The root case builds a path with a doubled backslash and
// must still find the file in the root.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadAtStartTest,
    testing::Values(
        StartCase{"AllFourKeys",
                  "C:\\QORVEX",
                  "C:\\QORVEX\\QORVEX.INI",
                  "[QORVEX]\r\nEXTENSIONS=SUB\r\nAUTO_OPEN=999\r\nSTRING=\x81\x9a\r\nSETTEI=0\r\n",
                  {"SUB", "999", "\x81\x9a", "0"},
                  false},
        StartCase{"SetteiOneShowsDialog",
                  "C:\\QORVEX",
                  "C:\\QORVEX\\QORVEX.INI",
                  "[QORVEX]\r\nSETTEI=1\r\n",
                  {"TXT", "0", "0", "1"},
                  true},
        StartCase{"FileWithoutSetteiShowsDialog",
                  "C:\\QORVEX",
                  "C:\\QORVEX\\qorvex.ini",
                  "[qorvex]\r\nextensions=LST\r\n",
                  {"LST", "0", "0", "1"},
                  true},
        StartCase{"EmptyValueIsNotDefault",
                  "C:\\QORVEX",
                  "C:\\QORVEX\\QORVEX.INI",
                  "[QORVEX]\r\nSTRING=\r\nSETTEI=0\r\n",
                  {"TXT", "0", "", "0"},
                  false},
        StartCase{"LongValueCutTo80",
                  "C:\\QORVEX",
                  "C:\\QORVEX\\QORVEX.INI",
                  "[QORVEX]\r\nSTRING=" + std::string(100, 's') + "\r\nSETTEI=0\r\n",
                  {"TXT", "0", std::string(80, 's'), "0"},
                  false},
        StartCase{"OtherSectionIgnored",
                  "C:\\QORVEX",
                  "C:\\QORVEX\\QORVEX.INI",
                  "[option]\r\nEXTENSIONS1=LST\r\nSETTEI=0\r\n",
                  {"TXT", "0", "0", "1"},
                  true},
        StartCase{"RootDirectoryReadsFromRoot",
                  "C:\\",
                  "\\QORVEX.INI",
                  "[QORVEX]\r\nEXTENSIONS=SUB\r\nSETTEI=0\r\n",
                  {"SUB", "0", "0", "0"},
                  false}),
    [](const testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

TEST_F(SettingsFileTest, StoreSettingWritesQorvexSection) {
  file_.StoreSetting(SettingId::kExtensions, "SUB");
  file_.StoreSetting(SettingId::kAutoOpen, "999");
  file_.StoreSetting(SettingId::kString, "\x81\x9a");
  file_.StoreSetting(SettingId::kSettei, "0");
  // All four keys share one section and stand in the order in which they were first stored.
  EXPECT_EQ(fs_.Contents(kIni),
            "[QORVEX]\r\nEXTENSIONS=SUB\r\nAUTO_OPEN=999\r\nSTRING=\x81\x9a\r\nSETTEI=0\r\n");
  EXPECT_EQ(settings_.extensions, "SUB");
  EXPECT_EQ(settings_.auto_open, "999");
  EXPECT_EQ(settings_.string, "\x81\x9a");
  EXPECT_EQ(settings_.settei, "0");
  EXPECT_EQ(file_.Get(SettingId::kString), "\x81\x9a");
  Settings reread;
  // A second SettingsFile with its own Settings proves that the values come from the file and not
  // from memory. It reports no dialog because SETTEI was stored as 0.
  SettingsFile again(fs_, store_, reread);
  EXPECT_FALSE(again.ReadAtStart());
  EXPECT_EQ(reread.extensions, "SUB");
}

TEST_F(SettingsFileTest, StoreSettingWritesEveryTime) {
  file_.StoreSetting(SettingId::kSettei, "1");
  file_.StoreSetting(SettingId::kSettei, "1");
  // Each store replaces the file once, even when the value is the one already there; the count
  // would be 1 if unchanged values were skipped.
  EXPECT_EQ(faults_.Calls(Op::kReplace), 2);
}

TEST_F(SettingsFileTest, FailedWriteStillChangesSettingForRun) {
  fs_.AddFile(kIni, "[QORVEX]\r\nEXTENSIONS=TXT\r\n");
  // The first replacement fails, so the old file stays whole while the new value holds in memory
  // for the rest of the run. StoreSetting does not report the failure here.
  faults_.FailNth(Op::kReplace, 1);
  file_.StoreSetting(SettingId::kExtensions, "SUB");
  EXPECT_EQ(settings_.extensions, "SUB");
  EXPECT_EQ(fs_.Contents(kIni), "[QORVEX]\r\nEXTENSIONS=TXT\r\n");
}

TEST_F(SettingsFileTest, RememberedEntriesUseDialogSpellings) {
  file_.RememberEntry(SettingId::kString, "Dim");
  file_.RememberEntry(SettingId::kExtensions, "LST");
  file_.RememberEntry(SettingId::kAutoOpen, "  7 ");
  file_.RememberEntry(SettingId::kSettei, "2");  // settei has none
  // The string entry uses the section name "OPTION" and the others use "option". Names are
  // compared without regard to case, so the first write fixes the spelling of the header and the
  // later ones join that section.
  EXPECT_EQ(fs_.Contents(kIni),
            "[OPTION]\r\nSTRING1=Dim\r\nEXTENSIONS1=LST\r\nAUTO_OPEN1=  7 \r\n");
  EXPECT_EQ(Remembered(SettingId::kString), "Dim");
  EXPECT_EQ(Remembered(SettingId::kExtensions), "LST");
  // Read back under "auto_open1"; the profile drops the blanks around a value.
  EXPECT_EQ(Remembered(SettingId::kAutoOpen), "7");
  EXPECT_EQ(Remembered(SettingId::kSettei), "");
}

TEST_F(SettingsFileTest, RememberedEntryReplacesPrevious) {
  file_.RememberEntry(SettingId::kExtensions, "LST");
  file_.RememberEntry(SettingId::kExtensions, "OUT");
  // The header is in small letters here because an extension, not a string, was written first.
  EXPECT_EQ(fs_.Contents(kIni), "[option]\r\nEXTENSIONS1=OUT\r\n");
}

TEST_F(SettingsFileTest, RememberedEntryReadFromSmallLetterKey) {
  // The auto-open entry is read under a small-letter key but written in capitals; the file may
  // hold either, and all three entries must be found.
  fs_.AddFile(kIni, "[Option]\r\nauto_open1=12\r\nextensions1=LST\r\nstring1=x\r\n");
  EXPECT_EQ(Remembered(SettingId::kAutoOpen), "12");
  EXPECT_EQ(Remembered(SettingId::kExtensions), "LST");
  EXPECT_EQ(Remembered(SettingId::kString), "x");
}

TEST_F(SettingsFileTest, StarChosenIsStoredAndRemembered) {
  file_.StoreBoxText(kJapanese, SettingId::kString, kStar);
  EXPECT_EQ(settings_.string, kStar);
  EXPECT_EQ(Remembered(SettingId::kString), kStar);
  // The dialog lists its fixed ★ and then the remembered ★: twice.
  EXPECT_EQ(ToDisplayText(kJapanese, SettingId::kString, settings_.string), kStar);
  // The remembered entry is written before the setting, so its section comes first in a new file.
  EXPECT_EQ(fs_.Contents(kIni), "[OPTION]\r\nSTRING1=\x81\x9a\r\n[QORVEX]\r\nSTRING=\x81\x9a\r\n");
}

// Only the order of the sections shows which write came first: a new file gets each section at the
// moment of its first key. The remembered line keeps the blanks of "  7 ", while the setting holds
// the bare number.
TEST_F(SettingsFileTest, BoxTextRemembersBeforeStoring) {
  file_.StoreBoxText(kJapanese, SettingId::kAutoOpen, "  7 ");
  EXPECT_EQ(settings_.auto_open, "7");
  EXPECT_EQ(fs_.Contents(kIni), "[option]\r\nAUTO_OPEN1=  7 \r\n[QORVEX]\r\nAUTO_OPEN=7\r\n");
}

TEST_F(SettingsFileTest, LettersStoreZeroAndAreRememberedAsTyped) {
  // The value loses what was typed, since letters count as 0; the remembered entry is the only
  // place where "many" survives.
  file_.StoreBoxText(kJapanese, SettingId::kAutoOpen, "many");
  EXPECT_EQ(settings_.auto_open, "0");
  EXPECT_EQ(Remembered(SettingId::kAutoOpen), "many");
}

TEST_F(SettingsFileTest, FixedChoiceLeavesRememberedEntry) {
  file_.StoreBoxText(kJapanese, SettingId::kExtensions, "LST");
  // kSub is a fixed choice, so this second call writes the setting alone and LST stays remembered
  // from the first.
  file_.StoreBoxText(kJapanese, SettingId::kExtensions, kSub);
  EXPECT_EQ(settings_.extensions, "SUB");
  EXPECT_EQ(Remembered(SettingId::kExtensions), "LST");
}

TEST_F(SettingsFileTest, SetteiTwoShowsEveryStartAndStoresOne) {
  fs_.AddFile(kIni, "[QORVEX]\r\nSETTEI=2\r\n");
  // Only "1" brings up the dialog, so 2 starts without it, although the box shows the same text
  // for both. Storing that shown text turns the 2 into a 1, and from then on the dialog comes at
  // each start.
  EXPECT_FALSE(file_.ReadAtStart());
  const std::string shown = ToDisplayText(kJapanese, SettingId::kSettei, settings_.settei);
  EXPECT_EQ(shown, kEvery);
  file_.StoreBoxText(kJapanese, SettingId::kSettei, shown);
  EXPECT_EQ(settings_.settei, "1");
  EXPECT_EQ(fs_.Contents(kIni), "[QORVEX]\r\nSETTEI=1\r\n");
}

TEST_F(SettingsFileTest, SentinelValueRemovesKeyAndNextStartFallsBack) {
  file_.StoreSetting(SettingId::kExtensions, "SUB");
  file_.StoreSetting(SettingId::kSettei, "0");
  // The store takes this text as an order to remove the key, not as a value. It goes through both
  // writes, so EXTENSIONS is removed and no EXTENSIONS1 appears. Memory holds the text itself
  // until the next ReadAtStart, which finds no key and falls back to TXT.
  file_.StoreBoxText(kJapanese, SettingId::kExtensions, "[/*null]");
  EXPECT_EQ(settings_.extensions, "[/*null]") << "memory keeps the text for this run";
  EXPECT_EQ(Remembered(SettingId::kExtensions), "") << "no remembered entry either";
  EXPECT_EQ(fs_.Contents(kIni), "[QORVEX]\r\nSETTEI=0\r\n");
  EXPECT_FALSE(file_.ReadAtStart());
  EXPECT_EQ(settings_.extensions, "TXT");
}

// The profile compares names without regard to case, so only a recording
// store sees the spellings that reach it.
struct Spelling {
  std::string file, section;
  // An empty optional stands for a null passed to the store; a read has no value to pass, so its
  // value is empty.
  std::optional<std::string> key, value;
};

// Copies the recorded calls in the order they were made, so the comparisons below check the
// sequence as well as the names.
std::vector<Spelling> Spellings(const RecordingProfileStore& store) {
  std::vector<Spelling> out;
  for (const auto& c : store.calls) out.push_back({c.file, c.section, c.key, c.value});
  return out;
}

// Compares with regard to case, unlike the profile itself; EXPECT_EQ on the vectors needs this
// operator.
bool operator==(const Spelling& a, const Spelling& b) {
  return a.file == b.file && a.section == b.section && a.key == b.key && a.value == b.value;
}

// GoogleTest finds this by the argument's namespace, so it must stay beside Spelling; without it,
// a failure would print raw bytes.
void PrintTo(const Spelling& s, std::ostream* os) {
  *os << s.file << " [" << s.section << "] " << s.key.value_or("<null>") << "="
      << s.value.value_or("<null>");
}

// No file is parsed here: reads get whatever store_.answer holds, and each call is recorded with
// its names untouched.
class SpellingTest : public testing::Test {
 protected:
  FakeFileSystem fs_;
  RecordingProfileStore store_;
  Settings settings_;
  SettingsFile file_{fs_, store_, settings_};
};

TEST_F(SpellingTest, ReadingAtStart) {
  file_.ReadAtStart();
  // Reading at the start uses the file name in small letters, while storing and remembering use
  // capitals. The names differ in spelling only, so both reach the same file where case is
  // ignored.
  const std::string f = "C:\\QORVEX\\qorvex.ini";
  EXPECT_EQ(Spellings(store_), (std::vector<Spelling>{{f, "qorvex", "extensions", std::nullopt},
                                                      {f, "qorvex", "auto_open", std::nullopt},
                                                      {f, "qorvex", "string", std::nullopt},
                                                      {f, "qorvex", "settei", std::nullopt}}));
}

TEST_F(SpellingTest, NothingStoredLeavesTheBuiltInValues) {
  store_.answer = std::nullopt;
  // Four values that are not defaults, so a field that the read skips would still hold "x" and
  // fail.
  settings_.extensions = settings_.auto_open = settings_.string = settings_.settei = "x";
  EXPECT_TRUE(file_.ReadAtStart());
  EXPECT_EQ(settings_.extensions, "TXT");
  EXPECT_EQ(settings_.auto_open, "0");
  EXPECT_EQ(settings_.string, "0");
  EXPECT_EQ(settings_.settei, "1");
}

TEST_F(SpellingTest, StoringAndRemembering) {
  const std::string f = "C:\\QORVEX\\QORVEX.INI";
  file_.StoreSetting(SettingId::kExtensions, "a");
  file_.StoreSetting(SettingId::kAutoOpen, "b");
  file_.StoreSetting(SettingId::kString, "c");
  file_.StoreSetting(SettingId::kSettei, "d");
  file_.RememberEntry(SettingId::kExtensions, "e");
  file_.RememberEntry(SettingId::kAutoOpen, "f");
  file_.RememberEntry(SettingId::kString, "g");
  // Leaves no trace in the record: eight calls are made and seven reach the store, because settei
  // has no remembered entry.
  file_.RememberEntry(SettingId::kSettei, "h");
  // StoreSetting passes its text on as given, without turning it into a number: "b" goes out for
  // AUTO_OPEN. That conversion belongs to ToStoredValue and must come before it.
  EXPECT_EQ(Spellings(store_), (std::vector<Spelling>{{f, "QORVEX", "EXTENSIONS", "a"},
                                                      {f, "QORVEX", "AUTO_OPEN", "b"},
                                                      {f, "QORVEX", "STRING", "c"},
                                                      {f, "QORVEX", "SETTEI", "d"},
                                                      {f, "option", "EXTENSIONS1", "e"},
                                                      {f, "option", "AUTO_OPEN1", "f"},
                                                      {f, "OPTION", "STRING1", "g"}}));
}

TEST_F(SpellingTest, ReadingRememberedEntries) {
  const std::string f = "C:\\QORVEX\\QORVEX.INI";
  // The length is given because the text holds a zero byte, at which the constructor would
  // otherwise stop. The entry must come back cut there, as "x" and not as two bytes.
  store_.answer = std::string("x\0", 2);
  EXPECT_EQ(file_.ReadRememberedEntry(SettingId::kExtensions), "x");
  file_.ReadRememberedEntry(SettingId::kAutoOpen);
  file_.ReadRememberedEntry(SettingId::kString);
  // Empty although the store would answer with a text: settei is settled without asking it, so the
  // record below has three calls for four reads.
  EXPECT_EQ(file_.ReadRememberedEntry(SettingId::kSettei), "");
  EXPECT_EQ(Spellings(store_), (std::vector<Spelling>{{f, "option", "EXTENSIONS1", std::nullopt},
                                                      {f, "option", "auto_open1", std::nullopt},
                                                      {f, "option", "STRING1", std::nullopt}}));
  // With no answer from the store the result is an empty text, which the dialog does not list.
  store_.answer = std::nullopt;
  EXPECT_EQ(file_.ReadRememberedEntry(SettingId::kExtensions), "") << "the fallback is empty";
}

}  // namespace
}  // namespace qorvex
