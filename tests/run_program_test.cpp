#include "run_program.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "channels/file_failure.h"
#include "channels/program_end.h"
#include "command_line.h"
#include "console/console_log.h"
#include "console/console_ui.h"
#include "console/stream_end.h"
#include "fakes/case_names.h"
#include "fakes/fake_file_system.h"
#include "fakes/fake_program_launcher.h"
#include "fakes/fake_user_interface.h"
#include "fakes/fault_injection_file_system.h"
#include "fakes/faulty_stream_buffer.h"
#include "fakes/locked_file_system.h"
#include "fakes/run_harness.h"
#include "fakes/test_text.h"
#include "messages/catalogue.h"
#include "settings/ini_profile_store.h"

namespace qorvex {
namespace {

using test::PrintTo;
using Fault = StreamFault;

constexpr StreamLoss kGone = StreamLoss::kReaderGone;
constexpr StreamLoss kFails = StreamLoss::kFailed;
constexpr char kOutputFailed[] =
    "qorvex: the standard output could not be written (No space left on device); what it got is "
    "incomplete\n";

// The whole program as main carries it out, on the fake file system, with
// the console over standard streams that lose what a case says.
struct ProgramWorld {
  ProgramWorld(Fault outFault, bool outHeld, Fault errFault, std::string input)
      : out(std::move(outFault), outHeld), err(std::move(errFault)), in(std::move(input)) {
    fs.SetProgramDirectory("C:\\QORVEX");
    fs.AddFile(kSettingsFile, "[QORVEX]\r\nSETTEI=0\r\n");
  }

  int Run(std::vector<std::string> args) {
    args.insert(args.begin(), "qorvex");
    args.push_back("--ui=console");
    std::ostream outStream(&out);
    Options options;
    int status = ParseOptions(args, {text, catalogue, outStream, errStream, false}, &options);
    if (status < 0) status = RunParsed(options);
    return FlushStandardStreams(status, out, err, text, catalogue);
  }

  // As main: -o FILE is created before the run, the argument taken as the
  // file system's name.
  int RunParsed(const Options& options) {
    ConsoleLog log(errStream, text, catalogue,
                   {.quiet = options.quiet, .status = StatusLine::kLinePerPass});
    ConsoleUserInterface ui(in, errStream, text, catalogue, log);
    IniProfileStore profile(shared, kWinIni);
    std::unique_ptr<OutputFile> file;
    std::optional<OutputToFile> toFile;
    if (options.output) {
      if (!shared.CreateReplacement(*options.output, &file).ok()) return kExitFailed;
      toFile.emplace(OutputToFile{*file, *options.output});
    }
    const int status =
        RunProgram(shared, profile, ui, log, launcher,
                   {out, errStream, toFile ? &*toFile : nullptr}, text, catalogue, options);
    pendingAfterRun = fs.PendingReplacements();
    return status;
  }

