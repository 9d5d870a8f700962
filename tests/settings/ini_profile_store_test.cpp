#include "settings/ini_profile_store.h"
#include "fakes/case_names.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "fakes/fake_file_system.h"

namespace qorvex {
namespace {

using test::PrintTo;

using Op = FakeFileSystem::Op;

constexpr char kIni[] = "\\QORVEX.INI";
constexpr char kWinIni[] = "/home/user/.config/qorvex/win.ini";

class IniProfileStoreTest : public testing::Test {
 protected:
  // What a read hands back through a buffer of `size` bytes; the bytes after
  // the NUL are checked to be the caller's own.
  std::string Read(const std::string& file, const std::string& section, const std::string& key,
                   const std::string& fallback, int size = 81) {
    std::string buffer(size + 8, '#');
    store_.ReadString(file, section, key, fallback, buffer.data(), size);
    std::size_t nul = buffer.find('\0');
    EXPECT_NE(nul, std::string::npos);
    EXPECT_LT(nul, static_cast<std::size_t>(size));
    EXPECT_EQ(buffer.substr(size), std::string(8, '#')) << "wrote beyond the buffer";
    return buffer.substr(0, nul);
  }
  void Write(const std::string& file, const std::string& section, const std::string& key,
             const std::string& value) {
    store_.WriteString(file, section, &key, &value);
  }
  void RemoveKey(const std::string& file, const std::string& section, const std::string& key) {
    store_.WriteString(file, section, &key, nullptr);
  }
  void RemoveSection(const std::string& file, const std::string& section) {
    store_.WriteString(file, section, nullptr, nullptr);
  }

