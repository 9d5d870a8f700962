// A tree deeper than PATH_MAX below the current directory, which no path can
// name whole: made, written and removed through directory descriptors, as
// the system's own calls (and std::filesystem) refuse such a path.
#pragma once

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace qorvex {

class DeepTree {
 public:
  // "deep" and `levels` directories of 100-byte names below it.
  explicit DeepTree(int levels = 45) : path_("deep") {
    EXPECT_EQ(mkdir("deep", 0700), 0);
    fd_ = open("deep", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (int i = 0; i < levels && fd_ >= 0; ++i) {
      const std::string name = std::to_string(i) + std::string(100, 'd');
      EXPECT_EQ(mkdirat(fd_, name.c_str(), 0700), 0);
      const int next = openat(fd_, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      close(fd_);
      fd_ = next;
      path_ += "/" + name;
    }
    EXPECT_GE(fd_, 0);
    EXPECT_GT(path_.size(), static_cast<std::size_t>(PATH_MAX));
  }
  ~DeepTree() {
    if (fd_ >= 0) close(fd_);
    RemoveBelow(AT_FDCWD, "deep");
    rmdir("deep");
  }
  DeepTree(const DeepTree&) = delete;
  DeepTree& operator=(const DeepTree&) = delete;

  // The deepest directory, '/' between its parts.
  const std::string& path() const { return path_; }

  // Writes a file of the deepest directory.
  void Write(const std::string& name, const std::string& bytes) const {
    const int fd = openat(fd_, name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0) << name;
    EXPECT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    close(fd);
  }

  // The entries of the deepest directory, "." and ".." left out.
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    DIR* d = fdopendir(dup(fd_));
    if (d == nullptr) return names;
    rewinddir(d);
    while (const dirent* e = readdir(d)) {
      if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) {
        names.emplace_back(e->d_name);
      }
    }
    closedir(d);
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  // Empties the directory `name` of `parent`, depth first.
  static void RemoveBelow(int parent, const char* name) {
    const int fd = openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return;
    DIR* d = fdopendir(fd);
    if (d == nullptr) {
      close(fd);
      return;
    }
    while (const dirent* e = readdir(d)) {
      if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
      if (unlinkat(fd, e->d_name, 0) != 0) {
        RemoveBelow(fd, e->d_name);
        unlinkat(fd, e->d_name, AT_REMOVEDIR);
      }
    }
    closedir(d);
  }

  std::string path_;
  int fd_ = -1;
};

}  // namespace qorvex
