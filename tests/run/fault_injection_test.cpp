// Every file operation of a whole run failing in turn, injected in front of
// the fake file system. Only the reader's opening step answers with a result
// (the error number), and the profile store fails silently; every other failure
// ends the program with exit status 2 and a message naming the file, keeping
// what was written. None may end as a crash, a hang or a success.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "channels/file_failure.h"
#include "fakes/case_names.h"
#include "fakes/run_harness.h"
#include "fakes/test_text.h"
#include "settings/settings_dialog.h"

namespace qorvex {
namespace {

using test::PrintTo;

using Op = FaultInjectionFileSystem::Op;

const char* const kListings[] = {"A.TXT", "B.TXT", "C.TXT"};
const char* const kModules[] = {"SHORT.BAS", "MISSING.BAS", "BIN.FRM", "A_MUCH_LONGER_NAME.BAS"};

// A run that meets every kind of file operation: the settings file and
// WIN.INI are read; A needs a second pass and names a missing module, a
// binary one (let go while open) and one module twice; B's earlier listing is
// read and replaced; C's name is taken by a foreign file that the user lets
// go (every question is answered OK).
void Populate(RunHarness& h) {
  h.fs.AddFile(kWinIni, "[extensions]\r\ntxt=viewer ^.txt\r\n");
  h.fs.AddFile("A.MAK",
               "SHORT.BAS\r\nMISSING.BAS\r\nBIN.FRM\r\nA_MUCH_LONGER_NAME.BAS\r\nSHORT.BAS\r\n");
  h.fs.AddFile("SHORT.BAS", "Sub A ()\r\n' x\r\nSub B ()\r\n");
  h.fs.AddFile("A_MUCH_LONGER_NAME.BAS", "Sub C ()\r\n");
  h.fs.AddFile("BIN.FRM", "\xff\x01\x02");
  h.fs.AddFile("B.MAK", "SHORT.BAS\r\n");
  h.fs.AddFile("B.TXT", CrLfLines({"【B.MAK】", "old"}));
  h.fs.AddFile("C.MAK", "");
  h.fs.AddFile("C.TXT", "notes\r\n");
}

struct World {
  std::map<std::string, std::optional<std::string>> before;  // listings before the run
  std::map<std::string, std::string> complete;               // after a run without a failure
};

const World& TheWorld() {
  static const World world = [] {
    World w;
    RunHarness h;
    Populate(h);
    for (const char* name : kListings) {
      w.before[name] = h.fs.HasFile(name) ? std::optional(h.fs.Contents(name)) : std::nullopt;
    }
    EXPECT_EQ(h.Run(), kExitHandled);
    for (const char* name : kListings) w.complete[name] = h.fs.Contents(name);
    return w;
  }();
  return world;
}

// The listings in project order: complete ones, then untouched ones. A
// listing being written when the failure came is dropped, so none is cut
// short.
void ExpectListingsKept(const RunHarness& h, const std::string& context) {
  const World& w = TheWorld();
  bool reachedUntouched = false;
  for (const char* name : kListings) {
    const std::optional<std::string> now =
        h.fs.HasFile(name) ? std::optional(h.fs.Contents(name)) : std::nullopt;
    if (!reachedUntouched && now == w.complete.at(name)) continue;
    reachedUntouched = true;
    EXPECT_EQ(now, w.before.at(name)) << context << ": " << name;
  }
  EXPECT_EQ(h.fs.PendingReplacements(), 0) << context;
}

// A listing that begins with a project header and ends with the project total.
bool Finished(const std::string& bytes) {
  if (!bytes.starts_with(Sjis("【")) || !bytes.ends_with("\r\n")) return false;
  const std::size_t last = bytes.rfind("\r\n", bytes.size() - 3);
  return last != std::string::npos && bytes.compare(last + 2, 9, Sjis("【total】")) == 0;
}

bool Names(const std::vector<std::string>& texts, const std::string& name) {
  for (const std::string& text : texts) {
    if (text.find(name) != std::string::npos) return true;
  }
  return false;
}

struct FaultCase {
  const char* name;
  Op op;
};

// Each kind of operation with the modules read at their turn and read ahead
// on workers, where the failure reaches the run at the module's turn.
class FaultInjectionTest : public ::testing::TestWithParam<std::tuple<FaultCase, int>> {};

// For n = 1, 2, ... the nth operation of the kind fails, until a run no
// longer reaches an nth one.
TEST_P(FaultInjectionTest, EveryStepOfARunEndsWithItsOutcome) {
  const auto [fault, threads] = GetParam();
  const Op op = fault.op;
  int hits = 0;
  for (int n = 1;; ++n) {
    ASSERT_LT(n, 500) << "a run that never runs out of operations";
    RunHarness h(WithWorkers(threads));
    Populate(h);
    h.faults.FailNth(op, n);
    const int status = h.Run();
    if (h.faults.injected().empty()) {
      EXPECT_EQ(status, kExitHandled) << "run " << n << " met no failure";
      break;
    }
    ++hits;
    const std::string file = h.faults.injected().front().second;
    const std::string context = std::string(fault.name) + " " + std::to_string(n) + " on " + file +
                                ", " + std::to_string(threads) + " threads";
    EXPECT_EQ(h.fs.OpenHandles(), 0) << context;

    const std::string failed = h.fs.FileIdentity(file);
    const bool profile = !failed.empty() && (failed == h.fs.FileIdentity(kSettingsFile) ||
                                             failed == h.fs.FileIdentity(kWinIni));
    if (profile) {
      // Profile access reports nothing: a read that fails leaves the fallback,
      // which here is what the file holds anyway.
      EXPECT_EQ(status, kExitHandled) << context;
      EXPECT_TRUE(h.endMessage.empty()) << context;
      for (const char* name : kListings) {
        EXPECT_EQ(h.fs.Contents(name), TheWorld().complete.at(name)) << context;
      }
    } else if (op == Op::kOpen && !file.ends_with(".MAK")) {
      // In band: a module is asked about, a listing's first line is an
      // error and is asked about; the user says OK and every listing is
      // finished. A project file that cannot be opened ends the run below.
      EXPECT_EQ(status, kExitHandled) << context;
      for (const char* module : kModules) {
        if (file == module) {
          EXPECT_TRUE(Names(h.ui.questions, file)) << context;
        }
      }
      for (const char* name : kListings) {
        EXPECT_TRUE(Finished(h.fs.Contents(name))) << context << ": " << name;
      }
    } else {
      EXPECT_EQ(status, kExitFailed) << context;
      EXPECT_NE(h.endMessage.find("(" + file + ")"), std::string::npos)
          << context << ": " << h.endMessage;
      ExpectListingsKept(h, context);
      // Only the writer creates, writes, rewinds and commits: the file is a listing
      // being written, and the user is told that it is as it was.
      if (op == Op::kCreate || op == Op::kWrite || op == Op::kCommit || op == Op::kRewind) {
        EXPECT_NE(h.endMessage.find("\n" + Japanese(KeptAsItWasNote(file))), std::string::npos)
            << context << ": " << h.endMessage;
      }
    }
  }
  EXPECT_GT(hits, 0) << "the run meets this kind of operation";
}

INSTANTIATE_TEST_SUITE_P(
    Operations, FaultInjectionTest,
    ::testing::Combine(::testing::Values(FaultCase{"Create", Op::kCreate},
                                         FaultCase{"Write", Op::kWrite},
                                         FaultCase{"Close", Op::kClose},
                                         // The rename that puts a finished listing in place.
                                         FaultCase{"Commit", Op::kCommit},
                                         // The start of a second pass in the first's new file.
                                         FaultCase{"Rewind", Op::kRewind},
                                         // Includes the end test: the read that finds no byte left.
                                         FaultCase{"Read", Op::kRead}, FaultCase{"Open", Op::kOpen},
                                         // The look at a file before its first read.
                                         FaultCase{"Examine", Op::kExamine}),
                       ::testing::Values(1, 4)),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).name) + "_" +
             std::to_string(std::get<1>(info.param)) + "Threads";
    });

