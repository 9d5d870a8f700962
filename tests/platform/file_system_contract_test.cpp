// The rules every FileSystem keeps, run over each file system under test
// (TestedFileSystems), so that the in-memory one and the real ones cannot
// drift apart: letter case, creation replacing a file, directories, one file
// under two names, the order of wildcard matches, replacement in one step (of
// a new file when it is closed, and of a file's contents) and the error
// numbers. The fault-injecting wrapper is put in front of each. Every call
// goes through the base of the decorators, which must change nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "fakes/fault_injection_file_system.h"
#include "fakes/file_system_worlds.h"
#include "fakes/matching_files.h"
#include "fakes/whole_file.h"
#include "platform/forwarding_file_system.h"

namespace qorvex {
namespace {

using Names = std::vector<std::string>;

template <typename World>
class FileSystemContractTest : public ::testing::Test {
 protected:
  FileSystem& fs() { return forwarding; }

  static std::string ReadAll(FileSystem& fs, const std::string& name) {
    return ReadWhole(fs, name);
  }
  static int OpenError(FileSystem& fs, const std::string& name) {
    // The qualification is needed: inside the class the plain name means this member, which would
    // call itself.
    return qorvex::OpenError(fs, name);
  }
  // Creates `name`, writes `blocks` one call each and closes it; the first
  // error number, or 0.
  static int WriteAll(FileSystem& fs, const std::string& name, const Names& blocks) {
    std::unique_ptr<OutputFile> file;
    // If this fails, s keeps the error, the writes and the close are skipped, and file may be
    // null, which is why both steps at the end test it.
    FileStatus s = fs.CreateReplacement(name, &file);
    for (const std::string& block : blocks) {
      // After a failed write the remaining blocks are not tried, so the number returned is that of
      // the first failure.
      if (s.ok()) s = file->Write(block.data(), block.size());
    }
    // As the writer does: a file whose write failed is dropped, not put in place.
    if (file && s.ok()) s = file->Close();
    // Also reached when Close() itself has failed; the new file is then dropped and the name keeps
    // what it had.
    if (file && !s.ok()) file->Abandon();
    return s.errorNumber();
  }

