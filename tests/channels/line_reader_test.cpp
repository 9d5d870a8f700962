#include "channels/line_reader.h"
#include "fakes/case_names.h"

#include <gtest/gtest.h>

#include <vector>

#include "channels/program_end.h"
#include "channels/sentinels.h"
#include "fakes/fake_file_system.h"
#include "fakes/fault_injection_file_system.h"
#include "fakes/test_text.h"

namespace qorvex {
namespace {

using test::PrintTo;

class LineReaderTest : public ::testing::Test {
 protected:
  std::string Read(const std::string& name) {
    std::string line = "previous";
    reader.ReadLineFrom(name, line);
    return line;
  }
  void Reset(const std::string& name) {
    std::string line(kReset);
    reader.ReadLineFrom(name, line);
    EXPECT_EQ(line, kReset);
  }
  std::vector<std::string> ReadAll(const std::string& name) {
    std::vector<std::string> lines;
    for (std::string line = Read(name); line != kEof; line = Read(name)) lines.push_back(line);
    return lines;
  }
  int SlotsInUse() const {
    int n = 0;
    for (int k = 0; k <= SlotTable<LineInput>::lastSlot; ++k) {
      n += reader.readTable()[k].state == SlotState::kInUse;
    }
    return n;
  }

  FakeFileSystem fs;
  FaultInjectionFileSystem faults{fs};
  LineReader reader{faults};
};

TEST_F(LineReaderTest, MissingFileIsErrorFiftyThreeEveryTimeAndTakesNoSlot) {
  EXPECT_EQ(Read("NOFILE.BAS"), "[/*error] 53");
  EXPECT_EQ(Read("NOFILE.BAS"), "[/*error] 53");
  EXPECT_EQ(SlotsInUse(), 0);
  EXPECT_EQ(reader.readTable()[0].fileName, "");
}

TEST_F(LineReaderTest, EmptyFileGivesEofAtOnceAndLeavesNoSlot) {
  fs.AddFile("EMPTY.BAS", "");
  EXPECT_EQ(Read("EMPTY.BAS"), kEof);
  EXPECT_EQ(SlotsInUse(), 0);
  EXPECT_EQ(fs.OpenHandles(), 0);
}

TEST_F(LineReaderTest, EofClosesTheFileAndTheNextReadStartsOver) {
  fs.AddFile("A.BAS", "one\r\ntwo\r\nthree\r\n");
  EXPECT_EQ(Read("A.BAS"), "one");
  EXPECT_EQ(Read("A.BAS"), "two");
  EXPECT_EQ(Read("A.BAS"), "three");
  EXPECT_EQ(Read("A.BAS"), kEof);
  EXPECT_EQ(fs.OpenHandles(), 0);
  EXPECT_EQ(Read("A.BAS"), "one");
}

TEST_F(LineReaderTest, ResetForgetsThePosition) {
  fs.AddFile("A.BAS", "one\r\ntwo\r\nthree\r\n");
  Read("A.BAS");
  Read("A.BAS");
  Reset("A.BAS");
  EXPECT_EQ(fs.OpenHandles(), 0);
  EXPECT_EQ(reader.readTable()[0].fileName, "A.BAS");  // a reset slot keeps its name
  EXPECT_EQ(Read("A.BAS"), "one");
}

TEST_F(LineReaderTest, ResetOfANameNotOpenOpensNothing) {
  fs.AddFile("A.BAS", "one\r\n");
  Reset("A.BAS");
  EXPECT_EQ(faults.Calls(FaultInjectionFileSystem::Op::kOpen), 0);
}

TEST_F(LineReaderTest, FilesReadAlternatelyKeepTheirPositionsAcrossRemoval) {
  fs.AddFile("A.BAS", "a1\r\n");
  fs.AddFile("B.BAS", "b1\r\nb2\r\nb3\r\n");
  EXPECT_EQ(Read("A.BAS"), "a1");
  EXPECT_EQ(Read("B.BAS"), "b1");
  EXPECT_EQ(reader.readTable()[1].fileName, "B.BAS");
  EXPECT_EQ(Read("A.BAS"), kEof);
  EXPECT_EQ(reader.readTable()[0].fileName, "B.BAS");
  EXPECT_EQ(reader.readTable()[0].state, SlotState::kInUse);
  EXPECT_EQ(reader.readTable()[1].fileName, "");
  EXPECT_EQ(Read("B.BAS"), "b2");
}

TEST_F(LineReaderTest, TwoSpellingsOfOneFileAreTwoChannels) {
  fs.AddFile("FORM1.FRM", "x\r\ny\r\n");
  EXPECT_EQ(Read("FORM1.FRM"), "x");
  EXPECT_EQ(Read("form1.frm"), "x");
  EXPECT_EQ(Read("FORM1.FRM"), "y");
  EXPECT_EQ(SlotsInUse(), 2);
}

// The texts of the reader's own answers, and lines that begin with them.
const std::vector<std::string> kMarkerTexts = {"[/*eof]",      "[/*eof] x", "[/*error] 53",
                                               "[/*error] 67", "[/*error]", "[/*error]x",
                                               "[/*reset]",    "[/*null]"};

TEST_F(LineReaderTest, MarkerTextsInTheFileAreLinesOfKindLine) {
  std::string bytes;
  for (const std::string& text : kMarkerTexts) bytes += text + "\r\n";
  fs.AddFile("A.BAS", bytes);
  for (const std::string& text : kMarkerTexts) {
    const ReadResult read = reader.NextLine("A.BAS");
    EXPECT_TRUE(read.isLine()) << text;
    EXPECT_EQ(read.line(), text);
    EXPECT_EQ(read.errorNumber(), 0) << text;
  }
  EXPECT_TRUE(reader.NextLine("A.BAS").isEnd());
  EXPECT_EQ(SlotsInUse(), 0);
}

// The in-band form, where the design has it: the same texts, then the end;
// a caller of this form tells a line "[/*eof]" from the end by the slot.
TEST_F(LineReaderTest, ReadLineFromGivesTheSameTextsAndThenTheEndMarker) {
  std::string bytes;
  for (const std::string& text : kMarkerTexts) bytes += text + "\r\n";
  fs.AddFile("A.BAS", bytes);
  for (const std::string& text : kMarkerTexts) EXPECT_EQ(Read("A.BAS"), text);
  EXPECT_EQ(reader.readTable()[0].state, SlotState::kInUse);
  EXPECT_EQ(Read("A.BAS"), kEof);
  EXPECT_EQ(SlotsInUse(), 0);
}

TEST_F(LineReaderTest, NextLineTakesNoHolderSoNoLineBecomesACommand) {
  fs.AddFile("A.BAS", "[/*reset]\r\n[/*reset]\r\nx");
  EXPECT_EQ(reader.NextLine("A.BAS").line(), "[/*reset]");
  EXPECT_EQ(reader.NextLine("A.BAS").line(), "[/*reset]");
  EXPECT_EQ(reader.NextLine("A.BAS").line(), "x");
  EXPECT_TRUE(reader.NextLine("A.BAS").isEnd());
}

TEST_F(LineReaderTest, NextLineGivesTheEndAndTheErrorNumberAsKinds) {
  fs.AddFile("EMPTY.BAS", "");
  const ReadResult end = reader.NextLine("EMPTY.BAS");
  EXPECT_TRUE(end.isEnd());
  EXPECT_FALSE(end.isLine());
  EXPECT_EQ(end.line(), "");
  const ReadResult missing = reader.NextLine("NO.BAS");
  EXPECT_TRUE(missing.isError());
  EXPECT_EQ(missing.errorNumber(), kErrFileNotFound);
  fs.AddFile("LOCKED.BAS", "x\r\n");
  fs.Deny("LOCKED.BAS", kErrPermissionDenied);
  EXPECT_EQ(reader.NextLine("LOCKED.BAS").errorNumber(), kErrPermissionDenied);
  EXPECT_EQ(Read("LOCKED.BAS"), "[/*error] 70");
}

// A slot freed by a reset in front of an open file is taken by the next call
// for that file, which then reads it afresh while the older slot stays open.
TEST_F(LineReaderTest, AResetSlotInFrontIsTakenFirst) {
  fs.AddFile("A.BAS", "a1\r\n");
  fs.AddFile("B.BAS", "b1\r\nb2\r\n");
  Read("A.BAS");
  Read("B.BAS");
  Reset("A.BAS");
  EXPECT_EQ(Read("B.BAS"), "b1");
  EXPECT_EQ(reader.readTable()[0].fileName, "B.BAS");
  EXPECT_EQ(SlotsInUse(), 2);
}

TEST_F(LineReaderTest, AFullTableRefusesTheTwelfthFileInBand) {
  for (int i = 0; i <= SlotTable<LineInput>::lastSlot; ++i) {
    const std::string name = std::to_string(i) + ".BAS";
    fs.AddFile(name, "line\r\nline\r\n");
    EXPECT_EQ(Read(name), "line");
  }
  fs.AddFile("LAST.BAS", "line\r\n");
  EXPECT_EQ(Read("LAST.BAS"), "[/*error] 67");
  EXPECT_EQ(reader.NextLine("LAST.BAS").errorNumber(), kErrTooManyFiles);
  Reset("LAST.BAS");
  EXPECT_EQ(Read("0.BAS"), "line");  // the others go on
}

TEST_F(LineReaderTest, AReadFailureEndsTheProgramNamingTheFile) {
  fs.AddFile("A.BAS", "one\r\n");
  faults.FailNth(FaultInjectionFileSystem::Op::kRead, 1);
  try {
    Read("A.BAS");
    FAIL() << "expected the program to end";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.exitStatus, kExitFailed);
    EXPECT_NE(Japanese(end.messages).find("A.BAS"), std::string::npos);
    EXPECT_NE(Japanese(end.messages).find("injected failure"), std::string::npos);
  }
}

TEST_F(LineReaderTest, ACloseFailureAtTheEndEndsTheProgram) {
  fs.AddFile("A.BAS", "one\r\n");
  faults.FailNth(FaultInjectionFileSystem::Op::kClose, 1);
  Read("A.BAS");
  EXPECT_THROW(Read("A.BAS"), ProgramEnd);
  EXPECT_EQ(SlotsInUse(), 0);
}

struct LineCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> lines;
};

