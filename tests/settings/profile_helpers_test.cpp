#include "settings/profile_helpers.h"
#include "fakes/case_names.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "fakes/fake_file_system.h"
#include "fakes/recording_profile_store.h"
#include "settings/ini_profile_store.h"

namespace qorvex {
namespace {

using test::PrintTo;

struct RepairCase {
  const char* name;
  std::string given;
  std::string used;
};

class NameRepairTest : public testing::TestWithParam<RepairCase> {};

TEST_P(NameRepairTest, ReadAndWriteUseRepairedName) {
  const RepairCase& c = GetParam();
  EXPECT_EQ(RepairProfileName(c.given), c.used);
  RecordingProfileStore store;
  std::string value = "fb";
  const std::string file = c.given;
  GetIniString(store, file, "s", "k", value);
  PutIniString(store, file, "s", "k", "v");
  ASSERT_EQ(store.calls.size(), 2u);
  EXPECT_EQ(store.calls[0].file, c.used);
  EXPECT_EQ(store.calls[1].file, c.used);
  EXPECT_EQ(file, c.given) << "the caller's name stays as it was";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NameRepairTest,
    testing::Values(
        RepairCase{"RootDirectoryDropsDriveAndFirstBackslash", "C:\\\\QORVEX.INI", "\\QORVEX.INI"},
        RepairCase{"OtherDrive", "D:\\\\qorvex.ini", "\\qorvex.ini"},
        RepairCase{"LeadingPairLosesOnlyFirstCharacter", "\\\\server\\share\\QORVEX.INI",
                   "\\server\\share\\QORVEX.INI"},
        RepairCase{"SingleBackslashesUnchanged", "C:\\QORVEX\\QORVEX.INI",
                   "C:\\QORVEX\\QORVEX.INI"},
        RepairCase{"OnlyFirstPairCounts", "A\\\\B\\\\C", "\\B\\\\C"},
        RepairCase{"NoBackslashUnchanged", "QORVEX.INI", "QORVEX.INI"},
        // 表 is \x95\x5c: its second byte followed by a separator is no pair.
        RepairCase{"SecondByteOfDoubleByteIsNoBackslash", "C:\\\x95\x5c\\QORVEX.INI",
                   "C:\\\x95\x5c\\QORVEX.INI"},
        RepairCase{"PairAfterDoubleByte", "C:\\\x95\x5c\\\\QORVEX.INI", "\\QORVEX.INI"}),
    [](const testing::TestParamInfo<RepairCase>& info) { return std::string(info.param.name); });

TEST(ProfileHelpersTest, ReadGoesThroughBlankFilledBufferOf81Bytes) {
  RecordingProfileStore store;
  std::string value = "fallback";
  GetIniString(store, "\\QORVEX.INI", "qorvex", "string", value);
  ASSERT_EQ(store.calls.size(), 1u);
  EXPECT_EQ(store.calls[0].size, 81);
  EXPECT_EQ(store.calls[0].bufferOnEntry, std::string(81, ' '));
  EXPECT_EQ(store.calls[0].fallback, "fallback");
  EXPECT_EQ(store.calls[0].section, "qorvex");
  EXPECT_EQ(store.calls[0].key, "string");
  EXPECT_EQ(value, "stored") << "the text before the first NUL";
}

TEST(ProfileHelpersTest, WindowsReadGoesThroughSameBuffer) {
  RecordingProfileStore store;
  std::string command = "previous ";
  GetWinIniString(store, "extensions", "TXT", command);
  ASSERT_EQ(store.calls.size(), 1u);
  EXPECT_EQ(store.calls[0].file, RecordingProfileStore::kWindowsProfile);
  EXPECT_EQ(store.calls[0].bufferOnEntry, std::string(81, ' '));
  EXPECT_EQ(store.calls[0].fallback, "previous ");
  EXPECT_EQ(command, "stored");
}

struct PutCase {
  const char* name;
  std::string key, value;
  std::optional<std::string> keyPassed, valuePassed;  // nullopt: a null pointer
};

class SentinelTest : public testing::TestWithParam<PutCase> {};

TEST_P(SentinelTest, TurnsWriteIntoRemovalOnlyForExactSentinel) {
  const PutCase& c = GetParam();
  RecordingProfileStore store;
  PutIniString(store, "\\QORVEX.INI", "QORVEX", c.key, c.value);
  ASSERT_EQ(store.calls.size(), 1u);
  EXPECT_EQ(store.calls[0].section, "QORVEX");
  EXPECT_EQ(store.calls[0].key, c.keyPassed);
  EXPECT_EQ(store.calls[0].value, c.valuePassed);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SentinelTest,
    testing::Values(PutCase{"PlainWrite", "STRING", "x", "STRING", "x"},
                    PutCase{"KeySentinelRemovesSection", "[/*null]", "x", std::nullopt, "x"},
                    PutCase{"ValueSentinelRemovesKey", "STRING", "[/*null]", "STRING",
                            std::nullopt},
                    PutCase{"BothRemoveSection", "[/*null]", "[/*null]", std::nullopt, "[/*null]"},
                    PutCase{"CapitalsAreText", "STRING", "[/*NULL]", "STRING", "[/*NULL]"},
                    PutCase{"TrailingBlankIsText", "STRING", "[/*null] ", "STRING", "[/*null] "},
                    PutCase{"CapitalKeyIsText", "[/*NULL]", "x", "[/*NULL]", "x"},
                    PutCase{"EmptyValueIsWritten", "STRING", "", "STRING", ""}),
    [](const testing::TestParamInfo<PutCase>& info) { return std::string(info.param.name); });

// The helpers over the real reader and writer: file bytes in, value out.
struct ReadCase {
  const char* name;
  std::string fileBytes;  // of "\QORVEX.INI"; empty: no file
  const char* file;       // as the caller names it
  const char* section;
  const char* key;
  std::string fallback;
  std::string want;
};

class HelpersOverIniTest : public testing::TestWithParam<ReadCase> {};

TEST_P(HelpersOverIniTest, Reads) {
  const ReadCase& c = GetParam();
  FakeFileSystem fs;
  if (!c.fileBytes.empty()) fs.AddFile("\\QORVEX.INI", c.fileBytes);
  IniProfileStore store(fs, "\\WIN.INI");
  std::string value = c.fallback;
  GetIniString(store, c.file, c.section, c.key, value);
  EXPECT_EQ(value, c.want);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HelpersOverIniTest,
    testing::Values(ReadCase{"StoredValue", "[QORVEX]\r\nEXTENSIONS=SUB\r\n", "\\qorvex.ini",
                             "qorvex", "extensions", "TXT", "SUB"},
                    ReadCase{"RootDirectoryName", "[QORVEX]\r\nSTRING=x\r\n", "C:\\\\QORVEX.INI",
                             "QORVEX", "STRING", "0", "x"},
                    ReadCase{"RootOfAnotherDrive", "[QORVEX]\r\nSTRING=x\r\n", "E:\\\\qorvex.ini",
                             "QORVEX", "STRING", "0", "x"},
                    ReadCase{"MissingFile", "", "\\QORVEX.INI", "QORVEX", "STRING", "0", "0"},
                    ReadCase{"MissingSection", "[other]\r\nSTRING=x\r\n", "\\QORVEX.INI", "QORVEX",
                             "STRING", "0", "0"},
                    ReadCase{"MissingKey", "[QORVEX]\r\nOTHER=x\r\n", "\\QORVEX.INI", "QORVEX",
                             "STRING", "0", "0"},
                    ReadCase{"EmptyValueIsNotFallback", "[QORVEX]\r\nSTRING=\r\n", "\\QORVEX.INI",
                             "QORVEX", "STRING", "0", ""},
                    ReadCase{"StoredValueOf100BytesGives80",
                             "[QORVEX]\r\nSTRING=" + std::string(100, 's') + "\r\n", "\\QORVEX.INI",
                             "QORVEX", "STRING", "0", std::string(80, 's')},
                    ReadCase{"FallbackOf100BytesGives80", "[QORVEX]\r\n", "\\QORVEX.INI", "QORVEX",
                             "STRING", std::string(100, 'f'), std::string(80, 'f')},
                    ReadCase{"SentinelMeansNothingToReads", "[QORVEX]\r\nSTRING=[/*null]\r\n",
                             "\\QORVEX.INI", "QORVEX", "STRING", "0", "[/*null]"},
                    ReadCase{"StoredNulCutsValue", std::string("[QORVEX]\r\nSTRING=ab\0cd\r\n", 24),
                             "\\QORVEX.INI", "QORVEX", "STRING", "0", "ab"}),
    [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

class HelpersWriteTest : public testing::Test {
 protected:
  std::string Get(const std::string& section, const std::string& key, std::string fallback) {
    GetIniString(store_, "C:\\\\QORVEX.INI", section, key, fallback);
    return fallback;
  }
  void Put(const std::string& section, const std::string& key, const std::string& value) {
    PutIniString(store_, "C:\\\\QORVEX.INI", section, key, value);
  }

  FakeFileSystem fs_;
  IniProfileStore store_{fs_, "\\WIN.INI"};
};

TEST_F(HelpersWriteTest, FirstWriteCreatesFileInRootAndReadSeesIt) {
  Put("QORVEX", "EXTENSIONS", "SUB");
  EXPECT_EQ(fs_.Contents("\\QORVEX.INI"), "[QORVEX]\r\nEXTENSIONS=SUB\r\n");
  EXPECT_FALSE(fs_.HasFile("C:\\\\QORVEX.INI"));
  EXPECT_EQ(Get("qorvex", "extensions", "TXT"), "SUB");
}

TEST_F(HelpersWriteTest, EmptyTextKeepsKey) {
  Put("QORVEX", "STRING", "x");
  Put("QORVEX", "STRING", "");
  EXPECT_EQ(Get("QORVEX", "STRING", "0"), "");
}

TEST_F(HelpersWriteTest, SentinelRemovals) {
  fs_.AddFile("\\QORVEX.INI", "[QORVEX]\r\nA=1\r\nB=2\r\n[option]\r\nX=3\r\n");
  Put("qorvex", "A", "[/*null]");
  EXPECT_EQ(fs_.Contents("\\QORVEX.INI"), "[QORVEX]\r\nB=2\r\n[option]\r\nX=3\r\n");
  Put("QORVEX", "[/*null]", "anything");
  EXPECT_EQ(fs_.Contents("\\QORVEX.INI"), "[option]\r\nX=3\r\n");
  Put("OPTION", "[/*null]", "[/*null]");
  EXPECT_EQ(fs_.Contents("\\QORVEX.INI"), "");
}

TEST_F(HelpersWriteTest, SentinelInCapitalsIsStored) {
  Put("QORVEX", "STRING", "[/*NULL]");
  EXPECT_EQ(Get("QORVEX", "STRING", "0"), "[/*NULL]");
}

TEST_F(HelpersWriteTest, RemovingWhatIsNotThereLeavesFileAndCreatesNone) {
  Put("QORVEX", "STRING", "[/*null]");
  Put("QORVEX", "[/*null]", "");
  EXPECT_FALSE(fs_.HasFile("\\QORVEX.INI"));
  const std::string old = "[QORVEX]\nA=1";
  fs_.AddFile("\\QORVEX.INI", old);
  Put("QORVEX", "B", "[/*null]");
  Put("option", "[/*null]", "");
  EXPECT_EQ(fs_.Contents("\\QORVEX.INI"), old);
  EXPECT_EQ(fs_.Calls(FakeFileSystem::Op::kReplace), 0);
}

TEST_F(HelpersWriteTest, WindowsProfileKeyInSmallLetters) {
  fs_.AddFile("\\WIN.INI", "[Extensions]\r\ntxt=viewer.exe ^.txt\r\n");
  std::string command;
  GetWinIniString(store_, "extensions", "TXT", command);
  EXPECT_EQ(command, "viewer.exe ^.txt");
  GetWinIniString(store_, "extensions", "SUB", command);
  EXPECT_EQ(command, "viewer.exe ^.txt") << "the previous text is the fallback";
}

}  // namespace
}  // namespace qorvex
