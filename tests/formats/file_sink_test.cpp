/*
 * Writes pieces of chosen sizes through a FileSink into an in-memory file and checks the file's
 * bytes and the number of writes that reach it. The fault-injecting file system sits between sink
 * and file, both to count the writes and to make one fail. The sink works on the file it is given,
 * so each test creates the file first and flushes the sink before closing.
 */
#include "formats/file_sink.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "channels/program_end.h"
#include "fakes/case_names.h"
#include "fakes/fake_file_system.h"
#include "fakes/fault_injection_file_system.h"

namespace qorvex {
namespace {

using Op = FaultInjectionFileSystem::Op;
using test::PrintTo;

// The cases are sized around this: 5000 pieces of 30 bytes make 150000, two blocks and a rest, so
// at most 3 writes.
constexpr std::size_t kBlock = 64 * 1024;

struct PiecesCase {
  const char* name;
  std::vector<std::size_t> pieces;  // sizes, in the order written
  int writesAtMost;                 // reaching the file, the last Flush's included
};

class FileSinkTest : public ::testing::TestWithParam<PiecesCase> {};

// Each piece's bytes differ from its neighbours', so that a piece written
// out of its place shows.
TEST_P(FileSinkTest, TheFileHoldsEveryPieceInOrder) {
  const PiecesCase& c = GetParam();
  FakeFileSystem fs;
  FaultInjectionFileSystem faults(fs);
  std::unique_ptr<OutputFile> file;
  ASSERT_TRUE(faults.CreateReplacement("OUT", &file).ok());
  FileSink sink(*file);
  std::string want;
  for (std::size_t i = 0; i < c.pieces.size(); ++i) {
    const std::string piece(c.pieces[i], static_cast<char>('a' + i % 26));
    sink.Write(piece);
    want += piece;
  }
  // Small pieces may still be held in the sink; without this the file would lack its tail.
  sink.Flush();
  ASSERT_TRUE(file->Close().ok());
  EXPECT_EQ(fs.Contents("OUT"), want);
  EXPECT_LE(faults.Calls(Op::kWrite), c.writesAtMost);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FileSinkTest,
    ::testing::Values(PiecesCase{"NothingWrittenIsAnEmptyFile", {}, 0},
                      PiecesCase{"SmallPiecesGoInOneWrite", {1, 20, 300}, 1},
                      PiecesCase{"SmallPiecesPastABlock", std::vector<std::size_t>(5000, 30), 3},
                      PiecesCase{"APieceOfABlockAfterHeldBytes", {10, kBlock, 10}, 3},
                      PiecesCase{"APieceFarLargerThanABlock", {kBlock - 1, 5 * kBlock + 7, 1}, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FileSinkFailureTest, AFailedWriteEndsTheRunAndEveryLaterWrite) {
  FakeFileSystem fs;
  FaultInjectionFileSystem faults(fs);
  std::unique_ptr<OutputFile> file;
  ASSERT_TRUE(faults.CreateReplacement("OUT", &file).ok());
  FileSink sink(*file);
  // "held" is only buffered, so the sink still reports no failure; the fault strikes when a whole
  // block forces the first write.
  faults.FailNth(Op::kWrite, 1, kErrDiskFull);
  sink.Write("held");
  EXPECT_TRUE(sink.failure().ok());
  EXPECT_THROW(sink.Write(std::string(kBlock, 'x')), StreamLost);
  EXPECT_EQ(sink.failure().errorNumber(), kErrDiskFull);
  // Nothing more reaches the file, whose next write would succeed.
  EXPECT_THROW(sink.Write("y"), StreamLost);
  EXPECT_THROW(sink.Flush(), StreamLost);
  EXPECT_EQ(faults.Calls(Op::kWrite), 1);
}

}  // namespace
}  // namespace qorvex