class LineFormatTest : public LineReaderTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(LineFormatTest, SplitsLines) {
  fs.AddFile("F.BAS", GetParam().bytes);
  EXPECT_EQ(ReadAll("F.BAS"), GetParam().lines);
}

const std::string kLong(70000, 'x');  // longer than one read block

INSTANTIATE_TEST_SUITE_P(
    Cases, LineFormatTest,
    ::testing::Values(LineCase{"CrLf", "a\r\nb\r\n", {"a", "b"}},
                      LineCase{"LastLineWithoutEnd", "a\r\nb", {"a", "b"}},
                      LineCase{"EmptyLineInside", "a\r\n\r\nb\r\n", {"a", "", "b"}},
                      LineCase{"OnlyCrLf", "\r\n", {""}},
                      LineCase{"LoneLfEndsALine", "a\nb\n", {"a", "b"}},
                      LineCase{"LoneCrIsAByte", "a\rb\r\n", {"a\rb"}},
                      LineCase{"CrBeforeCrLfStays", "a\r\r\n", {"a\r"}},
                      LineCase{"EofControlIsAByte", "a\x1a\r\n\x1a", {"a\x1a", "\x1a"}},
                      LineCase{"NulIsAByte", std::string("a\0b\r\n", 5), {std::string("a\0b", 3)}},
                      LineCase{"LineAcrossBlocks", kLong + "\r\nz", {kLong, "z"}},
                      LineCase{"CrLfSplitAcrossBlocks",
                               std::string(65535, 'y') + "\r\nz",
                               {std::string(65535, 'y'), "z"}},
                      LineCase{"ShiftJisTrailBytes", "\x95\x5c\x8e\xa6\r\n", {"\x95\x5c\x8e\xa6"}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace qorvex
