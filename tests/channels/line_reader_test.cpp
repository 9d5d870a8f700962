/*
 * Runs LineReader over a FakeFileSystem wrapped in a FaultInjectionFileSystem. The tests put files
 * into the fake, read them by name through the wrapper, and use the wrapper to count calls or make
 * one fail. The first NextLine for a name opens the file and takes a slot; later calls go on from
 * there until the end closes the file or a Release gives the slot up. The checks therefore look at
 * three things together: the results, the slot table and the handles still open in the fake.
 */
#include "channels/line_reader.h"
#include "fakes/case_names.h"

#include <gtest/gtest.h>

#include <vector>

#include "channels/program_end.h"
#include "fakes/fake_file_system.h"
#include "fakes/fault_injection_file_system.h"
#include "fakes/test_text.h"

namespace qorvex {
namespace {

using test::PrintTo;

class LineReaderTest : public ::testing::Test {
 protected:
  // The next line of `name`, which must be one.
  std::string Read(const std::string& name) {
    // EXPECT and not ASSERT, which needs a void function; after a failed check the helper still
    // returns whatever line() gives.
    const ReadResult read = reader.NextLine(name);
    EXPECT_TRUE(read.isLine()) << name;
    return std::string(read.line());
  }
  // Asking is itself a read: if a line is left, this consumes it and returns false.
  bool AtEnd(const std::string& name) { return reader.NextLine(name).isEnd(); }
  int OpenError(const std::string& name) { return reader.NextLine(name).errorNumber(); }
  std::vector<std::string> ReadAll(const std::string& name) {
    std::vector<std::string> lines;
    // An error stops the loop just as the end does, so a failure midway shows up only as missing
    // lines.
    for (ReadResult read = reader.NextLine(name); read.isLine(); read = reader.NextLine(name)) {
      lines.emplace_back(read.line());
    }
    return lines;
  }
  int SlotsInUse() const {
    int n = 0;
    // lastSlot is the last valid index, not a count, hence <=.
    for (int k = 0; k <= SlotTable<LineInput>::lastSlot; ++k) {
      n += reader.readTable()[k].state == SlotState::kInUse;
    }
    return n;
  }