  World world;
  ForwardingFileSystem forwarding{world.fs()};
};

TYPED_TEST_SUITE(FileSystemContractTest, TestedFileSystems::Types, TestedFileSystems::Names);

TYPED_TEST(FileSystemContractTest, NamesMatchWithoutRegardToLetterCaseComponentByComponent) {
  // The names differ in case in the directory part as well as in the file part, and either slash
  // separates them. Each part has to be matched by itself.
  this->world.PutFile("sub\\Util.bas", "util");
  this->world.PutFile("Form1.frm", "form");
  EXPECT_EQ(this->ReadAll(this->fs(), "FORM1.FRM"), "form");
  EXPECT_EQ(this->ReadAll(this->fs(), "SUB\\UTIL.BAS"), "util");
  EXPECT_EQ(this->ReadAll(this->fs(), "sub/util.BAS"), "util");
  EXPECT_TRUE(this->fs().Exists("form1.FRM"));
  EXPECT_FALSE(this->fs().Exists("FORM2.FRM"));
}

TYPED_TEST(FileSystemContractTest, CreatingUnderAnotherLetterCaseReplacesTheFile) {
  this->world.PutFile("sample.txt", "old contents");
  EXPECT_EQ(this->WriteAll(this->fs(), "SAMPLE.TXT", {"new"}), 0);
  EXPECT_EQ(this->world.FileContents("sample.txt"), "new");
  EXPECT_EQ(Matching(this->fs(), "*"), Names{"sample.txt"});
  EXPECT_EQ(this->WriteAll(this->fs(), "NEW.TXT", {"a", "b"}), 0);
  EXPECT_EQ(this->ReadAll(this->fs(), "new.txt"), "ab");
}

TYPED_TEST(FileSystemContractTest, ANewFileTakesThePlaceOfTheNameOnlyWhenClosed) {
  this->world.PutFile("a.txt", "earlier");
  const int openBefore = this->world.OpenFiles();
  std::unique_ptr<OutputFile> file;
  ASSERT_TRUE(this->fs().CreateReplacement("A.TXT", &file).ok());
  ASSERT_TRUE(file->Write("new", 3).ok());
  EXPECT_EQ(this->ReadAll(this->fs(), "A.TXT"), "earlier");
  ASSERT_TRUE(file->Close().ok());
  EXPECT_EQ(this->ReadAll(this->fs(), "A.TXT"), "new");

  // Dropped, or destroyed without a close: the name is as it was.
  ASSERT_TRUE(this->fs().CreateReplacement("A.TXT", &file).ok());
  ASSERT_TRUE(file->Write("dropped", 7).ok());
  file->Abandon();
  ASSERT_TRUE(this->fs().CreateReplacement("B.TXT", &file).ok());
  file.reset();
  EXPECT_EQ(this->world.FileContents("a.txt"), "new");
  EXPECT_FALSE(this->world.FileContents("B.TXT").has_value());
  EXPECT_EQ(Matching(this->fs(), "*"), Names{"a.txt"}) << "no new file left";
  EXPECT_EQ(this->world.OpenFiles(), openBefore);
}

// A second pass writes its first pass's new file again from the beginning:
// the file put in place is what was written after the rewind, whether that
// is shorter, longer or nothing, and until the close the name keeps the
// earlier file, which a drop after the rewind leaves as it was.
TYPED_TEST(FileSystemContractTest, ARewoundNewFileHoldsWhatWasWrittenSince) {
  const std::string block(100000, 'x');
  const struct {
    const char* name;
    Names before, after;  // written before and after the rewind
    bool closed;
  } cases[] = {
      {"shorter", {block, "tail"}, {"short"}, true},
      {"longer", {"short"}, {block, "more"}, true},
      {"nothing", {block}, {}, true},
      {"dropped", {block}, {"short"}, false},
  };
  for (const auto& c : cases) {
    this->world.PutFile("a.txt", "earlier");
    const int openBefore = this->world.OpenFiles();
    std::unique_ptr<OutputFile> file;
    ASSERT_TRUE(this->fs().CreateReplacement("A.TXT", &file).ok()) << c.name;
    for (const std::string& b : c.before) ASSERT_TRUE(file->Write(b.data(), b.size()).ok());
    ASSERT_TRUE(file->Rewind().ok()) << c.name;
    std::string since;
    for (const std::string& b : c.after) {
      ASSERT_TRUE(file->Write(b.data(), b.size()).ok()) << c.name;
      since += b;
    }
    EXPECT_EQ(this->ReadAll(this->fs(), "A.TXT"), "earlier") << c.name;
    if (c.closed) {
      EXPECT_TRUE(file->Close().ok()) << c.name;
    } else {
      file->Abandon();
    }
    EXPECT_EQ(this->world.FileContents("a.txt"), c.closed ? since : "earlier") << c.name;
    EXPECT_EQ(Matching(this->fs(), "*"), Names{"a.txt"}) << c.name << ": no new file left";
    EXPECT_EQ(this->world.OpenFiles(), openBefore) << c.name;
  }
}

TYPED_TEST(FileSystemContractTest, ADirectoryIsNoFile) {
  this->world.PutDirectory("DIR.MAK");
  EXPECT_FALSE(this->fs().Exists("DIR.MAK"));
  EXPECT_TRUE(Matching(this->fs(), "*").empty());
  EXPECT_EQ(this->ReadAll(this->fs(), "dir.mak"), "error 75");
  EXPECT_EQ(this->WriteAll(this->fs(), "DIR.MAK", {"x"}), kErrPathFileAccess);
  EXPECT_EQ(this->fs().ReplaceContents("DIR.MAK", "x").errorNumber(), kErrPathFileAccess);
  EXPECT_TRUE(this->world.IsDirectory("DIR.MAK"));
}

TYPED_TEST(FileSystemContractTest, AFileHasOneIdentityUnderEveryName) {
  this->world.PutFile("Form1.frm", "");
  this->world.PutFile("sub\\A.bas", "");
  this->world.PutFile("Other.frm", "");
  this->world.PutDirectory("DIR.FRM");
  const std::string form = this->fs().FileIdentity("FORM1.FRM");
  EXPECT_FALSE(form.empty());
  EXPECT_EQ(this->fs().FileIdentity("form1.frm"), form);
  EXPECT_EQ(this->fs().FileIdentity("SUB\\A.BAS"), this->fs().FileIdentity("sub/a.bas"));
  EXPECT_NE(this->fs().FileIdentity("OTHER.FRM"), form);
  EXPECT_EQ(this->fs().FileIdentity("NONE.FRM"), "") << "only an existing file";
  EXPECT_EQ(this->fs().FileIdentity("DIR.FRM"), "") << "only a regular file";
}

TYPED_TEST(FileSystemContractTest, WildcardsListRegularFilesOfTheDirectoryInByteOrder) {
  for (const char* name : {"b.mak", "SAMPLE.MAK", "A.Mak", "notes.txt", "mak", "sub\\C.MAK"}) {
    this->world.PutFile(name, "");
  }
  this->world.PutDirectory("DIR.MAK");
  EXPECT_EQ(Matching(this->fs(), "*.mak"), (Names{"A.Mak", "SAMPLE.MAK", "b.mak"}));
  EXPECT_EQ(Matching(this->fs(), "?.MAK"), (Names{"A.Mak", "b.mak"}));
  EXPECT_TRUE(Matching(this->fs(), "*.frm").empty());
}

TYPED_TEST(FileSystemContractTest, WildcardsLookInTheDirectoryThePatternNames) {
  for (const char* name : {"Orders\\B.MAK", "Orders\\a.mak", "Orders\\sub\\C.MAK", "D.MAK"}) {
    this->world.PutFile(name, "");
  }
  EXPECT_EQ(Matching(this->fs(), "ORDERS\\*.mak"), (Names{"B.MAK", "a.mak"}));
  EXPECT_EQ(Matching(this->fs(), "orders/SUB\\*.MAK"), Names{"C.MAK"});
  EXPECT_EQ(Matching(this->fs(), "*.mak"), Names{"D.MAK"});
  Names names{"stale"};
  const FileStatus missing = this->fs().MatchingFiles("nowhere\\*.mak", &names);
  EXPECT_FALSE(missing.ok()) << "a directory that is not there is not an empty one";
  EXPECT_EQ(missing.fileName(), "nowhere");
  EXPECT_TRUE(names.empty());
}

TYPED_TEST(FileSystemContractTest, SubdirectoriesAreTheDirectoriesByNameInByteOrder) {
  // b is made before a, so the expected order can only come from sorting. The file beside them and
  // the directory one level further down must not be listed.
  this->world.PutDirectory("top\\b");
  this->world.PutFile("top\\a\\deeper\\X.MAK", "");
  this->world.PutFile("top\\file", "");
  Names names;
  ASSERT_TRUE(this->fs().Subdirectories("TOP", &names).ok());
  EXPECT_EQ(names, (Names{"a", "b"}));
  // The same vector is used again and must then hold just "deeper": the call replaces its contents
  // and does not add to them.
  ASSERT_TRUE(this->fs().Subdirectories("top\\a", &names).ok());
  EXPECT_EQ(names, Names{"deeper"});
  const FileStatus missing = this->fs().Subdirectories("nosuch", &names);
  EXPECT_FALSE(missing.ok());
  // The failure carries the name as it was asked for, for use in a message.
  EXPECT_EQ(missing.fileName(), "nosuch");
  // DenyReading() returns false where access cannot be taken away, for instance when the tests run
  // as root. The check is then left out and the rest of the test still counts.
  if (this->world.DenyReading("top\\b")) {
    EXPECT_EQ(this->fs().Subdirectories("top\\b", &names).errorNumber(), kErrPermissionDenied);
  }
}

TYPED_TEST(FileSystemContractTest, ADirectoryHasOneIdentityUnderEveryName) {
  this->world.PutDirectory("top\\a");
  this->world.PutFile("top\\file", "");
  // The text of an identity has no meaning of its own. It is good for comparing, and an empty one
  // means that there is no such directory.
  const std::string a = this->fs().DirectoryIdentity("top\\a");
  EXPECT_FALSE(a.empty());
  EXPECT_EQ(this->fs().DirectoryIdentity("TOP/A"), a);
  EXPECT_NE(this->fs().DirectoryIdentity("top"), a);
  EXPECT_NE(this->fs().DirectoryIdentity("."), "");
  // A file has no directory identity, although the name exists.
  EXPECT_EQ(this->fs().DirectoryIdentity("top\\file"), "");
  EXPECT_EQ(this->fs().DirectoryIdentity("nosuch"), "");
}

TYPED_TEST(FileSystemContractTest, TheActualPathIsTheDisksSpellingFromTheCurrentDirectory) {
  this->world.PutFile("sub\\Util.bas", "");
  this->world.PutFile("orders\\Form1.frm", "");
  this->world.PutFile("common\\C.bas", "");
  // The result is spelled as on the disk and joined with forward slashes, whichever slash was
  // asked with.
  EXPECT_EQ(this->fs().ActualPath("SUB\\UTIL.BAS"), "sub/Util.bas");
  EXPECT_EQ(this->fs().ActualPath(".\\sub\\.\\util.bas"), "sub/Util.bas");
  EXPECT_EQ(this->fs().ActualPath("orders/FORM1.FRM"), "orders/Form1.frm");
  // "orders\\.." cancels out and is not kept in the result, so one file reached by two routes gets
  // one path.
  EXPECT_EQ(this->fs().ActualPath("orders\\..\\COMMON\\C.BAS"), "common/C.bas");
  // Empty means that no such file exists; no exception or error number is involved.
  EXPECT_EQ(this->fs().ActualPath("GONE.BAS"), "");
  EXPECT_EQ(this->fs().ActualPath("sub"), "");  // a directory is no file
}

TYPED_TEST(FileSystemContractTest, ReplaceContentsPutsTheWholeFileInPlaceInOneStep) {
  this->world.PutFile("qorvex.ini", "old");
  ASSERT_TRUE(this->fs().ReplaceContents("QORVEX.INI", "new contents").ok());
  EXPECT_EQ(this->world.FileContents("qorvex.ini"), "new contents");
  ASSERT_TRUE(this->fs().ReplaceContents("sub.ini", "made").ok());
  EXPECT_EQ(Matching(this->fs(), "*"), (Names{"qorvex.ini", "sub.ini"})) << "no temporary left";
  // A replacement that fails leaves nothing behind.
  EXPECT_EQ(this->fs().ReplaceContents("NODIR\\A.INI", "x").errorNumber(), kErrPathNotFound);
  EXPECT_FALSE(this->world.FileContents("NODIR\\A.INI").has_value());
  EXPECT_EQ(this->world.FileContents("qorvex.ini"), "new contents");
}

TYPED_TEST(FileSystemContractTest, FailuresCarryTheRunTimeErrorNumbers) {
  this->world.PutFile("file", "");
  this->world.PutDirectory("dir");
  // The calls are made while the array is filled, from top to bottom; the loop afterwards only
  // compares. EXPECT_EQ goes on after a mismatch, so one run reports every wrong number with its
  // description.
  struct Case {
    const char* what;
    int got, expected;
  } cases[] = {
      {"open a missing file", this->OpenError(this->fs(), "NOFILE.BAS"), kErrFileNotFound},
      {"open in a missing directory", this->OpenError(this->fs(), "NODIR\\A.BAS"),
       kErrPathNotFound},
      {"open under a file", this->OpenError(this->fs(), "file\\A.BAS"), kErrPathNotFound},
      {"open a directory", this->OpenError(this->fs(), "dir"), kErrPathFileAccess},
      {"create in a missing directory", this->WriteAll(this->fs(), "NODIR\\A.TXT", {}),
       kErrPathNotFound},
      {"create a directory", this->WriteAll(this->fs(), "DIR", {}), kErrPathFileAccess},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;
}

TYPED_TEST(FileSystemContractTest, AFileThatMayNotBeReadIsRefused) {
  this->world.PutFile("locked", "x");
  this->world.PutFile("shut\\M.BAS", "x");
  // Two ways of being refused: the file itself is closed to reading, or the directory on the way
  // to it is. Both have to give 70, permission denied, and not a "not found".
  if (!this->world.DenyReading("locked") || !this->world.DenyReading("shut")) {
    GTEST_SKIP() << "root reads every file here";
  }
  EXPECT_EQ(this->ReadAll(this->fs(), "LOCKED"), "error 70");
  EXPECT_EQ(this->ReadAll(this->fs(), "shut\\M.BAS"), "error 70");
}

// The wrapper in front of each: a failing call never reaches the file system
// behind, except a close, which closes the file there and then fails; a new
// file whose close or commit fails is dropped there, so its name is as it was.
// Reads at an offset go to the open file and leave its reads in order where
// they were; its version tells a write over it, and a rename over its name
// leaves it (and its bytes) as they were.
TYPED_TEST(FileSystemContractTest, AnOpenFileIsReadAgainAtAnOffsetAndItsVersionTellsAWrite) {
  this->world.PutFile("m.bas", "0123456789");
  std::unique_ptr<InputFile> file;
  ASSERT_TRUE(this->fs().OpenForReading("M.BAS", &file).ok());
  auto readAt = [&](std::uint64_t offset, std::size_t size) {
    std::string bytes(size, '\0');
    std::size_t got = 0;
    EXPECT_TRUE(file->ReadAt(offset, bytes.data(), size, &got).ok());
    return bytes.substr(0, got);
  };
  auto version = [&] {
    FileVersion v;
    EXPECT_TRUE(file->Examine(&v).ok());
    return v;
  };
  char buffer[4];
  std::size_t got = 0;
  ASSERT_TRUE(file->Read(buffer, 3, &got).ok());
  EXPECT_EQ(std::string(buffer, got), "012");
  EXPECT_EQ(readAt(6, 3), "678");
  EXPECT_EQ(readAt(8, 5), "89");
  EXPECT_EQ(readAt(10, 1), "");
  EXPECT_EQ(readAt(100, 1), "");
  ASSERT_TRUE(file->Read(buffer, 4, &got).ok());
  EXPECT_EQ(std::string(buffer, got), "3456") << "reads in order go on where they were";
  const FileVersion opened = version();
  EXPECT_EQ(opened.size, 10u);
  EXPECT_EQ(version(), opened);

  if (this->world.ReplaceByRename("M.BAS", "abcdefghijklmnop")) {
    EXPECT_EQ(readAt(0, 4), "0123") << "the open file, not the one now named so";
    EXPECT_EQ(version(), opened);
  }
  file->Close();

  file.reset();
  ASSERT_TRUE(this->fs().OpenForReading("M.BAS", &file).ok());
  const FileVersion before = version();
  this->world.RewriteInPlace("M.BAS", "ABCDEFGHIJKLMNOP");  // the same size
  EXPECT_EQ(readAt(0, 4), "ABCD");
  EXPECT_NE(version(), before);
  file->Close();
}

TYPED_TEST(FileSystemContractTest, InjectedFailuresLeaveTheFilesBehindAsTheRulesSay) {
  using Op = FaultInjectionFileSystem::Op;
  FaultInjectionFileSystem faults(this->fs());
  this->world.PutFile("old.txt", "old");
  const int openBefore = this->world.OpenFiles();

  faults.FailNth(Op::kCreate, 1);
  EXPECT_EQ(this->WriteAll(faults, "OLD.TXT", {"new"}), kErrDeviceIo);
  EXPECT_EQ(this->world.FileContents("old.txt"), "old");

  faults.FailNth(Op::kWrite, 2, kErrDiskFull);
  EXPECT_EQ(this->WriteAll(faults, "OLD.TXT", {"one", "two"}), kErrDiskFull);
  EXPECT_EQ(this->world.FileContents("old.txt"), "old");

  faults.FailNth(Op::kClose, 1);
  EXPECT_EQ(this->WriteAll(faults, "OLD.TXT", {"all"}), kErrDeviceIo);
  EXPECT_EQ(this->world.FileContents("old.txt"), "old");
  faults.FailNth(Op::kCommit, 1);
  EXPECT_EQ(this->WriteAll(faults, "OLD.TXT", {"all"}), kErrDeviceIo);
  EXPECT_EQ(this->world.FileContents("old.txt"), "old");
  EXPECT_EQ(this->world.OpenFiles(), openBefore) << "closed behind the failure";
  EXPECT_EQ(Matching(this->fs(), "*"), Names{"old.txt"}) << "no new file left";
  EXPECT_EQ(this->WriteAll(faults, "OLD.TXT", {"all"}), 0);

  faults.FailNth(Op::kReplace, 1);
  EXPECT_EQ(faults.ReplaceContents("OLD.TXT", "x").errorNumber(), kErrDeviceIo);
  faults.FailNth(Op::kRead, 1);
  EXPECT_EQ(this->ReadAll(faults, "OLD.TXT"), "error 57");
  faults.FailNth(Op::kOpen, 1, kErrTooManyFiles);
  EXPECT_EQ(this->ReadAll(faults, "OLD.TXT"), "error 67");
  EXPECT_EQ(this->ReadAll(faults, "OLD.TXT"), "all");
  EXPECT_EQ(faults.injected().size(), 7u);
}

}  // namespace
}  // namespace qorvex
