// The names a file system's MatchingFiles gives, for tests whose directory
// can be listed: a failure fails the test, with no names.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/file_system.h"

namespace qorvex {

inline std::vector<std::string> Matching(FileSystem& fs, const std::string& pattern) {
  std::vector<std::string> names;
  const FileStatus listed = fs.MatchingFiles(pattern, &names);
  EXPECT_TRUE(listed.ok()) << pattern << ": " << listed.Message();
  return names;
}

}  // namespace qorvex
