#include "posix/console_streams.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <functional>
#include <ostream>
#include <string>
#include <thread>

#include "fakes/scoped_temp_dir.h"
#include "posix/errors.h"

namespace qorvex {
namespace {

// Descriptors of one case, closed at its end.
struct Ends {
  int write = -1;
  int read = -1;
  ~Ends() {
    if (write >= 0) close(write);
    if (read >= 0) close(read);
  }
};

void PipeOf(Ends& ends) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  ends.read = fds[0];
  ends.write = fds[1];
}

// What can be read from `fd` now, without waiting.
std::string Drain(int fd) {
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
  std::string bytes;
  char piece[4096];
  for (ssize_t n; (n = read(fd, piece, sizeof piece)) > 0;) bytes.append(piece, n);
  return bytes;
}

struct LossCase {
  const char* name;
  std::function<void(Ends&)> open;
  bool closed;  // the program was started without the descriptor
  StreamLoss loss;
  bool streamGood;  // after the loss, as the console's checks see it
  std::string reason;
};

TEST(DescriptorOutputBufferTest, EachKindOfDescriptorLosesAsItShould) {
  ScopedTempDir dir;
  signal(SIGPIPE, SIG_IGN);
  const LossCase cases[] = {
      {"a pipe that is read", PipeOf, false, StreamLoss::kNone, true, ""},
      {"a pipe whose reader has gone",
       [](Ends& e) {
         PipeOf(e);
         close(std::exchange(e.read, -1));
       },
       false, StreamLoss::kReaderGone, true, ""},
      {"a full disk", [](Ends& e) { e.write = open("/dev/full", O_WRONLY); }, false,
       StreamLoss::kFailed, false, SystemReason(ENOSPC)},
      {"a descriptor open for reading only",
       [](Ends& e) { e.write = open("in", O_RDONLY | O_CREAT, 0600); }, false, StreamLoss::kFailed,
       false, SystemReason(EBADF)},
      // /dev/null stands in for it, and takes nothing.
      {"a descriptor the program was started without",
       [](Ends& e) { e.write = open("/dev/null", O_WRONLY); }, true, StreamLoss::kFailed, false,
       SystemReason(EBADF)},
  };
  for (const LossCase& c : cases) {
    SCOPED_TRACE(c.name);
    Ends ends;
    c.open(ends);
    ASSERT_GE(ends.write, 0);
    DescriptorOutputBuffer buffer(ends.write, 0, c.closed);
    std::ostream out(&buffer);
    out << "one line\n" << std::flush;
    out << "and more\n" << std::flush;
    EXPECT_EQ(buffer.loss(), c.loss);
    EXPECT_EQ(static_cast<bool>(out), c.streamGood);
    if (c.loss == StreamLoss::kFailed) {
      EXPECT_EQ(buffer.reason(), c.reason);
    }
    if (c.loss == StreamLoss::kNone) {
      EXPECT_EQ(Drain(ends.read), "one line\nand more\n");
    }
  }
  signal(SIGPIPE, SIG_DFL);
}

// A file size limit makes write(2) take part of a write, then fail with
// EFBIG: what got out is all the file holds, and the stream knows it failed.
TEST(DescriptorOutputBufferTest, AShortWriteIsAFailure) {
  ScopedTempDir dir;
  rlimit before;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  signal(SIGXFSZ, SIG_IGN);
  rlimit limit = before;
  limit.rlim_cur = 1000;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  bool good;
  StreamLoss loss;
  {
    Ends ends;
    ends.write = open("out", O_WRONLY | O_CREAT | O_TRUNC, 0600);
    DescriptorOutputBuffer buffer(ends.write, 0);
    std::ostream out(&buffer);
    out << std::string(1500, 'x') << std::flush;
    good = static_cast<bool>(out);
    loss = buffer.loss();
  }
  setrlimit(RLIMIT_FSIZE, &before);
  signal(SIGXFSZ, SIG_DFL);
  EXPECT_FALSE(good);
  EXPECT_EQ(loss, StreamLoss::kFailed);
  EXPECT_EQ(ScopedTempDir::Read("out").size(), 1000u);
}

// The standard output is held in pieces: nothing is written before a piece
// is full or the stream is flushed, and then all of it.
TEST(DescriptorOutputBufferTest, HeldBytesGoOutWhenFlushed) {
  Ends ends;
  PipeOf(ends);
  DescriptorOutputBuffer buffer(ends.write, 16);
  std::ostream out(&buffer);
  out << "twelve bytes";
  EXPECT_EQ(Drain(ends.read), "");
  out << " and twenty more bytes";
  EXPECT_EQ(Drain(ends.read), "twelve bytes and twenty more bytes");
  out << "rest";
  out.flush();
  EXPECT_EQ(Drain(ends.read), "rest");
}

// A non-blocking pipe that the program inherited fills up while its reader
// is slow: the write waits for room rather than failing.
TEST(DescriptorOutputBufferTest, ANonBlockingPipeWaitsForItsReader) {
  Ends ends;
  PipeOf(ends);
  fcntl(ends.write, F_SETFL, fcntl(ends.write, F_GETFL) | O_NONBLOCK);
  const std::string bytes(1 << 20, 'y');
  std::string got;
  std::thread reader([&] {
    char piece[4096];
    for (ssize_t n; (n = read(ends.read, piece, sizeof piece)) > 0;) got.append(piece, n);
  });
  {
    DescriptorOutputBuffer buffer(ends.write, 0);
    std::ostream out(&buffer);
    out << bytes << std::flush;
    EXPECT_EQ(buffer.loss(), StreamLoss::kNone);
  }
  close(std::exchange(ends.write, -1));
  reader.join();
  EXPECT_EQ(got.size(), bytes.size());
}

}  // namespace
}  // namespace qorvex
