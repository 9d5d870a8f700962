/*
 * Real pipes and files are put under the two stream buffers to check what crosses them: UTF-8 on
 * the program's side, code page 932 on the handle's. Output goes through an ostream into a pipe
 * and is read back as raw bytes; input is written as raw bytes and read through an istream by
 * lines. It all runs on one thread, so a pipe's write end has to be closed before anything reads
 * to its end.
 */
#include "win32/console_streams.h"

#include <gtest/gtest.h>

#include <string>

#include "fakes/scoped_temp_dir.h"
#include "fakes/test_text.h"

namespace qorvex {
namespace {

// A pipe, as when qorvex.exe is redirected: bytes, not a console.
class Pipe {
 public:
  // The 64 KB buffer lets a test write everything before it reads; a write that filled the pipe
  // would wait for a reader that never comes.
  Pipe() { CreatePipe(&read_, &write_, nullptr, 1 << 16); }
  ~Pipe() {
    CloseRead();
    CloseWrite();
  }
  HANDLE read() const { return read_; }
  HANDLE write() const { return write_; }
  // Clearing the handle makes a second call harmless: TakeAll closes this end and the destructor
  // comes by again.
  void CloseWrite() {
    if (write_) CloseHandle(write_);
    write_ = nullptr;
  }
  void CloseRead() {
    if (read_) CloseHandle(read_);
    read_ = nullptr;
  }
  void Put(const std::string& bytes) {
    DWORD n = 0;
    WriteFile(write_, bytes.data(), static_cast<DWORD>(bytes.size()), &n, nullptr);
  }
  std::string TakeAll() {
    // While a write handle is open, ReadFile on an empty pipe waits; with it closed, the read
    // fails once the bytes are drained and the loop ends.
    CloseWrite();
    std::string bytes;
    char buffer[256];
    DWORD n = 0;
    while (ReadFile(read_, buffer, sizeof buffer, &n, nullptr) && n > 0) bytes.append(buffer, n);
    return bytes;
  }

 private:
  HANDLE read_ = nullptr;
  HANDLE write_ = nullptr;
};

TEST(HandleOutputBufferTest, ARedirectedStreamCarriesCp932Bytes) {
  Pipe pipe;
  {
    HandleOutputBuffer buffer(pipe.write());
    EXPECT_FALSE(buffer.isConsole());
    std::ostream out(&buffer);
    // The bytes C3 A9 are é, which code page 932 lacks, so a question mark is expected in its
    // place.
    out << "実行中 caf\xc3\xa9" << std::flush;
    // Half a character waits for its other half.
    out << "\xe8\xa1" << std::flush << "\xa8\n" << std::flush;
  }
  EXPECT_EQ(pipe.TakeAll(), Sjis("実行中 caf") + "?" + Sjis("表") + "\n");
}

// What became of the writes, by the kind of handle under the stream.
TEST(HandleOutputBufferTest, EachKindOfHandleLosesAsItShould) {
  ScopedTempDir dir;
  ScopedTempDir::Write("in.txt", "");
  struct Case {
    const char* name;
    HANDLE handle;
    StreamLoss loss;
    // A reader that has gone leaves the stream good, as does a missing handle; only a real failure
    // sets its error state.
    bool streamGood;
  };
  Pipe read, gone;
  gone.CloseRead();
  const HANDLE readOnly =
      CreateFileW(L"in.txt", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(readOnly, INVALID_HANDLE_VALUE);
  const Case cases[] = {
      {"a pipe that is read", read.write(), StreamLoss::kNone, true},
      {"a pipe whose reader has gone", gone.write(), StreamLoss::kReaderGone, true},
      {"a handle that cannot be written", readOnly, StreamLoss::kFailed, false},
      // qorvexw.exe started from Explorer
      {"no handle", nullptr, StreamLoss::kNone, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HandleOutputBuffer buffer(c.handle);
    std::ostream out(&buffer);
    // The second flush shows that the loss found by the first one stays recorded and that later
    // writes do not change it.
    out << "one line\n" << std::flush << "and more\n" << std::flush;
    EXPECT_EQ(buffer.loss(), c.loss);
    EXPECT_EQ(static_cast<bool>(out), c.streamGood);
    if (c.loss == StreamLoss::kFailed) {
      EXPECT_FALSE(buffer.reason().empty());
    }
  }
  CloseHandle(readOnly);
  EXPECT_EQ(read.TakeAll(), "one line\nand more\n");
}

TEST(HandleInputBufferTest, RedirectedCp932BytesArriveAsUtf8Lines) {
  Pipe pipe;
  pipe.Put(Sjis("受注\r\nok\r\n"));
  pipe.CloseWrite();
  HandleInputBuffer buffer(pipe.read());
  std::istream in(&buffer);
  std::string line;
  ASSERT_TRUE(std::getline(in, line));
  EXPECT_EQ(line, "受注\r");
  ASSERT_TRUE(std::getline(in, line));
  EXPECT_EQ(line, "ok\r");
  EXPECT_FALSE(std::getline(in, line));  // the end of the pipe ends the input
}

// The buffer reads 4096 bytes at a time; 表 is split after 4095 other bytes,
// and its second byte alone would read as a backslash.
TEST(HandleInputBufferTest, ACharacterSplitBetweenTwoReadsArrivesWhole) {
  ScopedTempDir dir;
  // With 4095 bytes in front, the lead byte 95 is the last of the first read and 5C the first of
  // the next.
  const std::string first(4095, 'a');
  ScopedTempDir::Write("input.txt", first + Sjis("表\r\n"));
  HANDLE file =
      CreateFileW(L"input.txt", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  {
    HandleInputBuffer buffer(file);
    std::istream in(&buffer);
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_EQ(line, first + "表\r");
  }
  // The test still owns the handle and closes it only after the buffer that reads from it is gone.
  CloseHandle(file);
}

TEST(HandleInputBufferTest, AClosedHandleIsTheEndOfTheInput) {
  HandleInputBuffer buffer(nullptr);
  std::istream in(&buffer);
  std::string line;
  EXPECT_FALSE(std::getline(in, line));
}

}  // namespace
}  // namespace qorvex
