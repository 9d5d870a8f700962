/*
 * Path strings of each form go in and the results are compared; no file is touched. A directory
 * split off by PatternDirectory can be handed to JoinPath with a file name: a bare pattern gives
 * ".", which JoinPath drops again, so the name comes back without a prefix.
 */
#include "text/dos_names.h"

#include <gtest/gtest.h>

#include <string>

namespace qorvex {
namespace {

TEST(DosNamesTest, TheRootOfEveryFormOfPath) {
  struct Case {
    const char* name;
    // Counted in bytes, with the separator that ends the root: \\server\share is 2 + 6 + 1 + 5 =
    // 14, and a closing backslash makes it 15.
    std::size_t root;
  } cases[] = {
      {"orders", 0},
      {"orders\\sub", 0},
      {"\\orders", 1},
      {"/home/orders", 1},
      {"C:", 2},
      {"C:orders", 2},
      {"C:\\", 3},
      {"c:/orders", 3},
      {"\\\\server\\share", 14},
      {"\\\\server\\share\\", 15},
      {"\\\\server\\share\\orders", 15},
      {"\\\\?\\Z:\\", 7},
      {"\\\\?\\Z:\\work\\orders", 7},
      {"\\\\?\\UNC\\server\\share\\orders", 21},
      {"\\\\.\\pipe\\name", 9},
      // The second byte of 表 is a backslash's, and it separates nothing.
      {"\\\\\x95\x5c\\share\\x", 11},
  };
  for (const Case& c : cases) EXPECT_EQ(RootLength(c.name), c.root) << c.name;
}

TEST(DosNamesTest, ThePatternsDirectoryAsAFailureNamesIt) {
  const struct {
    const char* pattern;
    const char* directory;
  } cases[] = {
      {"*.mak", "."},         {"orders\\*.mak", "orders"}, {"orders/sub/*.mak", "orders/sub"},
      {"\\*.mak", "\\"},      {"C:\\*.mak", "C:\\"},       {"C:*.mak", "C:"},
      {"\x95\x5c*.mak", "."},  // 表's second byte is no separator
  };
  for (const auto& c : cases) EXPECT_EQ(PatternDirectory(c.pattern), c.directory) << c.pattern;
}

TEST(DosNamesTest, JoinsWithTheSystemsSeparator) {
  const std::string sep(1, kPathSeparator);
  EXPECT_EQ(JoinPath("orders", "A.MAK"), "orders" + sep + "A.MAK");
  EXPECT_EQ(JoinPath("\\\\?\\Z:\\orders", "A.MAK"), "\\\\?\\Z:\\orders" + sep + "A.MAK");
  EXPECT_EQ(JoinPath(".", "A.MAK"), "A.MAK");
  EXPECT_EQ(JoinPath("C:\\", "A.MAK"), "C:\\A.MAK");
  EXPECT_EQ(JoinPath("orders/", "A.MAK"), "orders/A.MAK");
  // "C:/A.MAK" would be the root of drive C, not its current directory.
  EXPECT_EQ(JoinPath("C:", "A.MAK"), "C:A.MAK");
}

}  // namespace
}  // namespace qorvex