// A listing too long for the writer's buffer reaches its new file in several
// writes; when a later one fails, the earlier listing is still whole.
TEST(FaultInjectionTest, AWriteFailingInALongListingLeavesTheEarlierListingWhole) {
  std::string module;
  for (int i = 0; i < 24000; ++i) module += "Sub S" + std::to_string(i) + " ()\r\n";
  const std::string earlier = CrLfLines({"【A.MAK】", "an earlier listing"});
  RunHarness h;
  h.fs.AddFile("A.MAK", "M.BAS\r\n");
  h.fs.AddFile("M.BAS", module);
  h.fs.AddFile("A.TXT", earlier);
  h.faults.FailNth(Op::kWrite, 2, kErrDiskFull);
  EXPECT_EQ(h.Run(), kExitFailed);
  EXPECT_EQ(h.faults.Calls(Op::kWrite), 2) << "the listing spans more than one block";
  EXPECT_EQ(h.fs.Contents("A.TXT"), earlier);
  EXPECT_EQ(h.fs.PendingReplacements(), 0);
  EXPECT_NE(h.endMessage.find("(A.TXT)"), std::string::npos);
  EXPECT_NE(h.endMessage.find("\n" + Japanese(KeptAsItWasNote("A.TXT"))), std::string::npos);
}

