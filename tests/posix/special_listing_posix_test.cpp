// A listing name that is not a regular file, on the real file system in a
// temporary directory: links (to a file elsewhere, to an earlier listing, to
// nothing, to a device), a FIFO, a socket and a directory.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "channels/program_end.h"
#include "fakes/case_names.h"
#include "fakes/scoped_temp_dir.h"
#include "fakes/test_text.h"
#include "posix/posix_run.h"

namespace qorvex {
namespace {

namespace fs = std::filesystem;
using test::PrintTo;

// A listing name that is not a regular file is a foreign file: the user is
// asked, and after OK the listing replaces the entry itself. Nothing is ever
// written through a link or into a device, a FIFO or a socket, and no open
// of the name can wait.
struct SpecialListingCase {
  const char* name;
  void (*make)();      // puts the entry A.TXT (and what it leads to) in place
  void (*unharmed)();  // checks that what the entry led to is as it was
  int statusAfterOk;
};

void MakeOther() { fs::create_directory("other"); }

const SpecialListingCase kSpecialListings[] = {
    {"ALinkToAFileElsewhere",
     [] {
       MakeOther();
       ScopedTempDir::Write("other/elsewhere.txt", "theirs\r\n");
       fs::create_symlink("other/elsewhere.txt", "A.TXT");
     },
     [] { EXPECT_EQ(ScopedTempDir::Read("other/elsewhere.txt"), "theirs\r\n"); }, kExitHandled},
    // Read through the link it would pass for this project's earlier listing.
    {"ALinkToAnEarlierListingElsewhere",
     [] {
       MakeOther();
       ScopedTempDir::Write("other/A.TXT", CrLfLines({"【A.MAK】", "kept"}));
       fs::create_symlink("other/A.TXT", "A.TXT");
     },
     [] {
       EXPECT_EQ(ScopedTempDir::Read("other/A.TXT"), CrLfLines({"【A.MAK】", "kept"}));
     },
     kExitHandled},
    {"ADanglingLink",
     [] {
       MakeOther();
       fs::create_symlink("other/elsewhere.txt", "A.TXT");
     },
     [] { EXPECT_FALSE(fs::exists("other/elsewhere.txt")) << "the link's target was created"; },
     kExitHandled},
    {"ALinkToDevNull", [] { fs::create_symlink("/dev/null", "A.TXT"); },
     [] { EXPECT_TRUE(fs::is_character_file("/dev/null")); }, kExitHandled},
    {"AFifo", [] { ASSERT_EQ(mkfifo("A.TXT", 0600), 0); }, [] {}, kExitHandled},
    {"ASocket",
     [] {
       const int s = socket(AF_UNIX, SOCK_STREAM, 0);
       sockaddr_un address{};
       address.sun_family = AF_UNIX;
       std::strcpy(address.sun_path, "A.TXT");
       ASSERT_EQ(bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
       close(s);
     },
     [] {}, kExitHandled},
    // A file cannot take a directory's place: the run ends with a file error.
    {"ADirectory", [] { fs::create_directories("A.TXT/inside"); },
     [] { EXPECT_TRUE(fs::is_directory("A.TXT/inside")); }, kExitFailed},
};

class SpecialListingTest : public ::testing::TestWithParam<SpecialListingCase> {
 protected:
  void SetUp() override {
    fs::create_directory("bin");
    ScopedTempDir::Write(dir.path() / "bin" / "QORVEX.INI", "[QORVEX]\r\nSETTEI=0\r\n");
  }
  int Run() { return posix.Run(); }

  ScopedTempDir dir;
  PosixRun posix{dir.path() / "bin"};
  FakeUserInterface& ui = posix.ui;
  const std::string& endMessage = posix.endMessage;
};

TEST_P(SpecialListingTest, IsAForeignFileReplacedOnlyAfterOk) {
  const SpecialListingCase& c = GetParam();
  ScopedTempDir::Write("A.MAK", "");
  c.make();
  const fs::file_type type = fs::symlink_status("A.TXT").type();
  alarm(60);  // an open that waits would hang the test
  for (Answer answer : {Answer::kCancel, Answer::kOk}) {
    ui.questions.clear();
    ui.answers = {answer};
    const int status = Run();
    ASSERT_EQ(ui.questions.size(), 1u) << "asked without being read";
    EXPECT_NE(ui.questions[0].find("(A.TXT)"), std::string::npos);
    c.unharmed();
    if (answer == Answer::kCancel || c.statusAfterOk == kExitFailed) {
      EXPECT_EQ(status, answer == Answer::kCancel ? kExitCancelled : kExitFailed);
      EXPECT_EQ(fs::symlink_status("A.TXT").type(), type) << "the entry is as it was";
    } else {
      EXPECT_EQ(status, kExitHandled) << endMessage;
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status("A.TXT")));
      EXPECT_EQ(ScopedTempDir::Read("A.TXT"), CrLfLines({"【A.MAK】", "\r", "【total】     0"}));
    }
  }
  alarm(0);
  EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()),
            fs::exists("other") ? 4 : 3)
      << "bin, A.MAK, A.TXT (and other): no new file is left";
}

INSTANTIATE_TEST_SUITE_P(Entries, SpecialListingTest, ::testing::ValuesIn(kSpecialListings),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace qorvex
