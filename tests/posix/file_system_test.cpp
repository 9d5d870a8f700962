#include "posix/file_system.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "fakes/matching_files.h"
#include "fakes/scoped_environment.h"
#include "fakes/scoped_temp_dir.h"
#include "fakes/test_text.h"
#include "fakes/whole_file.h"
#include "posix/deep_tree.h"
#include "posix/deferred_closer.h"
#include "posix/descriptor.h"
#include "posix/encoding.h"
#include "posix/stop_signals.h"
#include "run/listing_layout.h"
#include "text/new_file_name.h"

namespace qorvex {
namespace {

namespace fs = std::filesystem;

TEST(NativeSpellingTest, MapsDosNamesToPosixPaths) {
  struct Case {
    std::string name, native;
  } cases[] = {
      {"SUB\\UTIL.BAS", "SUB/UTIL.BAS"},
      {"..\\COMMON\\COMMON.BAS", "../COMMON/COMMON.BAS"},
      {"C:\\SRC\\LONGNAME.BAS", "/SRC/LONGNAME.BAS"},
      {"\\QORVEX.INI", "/QORVEX.INI"},
      {"d:FILE.BAS", "FILE.BAS"},
      {Sjis("表\\示.BAS"), "表/示.BAS"},  // 表 ends in the byte of a backslash
      {"\x81", "\x81"},                   // not CP932: the bytes as they are
  };
  for (const Case& c : cases) EXPECT_EQ(NativeSpelling(c.name), c.native) << c.name;
}

class PosixFileSystemTest : public ::testing::Test {
 protected:
  std::string ReadAll(const std::string& name) { return ReadWhole(fs, name); }
  int OpenError(const std::string& name) { return qorvex::OpenError(fs, name); }