  FakeFileSystem fs;
  FaultInjectionFileSystem faults{fs};
  LockedFileSystem shared{faults};  // -j runs its directories on threads
  FakeProgramLauncher launcher;
  TerminalText text{"UTF-8"};
  Catalogue catalogue{Language::kJapanese};
  FaultyStreamBuffer out;
  FaultyStreamBuffer err;
  std::ostream errStream{&err};
  std::istringstream in;
  int pendingAfterRun = 0;  // new files that RunProgram neither put in place nor dropped
};

struct LossCase {
  const char* name;
  std::vector<std::string> args;
  std::function<void(FakeFileSystem&)> arrange;
  Fault out, err;
  std::string input;
  int exitStatus;
  std::function<void(ProgramWorld&)> check;
  bool outHeld = false;  // the output takes its bytes when flushed, as at the end
};

class StreamLossTest : public ::testing::TestWithParam<LossCase> {};

// Projects A and B, and a subdirectory of each, a and b, for -r.
void TwoProjects(FakeFileSystem& fs) {
  for (const char* where : {"", "a\\", "b\\"}) {
    for (const char* project : {"A", "B"}) {
      fs.AddFile(std::string(where) + project + ".MAK", "M.BAS\r\n");
    }
    fs.AddFile(std::string(where) + "M.BAS", "Sub S ()\r\n");
  }
}

TEST_P(StreamLossTest, EndsAsTheLossSays) {
  const LossCase& c = GetParam();
  ProgramWorld world(c.out, c.outHeld, c.err, c.input);
  TwoProjects(world.fs);
  if (c.arrange) c.arrange(world.fs);
  EXPECT_EQ(world.Run(c.args), c.exitStatus) << world.err.taken;
  c.check(world);
}

const LossCase kLossCases[] = {
    {"TheErrorStreamFailingAtAClosingLineEndsTheRun",
     {"--yes"},
     nullptr,
     {},
     {"A.TXT)", kFails},
     "",
     kExitFailed,
     [](ProgramWorld& w) {
       EXPECT_TRUE(w.fs.HasFile("A.TXT"));
       EXPECT_FALSE(w.fs.HasFile("B.TXT"));
     }},
    {"AQuestionThatCouldNotBeShownWaitsForNoAnswer",
     {},
     [](FakeFileSystem& fs) {
       fs.AddFile("A.MAK", "GONE.BAS\r\n");
       fs.AddFile("A.TXT", Sjis("【A.MAK】\r\nthe earlier listing\r\n"));
     },
     {},
     {"GONE.BAS", kFails},
     "y\n",
     kExitFailed,
     [](ProgramWorld& w) {
       EXPECT_EQ(w.fs.Contents("A.TXT"), Sjis("【A.MAK】\r\nthe earlier listing\r\n"));
       EXPECT_FALSE(w.fs.HasFile("B.TXT"));
       EXPECT_EQ(w.in.tellg(), 0);
     }},
    {"TheSettingsFormThatCouldNotBeShownStoresNothing",
     {},
     [](FakeFileSystem& fs) { fs.RemoveFile(kSettingsFile); },
     {},
     {"", kFails},
     "\n",
     kExitFailed,
     [](ProgramWorld& w) {
       EXPECT_FALSE(w.fs.HasFile(kSettingsFile));
       EXPECT_FALSE(w.fs.HasFile("A.TXT"));
     }},
    // Nobody reads the log any more; the listings are still wanted.
    {"TheErrorStreamsReaderGoneLeavesTheRunToItsEnd",
     {"--yes"},
     nullptr,
     {},
     {"", kGone},
     "",
     kExitHandled,
     [](ProgramWorld& w) {
       EXPECT_TRUE(w.fs.HasFile("A.TXT"));
       EXPECT_TRUE(w.fs.HasFile("B.TXT"));
     }},
    {"MatchesLostAtTheFinalFlushAreAFailure",
     {"--format=grep"},
     nullptr,
     {"", kFails},
     {},
     "",
     kExitFailed,
     [](ProgramWorld& w) { EXPECT_EQ(w.err.taken, kOutputFailed); },
     true},
    {"MatchesWhoseReaderHasGoneEndQuietly",
     {"--format=grep", "-r"},
     // A report of b would show that the run went on past a.
     [](FakeFileSystem& fs) { fs.AddFile("b\\B.MAK", "GONE.BAS\r\n"); },
     {"a/", kGone},
     {},
     "",
     kExitHandled,
     [](ProgramWorld& w) {
       EXPECT_EQ(w.out.taken, "M.BAS:1:Sub S ()\nM.BAS:1:Sub S ()\n");
       EXPECT_EQ(w.err.taken, "");
     }},
    // A directory before could not be read: that failure stands.
    {"AReaderGoneKeepsTheFailureOfADirectoryBefore",
     {"--format=grep", "-r"},
     [](FakeFileSystem& fs) { fs.Deny("a", kErrPermissionDenied); },
     {"b/", kGone},
     {},
     "",
     kExitFailed,
     [](ProgramWorld& w) { EXPECT_NE(w.err.taken.find("a"), std::string::npos); }},
    {"MatchesHeldSideBySideThatFailStopTheRun",
     {"--format=grep", "-r", "-j", "2"},
     nullptr,
     {"a/", kFails},
     {},
     "",
     kExitFailed,
     [](ProgramWorld& w) {
       EXPECT_EQ(w.out.taken.find("b/"), std::string::npos) << w.out.taken;
       EXPECT_EQ(w.err.taken, kOutputFailed);
     }},
    {"HeldMessagesSideBySideThatFailStopTheRun",
     {"--yes", "-r", "-j", "2"},
     nullptr,
     {},
     {"a: ", kFails},
     "",
     kExitFailed,
     [](ProgramWorld& w) { EXPECT_EQ(w.err.taken.find("b: "), std::string::npos); }},
    {"HelpLostOnAFullDiskIsAFailure",
     {"--help"},
     nullptr,
     {"", kFails},
     {},
     "",
     kExitFailed,
     [](ProgramWorld& w) { EXPECT_EQ(w.err.taken, kOutputFailed); }},
    {"HelpWhoseReaderHasGoneEndsQuietly",
     {"--help"},
     nullptr,
     {"", kGone},
     {},
     "",
     kExitHandled,
     [](ProgramWorld& w) { EXPECT_EQ(w.err.taken, ""); }},
};

INSTANTIATE_TEST_SUITE_P(Cases, StreamLossTest, ::testing::ValuesIn(kLossCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The message that ends a plain run, on the console: its lines are lines,
// the LF in the listing's name is shown, never a break.
TEST(ProgramEndTest, AFileErrorEndsTheRunWithItsMessageOnLinesOfItsOwn) {
  ProgramWorld world({}, false, {}, "");
  world.fs.AddFile("A\nB.MAK", "M.BAS\r\n");
  world.fs.AddFile("M.BAS", "Sub S ()\r\n");
  world.fs.AddDirectory("A\nB.TXT");
  EXPECT_EQ(world.Run({"--yes"}), kExitFailed);
  EXPECT_TRUE(world.err.taken.ends_with(
      "実行中 A^JB.MAK\n"
      "qorvex: ファイル(A^JB.TXT)を作成できません: is a directory\n"
      "qorvex: ファイル(A^JB.TXT)は元のままです。書きかけの内容は保存していません。\n"))
      << world.err.taken;
  // Once: the console's front end adds nothing to what the error stream has.
  const std::string kept = "は元のままです";
  EXPECT_EQ(world.err.taken.find(kept), world.err.taken.rfind(kept)) << world.err.taken;
}

// -o FILE: the output for tools in a new file that takes FILE's place only
// after a run that ended well; else FILE is as it was, and the message
// names it.
struct ToFileCase {
  const char* name;
  std::vector<std::string> args;
  std::function<void(ProgramWorld&)> arrange;
  Fault err;
  int exitStatus;
  std::string file;         // OUT.TXT afterwards
  std::string errHas;       // "": nothing on stderr
  int writesAtMost = 1000;  // writes reaching the file, the failed one included
};

const Fault kNoFault{"", StreamLoss::kNone};
constexpr int kAnyWrites = 1000;
constexpr char kEarlier[] = "earlier\n";
constexpr char kTwoMatches[] = "M.BAS:1:Sub S ()\nM.BAS:1:Sub S ()\n";

class OutputToFileTest : public ::testing::TestWithParam<ToFileCase> {};

TEST_P(OutputToFileTest, FileTakesTheOutputOnlyWhenTheRunEndsWell) {
  const ToFileCase& c = GetParam();
  ProgramWorld world({}, false, c.err, "");
  TwoProjects(world.fs);
  world.fs.AddFile("OUT.TXT", kEarlier);
  if (c.arrange) c.arrange(world);
  EXPECT_EQ(world.Run(c.args), c.exitStatus) << world.err.taken;
  EXPECT_EQ(world.fs.Contents("OUT.TXT"), c.file);
  EXPECT_EQ(world.out.taken, "") << "the output went to stdout too";
  if (c.errHas.empty()) {
    EXPECT_EQ(world.err.taken, "");
  } else {
    EXPECT_NE(world.err.taken.find(c.errHas), std::string::npos) << world.err.taken;
  }
  EXPECT_LE(world.faults.Calls(FaultInjectionFileSystem::Op::kWrite), c.writesAtMost);
  // The run itself put FILE's new file in place or dropped it.
  EXPECT_EQ(world.pendingAfterRun, 0);
}

// A module of 5,000 procedures: more than one block of the file's writes.
void ManyLinesInEachDirectory(ProgramWorld& w) {
  std::string many;
  for (int i = 1; i <= 5000; ++i) many += "Sub Procedure" + std::to_string(i) + " ()\r\n";
  for (const char* where : {"", "a\\", "b\\"}) w.fs.AddFile(std::string(where) + "M.BAS", many);
}

const ToFileCase kToFileCases[] = {
    {"GrepLinesReplaceTheFile",
     {"--format=grep", "-o", "OUT.TXT"},
     nullptr,
     kNoFault,
     kExitHandled,
     kTwoMatches,
     "",
     kAnyWrites},
    {"TagsOfDirectoriesSideBySideReplaceTheFile",
     {"--format=ctags", "-r", "-j", "2", "--output=OUT.TXT"},
     nullptr,
     kNoFault,
     kExitHandled,
     "!_TAG_FILE_FORMAT\t2\t/extended format/\n"
     "!_TAG_FILE_SORTED\t1\t/0=unsorted, 1=sorted, 2=foldcase/\n"
     "S\tM.BAS\t1;\"\ts\nS\tM.BAS\t1;\"\ts\n"
     "S\ta/M.BAS\t1;\"\ts\nS\ta/M.BAS\t1;\"\ts\n"
     "S\tb/M.BAS\t1;\"\ts\nS\tb/M.BAS\t1;\"\ts\n",
     "",
     kAnyWrites},
    // The directories that could be read are no complete output.
    {"ARunWithAFailedDirectoryLeavesTheFile",
     {"--format=grep", "-r", "-o", "OUT.TXT"},
     [](ProgramWorld& w) { w.fs.Deny("a", kErrPermissionDenied); },
     kNoFault,
     kExitFailed,
     kEarlier,
     "OUT.TXT",
     kAnyWrites},
    {"AFailedWriteStopsTheRunAndLeavesTheFile",
     {"--format=json", "-r", "-o", "OUT.TXT"},
     [](ProgramWorld& w) {
       ManyLinesInEachDirectory(w);
       w.faults.FailNth(FaultInjectionFileSystem::Op::kWrite, 1, kErrDiskFull);
     },
     kNoFault,
     kExitFailed,
     kEarlier,
     "OUT.TXT",
     1},
    {"AFailureToPutItInPlaceLeavesTheFile",
     {"--format=grep", "-o", "OUT.TXT"},
     [](ProgramWorld& w) { w.faults.FailNth(FaultInjectionFileSystem::Op::kCommit, 1); },
     kNoFault,
     kExitFailed,
     kEarlier,
     "OUT.TXT",
     kAnyWrites},
    // The report of the missing module is lost, and the run with it.
    {"ALostErrorStreamLeavesTheFile",
     {"--format=grep", "-o", "OUT.TXT"},
     [](ProgramWorld& w) { w.fs.AddFile("A.MAK", "GONE.BAS\r\nM.BAS\r\n"); },
     Fault{"GONE.BAS", kFails},
     kExitFailed,
     kEarlier,
     "",
     kAnyWrites},
};

INSTANTIATE_TEST_SUITE_P(Cases, OutputToFileTest, ::testing::ValuesIn(kToFileCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct ProjectArgumentCase {
  const char* name;
  std::vector<std::string> args;
  int exitStatus;
  std::vector<std::string> written;  // the listings there are afterwards
  std::string err;                   // the whole error stream, when the case says it
};

class ProjectArgumentTest : public ::testing::TestWithParam<ProjectArgumentCase> {};

// A project file named runs alone in its directory, beside directories
// named with it; a file that is no project of the kinds taken stops the
// program before anything runs, as a mistake of the command line.
TEST_P(ProjectArgumentTest, RunsTheProjectsNamed) {
  const ProjectArgumentCase& c = GetParam();
  ProgramWorld world({}, false, {}, "");
  TwoProjects(world.fs);
  world.fs.AddFile("a\\C.VBP", "Module=M; M.BAS\r\n");
  EXPECT_EQ(world.Run(c.args), c.exitStatus) << world.err.taken;
  std::vector<std::string> written;
  for (const char* listing :
       {"A.TXT", "B.TXT", "a\\A.TXT", "a\\B.TXT", "a\\C.TXT", "b\\A.TXT", "b\\B.TXT"}) {
    if (world.fs.HasFile(listing)) written.push_back(listing);
  }
  EXPECT_EQ(written, c.written);
  // A usage error is its two lines alone: nothing of the run came before.
  if (!c.err.empty()) {
    EXPECT_EQ(world.err.taken, c.err);
  }
}

constexpr char kTryHelp[] = "Try 'qorvex --help' for more information.\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, ProjectArgumentTest,
    ::testing::ValuesIn(std::vector<ProjectArgumentCase>{
        {"AProjectInTheCurrentDirectory", {"--yes", "B.MAK"}, kExitHandled, {"B.TXT"}, ""},
        {"APathInAnotherLetterCase", {"--yes", "a/b.mak"}, kExitHandled, {"a\\B.TXT"}, ""},
        {"MixedWithADirectory",
         {"--yes", "a/A.MAK", "b"},
         kExitHandled,
         {"a\\A.TXT", "b\\A.TXT", "b\\B.TXT"},
         ""},
        {"NamedTwiceAndInItsDirectoryRunsOnce",
         {"--yes", "b/B.MAK", "b/b.mak", "b"},
         kExitHandled,
         {"b\\A.TXT", "b\\B.TXT"},
         ""},
        {"AModuleIsAUsageError",
         {"--yes", "a", "a/M.BAS"},
         kExitFailed,
         {},
         std::string("qorvex: 'a/M.BAS' is neither a directory nor a project file (*.mak)\n") +
             kTryHelp},
        {"AVbpWithoutTheOptionIsAUsageError",
         {"--yes", "a/C.VBP"},
         kExitFailed,
         {},
         std::string("qorvex: 'a/C.VBP' is neither a directory nor a project file (*.mak)\n") +
             kTryHelp},
        {"AVbpWithTheOption", {"--yes", "--vbp", "a/C.VBP"}, kExitHandled, {"a\\C.TXT"}, ""},
        {"AMissingProjectIsAFileError",
         {"--yes", "a/NOSUCH.MAK", "b/A.MAK"},
         kExitFailed,
         {"b\\A.TXT"},
         ""}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProjectArgumentTest, AMissingProjectIsNamedAsOne) {
  ProgramWorld world({}, false, {}, "");
  EXPECT_EQ(world.Run({"--yes", "NOSUCH.MAK"}), kExitFailed);
  EXPECT_NE(world.err.taken.find("プロジェクトファイル(NOSUCH.MAK)がありません。"),
            std::string::npos)
      << world.err.taken;
}

struct EndCase {
  const char* name;
  std::vector<std::string> args;
  Answer answer;          // to the question before the failure
  std::size_t endsShown;  // how many times the front end showed the end
};

class ProgramEndShownTest : public ::testing::TestWithParam<EndCase> {};

// The messages that end a run reach the front end once, whole, also under
// --yes, which asks nothing but must not hide them; a Cancel shows nothing.
TEST_P(ProgramEndShownTest, TheFrontEndShowsTheEndOnce) {
  const EndCase& c = GetParam();
  FakeFileSystem fs;
  fs.SetProgramDirectory("C:\\QORVEX");
  fs.AddFile(kSettingsFile, "[QORVEX]\r\nSETTEI=0\r\n");
  fs.AddFile("A.MAK", "M.BAS\r\n");
  fs.AddFile("M.BAS", "Sub S ()\r\n");
  fs.AddDirectory("A.TXT");  // asked about, then it cannot be replaced
  FakeUserInterface ui;
  ui.answers = {c.answer};
  FakeProgramLauncher launcher;
  IniProfileStore profile(fs, kWinIni);
  const TerminalText text("UTF-8");
  FaultyStreamBuffer out({}, false);
  std::ostringstream err;
  std::ostringstream ignored;
  std::vector<std::string> args = c.args;
  args.insert(args.begin(), "qorvex");
  Options options;
  ASSERT_LT(ParseOptions(args, {text, Japanese(), ignored, ignored, false}, &options), 0);
  RunProgram(fs, profile, ui, ui, launcher, {out, err}, text, Japanese(), options);
  ASSERT_EQ(ui.ends.size(), c.endsShown) << err.str();
  if (c.endsShown == 0) return;
  EXPECT_EQ(ui.ends.front(),
            Japanese({FileFailureMessage(FileAction::kCreate, "A.TXT", "is a directory"),
                      KeptAsItWasNote("A.TXT")}));
  EXPECT_EQ(ui.events.back(), "end");
}

INSTANTIATE_TEST_SUITE_P(Cases, ProgramEndShownTest,
                         ::testing::Values(EndCase{"AFileError", {}, Answer::kOk, 1},
                                           EndCase{"AFileErrorUnderYes", {"--yes"}, Answer::kOk, 1},
                                           EndCase{"Cancel", {}, Answer::kCancel, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qorvex
