#include "posix/deferred_closer.h"

#include <unistd.h>

#include <system_error>

namespace qorvex {
namespace {

// As many closes may run at once as listings are written side by side;
// past that they queue.
constexpr std::size_t kMostThreads = 16;

}  // namespace

DeferredCloser::~DeferredCloser() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  pending_.notify_all();
  for (std::thread& t : threads_) t.join();
}

void DeferredCloser::Close(int fd) {
  {
    std::lock_guard lock(mutex_);
    if (idle_ > 0 || threads_.size() >= kMostThreads) {
      fds_.push_back(fd);
      pending_.notify_one();
      return;
    }
    try {
      threads_.emplace_back([this] { Work(); });
      fds_.push_back(fd);  // the new thread looks before it waits
      return;
    } catch (const std::system_error&) {
      if (!threads_.empty()) {
        fds_.push_back(fd);
        pending_.notify_one();
        return;
      }
    }
  }
  // No helper thread could be had: closed here, as without one.
  ::close(fd);
}

void DeferredCloser::Work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    ++idle_;
    pending_.wait(lock, [this] { return !fds_.empty() || stopping_; });
    --idle_;
    if (fds_.empty()) return;  // stopping, with nothing left to close
    const int fd = fds_.back();
    fds_.pop_back();
    lock.unlock();
    ::close(fd);
    lock.lock();
  }
}

}  // namespace qorvex
