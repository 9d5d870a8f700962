/*
 * Bytes written to std::cout and std::cerr collect in pending_ and go out through write(2). No put
 * area is set, so each character arrives by overflow or xsputn; both append it and let SendPending
 * decide by size whether Send runs. Send records the first loss in loss_, and from then on nothing
 * is held or written. ConsoleStreams swaps the buffers in and out.
 */
#include "posix/console_streams.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <iostream>

#include "posix/errors.h"

namespace qorvex {
namespace {

constexpr std::size_t kOutputPiece = 64 * 1024;

bool IsClosed(int fd) { return fcntl(fd, F_GETFD) == -1 && errno == EBADF; }

}  // namespace

bool OpenMissingStandardDescriptors() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (!IsClosed(fd)) continue;
    // The lower descriptors are open by now, so this one is the lowest free.
    if (open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY) != fd) return false;
  }
  return true;
}

DescriptorOutputBuffer::DescriptorOutputBuffer(int fd, std::size_t held, bool closed)
    : fd_(fd), held_(held), closed_(closed) {}

DescriptorOutputBuffer::~DescriptorOutputBuffer() { SendPending(0); }

std::string DescriptorOutputBuffer::reason() const { return SystemReason(error_); }

int DescriptorOutputBuffer::columns() const {
  winsize size{};
  if (closed_ || ioctl(fd_, TIOCGWINSZ, &size) != 0) return 0;
  return size.ws_col;
}

DescriptorOutputBuffer::int_type DescriptorOutputBuffer::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  if (loss_ == StreamLoss::kNone) pending_ += traits_type::to_char_type(c);
  // With held_ 0 the threshold is 1, so a single byte goes out at once; with 65536, that many
  // bytes stay held and one more sends them all.
  return SendPending(held_ + 1) ? c : traits_type::eof();
}

std::streamsize DescriptorOutputBuffer::xsputn(const char* data, std::streamsize size) {
  if (loss_ == StreamLoss::kNone) pending_.append(data, static_cast<std::size_t>(size));
  return SendPending(held_ + 1) ? size : 0;
}

int DescriptorOutputBuffer::sync() { return SendPending(0) ? 0 : -1; }

bool DescriptorOutputBuffer::SendPending(std::size_t atLeast) {
  // A flush with nothing pending skips Send, so a closed descriptor counts as a failure only once
  // there are bytes to write.
  if (!pending_.empty() && pending_.size() >= atLeast) {
    Send(pending_.data(), pending_.size());
    pending_.clear();
  }
  return loss_ != StreamLoss::kFailed;
}

void DescriptorOutputBuffer::Send(const char* data, std::size_t size) {
  if (closed_) {
    loss_ = StreamLoss::kFailed;
    error_ = EBADF;
  }
  while (loss_ == StreamLoss::kNone && size > 0) {
    const ssize_t n = ::write(fd_, data, size);
    if (n > 0) {
      data += n;
      size -= static_cast<std::size_t>(n);
    } else if (n == 0) {
      // write(2) takes no byte only where it cannot go on: a device error.
      loss_ = StreamLoss::kFailed;
      error_ = EIO;
    } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
      // Sleeps until the descriptor is ready, then the loop writes the same rest again.
      pollfd ready = {fd_, POLLOUT, 0};
      poll(&ready, 1, -1);
    } else if (errno == EPIPE) {
      loss_ = StreamLoss::kReaderGone;
    } else if (errno != EINTR) {
      loss_ = StreamLoss::kFailed;
      error_ = errno;
    }
  }
}

ConsoleStreams::ConsoleStreams()
    : out_(STDOUT_FILENO, kOutputPiece, IsClosed(STDOUT_FILENO)),
      err_(STDERR_FILENO, 0),
      oldOut_(std::cout.rdbuf(&out_)),
      oldErr_(std::cerr.rdbuf(&err_)) {
  signal(SIGPIPE, SIG_IGN);
}

ConsoleStreams::~ConsoleStreams() {
  // The streams let go of out_ and err_ before these are destroyed; their destructors then write
  // what is still held.
  std::cout.rdbuf(oldOut_);
  std::cerr.rdbuf(oldErr_);
}

}  // namespace qorvex
