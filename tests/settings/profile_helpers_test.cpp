/*
 * Checks the helpers that read and write profile strings, first against a store that records its
 * calls and then against IniProfileStore on a fake file system. The recording tests show what the
 * helpers themselves do: repair the file name, cut the value read to 80 bytes and turn a sentinel
 * text into a removal. The later tests send the same calls through to the bytes of the file, where
 * section and key names match in either case. The string passed to a read is both fallback and
 * result, so what it holds before the call matters.
 */
#include "settings/profile_helpers.h"
#include "fakes/case_names.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "fakes/fake_file_system.h"
#include "fakes/fault_injection_file_system.h"
#include "fakes/recording_profile_store.h"
#include "settings/ini_profile_store.h"

namespace qorvex {
namespace {

using test::PrintTo;

struct RepairCase {
  const char* name;
  std::string given;
  // The name the store must receive, for a read and for a write alike.
  std::string used;
};

class NameRepairTest : public testing::TestWithParam<RepairCase> {};

TEST_P(NameRepairTest, ReadAndWriteUseRepairedName) {
  const RepairCase& c = GetParam();
  EXPECT_EQ(RepairProfileName(c.given), c.used);
  RecordingProfileStore store;
  std::string value = "fb";
  // A const copy, compared again at the end to show that the repair works on the helper's own
  // text.
  const std::string file = c.given;
  GetIniString(store, file, "s", "k", value);
  PutIniString(store, file, "s", "k", "v");
  // ASSERT rather than EXPECT, because the next lines index the vector and must not run when a
  // call is missing. The read was made first, so it is calls[0] and the write is calls[1].
  ASSERT_EQ(store.calls.size(), 2u);
  EXPECT_EQ(store.calls[0].file, c.used);
  EXPECT_EQ(store.calls[1].file, c.used);
  EXPECT_EQ(file, c.given) << "the caller's name stays as it was";
}

// Everything before the second backslash of the first pair is dropped: C:\\QORVEX.INI becomes
// \QORVEX.INI, and A\\B\\C becomes \B\\C with its later pair intact. The search has to step over
// double-byte characters whole, since the second byte of one can be 0x5c, the same value as a
// backslash.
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

using Kind = RecordingProfileStore::Kind;

TEST(ProfileHelpersTest, ReadGivesTheTextBeforeTheFirstNulOrKeepsTheFallback) {
  RecordingProfileStore store;
  std::string value = "fallback";
  GetIniString(store, "\\QORVEX.INI", "qorvex", "string", value);
  ASSERT_EQ(store.calls.size(), 1u);
  EXPECT_EQ(store.calls[0].kind, Kind::kRead);
  EXPECT_EQ(store.calls[0].section, "qorvex");
  EXPECT_EQ(store.calls[0].key, "string");
  EXPECT_EQ(value, "stored") << "the text before the first NUL";
  // From here the store finds nothing. The value still holds "stored" from the first read, and
  // that is now the fallback.
  store.answer = std::nullopt;
  GetIniString(store, "\\QORVEX.INI", "qorvex", "string", value);
  EXPECT_EQ(value, "stored") << "nothing found: the fallback stays";
}

TEST(ProfileHelpersTest, WindowsReadFollowsTheSameRules) {
  RecordingProfileStore store;
  std::string command = "previous ";
  GetWinIniString(store, "extensions", "TXT", command);
  ASSERT_EQ(store.calls.size(), 1u);
  EXPECT_EQ(store.calls[0].file, RecordingProfileStore::kWindowsProfile);
  EXPECT_EQ(command, "stored");
  // One answer longer than the limit shows that this path cuts as well: 100 bytes come back as 80.
  // The 80 bytes then serve as the fallback of the last read.
  store.answer = std::string(100, 'c');
  GetWinIniString(store, "extensions", "TXT", command);
  EXPECT_EQ(command, std::string(80, 'c'));
  store.answer = std::nullopt;
  GetWinIniString(store, "extensions", "SUB", command);
  EXPECT_EQ(command, std::string(80, 'c'));
}

// The receive buffer of 81 bytes: what a read leaves in `value`.
struct CutCase {
  const char* name;
  // nullopt means the store finds nothing, whereas "" is a value that was found and is empty. Only
  // the first lets the fallback through.
  std::optional<std::string> stored;
  std::string fallback;
  std::string want;
};

class ReceiveBufferTest : public testing::TestWithParam<CutCase> {};

// The same limit holds for a stored value and for a fallback, so a fallback of 100 bytes does not
// survive unchanged even though nothing was read.
TEST_P(ReceiveBufferTest, GivesAtMost80BytesAndNoHalfCharacter) {
  const CutCase& c = GetParam();
  RecordingProfileStore store;
  store.answer = c.stored;
  std::string value = c.fallback;
  GetIniString(store, "\\QORVEX.INI", "A", "k", value);
  EXPECT_EQ(value, c.want);
}

// With 78 single bytes a double-byte character fills bytes 79 and 80 and fits. With 79 it would
// need byte 81, so its first byte goes too and 79 bytes remain. Keeping that first byte alone
// would leave half a character at the end.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReceiveBufferTest,
    testing::Values(
        CutCase{"StoredValueOf100BytesGives80", std::string(100, 'v'), "", std::string(80, 'v')},
        CutCase{"FallbackOf100BytesGives80", std::nullopt, std::string(100, 'f'),
                std::string(80, 'f')},
        CutCase{"ValueOf80BytesWhole", std::string(80, 'v'), "", std::string(80, 'v')},
        // A double-byte character ending exactly at byte 80 stays...
        CutCase{"DoubleByteEndingAtLimitKept", std::string(78, 'v') + "\x81\x9a", "",
                std::string(78, 'v') + "\x81\x9a"},
        // ...and one that would straddle it is left out whole.
        CutCase{"StraddlingDoubleByteLeftOut", std::string(79, 'v') + "\x81\x9a", "",
                std::string(79, 'v')},
        CutCase{"StraddlingDoubleByteOfFallbackLeftOut", std::nullopt,
                std::string(79, 'f') + "\x96\x88", std::string(79, 'f')},
        // The limit is applied first: a lead byte before a NUL pairs with it.
        CutCase{"LeadByteBeforeNulAtTheLimitLeftOut",
                std::string(79, 'v') + std::string("\x81\0", 2), "", std::string(79, 'v')},
        CutCase{"EmptyValueIsNoFallback", "", "fb", ""}),
    [](const testing::TestParamInfo<CutCase>& info) { return std::string(info.param.name); });

struct PutCase {
  const char* name;
  std::string key, value;
  // The kind of call the store must see. The sentinel never reaches it as a key or value; the
  // argument it stands in for is simply absent.
  Kind kind;
  std::optional<std::string> keyPassed, valuePassed;  // nullopt: the call has none
};

class SentinelTest : public testing::TestWithParam<PutCase> {};

// The key is looked at before the value: when both are the sentinel the whole section goes, not
// one key. The comparison is exact, so other capitals or a trailing blank make it ordinary text to
// be written.
TEST_P(SentinelTest, TurnsWriteIntoRemovalOnlyForExactSentinel) {
  const PutCase& c = GetParam();
  RecordingProfileStore store;
  PutIniString(store, "\\QORVEX.INI", "QORVEX", c.key, c.value);
  // Exactly one call: a removal replaces the write and does not come in addition to it.
  ASSERT_EQ(store.calls.size(), 1u);
  EXPECT_EQ(store.calls[0].kind, c.kind);
  EXPECT_EQ(store.calls[0].section, "QORVEX");
  EXPECT_EQ(store.calls[0].key, c.keyPassed);
  EXPECT_EQ(store.calls[0].value, c.valuePassed);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SentinelTest,
    testing::Values(
        PutCase{"PlainWrite", "STRING", "x", Kind::kWrite, "STRING", "x"},
        PutCase{"KeySentinelRemovesSection", "[/*null]", "x", Kind::kRemoveSection, std::nullopt,
                std::nullopt},
        PutCase{"ValueSentinelRemovesKey", "STRING", "[/*null]", Kind::kRemoveKey, "STRING",
                std::nullopt},
        PutCase{"BothRemoveSection", "[/*null]", "[/*null]", Kind::kRemoveSection, std::nullopt,
                std::nullopt},
        PutCase{"CapitalsAreText", "STRING", "[/*NULL]", Kind::kWrite, "STRING", "[/*NULL]"},
        PutCase{"TrailingBlankIsText", "STRING", "[/*null] ", Kind::kWrite, "STRING", "[/*null] "},
        PutCase{"CapitalKeyIsText", "[/*NULL]", "x", Kind::kWrite, "[/*NULL]", "x"},
        PutCase{"EmptyValueIsWritten", "STRING", "", Kind::kWrite, "STRING", ""}),
    [](const testing::TestParamInfo<PutCase>& info) { return std::string(info.param.name); });

// The helpers over the real reader and writer: file bytes in, value out.
struct ReadCase {
  const char* name;
  // A std::string and not a char pointer, so that a row can hold a NUL byte inside the file.
  std::string fileBytes;  // of "\QORVEX.INI"; empty: no file
  const char* file;       // as the caller names it
  const char* section;
  const char* key;
  std::string fallback;
  std::string want;
};

class HelpersOverIniTest : public testing::TestWithParam<ReadCase> {};

// The file lies under \QORVEX.INI only. Rows that name it C:\\QORVEX.INI or E:\\qorvex.ini find it
// because the helper repairs the name before the store looks it up.
TEST_P(HelpersOverIniTest, Reads) {
  const ReadCase& c = GetParam();
  FakeFileSystem fs;
  if (!c.fileBytes.empty()) fs.AddFile("\\QORVEX.INI", c.fileBytes);
  IniProfileStore store(fs, "\\WIN.INI");
  std::string value = c.fallback;
  GetIniString(store, c.file, c.section, c.key, value);
  EXPECT_EQ(value, c.want);
}

// The sentinel matters to writes alone: a file that holds it as a value gives it back as text. The
// row with a stored NUL passes the length 24, because a string built from the bare literal would
// end at the NUL, after "ab".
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

// Each test gets a fresh, empty file system. Calls go from the store through faults_ to fs_, so a
// test can look at the bytes in fs_ and count the operations in faults_.
class HelpersWriteTest : public testing::Test {
 protected:
  // The fallback is taken by value because the helper overwrites it. The copy comes back as the
  // result, and the caller's text is untouched.
  std::string Get(const std::string& section, const std::string& key, std::string fallback) {
    GetIniString(store_, "C:\\\\QORVEX.INI", section, key, fallback);
    return fallback;
  }
  void Put(const std::string& section, const std::string& key, const std::string& value) {
    PutIniString(store_, "C:\\\\QORVEX.INI", section, key, value);
  }

