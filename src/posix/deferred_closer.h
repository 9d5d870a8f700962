// Closing descriptors on helper threads. Closing the last descriptor of a file
// that has lost its last name frees its blocks and cached pages, which costs
// a listing of some megabytes tens of milliseconds (more on a disk mounted
// with `discard`); a listing's old file is held open while it loses its name
// and handed over here, so that it is freed beside the run, not inside it.
#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace qorvex {

class DeferredCloser {
 public:
  DeferredCloser() = default;
  DeferredCloser(const DeferredCloser&) = delete;
  DeferredCloser& operator=(const DeferredCloser&) = delete;
  // Returns once every descriptor handed over is closed.
  ~DeferredCloser();

  // Takes `fd` and closes it soon on a helper thread, or at once when no
  // thread can be had. Nothing is lost if the close fails: only descriptors
  // that were never written through, or files dropped without a name, are
  // handed over.
  void Close(int fd);

 private:
  void Work();

  std::mutex mutex_;
  std::condition_variable pending_;
  std::vector<int> fds_;
  std::vector<std::thread> threads_;
  int idle_ = 0;
  bool stopping_ = false;
};

}  // namespace qorvex
