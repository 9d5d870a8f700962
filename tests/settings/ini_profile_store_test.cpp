/*
 * Checks how the profile store turns reads, writes and removals into file operations, and what it
 * does when one of them fails. Calls go from the store through a fault-injecting layer to a fake
 * file system; tests seed and inspect the fake directly, so the layer's call counts cover the
 * store's own work alone. Faults have to be armed before the call they should hit. Results come
 * back as stored bytes, call counts and open handles, since writes and removals report nothing to
 * their caller.
 */
#include "settings/ini_profile_store.h"

#include <gtest/gtest.h>

#include <string>

#include "fakes/fake_file_system.h"
#include "fakes/fault_injection_file_system.h"

namespace qorvex {
namespace {

using Op = FaultInjectionFileSystem::Op;

// A Windows-style path, as opposed to the native path of the Windows profile below.
constexpr char kIni[] = "\\QORVEX.INI";
constexpr char kWinIni[] = "/home/user/.config/qorvex/win.ini";

class IniProfileStoreTest : public testing::Test {
 protected:
  // The value read, or "(missing)".
  std::string Read(const std::string& file, const std::string& section, const std::string& key) {
    return store_.Read(file, section, key).value_or("(missing)");
  }
  // Nothing is returned here or by the two removals below, so a test learns the outcome from the
  // file's bytes.
  void Write(const std::string& file, const std::string& section, const std::string& key,
             const std::string& value) {
    store_.Write(file, section, key, value);
  }
  void RemoveKey(const std::string& file, const std::string& section, const std::string& key) {
    store_.RemoveKey(file, section, key);
  }
  void RemoveSection(const std::string& file, const std::string& section) {
    store_.RemoveSection(file, section);
  }

