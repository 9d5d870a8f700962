#include "posix/folded_names.h"

#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "fakes/scoped_temp_dir.h"

namespace qorvex {
namespace {

namespace fs = std::filesystem;

class FoldedNamesTest : public testing::Test {
 protected:
  ScopedTempDir dir;
};

TEST_F(FoldedNamesTest, FindsTheFirstSpellingInByteOrder) {
  for (const char* name : {"aBC.txt", "Abc.TXT", "abc.txt", "other"})
    ScopedTempDir::Write(name, "");
  EXPECT_EQ(FindFolded("", "ABC.TXT"), "Abc.TXT");
  EXPECT_EQ(FindFolded(".", "abc.TXT"), "Abc.TXT") << "the same directory by another name";
  EXPECT_EQ(FindFolded("", "ABD.TXT"), "");
  EXPECT_EQ(FindFolded("missing/", "ABC.TXT"), "");
}

// The program's own changes keep what is known of the directory; the next
// look-ups find the new entry and lose the removed one.
TEST_F(FoldedNamesTest, TheProgramsOwnChangesAreKnown) {
  ScopedTempDir::Write("Abc.txt", "");
  ScopedTempDir::Write(".qorvex-new", "");
  ASSERT_EQ(FindFolded("", "ABC.TXT"), "Abc.txt");
  EXPECT_TRUE(ChangeEntries(".", "Listing.txt", ".qorvex-new",
                            [] { return rename(".qorvex-new", "Listing.txt") == 0; }));
  EXPECT_EQ(FindFolded("", "LISTING.TXT"), "Listing.txt");
  EXPECT_TRUE(ChangeEntries(".", "", "Abc.txt", [] { return unlink("Abc.txt") == 0; }));
  EXPECT_EQ(FindFolded("", "ABC.TXT"), "");
  EXPECT_FALSE(ChangeEntries(".", "", "", [] { return unlink("missing") == 0; }));
  EXPECT_EQ(errno, ENOENT) << "the change's own errno";
}

// Another program's change gives the directory a change time of its own (a
// later clock tick), so the directory is read again.
TEST_F(FoldedNamesTest, AnotherProgramsChangeIsSeen) {
  ScopedTempDir::Write("Abc.txt", "");
  ASSERT_EQ(FindFolded("", "ABC.TXT"), "Abc.txt");
  struct stat st;
  ASSERT_EQ(stat(".", &st), 0);
  for (;;) {  // until the clock that stamps the change has moved on
    timespec now;
    clock_gettime(CLOCK_REALTIME_COARSE, &now);
    if (now.tv_sec > st.st_ctim.tv_sec ||
        (now.tv_sec == st.st_ctim.tv_sec && now.tv_nsec > st.st_ctim.tv_nsec)) {
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ScopedTempDir::Write("Added.txt", "");
  fs::remove("Abc.txt");
  EXPECT_EQ(FindFolded("", "ADDED.TXT"), "Added.txt");
  EXPECT_EQ(FindFolded("", "ABC.TXT"), "");
}

}  // namespace
}  // namespace qorvex