  ScopedTempDir dir;
  PosixFileSystem fs;
};

TEST_F(PosixFileSystemTest, NamesMatchWithoutRegardToLetterCaseComponentByComponent) {
  fs::create_directories("sub");
  ScopedTempDir::Write("sub/Util.bas", "util");
  ScopedTempDir::Write("Form1.frm", "form");
  EXPECT_EQ(ReadAll("FORM1.FRM"), "form");
  EXPECT_EQ(ReadAll("SUB\\UTIL.BAS"), "util");
  EXPECT_TRUE(fs.Exists("form1.FRM"));
  EXPECT_EQ(fs.FileIdentity("FORM1.FRM"), fs.FileIdentity("form1.frm"));
  EXPECT_NE(fs.FileIdentity("FORM1.FRM"), fs.FileIdentity("SUB\\UTIL.BAS"));
}

TEST_F(PosixFileSystemTest, CreatingUnderAnotherLetterCaseReplacesTheFile) {
  ScopedTempDir::Write("sample.txt", "old");
  std::unique_ptr<OutputFile> out;
  ASSERT_TRUE(fs.CreateReplacement("SAMPLE.TXT", &out).ok());
  ASSERT_TRUE(out->Write("new", 3).ok());
  ASSERT_TRUE(out->Close().ok());
  EXPECT_EQ(ScopedTempDir::Read("sample.txt"), "new");
  EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1);
}

TEST_F(PosixFileSystemTest, WildcardsFindFilesInByteOrderIgnoringCase) {
  for (const char* name : {"b.mak", "SAMPLE.MAK", "A.Mak", "notes.txt", "mak"}) {
    ScopedTempDir::Write(name, "");
  }
  fs::create_directory("DIR.MAK");
  EXPECT_EQ(Matching(fs, "*.mak"), (std::vector<std::string>{"A.Mak", "SAMPLE.MAK", "b.mak"}));
  EXPECT_FALSE(fs.Exists("DIR.MAK"));
}

// The directory tells an entry's type; a link's is that of what it leads to.
TEST_F(PosixFileSystemTest, WildcardsFindLinksToFilesAndPassOverOtherLinks) {
  ScopedTempDir::Write("real.txt", "");
  fs::create_directory("dir");
  fs::create_symlink("real.txt", "FILE.MAK");
  fs::create_symlink("dir", "DIR.MAK");
  fs::create_symlink("nowhere", "GONE.MAK");
  EXPECT_EQ(Matching(fs, "*.mak"), std::vector<std::string>{"FILE.MAK"});
}

TEST_F(PosixFileSystemTest, LinksAndHardLinksShareTheIdentityOfTheirFile) {
  ScopedTempDir::Write("Form1.frm", "");
  fs::create_symlink("Form1.frm", "LINK.FRM");
  fs::create_hard_link("Form1.frm", "HARD.FRM");
  fs::create_symlink("nowhere", "GONE.FRM");
  const std::string form = fs.FileIdentity("FORM1.FRM");
  EXPECT_FALSE(form.empty());
  EXPECT_EQ(fs.FileIdentity("LINK.FRM"), form);
  EXPECT_EQ(fs.FileIdentity("HARD.FRM"), form);
  EXPECT_EQ(fs.FileIdentity("GONE.FRM"), "");
}

// A short read that ends at the size the file had when it was opened is its
// end; bytes that arrived before that read are read all the same.
TEST_F(PosixFileSystemTest, AFileThatGrewAfterItWasOpenedIsReadToItsNewEnd) {
  ScopedTempDir::Write("GROWS.BAS", "12345");
  std::unique_ptr<InputFile> in;
  ASSERT_TRUE(fs.OpenForReading("GROWS.BAS", &in).ok());
  ScopedTempDir::Write("GROWS.BAS", "1234567890");
  std::string read;
  char buffer[64];
  for (std::size_t got = 1; got != 0;) {
    ASSERT_TRUE(in->Read(buffer, sizeof buffer, &got).ok());
    read.append(buffer, got);
  }
  EXPECT_EQ(read, "1234567890");
}

// A link to a directory is no subdirectory: through "up" a walk would come
// back to where it started. A link has the identity of its directory.
TEST_F(PosixFileSystemTest, ALinkToADirectoryIsNoSubdirectoryButHasItsIdentity) {
  fs::create_directories("top/a");
  fs::create_directory_symlink("..", "top/up");
  fs::create_directory_symlink("a", "top/link");
  std::vector<std::string> names;
  ASSERT_TRUE(fs.Subdirectories("top", &names).ok());
  EXPECT_EQ(names, std::vector<std::string>{"a"});
  EXPECT_EQ(fs.DirectoryIdentity("top/link"), fs.DirectoryIdentity("top/a"));
}

// ".." after a link leads where the link's target's parent is, so it stays.
TEST_F(PosixFileSystemTest, TheActualPathKeepsDotDotAfterALink) {
  fs::create_directories("real/inner");
  ScopedTempDir::Write("real/A.BAS", "");
  fs::create_directory_symlink("real/inner", "link");
  EXPECT_EQ(fs.ActualPath("LINK\\..\\a.bas"), "link/../A.BAS");
  EXPECT_EQ(fs.ActualPath("real\\inner\\..\\A.BAS"), "real/A.BAS");
  EXPECT_EQ(
      fs.ActualPath("..\\" + NameFromNative(dir.path().filename().string()) + "\\real\\a.bas"),
      "../" + NameFromNative(dir.path().filename().string()) + "/real/A.BAS");
}

TEST_F(PosixFileSystemTest, JapaneseNamesCrossAsCp932) {
  ScopedTempDir::Write("受注.MAK", "x");
  const std::vector<std::string> names = Matching(fs, "*.MAK");
  ASSERT_EQ(names, std::vector<std::string>{Sjis("受注.MAK")});
  const std::string& name = names.front();
  EXPECT_EQ(ReadAll(name), "x");
}

// Each file is found under the name the listing gave, and names built from it
// lead beside it, never to the file that a DOS reading of the name would be.
TEST_F(PosixFileSystemTest, NamesWithNoCp932FormLeadBackToTheirOwnFiles) {
  const std::string natives[] = {"caf\xc3\xa9.mak", "bad\xff.mak", "a\\b.mak", "c:x.mak"};
  fs::create_directory("a");
  ScopedTempDir::Write("a/b.mak", "the DOS reading of a\\b.mak");
  ScopedTempDir::Write("x.mak", "the DOS reading of c:x.mak");
  for (const std::string& native : natives) ScopedTempDir::Write(native, native);
  const std::vector<std::string> found = Matching(fs, "*.mak");
  ASSERT_EQ(found.size(), 5u);
  for (const std::string& name : found) {
    const std::string native = NativeFromName(name);
    EXPECT_EQ(ReadAll(name), native == "x.mak" ? "the DOS reading of c:x.mak" : native);
    std::unique_ptr<OutputFile> out;
    ASSERT_TRUE(fs.CreateReplacement(ListingName(name, "TXT"), &out).ok()) << native;
    ASSERT_TRUE(out->Close().ok());
    EXPECT_TRUE(fs::exists(native.substr(0, native.size() - 3) + "TXT")) << native;
  }
  EXPECT_EQ(std::distance(fs::directory_iterator("a"), fs::directory_iterator()), 1);
}

TEST_F(PosixFileSystemTest, OpenFailuresCarryTheRunTimeErrorNumbers) {
  fs::create_directory("dir");
  ScopedTempDir::Write("file", "");
  EXPECT_EQ(OpenError("NOFILE.BAS"), kErrFileNotFound);
  EXPECT_EQ(OpenError("NODIR\\A.BAS"), kErrPathNotFound);
  EXPECT_EQ(OpenError("file\\A.BAS"), kErrPathNotFound);
  EXPECT_EQ(OpenError("dir"), kErrPathFileAccess);
  EXPECT_EQ(OpenError("/dev/zero"), kErrPathFileAccess);  // no endless line from a device
  if (geteuid() != 0) {
    ScopedTempDir::Write("locked", "");
    chmod("locked", 0);
    EXPECT_EQ(OpenError("locked"), kErrPermissionDenied);
  }
}

TEST_F(PosixFileSystemTest, ReplaceContentsSwapsTheWholeFileAndKeepsItsMode) {
  ScopedTempDir::Write("qorvex.ini", "old");
  chmod("qorvex.ini", 0640);
  ASSERT_TRUE(fs.ReplaceContents("QORVEX.INI", "new").ok());
  EXPECT_EQ(ScopedTempDir::Read("qorvex.ini"), "new");
  struct stat st;
  ASSERT_EQ(stat("qorvex.ini", &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1);
}

TEST(SyncDirectoryTest, SyncsTheDirectoryThatHoldsAPath) {
  ScopedTempDir dir;
  ScopedTempDir::Write("a.ini", "");
  EXPECT_TRUE(SyncDirectoryOf("a.ini"));
  EXPECT_TRUE(SyncDirectoryOf((dir.path() / "a.ini").string()));
  EXPECT_TRUE(SyncDirectoryOf("/QORVEX.INI"));
  EXPECT_FALSE(SyncDirectoryOf("missing/a.ini"));
  EXPECT_FALSE(SyncDirectoryOf("a.ini/b.ini")) << "a file is no directory";
}

// The directory sync comes after the rename: once it cannot be done the new
// file is in place already, and the replacement has succeeded.
TEST_F(PosixFileSystemTest, ReplaceContentsSucceedsWhereTheDirectoryCannotBeOpened) {
  if (geteuid() == 0) GTEST_SKIP() << "root opens every directory";
  fs::create_directory("wx");
  ScopedTempDir::Write("wx/qorvex.ini", "old");
  chmod("wx", 0300);  // entries can be made and renamed, the directory not opened
  const FileStatus replaced = fs.ReplaceContents("wx\\qorvex.ini", "new");
  chmod("wx", 0700);
  EXPECT_TRUE(replaced.ok()) << replaced.Message();
  EXPECT_EQ(ScopedTempDir::Read("wx/qorvex.ini"), "new");
}

TEST_F(PosixFileSystemTest, AFailedReplaceLeavesTheOldFileAndNoTemporary) {
  // Files may grow to 2 bytes at most, even for root: the write fails.
  const std::string name(250, 'q');
  ScopedTempDir::Write(name, "old");
  rlimit before;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  rlimit small = before;
  small.rlim_cur = 2;
  void (*previous)(int) = signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const FileStatus replaced = fs.ReplaceContents(name, "new");
  setrlimit(RLIMIT_FSIZE, &before);
  signal(SIGXFSZ, previous);
  EXPECT_FALSE(replaced.ok());
  EXPECT_EQ(ScopedTempDir::Read(name), "old");
  EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1);
}

TEST_F(PosixFileSystemTest, ReplaceContentsWritesThroughALinkButNeverReplacesADevice) {
  fs::create_directory("real");
  ScopedTempDir::Write("real/qorvex.ini", "old");
  fs::create_symlink("real/qorvex.ini", "QORVEX.INI");
  ASSERT_TRUE(fs.ReplaceContents("QORVEX.INI", "new").ok());
  EXPECT_EQ(ScopedTempDir::Read("real/qorvex.ini"), "new");
  EXPECT_TRUE(fs::is_symlink("QORVEX.INI"));
  // The rename beside a link's target would put a regular file in place of
  // the FIFO (or of /dev/null, for root).
  ASSERT_EQ(mkfifo("real/fifo", 0600), 0);
  fs::create_symlink("real/fifo", "FIFO.INI");
  EXPECT_EQ(fs.ReplaceContents("FIFO.INI", "new").errorNumber(), kErrPathFileAccess);
  EXPECT_TRUE(fs::is_fifo("real/fifo"));
  EXPECT_EQ(std::distance(fs::directory_iterator("real"), fs::directory_iterator()), 2);
}

std::size_t Entries() {
  return static_cast<std::size_t>(
      std::distance(fs::directory_iterator("."), fs::directory_iterator()));
}

std::unique_ptr<OutputFile> Replacement(PosixFileSystem& fs, const std::string& name,
                                        const std::string& bytes) {
  std::unique_ptr<OutputFile> out;
  EXPECT_TRUE(fs.CreateReplacement(name, &out).ok()) << name;
  if (out) {
    EXPECT_TRUE(out->Write(bytes.data(), bytes.size()).ok()) << name;
  }
  return out;
}

// A directory that cannot be opened is a failure that names it, never a
// directory without projects: the current one as ".".
TEST_F(PosixFileSystemTest, ADirectoryThatCannotBeOpenedCannotBeListed) {
  std::vector<std::string> names{"stale"};
  const FileStatus missing = fs.MatchingFiles("gone\\*.mak", &names);
  EXPECT_EQ(missing.fileName(), "gone");
  EXPECT_EQ(missing.errorNumber(), kErrPathNotFound);
  EXPECT_TRUE(names.empty());
  if (geteuid() == 0) GTEST_SKIP() << "root opens every directory";
  fs::create_directories("wx");
  ScopedTempDir::Write("wx/A.MAK", "");
  chmod("wx", 0300);  // entered, but not opened
  ASSERT_EQ(chdir("wx"), 0);
  const FileStatus here = fs.MatchingFiles("*.mak", &names);
  ASSERT_EQ(chdir(dir.path().c_str()), 0);
  chmod("wx", 0700);
  EXPECT_EQ(here.fileName(), ".");
  EXPECT_EQ(here.errorNumber(), kErrPermissionDenied);
  EXPECT_TRUE(names.empty());
}

// Deeper than PATH_MAX no path can be handed to the system whole: the
// directory is still walked, its project found in another letter case and
// read, and its listing written beside it, with no new file left.
TEST_F(PosixFileSystemTest, ADirectoryDeeperThanPathMaxIsWalkedReadAndWritten) {
  DeepTree tree;
  tree.Write("D.MAK", "M.BAS\r\n");
  const std::string deep = tree.path();
  const std::size_t last = deep.rfind('/');
  std::vector<std::string> names;
  ASSERT_TRUE(fs.Subdirectories(deep.substr(0, last), &names).ok());
  EXPECT_EQ(names, std::vector<std::string>{deep.substr(last + 1)});
  EXPECT_FALSE(fs.DirectoryIdentity(deep).empty());
  EXPECT_EQ(Matching(fs, deep + "\\*.mak"), std::vector<std::string>{"D.MAK"});
  EXPECT_TRUE(fs.Exists(deep + "\\d.mak"));
  EXPECT_FALSE(fs.FileIdentity(deep + "\\D.MAK").empty());
  EXPECT_EQ(fs.ActualPath(deep + "\\d.mak"), deep + "/D.MAK");
  EXPECT_EQ(ReadAll(deep + "\\d.mak"), "M.BAS\r\n");
  EXPECT_TRUE(fs.CanCreateFilesIn(deep));
  for (const char* listing : {"D.TXT", "d.txt"}) {  // a new one, then in its place
    std::unique_ptr<OutputFile> out = Replacement(fs, deep + "\\" + listing, listing);
    ASSERT_TRUE(out);
    EXPECT_TRUE(out->Close().ok()) << listing;
    EXPECT_EQ(tree.Entries(), (std::vector<std::string>{"D.MAK", "D.TXT"})) << listing;
    EXPECT_EQ(ReadAll(deep + "\\D.TXT"), listing);
  }
  std::unique_ptr<OutputFile> dropped = Replacement(fs, deep + "\\D.TXT", "dropped");
  ASSERT_TRUE(dropped);
  dropped->Abandon();
  EXPECT_EQ(tree.Entries(), (std::vector<std::string>{"D.MAK", "D.TXT"}));
}

TEST_F(PosixFileSystemTest, AReplacementTakesThePlaceOfTheNameOnlyWhenClosed) {
  ScopedTempDir::Write("A.TXT", "earlier");
  chmod("A.TXT", 0604);
  std::unique_ptr<OutputFile> out = Replacement(fs, "A.TXT", "new");
  EXPECT_EQ(ScopedTempDir::Read("A.TXT"), "earlier");
  // Its new file is plainly the program's and is no project.
  EXPECT_EQ(Entries(), 2u);
  EXPECT_TRUE(Matching(fs, "*.mak").empty());
  for (const auto& e : fs::directory_iterator(".")) {
    if (e.path().filename() != "A.TXT") {
      EXPECT_EQ(NewFileWriter(e.path().filename().string()), getpid()) << e.path();
    }
  }
  ASSERT_TRUE(out->Close().ok());
  EXPECT_EQ(ScopedTempDir::Read("A.TXT"), "new");
  struct stat st;
  ASSERT_EQ(stat("A.TXT", &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0604u);
  EXPECT_EQ(Entries(), 1u);
}

TEST_F(PosixFileSystemTest, AnAbandonedOrFailedReplacementLeavesTheNameAndNoNewFile) {
  ScopedTempDir::Write("A.TXT", "earlier");
  Replacement(fs, "A.TXT", "dropped")->Abandon();
  Replacement(fs, "A.TXT", "destroyed unclosed");
  EXPECT_EQ(ScopedTempDir::Read("A.TXT"), "earlier");
  EXPECT_EQ(Entries(), 1u);

  // The rename fails: a directory has taken the name in the meantime.
  std::unique_ptr<OutputFile> out = Replacement(fs, "B.TXT", "new");
  fs::create_directories("B.TXT/inside");
  EXPECT_EQ(out->Close().errorNumber(), kErrPathFileAccess);
  EXPECT_TRUE(fs::is_directory("B.TXT/inside"));
  EXPECT_EQ(Entries(), 2u);
}

TEST_F(PosixFileSystemTest, ADirectoryIsNotReplaced) {
  fs::create_directory("A.TXT");
  std::unique_ptr<OutputFile> out;
  EXPECT_EQ(fs.CreateReplacement("A.TXT", &out).errorNumber(), kErrPathFileAccess);
  EXPECT_TRUE(fs::is_directory("A.TXT"));
  EXPECT_EQ(Entries(), 1u);
}

// Two runs at once: each writes a file of its own, and the name ends with
// the one closed last, whole.
TEST_F(PosixFileSystemTest, TwoReplacementsOfOneNameEachStayWhole) {
  std::unique_ptr<OutputFile> first = Replacement(fs, "A.TXT", "first");
  std::unique_ptr<OutputFile> second = Replacement(fs, "A.TXT", "second");
  ASSERT_TRUE(second->Close().ok());
  EXPECT_EQ(ScopedTempDir::Read("A.TXT"), "second");
  ASSERT_TRUE(first->Close().ok());
  EXPECT_EQ(ScopedTempDir::Read("A.TXT"), "first");
  EXPECT_EQ(Entries(), 1u);
}

int OpenDescriptors() {
  return static_cast<int>(
      std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator()));
}

// As the program runs, with the old files freed through a closer: the entry
// is replaced as a rename replaces it (a link itself, never what it leads
// to), the name is the only entry left as soon as Close() returns, and no
// descriptor is left open once the closer is done.
TEST(DeferredCloserTest, AReplacementThroughItLeavesWhatARenameLeaves) {
  const struct {
    const char* name;
    void (*layOut)();
  } cases[] = {
      {"a regular file", [] { ScopedTempDir::Write("LIST.TXT", "old"); }},
      {"a link to a file", [] { fs::create_symlink("target", "LIST.TXT"); }},
      {"a dangling link", [] { fs::create_symlink("nowhere", "LIST.TXT"); }},
      {"no entry", [] {}},
  };
  for (const auto& c : cases) {
    ScopedTempDir dir;
    ScopedTempDir::Write("target", "target");
    c.layOut();
    const std::size_t entries =
        fs::exists(fs::symlink_status("LIST.TXT")) ? Entries() : Entries() + 1;
    const int descriptors = OpenDescriptors();
    {
      DeferredCloser closer;
      PosixFileSystem fs(&closer);
      std::unique_ptr<OutputFile> out = Replacement(fs, "LIST.TXT", "new");
      ASSERT_TRUE(out->Close().ok()) << c.name;
      EXPECT_EQ(Entries(), entries) << c.name;
    }
    EXPECT_EQ(OpenDescriptors(), descriptors) << c.name;
    EXPECT_FALSE(fs::is_symlink("LIST.TXT")) << c.name;
    EXPECT_EQ(ScopedTempDir::Read("LIST.TXT"), "new") << c.name;
    EXPECT_EQ(ScopedTempDir::Read("target"), "target") << c.name;
  }
}

// A new file dropped (the first pass's listing, before a second pass) is
// freed through the closer: its name is gone as soon as it is dropped, the
// earlier file stays as it was, the next replacement of the name stands
// alone, and no descriptor is left open once the closer is done.
TEST(DeferredCloserTest, ADroppedReplacementLeavesTheNameAsItWas) {
  const struct {
    const char* how;
    void (*drop)(std::unique_ptr<OutputFile>&);
  } cases[] = {
      {"abandoned", [](std::unique_ptr<OutputFile>& out) { out->Abandon(); }},
      {"destroyed unclosed", [](std::unique_ptr<OutputFile>& out) { out.reset(); }},
  };
  for (const auto& c : cases) {
    ScopedTempDir dir;
    ScopedTempDir::Write("LIST.TXT", "old");
    const std::size_t entries = Entries();
    const int descriptors = OpenDescriptors();
    {
      DeferredCloser closer;
      PosixFileSystem fs(&closer);
      std::unique_ptr<OutputFile> first = Replacement(fs, "LIST.TXT", std::string(1 << 20, 'x'));
      c.drop(first);
      EXPECT_EQ(Entries(), entries) << c.how;
      EXPECT_EQ(ScopedTempDir::Read("LIST.TXT"), "old") << c.how;
      std::unique_ptr<OutputFile> second = Replacement(fs, "LIST.TXT", "second");
      ASSERT_TRUE(second->Close().ok()) << c.how;
      EXPECT_EQ(Entries(), entries) << c.how;
    }
    EXPECT_EQ(OpenDescriptors(), descriptors) << c.how;
    EXPECT_EQ(ScopedTempDir::Read("LIST.TXT"), "second") << c.how;
  }
}

// A second pass writes the first pass's new file again, as the program runs
// (through a closer): the rewind leaves the file's bytes, and so its pages,
// where they are, no second new file is made, the name keeps the earlier
// file until the close cuts the new one to the second pass's bytes, and a
// stop by signal after the rewind still leaves the earlier file.
TEST(RewoundReplacementTest, TheSameNewFileIsCutOnlyAtItsClose) {
  for (const bool stopped : {false, true}) {
    ScopedTempDir dir;
    ScopedTempDir::Write("LIST.TXT", "earlier");
    DeferredCloser closer;
    PosixFileSystem files(&closer);
    const std::size_t first = 1 << 20;
    std::unique_ptr<OutputFile> out = Replacement(files, "LIST.TXT", std::string(first, 'x'));
    std::string newFile;
    for (const fs::directory_entry& e : fs::directory_iterator(".")) {
      if (e.path().filename() != "LIST.TXT") newFile = e.path().string();
    }
    ASSERT_FALSE(newFile.empty());
    struct stat written, rewound;
    ASSERT_EQ(stat(newFile.c_str(), &written), 0);
    ASSERT_TRUE(out->Rewind().ok());
    ASSERT_TRUE(out->Write("second", 6).ok());
    ASSERT_EQ(stat(newFile.c_str(), &rewound), 0) << "the same name";
    EXPECT_EQ(rewound.st_ino, written.st_ino) << "the same file";
    EXPECT_EQ(rewound.st_size, static_cast<off_t>(first)) << "not cut at the rewind";
    EXPECT_EQ(Entries(), 2u) << "no second new file";
    EXPECT_EQ(ScopedTempDir::Read("LIST.TXT"), "earlier");
    if (stopped) {
      const std::unique_lock lock = NewFiles::Lock();
      NewFiles::RemoveAll();
    }
    EXPECT_EQ(out->Close().ok(), !stopped);
    const std::string listing = ScopedTempDir::Read("LIST.TXT");
    EXPECT_TRUE(listing == (stopped ? "earlier" : "second")) << stopped << ": " << listing.size();
    EXPECT_EQ(Entries(), 1u) << stopped;
  }
}

pid_t AProcessThatIsGone() {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  return child;
}

// What a killed run left in the directory is removed once its process is
// gone and it is older than this run; a new file of a live process (here:
// this one's, and init's), one written since this run started, or a name of
// another form is kept.
TEST_F(PosixFileSystemTest, ANewFileLeftByAKilledRunIsRemovedByALaterOne) {
  const auto named = [](pid_t process) { return NewFileName(process, "Ab3dEf"); };
  const std::string gone[] = {named(AProcessThatIsGone()),
                              NewFileName(AProcessThatIsGone(), "zZ09aa")};
  struct Kept {
    const char* why;
    std::string entry;
  } kept[] = {
      {"this process is alive", named(getpid())},
      {"init is alive", named(1)},
      {"written since this run started", NewFileName(AProcessThatIsGone(), "recent")},
      {"another form", "A.TXT.qorvex-" + std::to_string(AProcessThatIsGone()) + "-Ab3dEf"},
      {"another form", ".qorvex-notapid000-Ab3dEf"},
  };
  // An hour ago is before this run; the file "recent" keeps its time of now.
  const timespec anHourAgo[2] = {{time(nullptr) - 3600, 0}, {time(nullptr) - 3600, 0}};
  for (const std::string& name : gone) {
    ScopedTempDir::Write(name, "killed");
    utimensat(AT_FDCWD, name.c_str(), anHourAgo, 0);
  }
  for (const Kept& k : kept) {
    ScopedTempDir::Write(k.entry, "");
    if (k.entry.find("recent") == std::string::npos) {
      utimensat(AT_FDCWD, k.entry.c_str(), anHourAgo, 0);
    }
  }
  ASSERT_TRUE(Replacement(fs, "B.TXT", "new")->Close().ok());
  for (const std::string& name : gone) EXPECT_FALSE(fs::exists(name)) << name;
  for (const Kept& k : kept) EXPECT_TRUE(fs::exists(k.entry)) << k.why << ": " << k.entry;
  EXPECT_EQ(ScopedTempDir::Read("B.TXT"), "new");
}

// What a stop by signal does before the program ends.
TEST_F(PosixFileSystemTest, AStopRemovesTheNewFilesAndLeavesTheEarlierFiles) {
  ScopedTempDir::Write("A.TXT", "earlier");
  std::unique_ptr<OutputFile> listing = Replacement(fs, "A.TXT", "half");
  std::unique_ptr<OutputFile> other = Replacement(fs, "B.TXT", "half");
  ASSERT_EQ(Entries(), 3u);
  {
    const std::unique_lock lock = NewFiles::Lock();
    NewFiles::RemoveAll();
  }
  EXPECT_EQ(Entries(), 1u);
  EXPECT_EQ(ScopedTempDir::Read("A.TXT"), "earlier");
  EXPECT_FALSE(listing->Close().ok()) << "its new file is gone";
  EXPECT_EQ(ScopedTempDir::Read("A.TXT"), "earlier");
}

// The name of the new file has one length whatever the name it replaces, so
// a listing whose own name is near the limit of 255 bytes can be written.
TEST_F(PosixFileSystemTest, ANameNearTheLimitIsReplaced) {
  const std::string longest(255, 'a');
  std::string japanese;  // 80 characters: 240 bytes on the disk, with .TXT 244
  for (int i = 0; i < 80; ++i) japanese += "\x82\xa0";  // あ
  for (const std::string& name : {longest, japanese + ".TXT"}) {
    ASSERT_TRUE(Replacement(fs, name, "new")->Close().ok()) << name.size();
  }
  EXPECT_EQ(ScopedTempDir::Read(longest), "new");
  EXPECT_EQ(Entries(), 2u);
}

TEST_F(PosixFileSystemTest, AFullDiskFailsTheWrite) {
  // A new file is never written in place of a device, so the write path is
  // tried on /dev/full directly.
  Descriptor full(::open("/dev/full", O_WRONLY | O_CLOEXEC), "FULL.TXT");
  ASSERT_GE(full.fd(), 0);
  const FileStatus written = full.WriteAll("x", 1);
  EXPECT_EQ(written.errorNumber(), kErrDiskFull);
  EXPECT_EQ(written.fileName(), "FULL.TXT");
}

TEST_F(PosixFileSystemTest, TheProgramDirectoryHoldsTheRunningProgram) {
  const fs::path dir = NativeFromName(fs.ProgramDirectory());
  EXPECT_TRUE(fs::exists(dir / fs::read_symlink("/proc/self/exe").filename()));
}

TEST_F(PosixFileSystemTest, CreateDirectoriesMakesEachMissingLevelPrivate) {
  ASSERT_TRUE(fs.CreateDirectories("cfg\\qorvex").ok());
  EXPECT_TRUE(fs::is_directory("cfg/qorvex"));
  EXPECT_EQ(fs::status("cfg/qorvex").permissions() & fs::perms::all, fs::perms::owner_all);
  EXPECT_TRUE(fs.CreateDirectories("cfg\\qorvex").ok()) << "one that exists is success";
  ASSERT_TRUE(fs.ReplaceContents("cfg\\qorvex\\QORVEX.INI", "x").ok());
  FileStatus onFile = fs.CreateDirectories("cfg\\qorvex\\QORVEX.INI\\sub");
  EXPECT_FALSE(onFile.ok());
  EXPECT_EQ(onFile.fileName(), "cfg\\qorvex\\QORVEX.INI\\sub");
}

TEST_F(PosixFileSystemTest, CanCreateFilesInFollowsTheDirectorysPermission) {
  fs::create_directory("open");
  EXPECT_TRUE(fs.CanCreateFilesIn("open"));
  EXPECT_TRUE(fs.CanCreateFilesIn("OPEN")) << "looked up without regard to letter case";
  EXPECT_FALSE(fs.CanCreateFilesIn("missing"));
  fs::create_directory("locked");
  fs::permissions("locked", fs::perms::owner_read | fs::perms::owner_exec);
  // Root passes over the permission bits; the read-only mount of the
  // installed-copy test covers root.
  if (geteuid() != 0) {
    EXPECT_FALSE(fs.CanCreateFilesIn("locked"));
  }
}

TEST_F(PosixFileSystemTest, SystemLocationsAreTheSystemsTreesAndOtherUsersDirectories) {
  fs::create_directory("own");
  // Root owns every directory it makes, so it gives one away; another user
  // has the root directory, which root owns.
  fs::create_directory("others");
  const bool root = geteuid() == 0;
  const bool othersOwned = !root || chown("others", 65534, 65534) == 0;
  fs::create_directory_symlink("/usr/bin", "link");
  struct Case {
    const char* name;
    std::string directory;
    bool system;
  } cases[] = {
      {"the system's programs", "\\usr\\bin", true},
      {"the system's programs, for root too", "C:\\USR\\BIN", true},
      {"reached through a link", "link", true},
      {"one's own directory", "own", false},
      {"a directory that is not there", "missing", false},
  };
  for (const Case& c : cases) EXPECT_EQ(fs.IsSystemLocation(c.directory), c.system) << c.name;
  if (othersOwned) {
    EXPECT_TRUE(fs.IsSystemLocation(root ? "others" : "\\")) << "another user's directory";
  }
}

TEST(PosixUserSettingsDirectoryTest, FollowsXdgConfigHome) {
  ScopedEnvironment variable("XDG_CONFIG_HOME", "/tmp/cfg");
  EXPECT_EQ(PosixFileSystem().UserSettingsDirectory(), "/tmp/cfg/qorvex");
}

}  // namespace
}  // namespace qorvex