  FakeFileSystem fs_;
  IniProfileStore store_{fs_, kWinIni};
};

TEST_F(IniProfileStoreTest, ReadsStoredValue) {
  fs_.AddFile(kIni, "[QORVEX]\r\nEXTENSIONS=SUB\r\n");
  EXPECT_EQ(Read(kIni, "qorvex", "extensions", "TXT"), "SUB");
}

TEST_F(IniProfileStoreTest, MissingFileSectionOrKeyGivesFallback) {
  EXPECT_EQ(Read(kIni, "QORVEX", "STRING", "0"), "0");
  fs_.AddFile(kIni, "[QORVEX]\r\nEXTENSIONS=SUB\r\n");
  EXPECT_EQ(Read(kIni, "option", "STRING1", "fb"), "fb");
  EXPECT_EQ(Read(kIni, "QORVEX", "STRING", "fb"), "fb");
}

TEST_F(IniProfileStoreTest, UnreadableFileGivesFallback) {
  fs_.AddFile(kIni, "[A]\r\nk=v\r\n");
  fs_.FailNth(Op::kOpen, 1, kErrPermissionDenied);
  EXPECT_EQ(Read(kIni, "A", "k", "fb"), "fb");
  fs_.FailNth(Op::kRead, 1);
  EXPECT_EQ(Read(kIni, "A", "k", "fb"), "fb");
  EXPECT_EQ(Read(kIni, "A", "k", "fb"), "v");
  EXPECT_EQ(fs_.OpenHandles(), 0);
}

TEST_F(IniProfileStoreTest, ReadsFileOfAnyLength) {
  std::string big = "[A]\r\n";
  for (int i = 0; i < 2000; ++i) big += "key" + std::to_string(i) + "=value\r\n";
  fs_.AddFile(kIni, big + "last=found\r\n");
  EXPECT_EQ(Read(kIni, "A", "last", "fb"), "found");
}

struct CutCase {
  const char* name;
  std::string stored;  // empty: the key is missing and the fallback is read
  std::string fallback;
  int size;
  std::string want;
};

class BufferRuleTest : public IniProfileStoreTest, public testing::WithParamInterface<CutCase> {};

TEST_P(BufferRuleTest, GivesAtMostSizeMinusOneBytes) {
  const CutCase& c = GetParam();
  fs_.AddFile(kIni, c.stored.empty() ? "[A]\r\n" : "[A]\r\nk=" + c.stored + "\r\n");
  EXPECT_EQ(Read(kIni, "A", "k", c.fallback, c.size), c.want);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BufferRuleTest,
    testing::Values(
        CutCase{"StoredValueOf100BytesGives80", std::string(100, 'v'), "", 81,
                std::string(80, 'v')},
        CutCase{"FallbackOf100BytesGives80", "", std::string(100, 'f'), 81, std::string(80, 'f')},
        CutCase{"ValueOf80BytesWhole", std::string(80, 'v'), "", 81, std::string(80, 'v')},
        CutCase{"SmallBuffer", "abcdef", "", 4, "abc"},
        CutCase{"BufferOfOneGivesEmpty", "abcdef", "", 1, ""},
        // A double-byte character ending exactly at byte 80 stays...
        CutCase{"DoubleByteEndingAtLimitKept", std::string(78, 'v') + "\x81\x9a", "", 81,
                std::string(78, 'v') + "\x81\x9a"},
        // ...and one that would straddle it is left out whole.
        CutCase{"StraddlingDoubleByteLeftOut", std::string(79, 'v') + "\x81\x9a", "", 81,
                std::string(79, 'v')},
        CutCase{"StraddlingDoubleByteOfFallbackLeftOut", "", std::string(79, 'f') + "\x96\x88", 81,
                std::string(79, 'f')}),
    [](const testing::TestParamInfo<CutCase>& info) { return std::string(info.param.name); });

TEST_F(IniProfileStoreTest, FirstWriteCreatesFileAndOtherSpellingFindsIt) {
  Write(kIni, "QORVEX", "EXTENSIONS", "SUB");
  EXPECT_EQ(fs_.Contents(kIni), "[QORVEX]\r\nEXTENSIONS=SUB\r\n");
  EXPECT_EQ(Read("\\qorvex.ini", "qorvex", "extensions", "TXT"), "SUB");
}

TEST_F(IniProfileStoreTest, WriteReplacesWholeFileInOneStep) {
  fs_.AddFile(kIni, "; mine\r\n[QORVEX]\r\nEXTENSIONS=TXT\r\n");
  Write(kIni, "qorvex", "extensions", "SUB");
  EXPECT_EQ(fs_.Contents(kIni), "; mine\r\n[QORVEX]\r\nEXTENSIONS=SUB\r\n");
  EXPECT_EQ(fs_.Calls(Op::kReplace), 1);
  EXPECT_EQ(fs_.Calls(Op::kCreate), 0) << "never emptied and written line by line";
}

TEST_F(IniProfileStoreTest, FailedWriteLeavesOldBytesAndIsSilent) {
  const std::string old = "[QORVEX]\nEXTENSIONS=TXT\n";
  fs_.AddFile(kIni, old);
  fs_.FailNth(Op::kReplace, 1, kErrDiskFull);
  Write(kIni, "QORVEX", "EXTENSIONS", "SUB");
  EXPECT_EQ(fs_.Contents(kIni), old);
  Write(kIni, "QORVEX", "EXTENSIONS", "SUB");  // the next write works again
  EXPECT_EQ(fs_.Contents(kIni), "[QORVEX]\nEXTENSIONS=SUB\r\n");
}

TEST_F(IniProfileStoreTest, FailedFirstWriteCreatesNothing) {
  fs_.FailNth(Op::kReplace, 1);
  Write(kIni, "QORVEX", "EXTENSIONS", "SUB");
  EXPECT_FALSE(fs_.HasFile(kIni));
}

TEST_F(IniProfileStoreTest, FileThatCannotBeReadIsNotOverwritten) {
  const std::string old = "[QORVEX]\r\nEXTENSIONS=SUB\r\nSTRING=x\r\n";
  fs_.AddFile(kIni, old);
  fs_.FailNth(Op::kOpen, 1, kErrPermissionDenied);
  Write(kIni, "QORVEX", "SETTEI", "0");
  fs_.FailNth(Op::kRead, 1);
  Write(kIni, "QORVEX", "SETTEI", "0");
  EXPECT_EQ(fs_.Contents(kIni), old);
  EXPECT_EQ(fs_.Calls(Op::kReplace), 0);
}

TEST_F(IniProfileStoreTest, RemovesKeyAndSection) {
  fs_.AddFile(kIni, "[QORVEX]\r\nA=1\r\nB=2\r\n[option]\r\nX1=y\r\n");
  RemoveKey(kIni, "qorvex", "a");
  EXPECT_EQ(fs_.Contents(kIni), "[QORVEX]\r\nB=2\r\n[option]\r\nX1=y\r\n");
  RemoveSection(kIni, "OPTION");
  EXPECT_EQ(fs_.Contents(kIni), "[QORVEX]\r\nB=2\r\n");
}

TEST_F(IniProfileStoreTest, RemovingWhatIsNotThereTouchesNothing) {
  const std::string old = "[QORVEX]\nA=1";
  fs_.AddFile(kIni, old);
  RemoveKey(kIni, "QORVEX", "B");
  RemoveKey(kIni, "option", "A");
  RemoveSection(kIni, "option");
  EXPECT_EQ(fs_.Contents(kIni), old);
  EXPECT_EQ(fs_.Calls(Op::kReplace), 0);
}

TEST_F(IniProfileStoreTest, RemovingFromMissingFileDoesNotCreateIt) {
  RemoveKey(kIni, "QORVEX", "A");
  RemoveSection(kIni, "QORVEX");
  EXPECT_FALSE(fs_.HasFile(kIni));
  EXPECT_EQ(fs_.Calls(Op::kReplace), 0);
}

TEST_F(IniProfileStoreTest, ReadsWindowsProfile) {
  fs_.AddFile(kWinIni, "[Extensions]\r\ntxt=viewer ^.txt\r\n");
  std::string buffer(81, ' ');
  store_.ReadWindowsString("extensions", "TXT", "fb", buffer.data(), 81);
  EXPECT_STREQ(buffer.c_str(), "viewer ^.txt");
  store_.ReadWindowsString("extensions", "SUB", "fb", buffer.data(), 81);
  EXPECT_STREQ(buffer.c_str(), "fb");
}

TEST_F(IniProfileStoreTest, NoWindowsProfileGivesFallback) {
  IniProfileStore store(fs_, "");
  std::string buffer(81, ' ');
  store.ReadWindowsString("extensions", "TXT", std::string(90, 'f'), buffer.data(), 81);
  EXPECT_EQ(std::string(buffer.c_str()), std::string(80, 'f'));
}

}  // namespace
}  // namespace qorvex
