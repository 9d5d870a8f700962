#include "win32/file_system.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <shlobj.h>  // needs windows.h first

#include <chrono>
#include <filesystem>

#include "fakes/matching_files.h"
#include "fakes/scoped_temp_dir.h"
#include "fakes/test_text.h"
#include "fakes/whole_file.h"
#include "text/cp932_bytes.h"
#include "text/new_file_name.h"
#include "win32/encoding.h"
#include "win32/errors.h"
#include "win32/stop_signals.h"

namespace qorvex {
namespace {

namespace fs = std::filesystem;

class Win32FileSystemTest : public ::testing::Test {
 protected:
  std::string ReadAll(const std::string& name) { return ReadWhole(fs, name); }
  int OpenError(const std::string& name) { return qorvex::OpenError(fs, name); }
  static std::size_t Entries() {
    return std::distance(fs::directory_iterator("."), fs::directory_iterator());
  }

  ScopedTempDir dir;
  Win32FileSystem fs{Japanese()};
};

// The rules every file system keeps are in the contract test
// (tests/platform/file_system_contract_test.cpp); these are Windows' own.

// FindFirstFileW("*.mak") would also give c.make and "x.mak1", whose short
// names end in .MAK.
TEST_F(Win32FileSystemTest, WildcardsMatchLongNamesOnly) {
  for (const char* name : {"b.mak", "c.make", "x.mak1"}) ScopedTempDir::Write(name, "");
  EXPECT_EQ(Matching(fs, "*.mak"), std::vector<std::string>{"b.mak"});
}

TEST_F(Win32FileSystemTest, WildcardsAndSubdirectoriesOfANamedDirectory) {
  fs::create_directories("Orders/sub");
  fs::create_directories("Orders/form");
  ScopedTempDir::Write("Orders/B.MAK", "");
  ScopedTempDir::Write("Orders/a.mak", "");
  ScopedTempDir::Write("D.MAK", "");
  EXPECT_EQ(Matching(fs, "ORDERS\\*.mak"), (std::vector<std::string>{"B.MAK", "a.mak"}));
  std::vector<std::string> names;
  ASSERT_TRUE(fs.Subdirectories("orders", &names).ok());
  EXPECT_EQ(names, (std::vector<std::string>{"form", "sub"}));
  EXPECT_FALSE(fs.Subdirectories("nosuch", &names).ok());
  const std::string sub = fs.DirectoryIdentity("Orders\\sub");
  EXPECT_FALSE(sub.empty());
  EXPECT_EQ(fs.DirectoryIdentity("orders/SUB"), sub);
  EXPECT_NE(fs.DirectoryIdentity("orders\\form"), sub);
  EXPECT_EQ(fs.DirectoryIdentity("D.MAK"), "");
}

// Deeper than MAX_PATH a directory is walked, and its projects read and
// their listings written, as any other.
TEST_F(Win32FileSystemTest, ADirectoryPastMaxPathIsWalkedReadAndWritten) {
  std::string deep = "deep";
  for (char c = 'a'; c < 'i'; ++c) deep += "\\" + std::string(40, c);
  ASSERT_GT(deep.size(), static_cast<std::size_t>(MAX_PATH));
  ASSERT_TRUE(fs.CreateDirectories(deep + "\\sub").ok());
  ASSERT_TRUE(fs.ReplaceContents(deep + "\\D.MAK", "M.BAS\r\n").ok());
  EXPECT_EQ(Matching(fs, deep + "\\*.mak"), std::vector<std::string>{"D.MAK"});
  std::vector<std::string> names;
  ASSERT_TRUE(fs.Subdirectories(deep, &names).ok());
  EXPECT_EQ(names, std::vector<std::string>{"sub"});
  EXPECT_FALSE(fs.DirectoryIdentity(deep + "\\sub").empty());
  EXPECT_EQ(ReadAll(deep + "\\D.MAK"), "M.BAS\r\n");
  std::unique_ptr<OutputFile> out;
  ASSERT_TRUE(fs.CreateReplacement(deep + "\\D.TXT", &out).ok());
  ASSERT_TRUE(out->Write("listing", 7).ok());
  ASSERT_TRUE(out->Close().ok());
  EXPECT_EQ(ReadAll(deep + "\\D.TXT"), "listing");
  // The temporary directory's removal takes no such path: the tree goes here.
  for (const char* file : {"\\D.MAK", "\\D.TXT"}) {
    EXPECT_TRUE(DeleteFileW(LongPath(*Cp932ToWide(deep + file)).c_str()));
  }
  EXPECT_TRUE(RemoveDirectoryW(LongPath(*Cp932ToWide(deep + "\\sub")).c_str()));
  for (; deep.size() > 4; deep.resize(deep.rfind('\\'))) {
    EXPECT_TRUE(RemoveDirectoryW(LongPath(*Cp932ToWide(deep)).c_str())) << deep.size();
  }
}

TEST_F(Win32FileSystemTest, JapaneseNamesCrossAsCp932) {
  ScopedTempDir::Write(fs::path(L"\u53d7\u6ce8.MAK"), "x");  // 受注
  const std::vector<std::string> names = Matching(fs, "*.MAK");
  ASSERT_EQ(names, std::vector<std::string>{Sjis("受注.MAK")});
  EXPECT_EQ(ReadAll(names[0]), "x");
  EXPECT_EQ(ReadAll(Sjis("受注.mak")), "x");
}

// é has no CP932 form; "best fit" would make it e and name another file.
TEST_F(Win32FileSystemTest, ANameWithNoCp932FormGoesByItsShortName) {
  ScopedTempDir::Write(fs::path(L"caf\u00e9.mak"), "x");
  ScopedTempDir::Write("cafe.mak", "other");
  const std::vector<std::string> names = Matching(fs, "*.mak");
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(names[1], "cafe.mak");
  EXPECT_NE(names[0].find('~'), std::string::npos) << names[0];
  EXPECT_EQ(ReadAll(names[0]), "x");
}

TEST_F(Win32FileSystemTest, DevicesAreNoFiles) {
  ScopedTempDir::Write("nul.mak", "");  // under Wine a file, which opens the device
  for (const char* device : {"NUL", "nul.bas", "COM1", "CON"}) {
    EXPECT_EQ(OpenError(device), kErrPathFileAccess) << device;
    EXPECT_FALSE(fs.Exists(device)) << device;
    std::unique_ptr<OutputFile> out;
    EXPECT_FALSE(fs.CreateReplacement(device, &out).ok()) << device;
  }
  EXPECT_EQ(Matching(fs, "*.mak"), std::vector<std::string>{});
}

TEST_F(Win32FileSystemTest, ANameCp932CannotReadIsABadFileName) {
  EXPECT_EQ(OpenError("A\x81"), kErrBadFileName);  // a lead byte without its second byte
  EXPECT_FALSE(fs.Exists("A\x81"));
}

TEST_F(Win32FileSystemTest, AFileLockedByAnotherProgramIsPermissionDenied) {
  ScopedTempDir::Write("locked.bas", "x");
  HANDLE exclusive =
      CreateFileW(L"locked.bas", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(exclusive, INVALID_HANDLE_VALUE);
  EXPECT_EQ(OpenError("locked.bas"), kErrPermissionDenied);
  CloseHandle(exclusive);
}

TEST_F(Win32FileSystemTest, AReplacementTakesThePlaceOfTheNameOnlyWhenClosed) {
  ScopedTempDir::Write("A.TXT", "earlier");
  std::unique_ptr<OutputFile> out;
  ASSERT_TRUE(fs.CreateReplacement("A.TXT", &out).ok());
  ASSERT_TRUE(out->Write("new", 3).ok());
  EXPECT_EQ(ScopedTempDir::Read("A.TXT"), "earlier");
  EXPECT_EQ(Entries(), 2u);
  ASSERT_TRUE(out->Close().ok());
  EXPECT_EQ(ScopedTempDir::Read("A.TXT"), "new");
  ASSERT_TRUE(fs.CreateReplacement("A.TXT", &out).ok());
  out->Abandon();
  EXPECT_EQ(ScopedTempDir::Read("A.TXT"), "new");
  EXPECT_EQ(Entries(), 1u);
}

// Viewers, indexers and virus scanners hold a listing open; it is replaced
// all the same, by a rename over the open file where Windows has one, else
// by a copy in place, unless the holder shares no writing.
TEST_F(Win32FileSystemTest, AListingAnotherProgramHoldsOpenIsReplacedWhereItCanBe) {
  struct Case {
    const char* name;
    DWORD share;
    bool replaced;
  } cases[] = {
      {"SharingEverything", FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, true},
      {"SharingReadAndWrite", FILE_SHARE_READ | FILE_SHARE_WRITE, true},
      {"SharingReadOnly", FILE_SHARE_READ, false},
  };
  for (const Case& c : cases) {
    ScopedTempDir::Write("A.TXT", "the earlier, longer listing");
    HANDLE holder =
        CreateFileW(L"A.TXT", GENERIC_READ, c.share, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE) << c.name;
    std::unique_ptr<OutputFile> out;
    ASSERT_TRUE(fs.CreateReplacement("A.TXT", &out).ok()) << c.name;
    ASSERT_TRUE(out->Write("new", 3).ok()) << c.name;
    const FileStatus closed = out->Close();
    CloseHandle(holder);
    EXPECT_EQ(Entries(), 1u) << c.name;
    if (c.replaced) {
      EXPECT_TRUE(closed.ok()) << c.name << ": " << closed.Message();
      EXPECT_EQ(ScopedTempDir::Read("A.TXT"), "new") << c.name;
    } else {
      EXPECT_EQ(closed.errorNumber(), kErrPermissionDenied) << c.name;
      EXPECT_EQ(closed.reason(), HeldOpenFailure("A.TXT", Japanese()).reason()) << c.name;
      EXPECT_EQ(ScopedTempDir::Read("A.TXT"), "the earlier, longer listing") << c.name;
    }
  }
}

// A second pass writes the first pass's new file again: nothing is cut at
// the rewind, and the file is cut where the second pass ended before it takes
// the place of the name, by a rename or, the listing held open by another
// program, by the copy in place.
TEST_F(Win32FileSystemTest, ARewoundReplacementIsCutBeforeItTakesThePlaceOfTheName) {
  const struct {
    const char* name;
    DWORD share;  // of the other program's handle; 0: none is open
  } cases[] = {
      {"NotHeldOpen", 0},
      {"HeldOpenSharingReadAndWrite", FILE_SHARE_READ | FILE_SHARE_WRITE},
  };
  const std::string first(100000, 'x');
  for (const auto& c : cases) {
    ScopedTempDir::Write("A.TXT", "earlier");
    HANDLE holder = INVALID_HANDLE_VALUE;
    if (c.share != 0) {
      holder = CreateFileW(L"A.TXT", GENERIC_READ, c.share, nullptr, OPEN_EXISTING, 0, nullptr);
      ASSERT_NE(holder, INVALID_HANDLE_VALUE) << c.name;
    }
    std::unique_ptr<OutputFile> out;
    ASSERT_TRUE(fs.CreateReplacement("A.TXT", &out).ok()) << c.name;
    ASSERT_TRUE(out->Write(first.data(), first.size()).ok()) << c.name;
    ASSERT_TRUE(out->Rewind().ok()) << c.name;
    ASSERT_TRUE(out->Write("second", 6).ok()) << c.name;
    fs::path newFile;
    for (const fs::directory_entry& e : fs::directory_iterator(".")) {
      if (e.path().filename() != "A.TXT") newFile = e.path();
    }
    EXPECT_EQ(Entries(), 2u) << c.name << ": no second new file";
    EXPECT_EQ(fs::file_size(newFile), first.size()) << c.name << ": not cut at the rewind";
    const FileStatus closed = out->Close();
    if (holder != INVALID_HANDLE_VALUE) CloseHandle(holder);
    EXPECT_TRUE(closed.ok()) << c.name << ": " << closed.Message();
    EXPECT_EQ(ScopedTempDir::Read("A.TXT"), "second") << c.name;
    EXPECT_EQ(Entries(), 1u) << c.name;
  }
}

// Windows refuses to replace a read-only file, Wine does not; either way it
// is refused before anything is written, and keeps its bytes and attribute.
TEST_F(Win32FileSystemTest, AReadOnlyListingStays) {
  ScopedTempDir::Write("A.TXT", "earlier");
  ASSERT_TRUE(SetFileAttributesW(L"A.TXT", FILE_ATTRIBUTE_READONLY));
  std::unique_ptr<OutputFile> out;
  const FileStatus created = fs.CreateReplacement("A.TXT", &out);
  EXPECT_EQ(created.errorNumber(), kErrPermissionDenied);
  EXPECT_EQ(created.reason(), ReadOnlyFailure("A.TXT", Japanese()).reason());
  EXPECT_EQ(ScopedTempDir::Read("A.TXT"), "earlier");
  EXPECT_TRUE(GetFileAttributesW(L"A.TXT") & FILE_ATTRIBUTE_READONLY);
  EXPECT_EQ(Entries(), 1u);
  SetFileAttributesW(L"A.TXT", FILE_ATTRIBUTE_NORMAL);
}

// A run still writing holds its new file open, so only what a killed run
// left before this run started is removed.
TEST_F(Win32FileSystemTest, ANewFileLeftByAKilledRunIsRemovedByALaterOne) {
  const std::string killed = NewFileName(1234, "00abcd");
  const std::string kept[] = {
      NewFileName(5678, "00abcd"),  // still written: held open below
      NewFileName(1234, "recent"),  // written since this run started
      "A.TXT.qorvex-1234-00abcd",   // another form
  };
  for (const std::string& name : kept) ScopedTempDir::Write(name, "");
  ScopedTempDir::Write(killed, "killed");
  const auto anHourAgo = fs::file_time_type::clock::now() - std::chrono::hours(1);
  for (const std::string& name : {killed, kept[0], kept[2]}) fs::last_write_time(name, anHourAgo);
  HANDLE live =
      CreateFileW(fs::path(kept[0]).c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(live, INVALID_HANDLE_VALUE);
  std::unique_ptr<OutputFile> out;
  ASSERT_TRUE(fs.CreateReplacement("B.TXT", &out).ok());
  ASSERT_TRUE(out->Close().ok());
  CloseHandle(live);
  EXPECT_FALSE(fs::exists(killed));
  for (const std::string& name : kept) EXPECT_TRUE(fs::exists(name)) << name;
}

// What Ctrl-C does before the program ends: a new file still open is marked
// for deletion through its handle, since no path can remove it.
TEST_F(Win32FileSystemTest, AStopRemovesTheNewFilesAndLeavesTheEarlierFiles) {
  ScopedTempDir::Write("A.TXT", "earlier");
  std::unique_ptr<OutputFile> listing;
  ASSERT_TRUE(fs.CreateReplacement("A.TXT", &listing).ok());
  ASSERT_TRUE(listing->Write("half", 4).ok());
  {
    const std::unique_lock lock = NewFiles::Lock();
    NewFiles::RemoveAll();
  }
  EXPECT_FALSE(listing->Close().ok()) << "its new file is gone";
  EXPECT_EQ(ScopedTempDir::Read("A.TXT"), "earlier");
  EXPECT_EQ(Entries(), 1u);
}

// The name of the new file has one length whatever the name it replaces.
TEST_F(Win32FileSystemTest, ANameNearTheLimitIsReplaced) {
  const std::string longest(250, 'a');
  ASSERT_TRUE(fs.ReplaceContents(longest, "new").ok());
  EXPECT_EQ(ScopedTempDir::Read(longest), "new");
}

TEST_F(Win32FileSystemTest, ADirectoryOrADeviceIsASpecialEntry) {
  fs::create_directory("dir");
  ScopedTempDir::Write("file", "");
  EXPECT_TRUE(fs.IsSpecialEntry("DIR"));
  EXPECT_FALSE(fs.IsSpecialEntry("FILE"));
  EXPECT_FALSE(fs.IsSpecialEntry("MISSING"));
}

TEST_F(Win32FileSystemTest, CreateDirectoriesMakesEachMissingLevel) {
  ASSERT_TRUE(fs.CreateDirectories("cfg\\qorvex").ok());
  EXPECT_TRUE(fs::is_directory("cfg/qorvex"));
  EXPECT_TRUE(fs.CreateDirectories("CFG\\QORVEX").ok()) << "one that exists is success";
  const std::string absolute = *WideToCp932(fs::absolute("abs/a/b").wstring());
  EXPECT_TRUE(fs.CreateDirectories(absolute).ok()) << absolute;
  EXPECT_TRUE(fs::is_directory("abs/a/b"));
  ScopedTempDir::Write("cfg/qorvex/QORVEX.INI", "");
  EXPECT_EQ(fs.CreateDirectories("cfg\\qorvex\\QORVEX.INI\\sub").errorNumber(), kErrPathNotFound);
}

TEST_F(Win32FileSystemTest, CanCreateFilesInTriesAndLeavesNothing) {
  fs::create_directory("open");
  ScopedTempDir::Write("file", "");
  EXPECT_TRUE(fs.CanCreateFilesIn("OPEN"));
  EXPECT_FALSE(fs.CanCreateFilesIn("missing"));
  EXPECT_FALSE(fs.CanCreateFilesIn("file"));
  EXPECT_TRUE(fs::is_empty("open"));
}

TEST_F(Win32FileSystemTest, SystemLocationsLieUnderProgramFiles) {
  wchar_t* programFiles = nullptr;
  ASSERT_TRUE(SUCCEEDED(SHGetKnownFolderPath(FOLDERID_ProgramFiles, 0, nullptr, &programFiles)));
  const std::string folder = *WideToCp932(programFiles);
  CoTaskMemFree(programFiles);
  fs::create_directory("own");
  struct Case {
    const char* name;
    std::string directory;
    bool system;
  } cases[] = {
      {"Program Files itself", folder, true},
      {"a folder within", folder + "\\QORVEX", true},
      {"in other letter case", LowerAscii(folder) + "\\qorvex", true},
      {"a name that only begins the same", folder + "X\\QORVEX", false},
      {"a folder of one's own", "own", false},
  };
  for (const Case& c : cases) EXPECT_EQ(fs.IsSystemLocation(c.directory), c.system) << c.name;
}

TEST_F(Win32FileSystemTest, UserSettingsLieInTheApplicationDataFolder) {
  const std::string directory = fs.UserSettingsDirectory();
  ASSERT_GT(directory.size(), 7u);
  EXPECT_EQ(directory.substr(directory.size() - 7), "\\qorvex");
  EXPECT_TRUE(fs::is_directory(*Cp932ToWide(directory.substr(0, directory.size() - 7))));
}

TEST_F(Win32FileSystemTest, TheProgramDirectoryHoldsTheRunningProgram) {
  wchar_t self[MAX_PATH];
  ASSERT_GT(GetModuleFileNameW(nullptr, self, MAX_PATH), 0u);
  const fs::path dir = *Cp932ToWide(fs.ProgramDirectory());
  EXPECT_TRUE(fs::equivalent(dir / fs::path(self).filename(), fs::path(self)));
}

}  // namespace
}  // namespace qorvex
