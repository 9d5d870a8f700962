// Which lines a scan picks for how they begin. A rule looks at a line from
// its first byte on: whole, where the line fits the scan's buffer, or piece
// by piece, for a line longer than the buffer.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace qorvex {

enum class StartVerdict { kUndecided, kPicked, kPassed };

class LineStart {
 public:
  // One line judged as its bytes come in.
  class Judgement {
   public:
    virtual ~Judgement() = default;
    // The verdict once `bytes`, the next bytes of the line (none of them an
    // LF), have been seen; kUndecided while more of the line could change
    // it. A verdict once given stays.
    virtual StartVerdict Take(std::string_view bytes) = 0;
  };

  virtual ~LineStart() = default;

  // Whether `line`, a whole line without its line end, is picked.
  virtual bool Picks(std::string_view line) const = 0;

  virtual std::unique_ptr<Judgement> Judge() const = 0;

  // The first line start y, from <= y <= limit, whose line is picked; [from,
  // end) holds whole lines, each ending with an LF, and `from` is a line
  // start. Adds the LFs in [from, y) to *lineFeeds (those in [from, limit)
  // when no line is picked, and then answers nullptr).
  virtual const char* Find(const char* from, const char* limit, const char* end,
                           std::size_t* lineFeeds) const;

 protected:
  // The first line start y, from <= y <= limit, whose line the rule may pick,
  // its LFs counted as Find counts them (nullptr when there is none): Find
  // judges these lines alone. Every line may be, unless a rule knows better.
  virtual const char* NextCandidate(const char* from, const char*, const char*,
                                    std::size_t*) const {
    return from;
  }
};

// The lines that begin with `prefix` (not empty), byte for byte; found
// several bytes at a time.
class PrefixStart : public LineStart {
 public:
  explicit PrefixStart(std::string prefix) : prefix_(std::move(prefix)) {}
  bool Picks(std::string_view line) const override { return line.starts_with(prefix_); }
  std::unique_ptr<Judgement> Judge() const override;
  const char* Find(const char* from, const char* limit, const char* end,
                   std::size_t* lineFeeds) const override;

 private:
  std::string prefix_;
};

}  // namespace qorvex
