#include "win32/profile_store.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>

#include "fakes/scoped_temp_dir.h"
#include "fakes/test_text.h"
#include "win32/encoding.h"
#include "win32/file_system.h"

namespace qorvex {
namespace {

namespace fs = std::filesystem;

// Each test process has extensions of its own, since the suite runs twice at
// once in one Wine prefix, which has one WIN.INI and one registry. The
// associations go to HKEY_CLASSES_ROOT itself: Wine's has no per-user part.
class Win32ProfileStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    extension_ = "Q" + std::to_string(GetCurrentProcessId());
    wideExtension_ = *Cp932ToWide(extension_);
    classes_ = L"." + wideExtension_;
    progId_ = L"qorvex.test." + wideExtension_;
  }
  void TearDown() override {
    WriteProfileStringW(L"extensions", wideExtension_.c_str(), nullptr);
    RegDeleteTreeW(HKEY_CLASSES_ROOT, classes_.c_str());
    RegDeleteTreeW(HKEY_CLASSES_ROOT, progId_.c_str());
  }
  void Associate(const std::wstring& command) {
    const std::wstring progId = L"qorvex.test." + wideExtension_;
    const std::wstring commandKey = progId_ + L"\\shell\\open\\command";
    RegSetKeyValueW(HKEY_CLASSES_ROOT, classes_.c_str(), nullptr, REG_SZ, progId.c_str(),
                    (progId.size() + 1) * sizeof(wchar_t));
    RegSetKeyValueW(HKEY_CLASSES_ROOT, commandKey.c_str(), nullptr, REG_SZ, command.c_str(),
                    (command.size() + 1) * sizeof(wchar_t));
  }

  std::string extension_;
  std::wstring wideExtension_, classes_, progId_;
  ScopedTempDir dir;
  Win32FileSystem fs{Japanese()};
  Win32ProfileStore store{fs};
};

TEST_F(Win32ProfileStoreTest, WinIniEntriesComeFromTheSystemsProfile) {
  WriteProfileStringW(L"extensions", wideExtension_.c_str(), L"viewer.exe ^.q");
  EXPECT_EQ(store.ReadWindowsProfile("Extensions", extension_), "viewer.exe ^.q");
  EXPECT_EQ(store.ReadWindowsProfile("extensions", "QNONE"), std::nullopt);
}

TEST_F(Win32ProfileStoreTest, WithoutAWinIniEntryTheRegistrysAssociationIsUsed) {
  fs::create_directories("Program Files/View Er");
  ScopedTempDir::Write("Program Files/View Er/viewer.exe", "");
  const fs::path program = fs::absolute("Program Files/View Er/viewer.exe");
  Associate(L"\"" + program.wstring() + L"\" \"%1\"");
  const std::optional<std::string> entry = store.ReadWindowsProfile("extensions", extension_);
  ASSERT_TRUE(entry);
  // The run takes the program to end at the first blank: the short path has none.
  const std::size_t blank = entry->find(' ');
  ASSERT_NE(blank, std::string::npos);
  EXPECT_EQ(entry->substr(blank), " ^." + extension_);
  EXPECT_TRUE(fs::equivalent(*Cp932ToWide(entry->substr(0, blank)), program));
}

TEST_F(Win32ProfileStoreTest, AWinIniEntryComesBeforeTheRegistry) {
  Associate(L"other.exe %1");
  WriteProfileStringW(L"extensions", wideExtension_.c_str(), L"viewer.exe ^.q");
  EXPECT_EQ(store.ReadWindowsProfile("extensions", extension_), "viewer.exe ^.q");
}

TEST_F(Win32ProfileStoreTest, OnlyTheExtensionsSectionFallsBackToTheRegistry) {
  Associate(L"other.exe %1");
  EXPECT_EQ(store.ReadWindowsProfile("extensions", extension_), "other.exe ^." + extension_);
  EXPECT_EQ(store.ReadWindowsProfile("windows", extension_), std::nullopt);
}

TEST(ProgramOfCommandTest, TakesTheQuotedOrFirstWord) {
  struct Case {
    const wchar_t* command;
    const wchar_t* program;
  } cases[] = {
      {L"\"C:\\Program Files\\View\\view.exe\" \"%1\"", L"C:\\Program Files\\View\\view.exe"},
      {L"%SystemRoot%\\system32\\NOTEPAD.EXE %1", L"%SystemRoot%\\system32\\NOTEPAD.EXE"},
      {L"  notepad.exe", L"notepad.exe"},
      {L"\"unclosed quote", L"unclosed quote"},
      {L"", L""},
  };
  for (const Case& c : cases) EXPECT_EQ(ProgramOfCommand(c.command), c.program) << c.command;
}

// The settings file goes through the program's own INI engine: Windows'
// profile functions would rewrite the whole file, and Wine's turn 0xFF into
// other bytes.
TEST_F(Win32ProfileStoreTest, TheSettingsFileKeepsEveryOtherByte) {
  const std::string before = "; \xff notes\r\n\r\n[QORVEX]\r\nSETTEI=1\r\n\r\n[option]\nX=\xff\r\n";
  ScopedTempDir::Write("QORVEX.INI", before);
  store.Write("QORVEX.INI", "QORVEX", "SETTEI", "0");
  EXPECT_EQ(ScopedTempDir::Read("QORVEX.INI"),
            "; \xff notes\r\n\r\n[QORVEX]\r\nSETTEI=0\r\n\r\n[option]\nX=\xff\r\n");
  EXPECT_EQ(store.Read("QORVEX.INI", "option", "X"), "\xff");
}

}  // namespace
}  // namespace qorvex