  // The order matters: faults refers to fs and reader to faults, so each is built after, and
  // destroyed before, what it uses.
  FakeFileSystem fs;
  FaultInjectionFileSystem faults{fs};
  LineReader reader{faults};
};

// The second call shows that the first failure left nothing behind that could change the answer.
TEST_F(LineReaderTest, MissingFileIsErrorFiftyThreeEveryTimeAndTakesNoSlot) {
  EXPECT_EQ(OpenError("NOFILE.BAS"), kErrFileNotFound);
  EXPECT_EQ(OpenError("NOFILE.BAS"), kErrFileNotFound);
  EXPECT_EQ(SlotsInUse(), 0);
  EXPECT_EQ(reader.readTable()[0].fileName, "");
}

TEST_F(LineReaderTest, EmptyFileGivesTheEndAtOnceAndLeavesNoSlot) {
  fs.AddFile("EMPTY.BAS", "");
  EXPECT_TRUE(AtEnd("EMPTY.BAS"));
  EXPECT_EQ(SlotsInUse(), 0);
  EXPECT_EQ(fs.OpenHandles(), 0);
}

// The fourth call meets the end and closes the file, so the fifth opens it again and gives "one".
TEST_F(LineReaderTest, TheEndClosesTheFileAndTheNextReadStartsOver) {
  fs.AddFile("A.BAS", "one\r\ntwo\r\nthree\r\n");
  EXPECT_EQ(Read("A.BAS"), "one");
  EXPECT_EQ(Read("A.BAS"), "two");
  EXPECT_EQ(Read("A.BAS"), "three");
  EXPECT_TRUE(AtEnd("A.BAS"));
  EXPECT_EQ(fs.OpenHandles(), 0);
  EXPECT_EQ(Read("A.BAS"), "one");
}

// Without the release the third read would give "three".
TEST_F(LineReaderTest, ReleaseForgetsThePosition) {
  fs.AddFile("A.BAS", "one\r\ntwo\r\nthree\r\n");
  Read("A.BAS");
  Read("A.BAS");
  reader.Release("A.BAS");
  EXPECT_EQ(fs.OpenHandles(), 0);
  EXPECT_EQ(reader.readTable()[0].fileName, "A.BAS");  // a released slot keeps its name
  EXPECT_EQ(Read("A.BAS"), "one");
}

TEST_F(LineReaderTest, ReleaseOfANameNotOpenOpensNothing) {
  fs.AddFile("A.BAS", "one\r\n");
  reader.Release("A.BAS");
  EXPECT_EQ(faults.Calls(FaultInjectionFileSystem::Op::kOpen), 0);
}

// When A.BAS ends, its slot is removed and B.BAS moves from slot 1 to slot 0. Its position must
// move along, so the next line is "b2" and not "b1".
TEST_F(LineReaderTest, FilesReadAlternatelyKeepTheirPositionsAcrossRemoval) {
  fs.AddFile("A.BAS", "a1\r\n");
  fs.AddFile("B.BAS", "b1\r\nb2\r\nb3\r\n");
  EXPECT_EQ(Read("A.BAS"), "a1");
  EXPECT_EQ(Read("B.BAS"), "b1");
  EXPECT_EQ(reader.readTable()[1].fileName, "B.BAS");
  EXPECT_TRUE(AtEnd("A.BAS"));
  EXPECT_EQ(reader.readTable()[0].fileName, "B.BAS");
  EXPECT_EQ(reader.readTable()[0].state, SlotState::kInUse);
  EXPECT_EQ(reader.readTable()[1].fileName, "");
  EXPECT_EQ(Read("B.BAS"), "b2");
}

// Slots are matched by the exact spelling, while the fake file system finds the file under either.
// Each spelling thus has its own position: "x", "x", then "y".
TEST_F(LineReaderTest, TwoSpellingsOfOneFileAreTwoChannels) {
  fs.AddFile("FORM1.FRM", "x\r\ny\r\n");
  EXPECT_EQ(Read("FORM1.FRM"), "x");
  EXPECT_EQ(Read("form1.frm"), "x");
  EXPECT_EQ(Read("FORM1.FRM"), "y");
  EXPECT_EQ(SlotsInUse(), 2);
}

// Texts that once were the reader's own answers and commands, and lines that
// begin with them.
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

// A failed open comes back as a result carrying its number; it does not end the program as a
// failed read does.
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
}

// A slot freed by a release in front of an open file is taken by the next
// call for that file, which then reads it afresh while the older slot stays
// open.
TEST_F(LineReaderTest, AReleasedSlotInFrontIsTakenFirst) {
  // A.BAS holds slot 0 and B.BAS slot 1. After the release the search stops at the free slot 0
  // before it reaches slot 1, so B.BAS is opened again from "b1" and two slots are in use.
  fs.AddFile("A.BAS", "a1\r\n");
  fs.AddFile("B.BAS", "b1\r\nb2\r\n");
  Read("A.BAS");
  Read("B.BAS");
  reader.Release("A.BAS");
  EXPECT_EQ(Read("B.BAS"), "b1");
  EXPECT_EQ(reader.readTable()[0].fileName, "B.BAS");
  EXPECT_EQ(SlotsInUse(), 2);
}

TEST_F(LineReaderTest, AFullTableRefusesTheTwelfthFileAsItCannotBeOpened) {
  for (int i = 0; i <= SlotTable<LineInput>::lastSlot; ++i) {
    const std::string name = std::to_string(i) + ".BAS";
    // The second line is there for the last check, which reads 0.BAS once more after the refusal.
    fs.AddFile(name, "line\r\nline\r\n");
    EXPECT_EQ(Read(name), "line");
  }
  fs.AddFile("LAST.BAS", "line\r\n");
  EXPECT_EQ(OpenError("LAST.BAS"), kErrTooManyFiles);
  // LAST.BAS holds no slot, so releasing it must leave the open files untouched.
  reader.Release("LAST.BAS");
  EXPECT_EQ(Read("0.BAS"), "line");  // the others go on
}

TEST_F(LineReaderTest, AReadFailureEndsTheProgramNamingTheFile) {
  fs.AddFile("A.BAS", "one\r\n");
  faults.FailNth(FaultInjectionFileSystem::Op::kRead, 1);
  try {
    reader.NextLine("A.BAS");
    // Reached only if nothing was thrown; without it the test would pass when the failure is
    // swallowed.
    FAIL() << "expected the program to end";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.exitStatus, kExitFailed);
    EXPECT_NE(Japanese(end.messages).find("A.BAS"), std::string::npos);
    EXPECT_NE(Japanese(end.messages).find("injected failure"), std::string::npos);
  }
}

// The second call finds the end and closes the file, which fails. The slot must be free even
// though the call throws.
TEST_F(LineReaderTest, ACloseFailureAtTheEndEndsTheProgram) {
  fs.AddFile("A.BAS", "one\r\n");
  faults.FailNth(FaultInjectionFileSystem::Op::kClose, 1);
  Read("A.BAS");
  EXPECT_THROW(reader.NextLine("A.BAS"), ProgramEnd);
  EXPECT_EQ(SlotsInUse(), 0);
}

struct LineCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> lines;
};

// LineReaderTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class LineFormatTest : public LineReaderTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(LineFormatTest, SplitsLines) {
  fs.AddFile("F.BAS", GetParam().bytes);
  EXPECT_EQ(ReadAll("F.BAS"), GetParam().lines);
}

const std::string kLong(70000, 'x');  // longer than one read block

// Only an LF ends a line, and just one CR directly before it is dropped: "a\r\r\n" gives "a\r". In
// CrLfSplitAcrossBlocks the CR is byte 65536 and the LF byte 65537, either side of a 64 KiB
// border. The NUL case passes its lengths, since a plain literal would stop at the NUL.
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