// A module that cannot be read while the listing is being written: the
// listing is dropped and the message says that the earlier one is kept.
TEST(FaultInjectionTest, AFailureOutsideTheWriterAlsoDropsTheListingBeingWritten) {
  const std::string earlier = CrLfLines({"【A.MAK】", "an earlier listing"});
  // The first read of M.BAS fails: the reads before it are tried in turn.
  for (int n = 1; n < 50; ++n) {
    RunHarness h;
    h.fs.AddFile("A.MAK", "M.BAS\r\n");
    h.fs.AddFile("M.BAS", "Sub S ()\r\n");
    h.fs.AddFile("A.TXT", earlier);
    h.faults.FailNth(Op::kRead, n);
    const int status = h.Run();
    if (h.faults.injected().empty() || h.faults.injected().front().second != "M.BAS") continue;
    EXPECT_EQ(status, kExitFailed);
    EXPECT_EQ(h.fs.Contents("A.TXT"), earlier);
    EXPECT_EQ(h.fs.PendingReplacements(), 0);
    EXPECT_NE(h.endMessage.find("(M.BAS)"), std::string::npos) << h.endMessage;
    EXPECT_NE(h.endMessage.find("\n" + Japanese(KeptAsItWasNote("A.TXT"))), std::string::npos)
        << h.endMessage;
    return;
  }
  FAIL() << "no run read M.BAS";
}

// A line longer than a block that holds the extraction string is read again
// once its end is known: each read at an offset and each look at the module
// failing in turn ends the run naming the file, the earlier listing whole.
TEST(FaultInjectionTest, EveryStepOfReadingALineAgainEndsWithItsOutcome) {
  const std::string earlier = CrLfLines({"【A.MAK】", "an earlier listing"});
  for (Op op : {Op::kReadAt, Op::kExamine}) {
    int hits = 0;
    for (int n = 1;; ++n) {
      ASSERT_LT(n, 100) << "a run that never runs out of operations";
      RunHarness h;
      h.fs.AddFile(kSettingsFile, "[QORVEX]\r\nSETTEI=0\r\nSTRING=STAR\r\n");
      h.fs.AddFile("A.MAK", "M.BAS\r\n");
      h.fs.AddFile("M.BAS", "Sub A ()\r\n" + std::string(300 * 1024, 'x') + "STAR\r\n");
      h.fs.AddFile("A.TXT", earlier);
      h.faults.FailNth(op, n);
      const int status = h.Run();
      if (h.faults.injected().empty()) {
        EXPECT_EQ(status, kExitHandled);
        EXPECT_TRUE(Finished(h.fs.Contents("A.TXT")));
        break;
      }
      ++hits;
      const std::string file = h.faults.injected().front().second;
      const std::string context =
          std::to_string(static_cast<int>(op)) + " " + std::to_string(n) + " on " + file;
      EXPECT_EQ(status, kExitFailed) << context;
      EXPECT_NE(h.endMessage.find("(" + file + ")"), std::string::npos)
          << context << ": " << h.endMessage;
      EXPECT_EQ(h.fs.Contents("A.TXT"), earlier) << context;
      EXPECT_EQ(h.fs.PendingReplacements(), 0) << context;
      EXPECT_EQ(h.fs.OpenHandles(), 0) << context;
    }
    EXPECT_GT(hits, 1) << static_cast<int>(op);
  }
}