  // The three members must stay in this order: faults_ wraps fs_, and store_ is built on faults_.
  FakeFileSystem fs_;
  FaultInjectionFileSystem faults_{fs_};
  IniProfileStore store_{faults_, kWinIni};
};

TEST_F(IniProfileStoreTest, ReadsStoredValue) {
  fs_.AddFile(kIni, "[QORVEX]\r\nEXTENSIONS=SUB\r\n");
  EXPECT_EQ(Read(kIni, "qorvex", "extensions"), "SUB");
}

// The three reads miss at different levels: no file, a file without the section, and a section
// without the key.
TEST_F(IniProfileStoreTest, MissingFileSectionOrKeyGivesNothing) {
  EXPECT_EQ(Read(kIni, "QORVEX", "STRING"), "(missing)");
  fs_.AddFile(kIni, "[QORVEX]\r\nEXTENSIONS=SUB\r\n");
  EXPECT_EQ(Read(kIni, "option", "STRING1"), "(missing)");
  EXPECT_EQ(Read(kIni, "QORVEX", "STRING"), "(missing)");
}

// A file that cannot be opened or read looks like a missing one to the caller. The third read
// succeeds, so a failure is not remembered.
TEST_F(IniProfileStoreTest, UnreadableFileGivesNothing) {
  fs_.AddFile(kIni, "[A]\r\nk=v\r\n");
  faults_.FailNth(Op::kOpen, 1, kErrPermissionDenied);
  EXPECT_EQ(Read(kIni, "A", "k"), "(missing)");
  faults_.FailNth(Op::kRead, 1);
  EXPECT_EQ(Read(kIni, "A", "k"), "(missing)");
  EXPECT_EQ(Read(kIni, "A", "k"), "v");
  // The failed read happened after a successful open, and that handle has to be closed as well.
  EXPECT_EQ(fs_.OpenHandles(), 0);
}

TEST_F(IniProfileStoreTest, ReadsFileOfAnyLength) {
  std::string big = "[A]\r\n";
  // The loop puts 28,895 bytes, header included, before the key that is asked for, so a reader
  // with a small fixed buffer would miss it.
  for (int i = 0; i < 2000; ++i) big += "key" + std::to_string(i) + "=value\r\n";
  fs_.AddFile(kIni, big + "last=" + std::string(100, 'v') + "\r\n");
  EXPECT_EQ(Read(kIni, "A", "last"), std::string(100, 'v')) << "the whole value";
}

TEST_F(IniProfileStoreTest, FirstWriteCreatesFileAndOtherSpellingFindsIt) {
  Write(kIni, "QORVEX", "EXTENSIONS", "SUB");
  EXPECT_EQ(fs_.Contents(kIni), "[QORVEX]\r\nEXTENSIONS=SUB\r\n");
  EXPECT_EQ(Read("\\qorvex.ini", "qorvex", "extensions"), "SUB");
}

// One replace and no create means that the old file stays complete until the new one takes its
// place. The stored spelling survives although the call uses lower case.
TEST_F(IniProfileStoreTest, WriteReplacesWholeFileInOneStep) {
  fs_.AddFile(kIni, "; mine\r\n[QORVEX]\r\nEXTENSIONS=TXT\r\n");
  Write(kIni, "qorvex", "extensions", "SUB");
  EXPECT_EQ(fs_.Contents(kIni), "; mine\r\n[QORVEX]\r\nEXTENSIONS=SUB\r\n");
  EXPECT_EQ(faults_.Calls(Op::kReplace), 1);
  EXPECT_EQ(faults_.Calls(Op::kCreate), 0) << "never emptied and written line by line";
}

TEST_F(IniProfileStoreTest, FailedWriteLeavesOldBytesAndIsSilent) {
  const std::string old = "[QORVEX]\nEXTENSIONS=TXT\n";
  fs_.AddFile(kIni, old);
  // The replace fails after the new text has been prepared, and the old bytes must still be there.
  faults_.FailNth(Op::kReplace, 1, kErrDiskFull);
  Write(kIni, "QORVEX", "EXTENSIONS", "SUB");
  EXPECT_EQ(fs_.Contents(kIni), old);
  Write(kIni, "QORVEX", "EXTENSIONS", "SUB");  // the next write works again
  // The rewritten line ends in CRLF, while the header keeps its LF.
  EXPECT_EQ(fs_.Contents(kIni), "[QORVEX]\nEXTENSIONS=SUB\r\n");
}

TEST_F(IniProfileStoreTest, FailedFirstWriteCreatesNothing) {
  faults_.FailNth(Op::kReplace, 1);
  Write(kIni, "QORVEX", "EXTENSIONS", "SUB");
  EXPECT_FALSE(fs_.HasFile(kIni));
}

// An unreadable file must not be treated as an empty one. If it were, this write would replace it
// with SETTEI alone and lose EXTENSIONS and STRING. The first write is stopped at the open, the
// second at the read, and neither gets as far as a replace.
TEST_F(IniProfileStoreTest, FileThatCannotBeReadIsNotOverwritten) {
  const std::string old = "[QORVEX]\r\nEXTENSIONS=SUB\r\nSTRING=x\r\n";
  fs_.AddFile(kIni, old);
  faults_.FailNth(Op::kOpen, 1, kErrPermissionDenied);
  Write(kIni, "QORVEX", "SETTEI", "0");
  faults_.FailNth(Op::kRead, 1);
  Write(kIni, "QORVEX", "SETTEI", "0");
  EXPECT_EQ(fs_.Contents(kIni), old);
  EXPECT_EQ(faults_.Calls(Op::kReplace), 0);
}

TEST_F(IniProfileStoreTest, RemovesKeyAndSection) {
  fs_.AddFile(kIni, "[QORVEX]\r\nA=1\r\nB=2\r\n[option]\r\nX1=y\r\n");
  RemoveKey(kIni, "qorvex", "a");
  EXPECT_EQ(fs_.Contents(kIni), "[QORVEX]\r\nB=2\r\n[option]\r\nX1=y\r\n");
  RemoveSection(kIni, "OPTION");
  EXPECT_EQ(fs_.Contents(kIni), "[QORVEX]\r\nB=2\r\n");
}

// The file has no final line ending, so a needless rewrite that tidied it would show. The second
// removal names a key that exists, but in another section.
TEST_F(IniProfileStoreTest, RemovingWhatIsNotThereTouchesNothing) {
  const std::string old = "[QORVEX]\nA=1";
  fs_.AddFile(kIni, old);
  RemoveKey(kIni, "QORVEX", "B");
  RemoveKey(kIni, "option", "A");
  RemoveSection(kIni, "option");
  EXPECT_EQ(fs_.Contents(kIni), old);
  EXPECT_EQ(faults_.Calls(Op::kReplace), 0);
}

// Unlike a write, a removal has no reason to create the file.
TEST_F(IniProfileStoreTest, RemovingFromMissingFileDoesNotCreateIt) {
  RemoveKey(kIni, "QORVEX", "A");
  RemoveSection(kIni, "QORVEX");
  EXPECT_FALSE(fs_.HasFile(kIni));
  EXPECT_EQ(faults_.Calls(Op::kReplace), 0);
}

// The caller names no file here: the path was given to the constructor. Lookup ignores letter case
// as in other profiles.
TEST_F(IniProfileStoreTest, ReadsWindowsProfile) {
  fs_.AddFile(kWinIni, "[Extensions]\r\ntxt=viewer ^.txt\r\n");
  EXPECT_EQ(store_.ReadWindowsProfile("extensions", "TXT"), "viewer ^.txt");
  EXPECT_EQ(store_.ReadWindowsProfile("extensions", "SUB"), std::nullopt);
}

TEST_F(IniProfileStoreTest, NoWindowsProfileGivesNothing) {
  fs_.AddFile("", "[extensions]\r\nTXT=viewer ^.txt\r\n");
  // The profile path is a constructor argument, so this case needs its own store; it sits directly
  // on fs_, as no faults are injected.
  IniProfileStore store(fs_, "");
  EXPECT_EQ(store.ReadWindowsProfile("extensions", "TXT"), std::nullopt);
}

}  // namespace
}  // namespace qorvex
