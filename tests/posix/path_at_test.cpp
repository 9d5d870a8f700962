#include "posix/path_at.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <limits.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "fakes/scoped_temp_dir.h"
#include "posix/deep_tree.h"

namespace qorvex {
namespace {

// A path past PATH_MAX, in each form a path may take, leads where the same
// path would lead if the system took it whole.
TEST(PathAtTest, APathPastPathMaxLeadsWhereItWouldLead) {
  ScopedTempDir dir;
  DeepTree tree;
  tree.Write("F", "x");
  const std::string deep = tree.path();
  const std::string last = deep.substr(deep.rfind('/') + 1);
  std::string dots;
  while (dots.size() < PATH_MAX) dots += "./";
  const struct {
    std::string path;
    int error;
  } cases[] = {
      {deep + "/F", 0},
      {(dir.path() / deep).string() + "/F", 0},  // from the root
      {dots + deep + "//F", 0},                  // a stretch of "." parts alone
      {deep + "/../" + last + "/F", 0},
      {deep + "/", 0},  // the directory itself
      {deep + "/missing/F", ENOENT},
      {"deep/missing/" + deep.substr(5) + "/F", ENOENT},
      {deep + "/F/G", ENOTDIR},
  };
  for (const auto& c : cases) {
    ASSERT_GE(c.path.size(), static_cast<std::size_t>(PATH_MAX));
    struct stat st;
    errno = 0;
    EXPECT_EQ(StatAt(c.path, &st) == 0 ? 0 : errno, c.error) << c.path.substr(0, 40);
  }
  const int fd = OpenAt(deep + "/F", O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  char byte = 0;
  EXPECT_EQ(read(fd, &byte, 1), 1);
  EXPECT_EQ(byte, 'x');
  close(fd);
  EXPECT_EQ(RenameAt(deep + "/F", deep + "/G"), 0);
  EXPECT_EQ(AccessAt(deep + "/G", R_OK), 0);
  EXPECT_EQ(UnlinkAt(deep + "/G"), 0);
  EXPECT_TRUE(tree.Entries().empty());
}

}  // namespace
}  // namespace qorvex