  FakeFileSystem fs_;
  FaultInjectionFileSystem faults_{fs_};
  // Members are constructed in the order they are declared, so fs_ and faults_ have to stay above
  // the store that is built on them.
  IniProfileStore store_{faults_, "\\WIN.INI"};
};

TEST_F(HelpersWriteTest, FirstWriteCreatesFileInRootAndReadSeesIt) {
  Put("QORVEX", "EXTENSIONS", "SUB");
  EXPECT_EQ(fs_.Contents("\\QORVEX.INI"), "[QORVEX]\r\nEXTENSIONS=SUB\r\n");
  // The drive and the first backslash are gone before the file system is asked, so no file appears
  // under the name the caller gave.
  EXPECT_FALSE(fs_.HasFile("C:\\\\QORVEX.INI"));
  EXPECT_EQ(Get("qorvex", "extensions", "TXT"), "SUB");
}

TEST_F(HelpersWriteTest, EmptyTextKeepsKey) {
  Put("QORVEX", "STRING", "x");
  Put("QORVEX", "STRING", "");
  EXPECT_EQ(Get("QORVEX", "STRING", "0"), "");
}

// Works down from one key to the last section. Each step compares the whole file, which shows that
// the neighbouring keys and sections keep their bytes.
TEST_F(HelpersWriteTest, SentinelRemovals) {
  fs_.AddFile("\\QORVEX.INI", "[QORVEX]\r\nA=1\r\nB=2\r\n[option]\r\nX=3\r\n");
  Put("qorvex", "A", "[/*null]");
  EXPECT_EQ(fs_.Contents("\\QORVEX.INI"), "[QORVEX]\r\nB=2\r\n[option]\r\nX=3\r\n");
  Put("QORVEX", "[/*null]", "anything");
  EXPECT_EQ(fs_.Contents("\\QORVEX.INI"), "[option]\r\nX=3\r\n");
  // Removes the section stored as [option], since the name matches whatever its case.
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
  // Bare line feeds and no line end after the last line: a rewrite in the \r\n form used elsewhere
  // would show up in the comparison below.
  const std::string old = "[QORVEX]\nA=1";
  fs_.AddFile("\\QORVEX.INI", old);
  Put("QORVEX", "B", "[/*null]");
  Put("option", "[/*null]", "");
  EXPECT_EQ(fs_.Contents("\\QORVEX.INI"), old);
  // Counts over the whole test, so neither the removals without a file nor those on the existing
  // file replaced anything.
  EXPECT_EQ(faults_.Calls(FaultInjectionFileSystem::Op::kReplace), 0);
}

TEST_F(HelpersWriteTest, WindowsProfileKeyInSmallLetters) {
  fs_.AddFile("\\WIN.INI", "[Extensions]\r\ntxt=viewer.exe ^.txt\r\n");
  std::string command;
  GetWinIniString(store_, "extensions", "TXT", command);
  EXPECT_EQ(command, "viewer.exe ^.txt");
  // SUB has no entry, so command keeps what the read of TXT left there. A caller that wants
  // another default must set it before each call.
  GetWinIniString(store_, "extensions", "SUB", command);
  EXPECT_EQ(command, "viewer.exe ^.txt") << "the previous text is the fallback";
}

}  // namespace
}  // namespace qorvex
