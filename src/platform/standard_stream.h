// The standard output and error as the program writes them: a stream buffer
// for each whose every write is checked, and what became of the writes. One
// implementation per system (posix/ and win32/ console_streams), put under
// std::cout and std::cerr by main; used by the main thread only.
#pragma once

#include <streambuf>
#include <string>

namespace qorvex {

// What became of the writes to a standard stream so far.
enum class StreamLoss {
  kNone,        // every byte was taken, or the stream is absent by design
  kReaderGone,  // a pipe whose reader has closed it (head has what it wanted)
  kFailed,      // a write failed or took only part of what it was given
};

// From the first loss on, every byte is dropped. After kFailed each write
// reports failure, so that a std::ostream over the buffer goes bad; after
// kReaderGone the bytes are taken as /dev/null takes them and the stream
// stays good, since nobody is left to read them.
class StandardStreamBuffer : public std::streambuf {
 public:
  virtual StreamLoss loss() const = 0;
  // For kFailed: the system's reason, as CP932 text.
  virtual std::string reason() const = 0;
  // The width in columns of the terminal the stream shows on, as the
  // terminal tells it now; 0 when it is no terminal or tells none.
  virtual int columns() const { return 0; }
};

}  // namespace qorvex