struct SettingsReadCase {
  const char* name;
  void (*fail)(RunHarness&);
  std::string listing;  // the listing's name shows which extension was used
  int dialogs;
};

class SettingsReadFailureTest : public ::testing::TestWithParam<SettingsReadCase> {};

TEST_P(SettingsReadFailureTest, FallsBackToTheBuiltInValuesAndKeepsTheFile) {
  const SettingsReadCase& c = GetParam();
  const std::string settings = "[QORVEX]\r\nEXTENSIONS=SUB\r\nSETTEI=0\r\n";
  RunHarness h;
  h.fs.AddFile(kSettingsFile, settings);
  h.fs.AddFile("A.MAK", "");
  c.fail(h);
  EXPECT_EQ(h.Run(), kExitHandled);
  EXPECT_TRUE(h.fs.HasFile(c.listing));
  EXPECT_EQ(h.ui.dialogsShown, c.dialogs);
  EXPECT_TRUE(h.ui.questions.empty());
  EXPECT_EQ(h.fs.Contents(kSettingsFile), settings);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsReadFailureTest,
    ::testing::Values(
        // Only the first of the four reads fails: the extension is built in,
        // the other three come from the file.
        SettingsReadCase{"OneReadFails", [](RunHarness& h) { h.faults.FailNth(Op::kRead, 1); },
                         "A.TXT", 0},
        // No read succeeds; settei is then "1" as well, which shows the dialog.
        SettingsReadCase{"TheFileIsLocked",
                         [](RunHarness& h) { h.fs.Deny(kSettingsFile, kErrPermissionDenied); },
                         "A.TXT", 1},
        SettingsReadCase{"OpeningFailsOnce", [](RunHarness& h) { h.faults.FailNth(Op::kOpen, 1); },
                         "A.TXT", 0}),
    [](const auto& info) { return info.param.name; });

// The dialog stores a box while the settings file cannot be replaced: the old
// file stays whole and nothing is reported, but the run uses the new value.
TEST(SettingsWriteFailureTest, AFailedReplaceLeavesTheOldFileWhole) {
  const std::string settings = "; mine\r\n[QORVEX]\r\nSETTEI=1\r\n[option]\r\nEXTENSIONS1=LST\r\n";
  RunHarness h;
  h.fs.AddFile(kSettingsFile, settings);
  h.fs.AddFile("A.MAK", "");
  h.ui.onDialog = [&](SettingsDialog& dialog) {
    // Typed, so it is remembered too: two writes, the second one fails.
    h.faults.FailNth(Op::kReplace, 2, kErrDiskFull);
    dialog.StoreBox(0, "LOG");
  };
  EXPECT_EQ(h.Run(), kExitHandled);
  EXPECT_EQ(h.fs.Contents(kSettingsFile),
            "; mine\r\n[QORVEX]\r\nSETTEI=1\r\n[option]\r\nEXTENSIONS1=LOG\r\n");
  EXPECT_TRUE(h.fs.HasFile("A.LOG"));
  EXPECT_TRUE(h.ui.reports.empty());
  EXPECT_TRUE(h.endMessage.empty());
}

TEST(SettingsWriteFailureTest, EveryWriteFailingLeavesTheFileAsItWas) {
  const std::string settings = "[QORVEX]\r\nSETTEI=1\r\n";
  for (Op op : {Op::kReplace, Op::kRead, Op::kOpen}) {
    RunHarness h;
    h.fs.AddFile(kSettingsFile, settings);
    h.ui.onDialog = [&](SettingsDialog& dialog) {
      for (int n = 1; n <= 8; ++n) h.faults.FailNth(op, n, kErrDeviceIo);
      for (int box = 0; box < kDialogBoxCount; ++box) dialog.StoreBox(box, "7");
    };
    EXPECT_EQ(h.Run(), kExitHandled);
    // A file that could not be read is not written either: writing it would
    // lose the entries that could not be read.
    EXPECT_EQ(h.fs.Contents(kSettingsFile), settings) << static_cast<int>(op);
    EXPECT_EQ(h.settings.extensions, "7");
  }
}

}  // namespace
}  // namespace qorvex
