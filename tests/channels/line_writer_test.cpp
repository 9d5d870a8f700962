#include "channels/line_writer.h"

#include <gtest/gtest.h>

#include "channels/file_failure.h"
#include "channels/program_end.h"
#include "fakes/fake_file_system.h"
#include "fakes/fault_injection_file_system.h"
#include "fakes/test_text.h"

namespace qorvex {
namespace {

class LineWriterTest : public ::testing::Test {
 protected:
  void Write(const std::string& name, const std::string& text) { writer.WriteLineTo(name, text); }
  // lastSlot is an index, not a count, so the loop includes it. A slot left behind by a reset is
  // in another state and is not counted.
  int SlotsInUse() const {
    int n = 0;
    for (int k = 0; k <= SlotTable<LineOutput>::lastSlot; ++k) {
      n += writer.writeTable()[k].state == SlotState::kInUse;
    }
    return n;
  }

  FakeFileSystem fs;
  FaultInjectionFileSystem faults{fs};
  LineWriter writer{faults};
};

TEST_F(LineWriterTest, LinesEndWithCrLfAndFinishClosesTheFile) {
  Write("A.TXT", "one");
  Write("A.TXT", "");
  Write("A.TXT", "\r");
  writer.Finish("A.TXT");
  EXPECT_EQ(fs.Contents("A.TXT"), "one\r\n\r\n\r\r\n");
  EXPECT_EQ(SlotsInUse(), 0);
  EXPECT_EQ(fs.OpenHandles(), 0);
}

TEST_F(LineWriterTest, TheFirstWriteReplacesAnExistingFile) {
  fs.AddFile("A.TXT", "old contents\r\n");
  Write("A.TXT", "new");
  writer.Finish("A.TXT");
  EXPECT_EQ(fs.Contents("A.TXT"), "new\r\n");
}

TEST_F(LineWriterTest, FinishForANameNeverWrittenLeavesAnEmptyFile) {
  fs.AddFile("OLD.TXT", "old\r\n");
  writer.Finish("NEW.TXT");
  writer.Finish("OLD.TXT");
  EXPECT_TRUE(fs.HasFile("NEW.TXT"));
  EXPECT_EQ(fs.Contents("NEW.TXT"), "");
  EXPECT_EQ(fs.Contents("OLD.TXT"), "");
}

TEST_F(LineWriterTest, ReleaseForANameNeverWrittenTouchesNothing) {
  fs.AddFile("OLD.TXT", "old\r\n");
  writer.Release("OLD.TXT");
  writer.Release("NONE.TXT");
  EXPECT_EQ(fs.Contents("OLD.TXT"), "old\r\n");
  EXPECT_FALSE(fs.HasFile("NONE.TXT"));
  EXPECT_EQ(faults.Calls(FaultInjectionFileSystem::Op::kCreate), 0);
}

TEST_F(LineWriterTest, AfterReleaseOrFinishTheNextWriteStartsTheFileOver) {
  for (const bool finish : {false, true}) {
    Write("A.TXT", "first");
    finish ? writer.Finish("A.TXT") : writer.Release("A.TXT");
    Write("A.TXT", "second");
    writer.Finish("A.TXT");
    EXPECT_EQ(fs.Contents("A.TXT"), "second\r\n") << (finish ? "finish" : "release");
  }
}

TEST_F(LineWriterTest, FilesWrittenAlternatelyKeepTheirLinesAcrossRemoval) {
  Write("A.TXT", "a1");
  Write("B.TXT", "b1");
  writer.Finish("A.TXT");
  EXPECT_EQ(writer.writeTable()[0].fileName, "B.TXT");
  EXPECT_EQ(writer.writeTable()[0].state, SlotState::kInUse);
  Write("B.TXT", "b2");
  writer.Finish("B.TXT");
  EXPECT_EQ(fs.Contents("A.TXT"), "a1\r\n");
  EXPECT_EQ(fs.Contents("B.TXT"), "b1\r\nb2\r\n");
}

// Creating a file again through a released slot in front of its open slot would
// leave two handles writing into one file.
TEST_F(LineWriterTest, CreatingAFileItStillHoldsClosesTheOlderChannel) {
  Write("A.TXT", "a1");
  Write("B.TXT", "b1");
  writer.Release("A.TXT");
  Write("B.TXT", "again");
  EXPECT_EQ(SlotsInUse(), 1);
  writer.Finish("B.TXT");
  EXPECT_EQ(fs.Contents("B.TXT"), "again\r\n");
  EXPECT_EQ(fs.OpenHandles(), 0);
}

TEST_F(LineWriterTest, ACreateFailureEndsTheProgramNamingTheFile) {
  faults.FailNth(FaultInjectionFileSystem::Op::kCreate, 1, kErrPermissionDenied);
  try {
    Write("A.TXT", "one");
    FAIL() << "expected the program to end";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.exitStatus, kExitFailed);
    EXPECT_NE(Japanese(end.messages).find("A.TXT"), std::string::npos);
  }
}

// Whatever fails, the name keeps the file it had before the first write, and
// the message says so.
TEST_F(LineWriterTest, AFailureDropsTheNewFileAndTheNameKeepsTheEarlierOne) {
  using Op = FaultInjectionFileSystem::Op;
  const std::string block(160000, 'x');
  struct Case {
    const char* name;
    Op op;
    int lines;     // written before Finish
    bool restart;  // before Finish, as a second pass starts
  } cases[] = {
      {"create", Op::kCreate, 1, false},
      {"a later block", Op::kWrite, 4, false},  // the first reaches the file at line 2
      {"close", Op::kClose, 1, false},
      {"commit", Op::kCommit, 1, false},
      {"rewind", Op::kRewind, 4, true},
      {"close after a restart", Op::kClose, 4, true},
  };
  for (const Case& c : cases) {
    FakeFileSystem fs;
    FaultInjectionFileSystem faults{fs};
    LineWriter writer{faults};
    fs.AddFile("A.TXT", "earlier\r\n");
    faults.FailNth(c.op, c.op == Op::kWrite ? 2 : 1);
    try {
      for (int i = 0; i < c.lines; ++i) writer.WriteLineTo("A.TXT", block);
      if (c.restart) {
        writer.Restart("A.TXT");
        writer.WriteLineTo("A.TXT", "second pass");
      }
      writer.Finish("A.TXT");
      ADD_FAILURE() << c.name << ": expected the program to end";
    } catch (const ProgramEnd& end) {
      EXPECT_EQ(end.exitStatus, kExitFailed) << c.name;
      EXPECT_NE(Japanese(end.messages).find("(A.TXT)"), std::string::npos) << c.name;
      EXPECT_NE(Japanese(end.messages).find("\n" + Japanese(KeptAsItWasNote("A.TXT"))),
                std::string::npos)
          << c.name;
    }
    EXPECT_EQ(fs.Contents("A.TXT"), "earlier\r\n") << c.name;
    EXPECT_EQ(fs.PendingReplacements(), 0) << c.name;
    EXPECT_EQ(fs.OpenHandles(), 0) << c.name;
    EXPECT_EQ(writer.AbandonAll(), std::vector<std::string>{}) << c.name;
  }
}

TEST_F(LineWriterTest, TheEarlierFileIsWholeUntilFinish) {
  fs.AddFile("A.TXT", "earlier\r\n");
  Write("A.TXT", std::string(70000, 'x'));  // past the buffer: reaches the new file
  Write("A.TXT", "more");
  EXPECT_EQ(fs.Contents("A.TXT"), "earlier\r\n");
  writer.Finish("A.TXT");
  EXPECT_EQ(fs.Contents("A.TXT"), std::string(70000, 'x') + "\r\nmore\r\n");
}

// A second pass starts the file over: what the first one wrote never
// reaches the name.
TEST_F(LineWriterTest, ReleaseDropsTheFileBeingWritten) {
  fs.AddFile("A.TXT", "earlier\r\n");
  Write("A.TXT", "first pass");
  writer.Release("A.TXT");
  EXPECT_EQ(fs.Contents("A.TXT"), "earlier\r\n");
  EXPECT_EQ(fs.PendingReplacements(), 0);
  EXPECT_EQ(faults.Calls(FaultInjectionFileSystem::Op::kCommit), 0);
}

// A second pass may also write the first pass's new file again: what the
// first wrote, sent to the file or still buffered, never reaches the name,
// the listing is the second pass's bytes alone however long each was, and
// no second new file is made.
TEST(LineWriterRestartTest, TheSecondPassAloneReachesTheName) {
  const std::string flushed(300000, 'x');  // past the buffer: reaches the new file
  const struct {
    const char* name;
    std::vector<std::string> first, second;
    int writes;  // that reach the new file: never the first pass's buffered lines
  } cases[] = {
      {"a shorter second pass", {flushed, "buffered"}, {"short"}, 2},
      {"a longer second pass", {"buffered"}, {flushed, "more"}, 2},
      {"nothing but buffered lines before", {"buffered"}, {"b"}, 1},
  };
  for (const auto& c : cases) {
    FakeFileSystem fs;
    FaultInjectionFileSystem faults{fs};
    LineWriter writer{faults};
    fs.AddFile("A.TXT", "earlier\r\n");
    for (const std::string& line : c.first) writer.WriteLineTo("A.TXT", line);
    writer.Restart("A.TXT");
    std::string expected;
    for (const std::string& line : c.second) {
      writer.WriteLineTo("A.TXT", line);
      expected += line + "\r\n";
    }
    EXPECT_EQ(fs.Contents("A.TXT"), "earlier\r\n") << c.name;
    writer.Finish("A.TXT");
    EXPECT_EQ(fs.Contents("A.TXT"), expected) << c.name;
    EXPECT_EQ(faults.Calls(FaultInjectionFileSystem::Op::kCreate), 1) << c.name;
    EXPECT_EQ(faults.Calls(FaultInjectionFileSystem::Op::kWrite), c.writes) << c.name;
    EXPECT_EQ(fs.PendingReplacements(), 0) << c.name;
  }
}

TEST(LineWriterRestartTest, ANameWithNoFileOpenIsLeftAlone) {
  FakeFileSystem fs;
  LineWriter writer{fs};
  fs.AddFile("OLD.TXT", "old\r\n");
  writer.Restart("OLD.TXT");
  writer.Restart("NONE.TXT");
  EXPECT_TRUE(fs.created().empty());
  EXPECT_EQ(fs.Contents("OLD.TXT"), "old\r\n");
  writer.WriteLineTo("OLD.TXT", "new");
  writer.Finish("OLD.TXT");
  EXPECT_EQ(fs.Contents("OLD.TXT"), "new\r\n");
}

// The run ends and restarts listings by name, so a line that reads like a
// command (a module's line "[/*eof]" copied into the listing) is a line.
TEST_F(LineWriterTest, TextsThatReadLikeCommandsAreWrittenAsLines) {
  fs.AddFile("A.TXT", "earlier\r\n");
  for (const char* text : {"[/*eof]", "[/*reset]", "[/*error] 53"}) Write("A.TXT", text);
  EXPECT_EQ(SlotsInUse(), 1);
  EXPECT_EQ(fs.Contents("A.TXT"), "earlier\r\n");
  writer.Finish("A.TXT");
  EXPECT_EQ(fs.Contents("A.TXT"), "[/*eof]\r\n[/*reset]\r\n[/*error] 53\r\n");
}

TEST_F(LineWriterTest, AbandonAllDropsWhatIsOpenAndNamesIt) {
  fs.AddFile("A.TXT", "earlier\r\n");
  Write("A.TXT", "new");
  Write("B.TXT", "new");
  EXPECT_EQ(writer.AbandonAll(), (std::vector<std::string>{"A.TXT", "B.TXT"}));
  EXPECT_EQ(fs.Contents("A.TXT"), "earlier\r\n");
  EXPECT_FALSE(fs.HasFile("B.TXT"));
  EXPECT_EQ(SlotsInUse(), 0);
  EXPECT_EQ(fs.OpenHandles(), 0);
}

TEST_F(LineWriterTest, CloseAllPutsWhatWasWrittenInPlace) {
  fs.AddFile("A.TXT", "earlier\r\n");
  Write("A.TXT", "kept");
  // CloseAll commits without an end marker, the opposite of AbandonAll.
  EXPECT_TRUE(writer.CloseAll().ok());
  EXPECT_EQ(fs.Contents("A.TXT"), "kept\r\n");
  EXPECT_EQ(SlotsInUse(), 0);
}

TEST_F(LineWriterTest, AFullTableEndsTheProgramInsteadOfOverrunning) {
  for (int i = 0; i <= SlotTable<LineOutput>::lastSlot; ++i) {
    Write(std::to_string(i) + ".TXT", "x");
  }
  EXPECT_THROW(Write("LAST.TXT", "x"), ProgramEnd);
  writer.Release("LAST.TXT");  // a release is still harmless
}

}  // namespace
}  // namespace qorvex
