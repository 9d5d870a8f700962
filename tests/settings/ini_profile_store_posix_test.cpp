// The profile store over the real file system, in a temporary directory.
#include <gtest/gtest.h>
#include <stdlib.h>  // mkdtemp

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "posix/file_system.h"
#include "settings/ini_profile_store.h"
#include "settings/profile_helpers.h"

namespace qorvex {
namespace {

// Gives each test a real temporary directory, so that file names and bytes are checked on disk and
// not through the store's own reading.
class IniProfileStorePosixTest : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the XXXXXX in place, so the pattern must be a writable string; dir_ takes
    // it only afterwards.
    std::string pattern = testing::TempDir() + "qorvex_ini_XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // A set, because directory_iterator gives its entries in no specified order; a stray file makes
  // the comparison fail.
  std::set<std::string> Names() const {
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir_)) {
      names.insert(e.path().filename().string());
    }
    return names;
  }
  // Binary mode keeps CR LF and double-byte text as stored. A missing file gives an empty string.
  std::string Bytes(const std::string& name) const {
    std::ifstream in(dir_ + "/" + name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }

  std::string dir_;
  PosixFileSystem fs_;
  IniProfileStore store_{fs_, ""};
};

TEST_F(IniProfileStorePosixTest, WritesBesideAndReadsBackUnderOtherLetterCase) {
  PutIniString(store_, dir_ + "\\QORVEX.INI", "QORVEX", "EXTENSIONS", "SUB");
  EXPECT_EQ(Names(), std::set<std::string>{"QORVEX.INI"}) << "no temporary file left behind";
  EXPECT_EQ(Bytes("QORVEX.INI"), "[QORVEX]\r\nEXTENSIONS=SUB\r\n");
  // Starts unlike the stored SUB, so a lookup that finds nothing cannot pass.
  std::string value = "TXT";
  GetIniString(store_, dir_ + "\\qorvex.ini", "qorvex", "extensions", value);
  EXPECT_EQ(value, "SUB");
}

TEST_F(IniProfileStorePosixTest, UpdatesExistingFileOfOtherLetterCaseInPlace) {
  // The temporary stream closes at the end of this statement, so the bytes are on disk before the
  // store reads them.
  std::ofstream(dir_ + "/qorvex.ini", std::ios::binary) << "; kept\n[qorvex]\nstring=0\n";
  PutIniString(store_, dir_ + "\\QORVEX.INI", "QORVEX", "STRING", "\x81\x9a");
  EXPECT_EQ(Names(), std::set<std::string>{"qorvex.ini"});
  // Only the changed line ends in CR LF; the others keep their LF, and the key its lower case.
  EXPECT_EQ(Bytes("qorvex.ini"), "; kept\n[qorvex]\nstring=\x81\x9a\r\n");
}

TEST_F(IniProfileStorePosixTest, RemovingFromMissingFileCreatesNothing) {
  // The sentinel as value removes one key, as key the whole section.
  PutIniString(store_, dir_ + "\\QORVEX.INI", "QORVEX", "STRING", std::string(kNullSentinel));
  PutIniString(store_, dir_ + "\\QORVEX.INI", "QORVEX", std::string(kNullSentinel), "");
  EXPECT_TRUE(Names().empty());
}

TEST_F(IniProfileStorePosixTest, ReadsWindowsProfileByNativePath) {
  std::ofstream(dir_ + "/win.ini", std::ios::binary) << "[Extensions]\ntxt=viewer ^.txt";
  IniProfileStore store(fs_, dir_ + "/win.ini");
  std::string command;
  // No path is passed here: the file is the one given to the store's constructor. Section and key
  // differ in case from the file's.
  GetWinIniString(store, "extensions", "TXT", command);
  EXPECT_EQ(command, "viewer ^.txt");
}

}  // namespace
}  // namespace qorvex
