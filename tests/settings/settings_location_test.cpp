#include "settings/settings_location.h"
#include "fakes/case_names.h"

#include <gtest/gtest.h>

#include <string>

#include "fakes/fake_file_system.h"
#include "messages/catalogue.h"
#include "settings/ini_profile_store.h"
#include "settings/settings_values.h"

namespace qorvex {
namespace {

using test::PrintTo;

constexpr char kProgramDirectory[] = "C:\\QORVEX";
constexpr char kBeside[] = "C:\\QORVEX\\QORVEX.INI";
constexpr char kUserDirectory[] = "C:\\USERS\\U\\APPDATA\\qorvex";
constexpr char kInUserDirectory[] = "C:\\USERS\\U\\APPDATA\\qorvex\\QORVEX.INI";

struct LocationCase {
  const char* name;
  bool fileBeside;            // a settings file lies beside the program already
  bool directoryLocked;       // the user may not create files beside the program
  bool systemLocation;        // an installed copy: /usr/bin, Program Files
  const char* userDirectory;  // "" when the user has none
  const char* want;           // the settings file
  bool stored;                // a setting stored there reads back at the next start
};

class SettingsLocationTest : public testing::TestWithParam<LocationCase> {};

TEST_P(SettingsLocationTest, ChoosesStoresAndReadsBack) {
  const LocationCase& c = GetParam();
  FakeFileSystem fs;
  fs.SetProgramDirectory(kProgramDirectory);
  fs.SetUserSettingsDirectory(c.userDirectory);
  if (c.fileBeside) fs.AddFile(kBeside, "[QORVEX]\r\nSETTEI=0\r\n");
  if (c.directoryLocked) fs.LockDirectory(kProgramDirectory);
  if (c.systemLocation) fs.MarkSystemLocation(kProgramDirectory);
  IniProfileStore store(fs, "\\WIN.INI");
  Settings settings;
  SettingsFile file(fs, store, settings);

  EXPECT_EQ(file.SettingsFilePath(), c.want);
  file.ReadAtStart();
  file.StoreSetting(SettingId::kExtensions, "LST");

  Settings reread;
  SettingsFile again(fs, store, reread);
  again.ReadAtStart();
  EXPECT_EQ(reread.extensions, c.stored ? "LST" : "TXT");
  EXPECT_EQ(fs.HasFile(kInUserDirectory), c.want == std::string(kInUserDirectory));
  EXPECT_EQ(fs.HasFile(kBeside), c.fileBeside || (c.want == std::string(kBeside) && c.stored))
      << "nothing is written beside the program unless the settings are there";
  EXPECT_EQ(fs.HasDirectory(kUserDirectory), c.want == std::string(kInUserDirectory))
      << "the user's directory is made when a setting is stored there, and only then";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsLocationTest,
    testing::Values(
        // A copy in a folder of its own, as the program always had it.
        LocationCase{"WritableDirectoryKeepsItBeside", false, false, false, kUserDirectory, kBeside,
                     true},
        LocationCase{"FileBesideInWritableDirectory", true, false, false, kUserDirectory, kBeside,
                     true},
        // Put there by whoever gave the user the folder: read, never moved.
        LocationCase{"FileBesideInLockedDirectoryStays", true, true, false, kUserDirectory, kBeside,
                     false},
        LocationCase{"LockedDirectoryUsesUserDirectory", false, true, false, kUserDirectory,
                     kInUserDirectory, true},
        LocationCase{"NoUserDirectoryStaysBeside", false, true, false, "", kBeside, false},
        // An installed copy run by one who may write there (root in /usr/bin)
        // keeps nothing beside itself, and reads no file left there.
        LocationCase{"SystemLocationUsesUserDirectoryEvenWhenWritable", false, false, true,
                     kUserDirectory, kInUserDirectory, true},
        LocationCase{"FileBesideInSystemLocationIsNotRead", true, false, true, kUserDirectory,
                     kInUserDirectory, true},
        LocationCase{"SystemLocationWithoutUserDirectoryStaysBeside", false, true, true, "",
                     kBeside, false}),
    [](const testing::TestParamInfo<LocationCase>& info) { return std::string(info.param.name); });

// A copy whose directory is closed to the user, with no settings file yet.
class InstalledCopyTest : public testing::Test {
 protected:
  InstalledCopyTest() {
    fs.SetUserSettingsDirectory(kUserDirectory);
    fs.LockDirectory(kProgramDirectory);
  }

  FakeFileSystem fs;
  IniProfileStore store{fs, "\\WIN.INI"};
  Settings settings;
  SettingsFile file{fs, store, settings};
};

TEST_F(InstalledCopyTest, TheDialogComesOnlyUntilSetteiIsStored) {
  EXPECT_TRUE(file.ReadAtStart());
  file.StoreSetting(SettingId::kSettei, "0");
  EXPECT_FALSE(file.ReadAtStart()) << "the next start finds the file in the user's directory";
  EXPECT_EQ(fs.Contents(kInUserDirectory), "[QORVEX]\r\nSETTEI=0\r\n");
}

TEST_F(InstalledCopyTest, TheRememberedEntryGoesWhereTheSettingsGo) {
  file.StoreBoxText(Catalogue(Language::kJapanese), SettingId::kExtensions, "LST");
  EXPECT_EQ(file.ReadRememberedEntry(SettingId::kExtensions), "LST");
  EXPECT_EQ(fs.Contents(kInUserDirectory),
            "[option]\r\nEXTENSIONS1=LST\r\n[QORVEX]\r\nEXTENSIONS=LST\r\n");
}

}  // namespace
}  // namespace qorvex
