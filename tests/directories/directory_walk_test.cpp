#include "directories/directory_walk.h"

#include <gtest/gtest.h>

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
  for (const char* file : {"A.MAK", "orders\\ORDERS.MAK", "orders\\sub\\S.MAK", "empty\\x\\X.MAK",
                           "b-c\\B.MAK", "b\\c\\C.MAK", "docs\\README.TXT"}) {
    fs.AddFile(file, "");
  }
}

struct WalkCase {
  const char* name;
  std::vector<std::string> roots;
  bool recursive;
  std::vector<std::string> found;  // the paths, in order
  std::vector<std::string> reports;
};

class DirectoryWalkTest : public ::testing::TestWithParam<WalkCase> {};

TEST_P(DirectoryWalkTest, FindsTheDirectoriesInOrder) {
  const WalkCase& c = GetParam();
  FakeFileSystem fs;
  AddTree(fs);
  fs.Deny("locked", kErrPermissionDenied);
  fs.AddFile("locked\\L.MAK", "");
  FakeUserInterface ui;
  const WalkResult walk = FindRunDirectories(fs, ui, Japanese(), c.roots, c.recursive, {});
  std::vector<std::string> paths;
  for (const RunDirectory& d : walk.directories) paths.push_back(d.path);
  // A '/' of the expected paths is the walk's own separator.
  std::vector<std::string> found;
  for (const std::string& path : c.found) found.push_back(Joined(path));
  EXPECT_EQ(paths, found);
  std::vector<std::string> reports;
  for (const std::string& r : c.reports) reports.push_back(Sjis(r));
  EXPECT_EQ(ui.reports, reports);
  EXPECT_EQ(walk.failed, !c.reports.empty());
}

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
                 {"nosuch", "A.MAK", "orders"},
                 false,
                 {"orders"},
                 {"ディレクトリ(nosuch)がありません。", "ディレクトリ(A.MAK)がありません。"}},
        WalkCase{"AnUnreadableRootIsReportedAndLeftOut",
                 {"locked", "orders"},
                 false,
                 {"orders"},
                 {"ディレクトリ(locked)を読み込めません: access denied"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DirectoryWalkTest, EachDirectoryComesWithItsProjects) {
  FakeFileSystem fs;
  AddTree(fs);
  fs.AddFile("orders\\OLD.MAK", "");
  FakeUserInterface ui;
  const WalkResult walk = FindRunDirectories(fs, ui, Japanese(), {"orders"}, true, {});
  ASSERT_EQ(walk.directories.size(), 2u);
  EXPECT_EQ(walk.directories[0].projects, (std::vector<std::string>{"OLD.MAK", "ORDERS.MAK"}));
  EXPECT_EQ(walk.directories[1].projects, (std::vector<std::string>{"S.MAK"}));
}

}  // namespace
}  // namespace qorvex
