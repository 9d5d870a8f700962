// A project's modules read ahead on worker threads while the thread that
// writes takes them in the project's order. A worker only reads: it opens a
// module, judges whether it is text and scans it into recorded lines; every
// question, every message and every byte of the output stays with the
// writing thread, at the module's turn, so that what a run does is what it
// does on one thread.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "channels/line_scan.h"
#include "channels/recorded_lines.h"
#include "run/listing_lines.h"

namespace qorvex {

class FileSystem;

// Code modules that VB saved in binary form begin with 252, forms with 255;
// 252 is also the highest lead byte of CP932, but no text line begins with a
// lone lead byte, so the boundary counts as binary.
inline constexpr unsigned char kLowestBinaryFirstByte = 252;

// What a worker found of one module.
struct ModuleRead {
  enum class Found {
    kLines,     // read to its end: `lines`, and `selected` or `listed`
    kMissing,   // it could not be opened
    kBinary,    // its first byte is that of a binary module
    kTooLarge,  // it selected more than a worker may hold: the writer reads it itself
    kFailed,    // reading it ended the program: `failure`
  };
  Found found = Found::kLines;
  long long lines = 0;
  RecordedLines selected;  // the selected lines, for any output
  ListingLines listed;     // the listing's lines, when the workers build them
  std::size_t held = 0;    // the bytes counted against the budget
  // Thrown at the module's turn: at once for kFailed, after the question for
  // kBinary (its close failed, which the design meets only after asking).
  std::exception_ptr failure;
  std::atomic<bool> ready{false};
};

// The held bytes of a run's read-ahead as a test watches them.
struct HeldBytesMeter {
  std::atomic<std::size_t> most{0};  // the most ever held at once
};

class ModulesAhead {
 public:
  // Starts `threads` workers over `modules` (names as the project gives
  // them), scanned with `selection` into `selected`, or into `listed` when
  // `listing`, padded to the column SeeWidth last gave. What the workers hold
  // stays within `budget` bytes: modules read and not yet taken within half
  // of it, a worker waiting before it reads on, and the lines of what they
  // are reading within a share each of the other half; a module whose lines
  // pass its share is left to the writer (kTooLarge), which streams it.
  ModulesAhead(FileSystem& fs, std::span<const std::string> modules, const LineSelection& selection,
               bool listing, int threads, std::size_t budget, HeldBytesMeter* meter);
  // Stops the workers and waits for them; what they read ahead is dropped
  // (after a Cancel or a failure nothing of it is used).
  ~ModulesAhead();
  ModulesAhead(const ModulesAhead&) = delete;
  ModulesAhead& operator=(const ModulesAhead&) = delete;

  // Whether any worker started: without one, nothing is read ahead.
  bool started() const { return first_.joinable(); }

  // Module k once it is read, valid until Done(k). Modules are taken in
  // order, each once.
  ModuleRead& Await(std::size_t k);
  // Gives back what module k holds (whatever of it the caller took).
  void Done(std::size_t k);
  // The listing's column as it stands: modules read from now on are padded
  // to it, so that they are written as built unless it grows before them.
  void SeeWidth(long long width) { width_.store(width, std::memory_order_relaxed); }

 private:
  class Worker;
  struct Claim {
    std::size_t first = 0;
    std::size_t end = 0;
  };

  void Work();
  // The first worker's: starts `others` more, then works beside them.
  void StartOthersAndWork(int others);
  // The next modules for a worker that last read `averageBytes` a module;
  // empty when there are none left or the run stops.
  Claim Take(std::size_t averageBytes);
  // Marks [claim.first, claim.end) ready, holding `held` bytes in place of
  // the share the claim reserved.
  void Finish(const Claim& claim, std::size_t held);

  FileSystem& fs_;
  std::span<const std::string> modules_;
  LineSelection selection_;
  const bool listing_;
  std::atomic<long long> width_{0};
  const std::size_t budget_;
  const std::size_t share_;  // the most one claim may hold
  HeldBytesMeter* const meter_;
  std::vector<ModuleRead> reads_;

  std::mutex mutex_;
  std::condition_variable room_;   // workers wait here for the budget
  std::condition_variable ready_;  // the writer waits here for its module
  std::size_t next_ = 0;           // the first module not claimed
  std::atomic<bool> stop_{false};
  std::atomic<std::size_t> finished_{0};  // read and not taken alone, for the meter
  std::atomic<int> waitingForRoom_{0};
  std::atomic<bool> writerWaits_{false};
  std::thread first_;  // the first worker, which joins the others
};

}  // namespace qorvex
