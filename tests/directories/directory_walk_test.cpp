/*
 * Lets FindRunDirectories walk small trees in the fake file system and compares the directories it
 * finds, their projects, the reports and the failed flag with what is expected. One table covers
 * the order, spelling and merging of roots, another the parts of a tree that cannot be read. These
 * tests flatten the result into lines of text, so that a mismatch shows readable paths. Two single
 * tests look at the project lists themselves.
 */
#include "directories/directory_walk.h"

#include <gtest/gtest.h>

#include <functional>

#include "fakes/case_names.h"
#include "fakes/fake_file_system.h"
#include "fakes/fake_user_interface.h"
#include "fakes/test_text.h"

namespace qorvex {
namespace {

using test::PrintTo;

// A tree of projects: the current directory holds A.MAK; "b-c" sorts before
// "b/c" ('-' is below '/'), "empty" holds no project itself but one below,
// "docs" holds none at all.
void AddTree(FakeFileSystem& fs) {
  // AddFile enters the directories above a file too, so "empty", "b" and "docs" exist although
  // nothing adds them by themselves.
  for (const char* file : {"A.MAK", "orders\\ORDERS.MAK", "orders\\sub\\S.MAK", "empty\\x\\X.MAK",
                           "b-c\\B.MAK", "b\\c\\C.MAK", "docs\\README.TXT"}) {
    fs.AddFile(file, "");
  }
}

struct WalkCase {
  const char* name;
  std::vector<std::string> roots;
  bool recursive;
  std::vector<std::string> found;  // the paths in order, ":" and the projects run when not all
  std::vector<std::string> reports;
};

class DirectoryWalkTest : public ::testing::TestWithParam<WalkCase> {};

TEST_P(DirectoryWalkTest, FindsTheDirectoriesInOrder) {
  const WalkCase& c = GetParam();
  FakeFileSystem fs;
  AddTree(fs);
  // A second project beside ORDERS.MAK: when OLD.MAK is named first and its directory after it,
  // just ORDERS.MAK may be left for the second entry.
  fs.AddFile("orders\\OLD.MAK", "");
  // The denied directory is in the tree of each case here, but it is reported just where the walk
  // reaches it: by recursion from "." or as a root of its own.
  fs.Deny("locked", kErrPermissionDenied);
  fs.AddFile("locked\\L.MAK", "");
  FakeUserInterface ui;
  const WalkResult walk = FindRunDirectories(fs, ui, Japanese(), c.roots, c.recursive, {});
  std::vector<std::string> paths;
  for (const RunDirectory& d : walk.directories) {
    std::string path = d.path;
    // Without a selection in only, the path stands alone. With one, the first name follows ":" and
    // further ones ",", so that orders with OLD.MAK alone becomes "orders:OLD.MAK".
    for (std::size_t i = 0; d.only && i < d.only->size(); ++i)
      path += (i == 0 ? ":" : ",") + (*d.only)[i];
    paths.push_back(path);
  }
  // A '/' of the expected paths is the walk's own separator.
  std::vector<std::string> found;
  for (const std::string& path : c.found) found.push_back(Joined(path));
  EXPECT_EQ(paths, found);
  std::vector<std::string> reports;
  for (const std::string& r : c.reports) reports.push_back(Sjis(r));
  EXPECT_EQ(ui.reports, reports);
  // Failure and reports go together in this table: one missing root is enough to set failed, even
  // though the other roots are still found.
  EXPECT_EQ(walk.failed, !c.reports.empty());
}

// In the found paths a backslash belongs to the root as the case spells it, and a slash stands
// where the walk added a name: "orders\\sub" was named, "orders/sub" was reached from "orders". So
// the overlapping roots give "orders\\sub" and then "orders" without its subdirectory, which has
// already been found under the other spelling.
INSTANTIATE_TEST_SUITE_P(
    Cases, DirectoryWalkTest,
    ::testing::Values(
        WalkCase{"EachRootAsNamedWithoutRecursion",
                 {"orders", ".", "docs"},
                 false,
                 {"orders", ".", "docs"},
                 {}},
        WalkCase{"RecursionFromTheCurrentDirectoryInByteOrderOfPaths",
                 {"."},
                 true,
                 {".", "b-c", "b/c", "empty/x", "orders", "orders/sub"},
                 {"ディレクトリ(locked)を読み込めません: access denied"}},
        WalkCase{"RecursionKeepsTheRootsSpelling", {"orders/"}, true, {"orders", "orders/sub"}, {}},
        WalkCase{"ARootWithoutAProjectLeadsToThoseBelow", {"empty"}, true, {"empty/x"}, {}},
        WalkCase{
            "ADirectoryNamedTwiceRunsOnce", {"orders", "ORDERS", "orders"}, false, {"orders"}, {}},
        WalkCase{"OverlappingRootsRunEachDirectoryOnce",
                 {"orders\\sub", "orders"},
                 true,
                 {"orders\\sub", "orders"},
                 {}},
        WalkCase{"ARootThatIsNoDirectoryIsReported",
                 {"nosuch", "docs\\README.TXT", "nosuch.mak", "orders"},
                 false,
                 {"orders"},
                 {"ディレクトリ(nosuch)がありません。",
                  "'docs\\README.TXT' is neither a directory nor a project file (*.mak)",
                  "プロジェクトファイル(nosuch.mak)がありません。"}},
        // Named as the directory lists it, whatever the case given, and
        // alone even with recursion.
        WalkCase{"AProjectFileRunsAloneInItsDirectory",
                 {"A.MAK", "orders\\sub\\s.mak"},
                 true,
                 {".:A.MAK", "orders\\sub:S.MAK"},
                 {}},
        WalkCase{"AProjectComesOnceWhereItCameFirst",
                 {"orders\\OLD.MAK", "orders", "orders\\ORDERS.MAK", "A.MAK", "."},
                 false,
                 {"orders:OLD.MAK", "orders:ORDERS.MAK", ".:A.MAK"},
                 {}},
        WalkCase{"AnUnreadableRootIsReportedAndLeftOut",
                 {"locked", "orders"},
                 false,
                 {"orders"},
                 {"ディレクトリ(locked)を読み込めません: access denied"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A tree where one part cannot be walked or listed: what fails is reported
// by the directory's path and reason, the walk fails, and every other
// directory is still found with its projects.
struct FailureCase {
  const char* name;
  // Runs after the common files are in place and before the walk, so it can deny or break one of
  // them or add more.
  std::function<void(FakeFileSystem&)> arrange;
  std::vector<std::string> roots;
  bool recursive;
  std::vector<std::string> found;  // "PATH: PROJECT ...", in order
  std::vector<std::string> reports;
};

class DirectoryWalkFailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(DirectoryWalkFailureTest, ReportsWhatCannotBeWalkedAndGoesOn) {
  const FailureCase& c = GetParam();
  FakeFileSystem fs;
  // part has a project of its own and another below it, which tells two failures apart: a denied
  // part loses both P.MAK and B.MAK, an unreadable file list loses P.MAK alone. z comes after part
  // in order, so finding Z.MAK shows that the walk went on.
  for (const char* file :
       {"tree\\T.MAK", "tree\\part\\P.MAK", "tree\\part\\below\\B.MAK", "tree\\z\\Z.MAK"}) {
    fs.AddFile(file, "");
  }
  c.arrange(fs);
  FakeUserInterface ui;
  const WalkResult walk = FindRunDirectories(fs, ui, Japanese(), c.roots, c.recursive, {});
  std::vector<std::string> found;
  for (const RunDirectory& d : walk.directories) {
    std::string line = d.path + ":";
    for (const std::string& project : d.projects) line += " " + project;
    found.push_back(std::move(line));
  }
  std::vector<std::string> expected;
  for (const std::string& line : c.found) expected.push_back(Joined(line));
  EXPECT_EQ(found, expected);
  std::vector<std::string> reports;
  // The reports quote paths the walk has joined, such as tree/part, so their slashes need the same
  // treatment as those of the expected paths.
  for (const std::string& r : c.reports) reports.push_back(Joined(Sjis(r)));
  EXPECT_EQ(ui.reports, reports);
  EXPECT_EQ(walk.failed, !c.reports.empty());
}

// tree\\z and 600 levels below it, deeper than any system's path limit
// (PATH_MAX, MAX_PATH), as the walk joins them.
std::string DeepPath() {
  std::string below;
  // The parts are /level0 to /level599: 600 times 6 characters and 1690 digits make 5290, more
  // than the 4096 bytes of PATH_MAX on Linux and the 260 of MAX_PATH on Windows.
  for (int i = 0; i < 600; ++i) below += "/level" + std::to_string(i);
  return "tree\\z" + Joined(below);
}

// Deny shuts a directory with what lies below it, whereas FailListing breaks just the matching of
// its files and leaves its subdirectories to be walked. Hence tree/part/below is missing after the
// first and found after the second.
INSTANTIATE_TEST_SUITE_P(
    Cases, DirectoryWalkFailureTest,
    ::testing::Values(
        FailureCase{"AnUnsearchableDirectoryIsLeftOutWithWhatIsBelowIt",
                    [](FakeFileSystem& fs) { fs.Deny("tree\\part", kErrPermissionDenied); },
                    {"tree"},
                    true,
                    {"tree: T.MAK", "tree/z: Z.MAK"},
                    {"ディレクトリ(tree/part)を読み込めません: access denied"}},
        FailureCase{"AnUnsearchableDirectoryNamedDirectly",
                    [](FakeFileSystem& fs) { fs.Deny("tree\\part", kErrPermissionDenied); },
                    {"tree\\part", "tree\\z"},
                    false,
                    {"tree\\z: Z.MAK"},
                    {"ディレクトリ(tree\\part)を読み込めません: access denied"}},
        FailureCase{"ADirectoryWhoseFilesCannotBeReadLeavesOutItselfAlone",
                    [](FakeFileSystem& fs) { fs.FailListing("tree\\part", kErrDeviceIo); },
                    {"tree"},
                    true,
                    {"tree: T.MAK", "tree/part/below: B.MAK", "tree/z: Z.MAK"},
                    {"ディレクトリ(tree/part)を読み込めません: read error"}},
        FailureCase{"ADirectoryWhoseFilesCannotBeReadNamedDirectly",
                    [](FakeFileSystem& fs) { fs.FailListing("tree\\part", kErrDeviceIo); },
                    {"tree\\part"},
                    false,
                    {},
                    {"ディレクトリ(tree\\part)を読み込めません: read error"}},
        FailureCase{"AProjectFileNamedInADirectoryWhoseFilesCannotBeRead",
                    [](FakeFileSystem& fs) { fs.FailListing("tree\\part", kErrDeviceIo); },
                    {"tree\\part\\P.MAK", "tree\\z"},
                    false,
                    {"tree\\z: Z.MAK"},
                    {"ディレクトリ(tree\\part)を読み込めません: read error"}},
        FailureCase{"TheCurrentDirectoryWhoseFilesCannotBeRead",
                    [](FakeFileSystem& fs) {
                      fs.AddFile("HERE.MAK", "");
                      // The failure of "." leaves out that one directory and not the root tree,
                      // although tree lies below it.
                      fs.FailListing(".", kErrDeviceIo);
                    },
                    {".", "tree"},
                    false,
                    {"tree: T.MAK"},
                    {"ディレクトリ(.)を読み込めません: read error"}},
        FailureCase{"AProjectFileThatCannotBeExaminedIsListedForItsRunToName",
                    [](FakeFileSystem& fs) { fs.Deny("tree\\part\\P.MAK", kErrPermissionDenied); },
                    {"tree\\part"},
                    false,
                    {"tree\\part: P.MAK"},
                    {}},
        FailureCase{"ADirectoryDeeperThanAnyPathLimit",
                    [](FakeFileSystem& fs) { fs.AddFile(DeepPath() + "\\D.MAK", ""); },
                    {"tree\\z"},
                    true,
                    {"tree\\z: Z.MAK", DeepPath() + ": D.MAK"},
                    {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DirectoryWalkTest, EachDirectoryComesWithItsProjects) {
  FakeFileSystem fs;
  AddTree(fs);
  fs.AddFile("orders\\OLD.MAK", "");
  FakeUserInterface ui;
  const WalkResult walk = FindRunDirectories(fs, ui, Japanese(), {"orders"}, true, {});
  // Ends the test on a mismatch, as the next lines index both directories.
  ASSERT_EQ(walk.directories.size(), 2u);
  // OLD.MAK was added last yet comes first, since 'L' is below 'R' in byte order.
  EXPECT_EQ(walk.directories[0].projects, (std::vector<std::string>{"OLD.MAK", "ORDERS.MAK"}));
  EXPECT_EQ(walk.directories[1].projects, (std::vector<std::string>{"S.MAK"}));
}

// The project named keeps the directory's other projects beside it, so that
// its listing can be kept from replacing one of them; --vbp takes a .vbp.
TEST(DirectoryWalkTest, AProjectFileComesWithItsDirectorysProjects) {
  FakeFileSystem fs;
  AddTree(fs);
  fs.AddFile("orders\\OLD.MAK", "");
  // Added in capitals and named below in small letters: the project handled must bear the spelling
  // of the directory's entry.
  fs.AddFile("orders\\NEW.VBP", "");
  FakeUserInterface ui;
  RunOptions vbp;
  vbp.vbp = true;
  const WalkResult walk = FindRunDirectories(fs, ui, Japanese(), {"orders\\new.vbp"}, false, vbp);
  ASSERT_EQ(walk.directories.size(), 1u);
  // NEW.VBP follows the .MAK files although it would sort before them: the two extensions are not
  // merged into one sorted list.
  EXPECT_EQ(walk.directories[0].projects,
            (std::vector<std::string>{"OLD.MAK", "ORDERS.MAK", "NEW.VBP"}));
  EXPECT_EQ(walk.directories[0].Handled(), std::vector<std::string>{"NEW.VBP"});
  EXPECT_TRUE(ui.reports.empty());
}

}  // namespace
}  // namespace qorvex
