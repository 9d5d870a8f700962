// The standard streams of the POSIX build (console_streams of win32/ is their
// Windows side): the three descriptors under them, made sure of before the
// program opens a file, and the checked buffers over descriptors 1 and 2.
#pragma once

#include <cstddef>
#include <string>

#include "platform/standard_stream.h"

namespace qorvex {

// Opens each of descriptors 0, 1 and 2 that the program was started without
// on /dev/null. A file opened later would otherwise take its number: a
// listing opened as 0 would be read as the user's answers, one opened as 1 or
// 2 would receive the program's output. Call before anything is opened.
// Answers false when /dev/null cannot be opened.
bool OpenMissingStandardDescriptors();

// The bytes written to one descriptor that the buffer does not own. Each
// write(2) is checked and resumed after an interruption, a short write or a
// descriptor that would block (a non-blocking pipe the program inherited);
// EPIPE is the reader gone, any other error a failure.
class DescriptorOutputBuffer : public StandardStreamBuffer {
 public:
  // Holds up to `held` bytes before it writes them (0: each write goes out
  // at once, as the error stream's lines must). `closed`: the program was
  // started without `fd`, and /dev/null stands in for it; a write fails
  // there as it would have (EBADF).
  DescriptorOutputBuffer(int fd, std::size_t held, bool closed = false);
  // Writes what it still holds; a loss there is dropped, as nobody asks any
  // more.
  ~DescriptorOutputBuffer() override;

  StreamLoss loss() const override { return loss_; }
  std::string reason() const override;
  // TIOCGWINSZ of the descriptor.
  int columns() const override;

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* data, std::streamsize size) override;
  int sync() override;

 private:
  void Send(const char* data, std::size_t size);
  // Hands on what is pending when it reaches `atLeast` bytes; false after a
  // failure.
  bool SendPending(std::size_t atLeast);

  int fd_;
  std::size_t held_;
  bool closed_;
  std::string pending_;
  StreamLoss loss_ = StreamLoss::kNone;
  int error_ = 0;  // errno of the failure
};

// Puts such buffers under std::cout (held in pieces of 64 KiB) and std::cerr
// (each write at once) for its lifetime, and ignores SIGPIPE, so that a pipe
// whose reader has gone is an EPIPE of the write rather than the end of the
// program (the program launcher gives a started program the default back).
// Made before OpenMissingStandardDescriptors: a standard output the program
// was started without fails its first write, since matches asked for
// (--format=grep) would be lost; an error stream it was started without is
// taken as /dev/null, as the one who closed it wants no log (questions are
// still answered from the input).
class ConsoleStreams {
 public:
  ConsoleStreams();
  ~ConsoleStreams();
  ConsoleStreams(const ConsoleStreams&) = delete;
  ConsoleStreams& operator=(const ConsoleStreams&) = delete;

  StandardStreamBuffer& output() { return out_; }
  StandardStreamBuffer& error() { return err_; }

 private:
  DescriptorOutputBuffer out_;
  DescriptorOutputBuffer err_;
  std::streambuf* oldOut_;
  std::streambuf* oldErr_;
};

}  // namespace qorvex
