/*
 * Builds selected lines in one buffer, each behind a prefix padded to the current column, with a
 * mark of its start, prefix length and padding. Start must come first, since BeginLine uses the
 * entry and column it sets. ColumnsHold replays the column from the marks alone, and Repad lays
 * the lines out again from another starting column.
 */
#include "run/listing_lines.h"

#include <cstring>

#include "run/listing_layout.h"

namespace qorvex {

void ListingLines::Start(const std::string& moduleEntry, long long width) {
  entry_ = &moduleEntry;
  width_ = width;
}

void ListingLines::BeginLine(long long lineNumber) {
  const std::size_t start = bytes_.size();
  const auto prefix =
      static_cast<long long>(AppendPaddedPrefix(&bytes_, *entry_, lineNumber, &width_));
  // The call above may have widened width_: a 20-byte prefix at column 20 moves it to 23, so pad
  // is 3.
  marks_.push_back(
      {start, static_cast<std::uint32_t>(prefix), static_cast<std::uint32_t>(width_ - prefix)});
  line_ = 0;
}

void ListingLines::LinePart(std::string_view bytes) {
  bytes_.append(bytes);
  line_ += bytes.size();
  if (line_ > longest_) longest_ = line_;
}

void ListingLines::EndLine() { bytes_.append("\r\n"); }

void ListingLines::Line(long long lineNumber, std::string_view bytes) {
  ListingLines::BeginLine(lineNumber);
  ListingLines::LinePart(bytes);
  ListingLines::EndLine();
}

void ListingLines::Clear() {
  // Swapped out: assigning {} would keep the room.
  std::string().swap(bytes_);
  std::vector<Mark>().swap(marks_);
  longest_ = 0;
}

void ListingLines::Forget() {
  bytes_.clear();
  marks_.clear();
  longest_ = 0;
}

bool ListingLines::ColumnsHold(long long* width, long long* firstWidth) const {
  bool hold = true;
  long long w = *width;
  for (const Mark& mark : marks_) {
    w = PrefixWidthFor(mark.prefix, w);
    if (*firstWidth == 0) *firstWidth = w;
    // No early exit on a mismatch, because *width must still reach the column after the last line.
    // A 10-byte prefix padded by 10 fails when the column now starts at 23.
    if (w != static_cast<long long>(mark.prefix) + mark.pad) hold = false;
  }
  *width = w;
  return hold;
}

void ListingLines::Repad(long long width, std::string* scratch) const {
  // Sized once and filled in place: a second pass pads every line again, and
  // the main thread does it alone.
  std::size_t size = bytes_.size();
  long long w = width;
  for (const Mark& mark : marks_) {
    w = PrefixWidthFor(mark.prefix, w);
    size = size - mark.pad + static_cast<std::size_t>(w - mark.prefix);
  }
  scratch->resize(size);
  char* out = scratch->data();
  const char* in = bytes_.data();
  for (std::size_t k = 0; k < marks_.size(); ++k) {
    const Mark& mark = marks_[k];
    // A line runs to the next mark's start, so its CR LF is copied with its text.
    const std::size_t end = k + 1 < marks_.size() ? marks_[k + 1].start : bytes_.size();
    const std::size_t text = mark.start + mark.prefix + mark.pad;
    std::memcpy(out, in + mark.start, mark.prefix);
    out += mark.prefix;
    width = PrefixWidthFor(mark.prefix, width);
    const auto pad = static_cast<std::size_t>(width - mark.prefix);
    std::memset(out, ' ', pad);
    out += pad;
    std::memcpy(out, in + text, end - text);
    out += end - text;
  }
}

}  // namespace qorvex
