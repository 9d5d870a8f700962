// Input a user may really meet, on the in-memory file system: files that are
// not what their names say, files that change while the run goes on, and
// files in the wrong encoding. Each run must finish with its proper outcome.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/case_names.h"
#include "fakes/run_harness.h"
#include "fakes/test_text.h"
#include "settings/ini_text.h"
#include "run/listing_layout.h"
#include "settings/settings_dialog.h"

namespace qorvex {
namespace {

using test::PrintTo;

struct ModuleCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> section;  // the lines after "[M.BAS]"
  std::size_t questions;
};

class BadModuleTest : public ::testing::TestWithParam<ModuleCase> {};

TEST_P(BadModuleTest, IsListedAsTheRulesSay) {
  const ModuleCase& c = GetParam();
  RunHarness h;
  h.fs.AddFile("A.MAK", "M.BAS\r\nAFTER.BAS\r\n");
  h.fs.AddFile("M.BAS", c.bytes);
  h.fs.AddFile("AFTER.BAS", "Sub After ()\r\n");
  ASSERT_EQ(h.Run(), kExitHandled);
  std::string expected = Sjis("【A.MAK】") + "\r\n\r\r\n[M.BAS]\r\n";
  for (const std::string& line : c.section) expected += line + "\r\n";
  EXPECT_TRUE(h.fs.Contents("A.TXT").starts_with(expected))
      << h.fs.Contents("A.TXT").substr(0, 200);
  EXPECT_NE(h.fs.Contents("A.TXT").find("AFTER.BAS(1):       Sub After ()\r\n"), std::string::npos);
  EXPECT_EQ(h.ui.questions.size(), c.questions);
  EXPECT_EQ(h.fs.OpenHandles(), 0);
}

const std::string kProgramFile = RandomBytes(64 * 1024, 1, 'M');
const std::string kBinaryForm = RandomBytes(64 * 1024, 2, '\xff');

INSTANTIATE_TEST_SUITE_P(
    Modules, BadModuleTest,
    ::testing::Values(
        // A program file named as a module begins with "MZ", not with a byte
        // above 252: it is read as text, line by line, and counted.
        ModuleCase{"AProgramFileIsReadAsText",
                   kProgramFile,
                   {ModuleTotalLine(LineCount(kProgramFile))},
                   0},
        ModuleCase{"AModuleSavedInBinaryFormIsAskedAbout", kBinaryForm, {ModuleTotalLine(0)}, 1},
        ModuleCase{"AnEmptyModuleCountsNoLine", "", {ModuleTotalLine(0)}, 0},
        ModuleCase{
            "ATenMegabyteLineWithoutAnEnd",
            "Sub " + std::string(10 * 1024 * 1024, 'x'),
            {"M.BAS(1):           Sub " + std::string(10 * 1024 * 1024, 'x'), ModuleTotalLine(1)},
            0},
        ModuleCase{"NulBytesStayInTheLine",
                   std::string("Sub A\0B ()\r\n\0\r\n", 14),
                   {std::string("M.BAS(1):           Sub A\0B ()", 30), ModuleTotalLine(2)},
                   0}),
    [](const auto& info) { return info.param.name; });

TEST(BadInputTest, ATenMegabyteProjectLineWithoutAnEndNamesNoModule) {
  RunHarness h;
  h.fs.AddFile("A.MAK", "M.BAS\r\n" + std::string(10 * 1024 * 1024, 'y'));
  h.fs.AddFile("M.BAS", "Sub A ()\r\n");
  ASSERT_EQ(h.Run(), kExitHandled);
  EXPECT_EQ(h.fs.Contents("A.TXT"),
            CrLfLines({"【A.MAK】", "\r", "[M.BAS]", "M.BAS(1):           Sub A ()",
                       "[total]       1", "\r", "【total】     1"}));
}

TEST(BadInputTest, AModuleInADirectoryThatCannotBeReadIsAskedAbout) {
  RunHarness h;
  h.fs.AddFile("A.MAK", "LOCKED\\M.BAS\r\n");
  h.fs.AddFile("LOCKED\\M.BAS", "Sub A ()\r\n");
  h.fs.Deny("LOCKED\\M.BAS", kErrPathFileAccess);
  ASSERT_EQ(h.Run(), kExitHandled);
  ASSERT_EQ(h.ui.questions.size(), 1u);
  EXPECT_NE(h.ui.questions[0].find(Sjis("（LOCKED\\M.BAS)がありません")), std::string::npos);
  EXPECT_NE(h.fs.Contents("A.TXT").find("[LOCKED\\M.BAS]\r\n[total]       0\r\n"),
            std::string::npos);
}

TEST(BadInputTest, AModuleNamedByADirectoryIsAskedAbout) {
  RunHarness h;
  h.fs.AddFile("A.MAK", "DIR.BAS\r\n");
  h.fs.AddDirectory("DIR.BAS");
  ASSERT_EQ(h.Run(), kExitHandled);
  EXPECT_EQ(h.ui.questions.size(), 1u);
  EXPECT_NE(h.fs.Contents("A.TXT").find("[DIR.BAS]\r\n[total]       0\r\n"), std::string::npos);
}

std::string Padded(const std::string& prefix, std::size_t width, const std::string& text) {
  return prefix + std::string(width - prefix.size(), ' ') + text;
}

struct DeletedCase {
  const char* name;
  std::string event;  // the moment the module goes: this event's nth time
  int occurrence;
  std::string total;  // its total in the finished listing
  std::size_t questions;
};

class DeletedModuleTest : public ::testing::TestWithParam<DeletedCase> {};

// LONG.BAS makes the width grow after SHORT.BAS's line was written, so the
// listing is written twice.
TEST_P(DeletedModuleTest, EndsWithTheListingOfTheLastPass) {
  const DeletedCase& c = GetParam();
  RunHarness h;
  h.fs.AddFile("A.MAK", "SHORT.BAS\r\nA_MUCH_LONGER_NAME.BAS\r\n");
  h.fs.AddFile("SHORT.BAS", "Sub A ()\r\n' two\r\n");
  h.fs.AddFile("A_MUCH_LONGER_NAME.BAS", "Sub B ()\r\n");
  int seen = 0;
  h.ui.onEvent = [&](const std::string& event) {
    if (event == c.event && ++seen == c.occurrence) h.fs.RemoveFile("SHORT.BAS");
  };
  ASSERT_EQ(h.Run(), kExitHandled);
  const std::string listing = h.fs.Contents("A.TXT");
  const bool kept = c.total == ModuleTotalLine(2);
  const std::string selected = kept ? Padded("SHORT.BAS(1):", 29, "Sub A ()") + "\r\n" : "";
  EXPECT_NE(listing.find("[SHORT.BAS]\r\n" + selected + c.total + "\r\n"), std::string::npos)
      << listing;
  const long long total = kept ? 3 : 1;
  EXPECT_TRUE(listing.ends_with(Sjis("【total】") + "     " + std::to_string(total) + "\r\n"));
  EXPECT_EQ(h.ui.questions.size(), c.questions);
}

INSTANTIATE_TEST_SUITE_P(
    Moments, DeletedModuleTest,
    ::testing::Values(
        // After the directory was listed and the project taken, before its scan.
        DeletedCase{"BeforeTheScan", "project:A.MAK", 1, ModuleTotalLine(0), 1},
        // Between the passes: the second one no longer finds it, and the
        // listing is the second pass's, with its total.
        DeletedCase{"BetweenThePasses", "progress:" + Sjis("実行２"), 1, ModuleTotalLine(0), 1},
        // In the first pass, after it was read: the second pass misses it.
        DeletedCase{"AfterTheFirstRead", "module:A_MUCH_LONGER_NAME.BAS", 1, ModuleTotalLine(0), 1},
        // In the second pass, after it was read: nothing reads it any more.
        DeletedCase{"AfterTheLastRead", "module:A_MUCH_LONGER_NAME.BAS", 2, ModuleTotalLine(2), 0}),
    [](const auto& info) { return info.param.name; });

TEST(BadInputTest, ASettingsFileOfRandomBytesGivesTheBuiltInValuesAndIsKept) {
  const std::string noise = RandomBytes(4096, 3, '\x8a');
  ASSERT_FALSE(ini::FindValue(noise, "qorvex", "settei").has_value());
  RunHarness h;
  h.fs.AddFile(kSettingsFile, noise);
  h.fs.AddFile("A.MAK", "");
  ASSERT_EQ(h.Run(), kExitHandled);
  EXPECT_EQ(h.ui.dialogsShown, 1);  // settei is "1" unless the file says otherwise
  EXPECT_TRUE(h.fs.HasFile("A.TXT"));
  EXPECT_EQ(h.fs.Contents(kSettingsFile), noise);
}

TEST(BadInputTest, StoringIntoASettingsFileOfRandomBytesKeepsEveryByte) {
  const std::string noise = RandomBytes(4096, 4, '\x8a');
  RunHarness h;
  h.fs.AddFile(kSettingsFile, noise);
  h.ui.onDialog = [](SettingsDialog& dialog) { dialog.StoreBox(3, Sjis(" なし ")); };
  ASSERT_EQ(h.Run(), kExitHandled);
  const std::string after = h.fs.Contents(kSettingsFile);
  EXPECT_TRUE(after.starts_with(noise));
  EXPECT_EQ(ini::FindValue(after, "qorvex", "settei"), "0");
}

TEST(BadInputTest, AProjectFileInUtf8IsReadAsItsBytes) {
  // フォーム1.FRM and 共通.BAS written in UTF-8; the module files carry the
  // same bytes in their names. Names and lines pass through unconverted.
  const std::string form =
      "\xe3\x83\x95\xe3\x82\xa9\xe3\x83\xbc\xe3\x83\xa0"
      "1.FRM";
  const std::string common = "\xe5\x85\xb1\xe9\x80\x9a.BAS";
  RunHarness h;
  // With a byte-order mark, the first line is the mark and the name.
  h.fs.AddFile("A.MAK", "\xef\xbb\xbf" + form + "\r\n" + common + "\r\n");
  h.fs.AddFile(form, "Sub \xe8\xa1\xa8\xe7\xa4\xba ()\r\n");
  h.fs.AddFile(common, "Sub Init ()\r\n");
  ASSERT_EQ(h.Run(), kExitHandled);
  const std::string listing = h.fs.Contents("A.TXT");
  // The first module's name begins with the mark, so it is not found.
  ASSERT_EQ(h.ui.questions.size(), 1u);
  EXPECT_NE(h.ui.questions[0].find("\xef\xbb\xbf" + form), std::string::npos);
  EXPECT_NE(listing.find("[\xef\xbb\xbf" + form + "]\r\n[total]       0\r\n"), std::string::npos);
  EXPECT_NE(listing.find(common + "(1):      Sub Init ()\r\n"), std::string::npos);
}

}  // namespace
}  // namespace qorvex
