// A module's selected lines as the listing writes them, built where the
// module is read (on a worker) so that the thread that writes the listing
// only writes: each line behind its prefix, padded to the column as it
// stood, CR LF after it, with what is needed to pad it again to another
// column.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "channels/line_scan.h"

namespace qorvex {

class ListingLines : public SelectedLineSink {
 public:
  // The lines of `moduleEntry` (which must outlive the calls), the first
  // behind a column of `width`.
  void Start(const std::string& moduleEntry, long long width);

  void BeginLine(long long lineNumber) override;
  void LinePart(std::string_view bytes) override;
  void EndLine() override;
  void Line(long long lineNumber, std::string_view bytes) override;

  // Writes each line at the column the design gives it when the column
  // stands at `*width` before the first: `write` gets the bytes, the lines
  // as built when that is what they are, else padded again into `scratch`;
  // *width is the column after the last line and *firstWidth, when 0, the
  // column after the first line.
  template <typename Write>
  void WriteAt(long long* width, long long* firstWidth, std::string* scratch,
               const Write& write) const {
    const long long from = *width;
    if (ColumnsHold(width, firstWidth)) {
      if (!bytes_.empty()) write(std::string_view(bytes_));
      return;
    }
    Repad(from, scratch);
    write(std::string_view(*scratch));
  }

  // The bytes held, room reserved included.
  std::size_t size() const { return bytes_.capacity() + marks_.capacity() * sizeof(Mark); }
  // The bytes of the lines built, their prefixes and line ends included.
  std::size_t built() const { return bytes_.size(); }
  // The longest line's own bytes, its prefix left out.
  std::size_t longestLine() const { return longest_; }
  void Clear();
  // Forgets the lines but keeps their room, for the lines that follow; the
  // column goes on from where the last line left it.
  void Forget();

 private:
  struct Mark {
    std::size_t start;     // of the line in bytes_
    std::uint32_t prefix;  // the length of "NAME(N):"
    std::uint32_t pad;     // the blanks behind it
  };
  // Folds the column over the lines from *width, leaving there the column
  // after the last; true when every line stands padded as the fold pads it.
  bool ColumnsHold(long long* width, long long* firstWidth) const;
  // The lines again, each padded as the fold from `width` pads it.
  void Repad(long long width, std::string* scratch) const;

  const std::string* entry_ = nullptr;
  long long width_ = 0;
  std::string bytes_;
  std::vector<Mark> marks_;
  std::size_t line_ = 0;  // bytes of the line being given
  std::size_t longest_ = 0;
};

}  // namespace qorvex
